#include "Engine/Engine.h"

#include <ctime>
#include <iostream>
#include <string>

#include <SDL.h>

#include "Engine/EventManager.h"
#include "Engine/GameStateManager.h"
#include "Engine/Random.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/TimeManagement.h"
#include "Engine/Trace.h"
#include "Engine/WindowManagement.h"
#include "Platform/Paths.h"
#include "Platform/Signals.h"

namespace {
// Strings, not C strings: the frame looks both systems up by name, and a name too long to
// sit inside a std::string would be copied to the heap on every frame.
const std::string kWindowName = "Window";
const std::string kGameStateManagerName = "GameStateManager";

// The texts every send carries are built once, so a frame allocates nothing for its
// phase events.
const std::string kSource = "Engine";
const std::string kUpdateSystemsReason = "Updating systems in core game loop";
const std::string kCamPosReason = "Updating camera positions";
const std::string kEarlyReason = "Early update for current frame";
const std::string kPhysicsReason = "Physics update for current frame";
const std::string kLogicReason = "Logic update for current frame";
const std::string kShakeReason = "applying camera screen shake";
const std::string kGraphicsReason = "Graphics update for current frame";
const std::string kDebugGraphicsReason = "Drawing debug colliders";
const std::string kLateReason = "Late update for current frame";
const std::string kTimeManagersReason = "Telling time managers to use current dt";

// The window system, or null when the game was installed without one. Asked quietly:
// GetSystemByName reports a system it cannot find, and here none is an answer, not a fault.
WindowSystem::WindowManagement* FindWindowSystem() {
    for (SystemManagement::System* system : SystemManagement::SystemList()) {
        if (system && system->name == kWindowName) {
            return static_cast<WindowSystem::WindowManagement*>(system);
        }
    }
    return nullptr;
}

template <typename Event>
void SendPhase(const std::string& reason) {
    Event event;
    SendEventNOW(&event, kSource, reason);
}

}  // namespace

// Deferred changes: scenes first activate, deactivate and load; then connections; then
// destruction; then disconnections, which must follow the destruction passes with no
// send in between, so no callback reaches a listener that is already gone.
void ResolveDeferredChanges() {
    using namespace SceneManagement;
    ResolveSceneActivations();
    ResolveSceneDeactivations();
    HandleLoadRequests();
    ResolveConnects();
    ResolveSceneLocalConnections();
    ClearDestroyedComponentsFromObjects();
    ClearDestroyedObjectsFromScenes();
    ResolveSceneLocalDisconnections();
    RemoveUnloadedScenes();
    ResolveDisconnects();

    // Reloads, then the same bookkeeping for what they unloaded and rebuilt.
    HandleReloadRequests();
    ResolveConnects();
    ResolveSceneLocalConnections();
    ClearDestroyedObjectsFromScenes();
    ResolveSceneLocalDisconnections();
    RemoveUnloadedScenes();
    ResolveDisconnects();

    ResolveNameChanges();
}

namespace {
void DrawLayers() {
    for (int layer = 0; layer < kLayerCount; ++layer) {
        EventSystem::GraphicsUpdateEvent event(layer);
        SendEventNOW(&event, kSource, kGraphicsReason);
    }
    SendPhase<EventSystem::DebugGraphicsUpdateEvent>(kDebugGraphicsReason);
}
}  // namespace

void RunSimulationAndDrawing(bool draw) {
    SendPhase<UpdateCamPos>(kCamPosReason);
    SendPhase<EventSystem::EarlyUpdateEvent>(kEarlyReason);
    SendPhase<EventSystem::PhysicsUpdateEvent>(kPhysicsReason);
    SendPhase<EventSystem::LogicUpdateEvent>(kLogicReason);
    SceneManagement::ResolveLocalCallbacks();
    ResolveCallbacks();
    // The shake moves the camera with the shared random generator, so it runs whether the
    // frame is drawn or not: a frame without pictures draws the same numbers after it.
    SendPhase<ApplyCamScreenShake>(kShakeReason);
    if (draw) {
        DrawLayers();
    }
    SendPhase<EventSystem::LateUpdateEvent>(kLateReason);
    ResolveDeferredChanges();
}

void DrawPausedFrame() {
    DrawLayers();
    ResolveDeferredChanges();
}

void AdvanceFrameClock() {
    TimeManagement::PaceFrame();
    TimeManagement::UpdateDT();
    SendPhase<TimeManagement::UpdateTimeManagersEvent>(kTimeManagersReason);
}

void GameEngineInitialize() {
    SystemManagement::CreateSystems();
    TraceDebug::Initialize(LOUDMERE_TRACE_LEVEL);
    SystemManagement::InitializeSystems();
    SceneManagement::RemoveUnloadedScenes();
    TimeManagement::InitializeTime();
    // Play draws differently every time; a replay reseeds with SeedRandom after start-up.
    SeedRandom(static_cast<unsigned>(std::time(nullptr)));
}

bool GameEngineUpdate() {
    using SystemManagement::GetSystemByName;
    auto* window = FindWindowSystem();
    if (!window) {
        // Installed without a window: every frame is simulated and none is drawn.
        SendPhase<SystemManagement::UpdateSystemsEvent>(kUpdateSystemsReason);
        RunSimulationAndDrawing(false);
        AdvanceFrameClock();
        return GetSystemByName<GameStateManager::GameStateManager>(kGameStateManagerName)
            ->IsQuitting();
    }
    window->ClearScreen();
    SendPhase<SystemManagement::UpdateSystemsEvent>(kUpdateSystemsReason);
    if (!window->IsPaused()) {
        RunSimulationAndDrawing();
    } else if (window->ShowsGameWhilePaused()) {
        DrawPausedFrame();
    }
    AdvanceFrameClock();
    GetSystemByName<WindowSystem::WindowManagement>(kWindowName)->SwapBuffers();
    return GetSystemByName<GameStateManager::GameStateManager>(kGameStateManagerName)->IsQuitting();
}

void GameEngineShutdown() {
    SystemManagement::ShutdownSystems();
    TraceDebug::LogDebug(kSource, "GameEngineShutdown",
                         "Shutdown triggered. Shutting down subsystems...");
    SystemManagement::DestroySystems();
    SDL_Quit();
}

bool EnterGameData(const std::vector<std::string>& candidates) {
    const std::string startFolder = Platform::WorkingFolder();
    switch (Platform::EnterDataDirectory(candidates)) {
        case Platform::DataFolder::kWorkingFolder:
            return true;
        case Platform::DataFolder::kFallback:
            // Said, so that nobody edits the scene files in one folder while the game reads
            // another.
            std::cout << "No Assets folder in " << startFolder << "; reading the game's data from "
                      << Platform::WorkingFolder() << std::endl;
            return true;
        case Platform::DataFolder::kNotFound:
            break;
    }
    std::cout << "Game data not found: no Assets folder in " << startFolder;
    for (const std::string& candidate : candidates) {
        std::cout << ", nor in " << candidate;
    }
    std::cout << ". Start the game from its data folder, or reinstall it." << std::endl;
    return false;
}

int RunGame(const StartupCheck& check) {
    if (!EnterGameData(Platform::DataFolderCandidates())) {
        return kExitNoGameData;
    }
    int refused = 0;
    try {
        GameEngineInitialize();
        // After SDL has started, so these replace the handler that turns Ctrl+C into a
        // quit event nobody acts on.
        Platform::InstallStopSignalHandlers();
        refused = check ? check() : 0;
        // Without a window system the game runs until it quits; with one, until its window
        // is gone as well.
        const bool windowed = FindWindowSystem() != nullptr;
        while (refused == 0 && (!windowed || WindowSystem::IsWindowOpen()) &&
               !Platform::StopRequested()) {
            if (GameEngineUpdate()) {
                break;
            }
        }
    } catch (const TraceDebug::ExceptionData& error) {
        TraceDebug::Terminate(error, "Uncaught exception unwound stack!");
    }
    GameEngineShutdown();
    return refused;
}
