#include "Engine/Engine.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

#include "Engine/EventManager.h"
#include "Engine/GameStateManager.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/TimeManagement.h"
#include "Engine/Trace.h"
#include "Engine/WindowManagement.h"
#include "Platform/Paths.h"
#include "Platform/Signals.h"

namespace {
constexpr const char* kSource = "Engine";
constexpr const char* kWindowName = "Window";
constexpr const char* kGameStateManagerName = "GameStateManager";

template <typename Event>
void SendPhase(const char* reason) {
    Event event;
    SendEventNOW(&event, kSource, reason);
}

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

void RunSimulationAndDrawing() {
    SendPhase<UpdateCamPos>("Updating camera positions");
    SendPhase<EventSystem::EarlyUpdateEvent>("Early update for current frame");
    SendPhase<EventSystem::PhysicsUpdateEvent>("Physics update for current frame");
    SendPhase<EventSystem::LogicUpdateEvent>("Logic update for current frame");
    SceneManagement::ResolveLocalCallbacks();
    ResolveCallbacks();
    SendPhase<ApplyCamScreenShake>("applying camera screen shake");
    for (int layer = 0; layer < kLayerCount; ++layer) {
        EventSystem::GraphicsUpdateEvent event(layer);
        SendEventNOW(&event, kSource, "Graphics update for current frame");
    }
    SendPhase<EventSystem::DebugGraphicsUpdateEvent>("Drawing debug colliders");
    SendPhase<EventSystem::LateUpdateEvent>("Late update for current frame");
    ResolveDeferredChanges();
}
}  // namespace

void GameEngineInitialize() {
    SystemManagement::CreateSystems();
    TraceDebug::Initialize(LOUDMERE_TRACE_LEVEL);
    SystemManagement::InitializeSystems();
    SceneManagement::RemoveUnloadedScenes();
    TimeManagement::InitializeTime();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

bool GameEngineUpdate() {
    using SystemManagement::GetSystemByName;
    GetSystemByName<WindowSystem::WindowManagement>(kWindowName)->ClearScreen();
    SendPhase<SystemManagement::UpdateSystemsEvent>("Updating systems in core game loop");
    if (!GetSystemByName<WindowSystem::WindowManagement>(kWindowName)->IsPaused()) {
        RunSimulationAndDrawing();
    }
    TimeManagement::PaceFrame();
    TimeManagement::UpdateDT();
    SendPhase<TimeManagement::UpdateTimeManagersEvent>("Telling time managers to use current dt");
    GetSystemByName<WindowSystem::WindowManagement>(kWindowName)->SwapBuffers();
    return GetSystemByName<GameStateManager::GameStateManager>(kGameStateManagerName)->IsQuitting();
}

void GameEngineShutdown() {
    SystemManagement::ShutdownSystems();
    TraceDebug::LogDebug(kSource, "GameEngineShutdown",
                         "Shutdown triggered. Shutting down subsystems...");
    SystemManagement::DestroySystems();
}

int RunGame() {
    if (!Platform::EnterDataDirectory()) {
        std::cout << "Game data not found: no Assets folder here or in " << LOUDMERE_DATA_DIR
                  << std::endl;
    }
    try {
        GameEngineInitialize();
        // After SDL has started, so these replace the handler that turns Ctrl+C into a
        // quit event nobody acts on.
        Platform::InstallStopSignalHandlers();
        while (WindowSystem::IsWindowOpen() && !Platform::StopRequested()) {
            if (GameEngineUpdate()) {
                break;
            }
        }
    } catch (const TraceDebug::ExceptionData& error) {
        TraceDebug::Terminate(error, "Uncaught exception unwound stack!");
    }
    GameEngineShutdown();
    return 0;
}
