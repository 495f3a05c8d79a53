// The real engine on a virtual display: start-up, the frame sequence and the ways the game
// ends. Every test drives frames itself with a clock that moves 16 ms per frame.
//
// What start-up looks like under Xvfb: the systems connect their updates during
// Initialize, and connections take effect at the end of a frame, so frame 1 is a full
// frame in which no system updates. Xvfb runs no window manager, so SDL hands the new
// window the input focus itself; the focus event only lands when events are pumped,
// which first happens in the window's own update in frame 2, after its focus check. So
// the window's first focus check finds no focus and frame 2 is a paused frame; from
// frame 3 on the window has the focus and frames are full.
#include "Engine/Engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "Engine/EventManager.h"
#include "Engine/GameStateManager.h"
#include "Engine/InputSystem.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/TimeManagement.h"
#include "Engine/Trace.h"
#include "Engine/WindowManagement.h"
#include "Platform/Signals.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"

namespace {

using EventSystem::WindowPauseEvent;
using SystemManagement::GetSystemByName;

constexpr uint32_t kFrameMs = 16;
constexpr int kFirstFullFrame = 3;

class ProbeEvent : public EventSystem::EventTemplate<ProbeEvent> {
public:
    explicit ProbeEvent(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
};
class LocalProbeEvent : public EventSystem::EventTemplate<LocalProbeEvent> {};

// Logs every phase event of the global manager with the frame it arrived in, and lets a
// test act inside a chosen phase.
class PhaseRecorder {
public:
    void ConnectAll() {
        Connect(this, &PhaseRecorder::OnUpdateSystems);
        Connect(this, &PhaseRecorder::OnCamPos);
        Connect(this, &PhaseRecorder::OnEarly);
        Connect(this, &PhaseRecorder::OnPhysics);
        Connect(this, &PhaseRecorder::OnLogic);
        Connect(this, &PhaseRecorder::OnShake);
        Connect(this, &PhaseRecorder::OnGraphics);
        Connect(this, &PhaseRecorder::OnDebugGraphics);
        Connect(this, &PhaseRecorder::OnLate);
        Connect(this, &PhaseRecorder::OnTimeManagers);
        Connect(this, &PhaseRecorder::OnPause);
        Connect(this, &PhaseRecorder::OnProbe);
    }

    // The frame's entries, without those named in `skip`.
    std::vector<std::string> Phases(int inFrame, const std::vector<std::string>& skip = {}) const {
        std::vector<std::string> phases;
        for (const auto& [entryFrame, phase] : log) {
            if (entryFrame == inFrame && std::find(skip.begin(), skip.end(), phase) == skip.end()) {
                phases.push_back(phase);
            }
        }
        return phases;
    }
    int Count(const std::string& phase) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const auto& entry) { return entry.second == phase; }));
    }

    void Record(const std::string& phase) {
        log.emplace_back(frame ? *frame : 0, phase);
        if (hook) {
            hook(phase);
        }
    }

    void OnUpdateSystems(SystemManagement::UpdateSystemsEvent*) { Record("UpdateSystems"); }
    void OnCamPos(UpdateCamPos*) { Record("UpdateCamPos"); }
    void OnEarly(EventSystem::EarlyUpdateEvent*) { Record("EarlyUpdate"); }
    void OnPhysics(EventSystem::PhysicsUpdateEvent*) { Record("PhysicsUpdate"); }
    void OnLogic(EventSystem::LogicUpdateEvent*) { Record("LogicUpdate"); }
    void OnShake(ApplyCamScreenShake*) { Record("ApplyCamScreenShake"); }
    void OnGraphics(EventSystem::GraphicsUpdateEvent* event) {
        Record("Graphics " + std::to_string(event->layer));
    }
    void OnDebugGraphics(EventSystem::DebugGraphicsUpdateEvent*) { Record("DebugGraphicsUpdate"); }
    void OnLate(EventSystem::LateUpdateEvent*) { Record("LateUpdate"); }
    void OnTimeManagers(TimeManagement::UpdateTimeManagersEvent*) { Record("UpdateTimeManagers"); }
    void OnPause(WindowPauseEvent*) { Record("WindowPause"); }
    void OnProbe(ProbeEvent* event) { Record("Probe " + event->tag); }
    void OnLocalProbe(LocalProbeEvent*) { Record("LocalProbe"); }

    const int* frame = nullptr;  // the test's frame counter
    std::vector<std::pair<int, std::string>> log;
    std::function<void(const std::string&)> hook;
};

// A full frame's phases; `delivered` are the buffered events delivered after the logic
// phase.
std::vector<std::string> FullFrame(const std::vector<std::string>& delivered = {}) {
    std::vector<std::string> phases = {"UpdateSystems", "UpdateCamPos", "EarlyUpdate",
                                       "PhysicsUpdate", "LogicUpdate"};
    phases.insert(phases.end(), delivered.begin(), delivered.end());
    phases.push_back("ApplyCamScreenShake");
    for (int layer = 0; layer < kLayerCount; ++layer) {
        phases.push_back("Graphics " + std::to_string(layer));
    }
    phases.insert(phases.end(), {"DebugGraphicsUpdate", "LateUpdate", "UpdateTimeManagers"});
    return phases;
}

const std::vector<std::string> kReducedFrame = {"UpdateSystems", "UpdateTimeManagers"};

class EngineIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetTickSource(&clock);
        recorder.frame = &frame;
    }

    void TearDown() override {
        StopEngine();
        Disconnect(&recorder);
        TestSupport::ResetEngineState();
        InputHandling::InputSystem::ResetState();
        TraceDebug::Initialize(0);
        Platform::SetTickSource(nullptr);
        Platform::ClearStopRequest();
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }

    void StartEngine() {
        testing::internal::CaptureStdout();
        GameEngineInitialize();
        startupOutput = testing::internal::GetCapturedStdout();
        // The shipped trace level writes nothing; reports are read back from the scratch
        // folder.
        TraceDebug::Initialize(2);
        running = true;
        frame = 0;
    }

    bool RunFrame(uint32_t milliseconds = kFrameMs) {
        ++frame;
        clock.Advance(milliseconds);
        return GameEngineUpdate();
    }

    void RunStartUpFrames() {
        while (frame < kFirstFullFrame) {
            ASSERT_FALSE(RunFrame());
        }
    }

    // Raises the stop signal in the first logic phase, as Ctrl+C during play would.
    void StopDuringTheFirstLogicPhase() {
        recorder.hook = [](const std::string& phase) {
            if (phase == "LogicUpdate") {
                std::raise(SIGTERM);
            }
        };
        recorder.ConnectAll();
    }

    void StopEngine() {
        if (!running) {
            return;
        }
        running = false;
        GameEngineShutdown();
    }

    std::string DebugTrace() const { return TestSupport::ReadFile(TraceDebug::kDebugFileName); }

    TestSupport::ScopedWorkingDirectory directory;
    Platform::ManualClock clock{1000};
    PhaseRecorder recorder;
    int frame = 0;
    bool running = false;
    std::string startupOutput;
};

TEST_F(EngineIntegrationTest, SystemsStartInFrameTwoAndTheSplashSceneLoadsAfterTheFirstFullFrame) {
    const std::string failedToOpen =
        "(Engine\\SceneManagement) HandleLoadRequest : Failed to open file SplashScene.json\n";
    for (bool splashFileExists : {false, true}) {
        SCOPED_TRACE(splashFileExists ? "with SplashScene.json" : "without SplashScene.json");
        if (splashFileExists) {
            // The file names its scene otherwise: the splash state's name wins.
            TestSupport::WriteFile("SplashScene.json", R"({"Scene Name": "Splash", "Logo": {}})");
        }
        StartEngine();
        EXPECT_EQ(TestSupport::MaskSystemWords(startupOutput),
                  TestSupport::StartupOutputWithoutGameData());
        recorder.ConnectAll();
        auto* gsm = GetSystemByName<GameStateManager::GameStateManager>("GameStateManager");
        auto* window = GetSystemByName<WindowSystem::WindowManagement>("Window");
        ASSERT_TRUE(gsm && window);
        EXPECT_EQ(gsm->StackSize(), 1u);

        // Frame 1: a full frame in which nobody listens until its deferred changes, so only
        // its time managers' update comes through.
        EXPECT_FALSE(RunFrame());
        EXPECT_EQ(recorder.Phases(1), std::vector<std::string>{"UpdateTimeManagers"});
        EXPECT_FALSE(gsm->IsStateInitialized());
        EXPECT_FALSE(window->IsPaused());

        // Frame 2: every system updates; the splash state asks for its scene; the window's
        // first focus check pauses the game. The switch to fullscreen left a size event
        // queued, which sends a second pause event.
        EXPECT_FALSE(RunFrame());
        EXPECT_TRUE(gsm->IsStateInitialized());
        EXPECT_EQ(gsm->GetCurrentState(), GameStateFactory::kHalvernSplashScreen);
        EXPECT_TRUE(window->IsPaused());
        EXPECT_EQ(recorder.Phases(2, {"WindowPause"}), kReducedFrame);
        EXPECT_EQ(recorder.Count("WindowPause"), 2);
        EXPECT_TRUE(SDL_GetWindowFlags(window->GetWindow()) & SDL_WINDOW_INPUT_FOCUS);
        EXPECT_EQ(SceneManagement::FindScene(GameStateClasses::kSplashSceneName), nullptr);
        EXPECT_EQ(DebugTrace().find(failedToOpen), std::string::npos);

        // Frame 3: the first full frame carries out the load at its end. A missing file is
        // one line on standard output that says where the game looked, not a silent
        // empty window.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(RunFrame());
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(window->IsPaused());
        EXPECT_EQ(recorder.Phases(3), FullFrame());
        SceneManagement::Scene* splash =
            SceneManagement::FindScene(GameStateClasses::kSplashSceneName);
        if (splashFileExists) {
            ASSERT_NE(splash, nullptr);
            EXPECT_NE(splash->FindObject("Logo"), nullptr);
            EXPECT_EQ(DebugTrace().find(failedToOpen), std::string::npos);
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(splash, nullptr);
            EXPECT_NE(DebugTrace().find(failedToOpen), std::string::npos);
            EXPECT_EQ(said, "Scene file \"SplashScene.json\" cannot be read from " +
                                directory.Path() +
                                " (no such file); no scene was loaded from it\n");
        }

        EXPECT_FALSE(RunFrame());
        EXPECT_EQ(recorder.Phases(4), FullFrame()) << "the game keeps running";

        StopEngine();
        Disconnect(&recorder);
        TestSupport::ResetEngineState();
        recorder.log.clear();
    }
}

TEST_F(EngineIntegrationTest, AFrameRunsItsPhasesAndDeferredChangesInOrder) {
    StartEngine();
    recorder.ConnectAll();
    SceneManagement::Scene* scene = SceneManagement::CreateScene("Probe");
    scene->GetEventManager().Connect(&recorder, &PhaseRecorder::OnLocalProbe);

    // Connected during frame 3's logic phase.
    PhaseRecorder latecomer;
    latecomer.frame = &frame;
    std::vector<float> steps;
    recorder.hook = [&](const std::string& phase) {
        if (phase == "UpdateTimeManagers") {
            steps.push_back(TimeManagement::GetFrameMilliseconds());
        }
        if (frame != kFirstFullFrame) {
            return;
        }
        if (phase == "LogicUpdate") {
            scene->GetEventManager().SendEvent(new LocalProbeEvent(), "Test", "Buffered locally");
            SendEvent(new ProbeEvent("logic"), "Test", "Buffered during logic");
            Connect(&latecomer, &PhaseRecorder::OnLate);
            Connect(&latecomer, &PhaseRecorder::OnTimeManagers);
        } else if (phase == "Graphics 5") {
            SendEvent(new ProbeEvent("graphics"), "Test", "Buffered during graphics");
        }
    };

    RunStartUpFrames();
    EXPECT_EQ(recorder.Phases(2, {"WindowPause"}), kReducedFrame);
    EXPECT_EQ(recorder.Phases(3), FullFrame({"LocalProbe", "Probe logic"}));
    ASSERT_FALSE(RunFrame());
    EXPECT_EQ(recorder.Phases(4), FullFrame({"Probe graphics"}));

    // The connection took effect at the end of frame 3: after its late update, before its
    // time managers' update.
    EXPECT_EQ(latecomer.log,
              (std::vector<std::pair<int, std::string>>{
                  {3, "UpdateTimeManagers"}, {4, "LateUpdate"}, {4, "UpdateTimeManagers"}}));

    // The pacing measures the frame before the step is taken: a short frame waits out the
    // rest of the budget, and the time managers hear of the new step in the same frame.
    EXPECT_EQ(clock.LastWait(), 0u);
    ASSERT_FALSE(RunFrame(10));
    EXPECT_EQ(clock.LastWait(), 6u);
    EXPECT_EQ(steps, (std::vector<float>{16.0f, 16.0f, 16.0f, 16.0f, 10.0f}));

    Disconnect(&latecomer);
}

// Key command -> game state manager Shutdown, all inside one frame's system updates.
PhaseRecorder* quitRecorder = nullptr;
void QuitFromKey() {
    quitRecorder->Record("Command");
    GetSystemByName<GameStateManager::GameStateManager>("GameStateManager")
        ->Shutdown("Test", "Quit key pressed");
}

TEST_F(EngineIntegrationTest, SystemsUpdateInListOrderAndAShutdownLetsItsFrameFinish) {
    StartEngine();
    recorder.ConnectAll();
    RunStartUpFrames();
    quitRecorder = &recorder;
    InputHandling::InputSystem::RegisterCommand(InputHandling::InputCommand(&QuitFromKey, true),
                                                SDL_SCANCODE_F1);
    auto* window = GetSystemByName<WindowSystem::WindowManagement>("Window");

    // Only the window acts on a size event, and only the game state manager runs commands:
    // the window must have taken the first event, the input system the key behind it, and
    // the game state manager the command, all in this frame.
    SDL_Event sizeChanged{};
    sizeChanged.window.type = SDL_WINDOWEVENT;
    sizeChanged.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    sizeChanged.window.windowID = SDL_GetWindowID(window->GetWindow());
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.scancode = SDL_SCANCODE_F1;
    ASSERT_EQ(SDL_PushEvent(&sizeChanged), 1);
    ASSERT_EQ(SDL_PushEvent(&key), 1);

    EXPECT_TRUE(RunFrame()) << "the frame that executes Shutdown ends the game";
    std::vector<std::string> expected = FullFrame();
    expected.erase(expected.begin());
    expected.insert(expected.begin(), {"WindowPause", "Command"});
    EXPECT_EQ(recorder.Phases(4, {"UpdateSystems"}), expected);
    auto* gsm = GetSystemByName<GameStateManager::GameStateManager>("GameStateManager");
    EXPECT_TRUE(gsm->IsQuitting());
    EXPECT_EQ(gsm->StackSize(), 0u);

    StopEngine();
    EXPECT_NE(DebugTrace().find("(Engine) GameEngineShutdown : Shutdown triggered. Shutting "
                                "down subsystems...\n"),
              std::string::npos);
    EXPECT_FALSE(WindowSystem::IsWindowOpen());
    EXPECT_EQ(std::count(SystemManagement::SystemList().begin(),
                         SystemManagement::SystemList().end(), nullptr),
              9);
}

TEST_F(EngineIntegrationTest, AStopSignalEndsRunGameAfterTheFrameThroughTheNormalShutdown) {
    // With game data in the working directory RunGame stays in it.
    ASSERT_EQ(mkdir("Assets", 0755), 0);
    StopDuringTheFirstLogicPhase();

    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("No Assets folder"), std::string::npos);

    EXPECT_TRUE(Platform::StopRequested());
    // Frame 1's time managers' update, frame 2 paused, frame 3 full and the last: the
    // signal arrived during its logic.
    std::vector<std::string> expected = {"UpdateTimeManagers"};
    expected.insert(expected.end(), kReducedFrame.begin(), kReducedFrame.end());
    const std::vector<std::string> full = FullFrame();
    expected.insert(expected.end(), full.begin(), full.end());
    EXPECT_EQ(recorder.Phases(0, {"WindowPause"}), expected);
    EXPECT_FALSE(WindowSystem::IsWindowOpen());
    EXPECT_EQ(std::count(SystemManagement::SystemList().begin(),
                         SystemManagement::SystemList().end(), nullptr),
              9);
}

// The fallback lets an installed game start from anywhere, but a designer editing scene
// files in one folder while the game reads another must be told which one it reads.
TEST_F(EngineIntegrationTest, RunGameSaysWhichDataFolderItFallsBackTo) {
    StopDuringTheFirstLogicPhase();

    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame(), 0);
    const std::string said = testing::internal::GetCapturedStdout();

    char data[4096];
    ASSERT_NE(realpath(LOUDMERE_DATA_DIR, data), nullptr);
    EXPECT_EQ(said.substr(0, said.find('\n') + 1), "No Assets folder in " + directory.Path() +
                                                       "; reading the game's data from " + data +
                                                       "\n");
}

}  // namespace
