#include "Engine/System.h"

#include <cstddef>
#include <new>

#include "Editor/Editor.h"
#include "Engine/GameStateManager.h"
#include "Engine/InputSystem.h"
#include "Engine/SoundEngine.h"
#include "Engine/WindowManagement.h"
#include "Gameplay/CheatSystem.h"
#include "Graphics/DebugDraw.h"
#include "Graphics/Graphics.h"

namespace SystemManagement {

const char* const kSystemFile = "Engine\\System.h";

System::~System() = default;

namespace {
// One block holds all eight systems, in list order (see the header for why).
struct SystemBlock {
    alignas(
        WindowSystem::WindowManagement) std::byte window[sizeof(WindowSystem::WindowManagement)];
    alignas(Editor) std::byte editor[sizeof(Editor)];
    alignas(SoundSystem) std::byte sound[sizeof(SoundSystem)];
    alignas(InputHandling::InputSystem) std::byte input[sizeof(InputHandling::InputSystem)];
    alignas(GraphicsSystem::Graphics) std::byte graphics[sizeof(GraphicsSystem::Graphics)];
    alignas(GameStateManager::GameStateManager)
        std::byte gsm[sizeof(GameStateManager::GameStateManager)];
    alignas(DebugDraw) std::byte debugDraw[sizeof(DebugDraw)];
    alignas(CheatSystem) std::byte cheats[sizeof(CheatSystem)];
};

SystemBlock* block = nullptr;
}  // namespace

std::vector<System*>& SystemList() {
    static std::vector<System*> list;
    return list;
}

void CreateSystems() {
    std::vector<System*>& list = SystemList();
    list.clear();
    block = new SystemBlock();
    list.push_back(new (block->window) WindowSystem::WindowManagement("Window", "Window"));
    list.push_back(new (block->editor) Editor("Edit", "Editor"));
    list.push_back(new (block->sound) SoundSystem("Sound", "SoundSystem"));
    list.push_back(new (block->input) InputHandling::InputSystem("InputHandling", "Input"));
    list.push_back(new (block->graphics) GraphicsSystem::Graphics("Graphics", "Graphics"));
    list.push_back(new (block->gsm) GameStateManager::GameStateManager("GSM", "GameStateManager"));
    list.push_back(new (block->debugDraw) DebugDraw("Debug Draw", "DebugDraw"));
    list.push_back(new (block->cheats) CheatSystem("CheatsSystem", "Cheats"));
}

void InitializeSystems() {
    for (System* system : SystemList()) {
        system->Initialize();
    }
}

void ShutdownSystems() {
    for (System* system : SystemList()) {
        system->Shutdown();
    }
}

void DestroySystems() {
    std::vector<System*>& list = SystemList();
    for (auto slot = list.rbegin(); slot != list.rend(); ++slot) {
        if (*slot) {
            (*slot)->~System();
            *slot = nullptr;
        }
    }
    delete block;
    block = nullptr;
}

}  // namespace SystemManagement
