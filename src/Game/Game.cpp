#include "Game/Game.h"

#include <vector>

#include "Audio/SoundEngine.h"
#include "Editor/Editor.h"
#include "Engine/Engine.h"
#include "Engine/GameStateManager.h"
#include "Engine/InputSystem.h"
#include "Engine/PlayerSettings.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/WindowManagement.h"
#include "Gameplay/CheatSystem.h"
#include "Graphics/DebugDraw.h"
#include "Graphics/Graphics.h"
#include "Physics/CollisionPass.h"

namespace Game {

namespace {
bool withEditor = true;

// The order is the order of Initialize, of Shutdown and of the per-frame updates: the
// window opens the GL context the graphics system needs and polls before the input
// system, and the game state manager runs after both.
void CreateGameSystems(std::vector<SystemManagement::System*>& list) {
    list.push_back(new WindowSystem::WindowManagement("Window", "Window"));
    Editor* editor = withEditor ? new Editor("Edit", "Editor") : nullptr;
    if (editor) {
        list.push_back(editor);
    }
    list.push_back(new SoundSystem("Sound", "SoundSystem"));
    auto* input = new InputHandling::InputSystem("InputHandling", "Input");
    input->SetInputTaker(editor);
    list.push_back(input);
    list.push_back(new GraphicsSystem::Graphics("Graphics", "Graphics"));
    list.push_back(new GameStateManager::GameStateManager("GSM", "GameStateManager"));
    list.push_back(new DebugDraw("Debug Draw", "DebugDraw"));
    list.push_back(new CheatSystem("CheatsSystem", "Cheats"));
}
}  // namespace

void Install(bool editor) {
    withEditor = editor;
    SystemManagement::SetSystemFactory(&CreateGameSystems);
    SceneManagement::SetCollisionPass(&Components::PairSceneColliders);
}

int Run() {
    Install();
    // Before any system starts: the window and the sound system open with these. Only the
    // real game reads the player's file; tests start from the defaults.
    PlayerSettings::Load();
    return RunGame();
}

}  // namespace Game
