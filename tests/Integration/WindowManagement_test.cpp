// The game window on a virtual display: how it opens, follows its size, and pauses the
// game. Under Xvfb there is no window manager, so the window never minimises and focus
// moves only when a program asks for it; X delivers those changes asynchronously, and the
// window learns of them when its events are pumped. Steps that wait for such a change run
// frames until it has arrived, never more than kPatience of them. Nor does anybody carry
// out the switch to fullscreen: SDL reports the desktop's size, but the X window, and with
// it the back buffer, keeps the size it was created with.
#include "Engine/WindowManagement.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/InputSystem.h"
#include "Engine/PlayerSettings.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/TimeManagement.h"
#include "Engine/Trace.h"
#include "Game/Game.h"
#include "Platform/Keyboard.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"

namespace {

using SystemManagement::GetSystemByName;
using WindowSystem::WindowManagement;

constexpr uint32_t kFrameMs = 16;
constexpr int kPatience = 200;
constexpr int kPauseKey = SDL_SCANCODE_H;

struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}
constexpr Pixel kClearColour{173, 201, 224, 255};

// Counts what the frames send, and reads the back buffer before each swap.
class FrameWatcher {
public:
    void ConnectAll() {
        Connect(this, &FrameWatcher::OnUpdateSystems);
        Connect(this, &FrameWatcher::OnLogic);
        Connect(this, &FrameWatcher::OnGraphics);
        Connect(this, &FrameWatcher::OnTimeManagers);
        Connect(this, &FrameWatcher::OnPause);
    }
    void OnUpdateSystems(SystemManagement::UpdateSystemsEvent*) { ++systemUpdates; }
    void OnLogic(EventSystem::LogicUpdateEvent*) {
        ++logicUpdates;
        runWhilePaused += WindowSystem::IsPaused() ? 1 : 0;
        logicSteps.push_back(TimeManagement::GetFrameMilliseconds());
    }
    void OnGraphics(EventSystem::GraphicsUpdateEvent*) { ++graphicsUpdates; }
    void OnTimeManagers(TimeManagement::UpdateTimeManagersEvent*) {
        ++timeManagerUpdates;
        steps.push_back(TimeManagement::GetFrameMilliseconds());
        if (width > 0) {
            corners = {Read(0, 0), Read(width / 2, height / 2), Read(width - 1, height - 1)};
        }
    }
    void OnPause(EventSystem::WindowPauseEvent*) { ++pauses; }

    static Pixel Read(int x, int y) {
        std::array<unsigned char, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // The back buffer's size; 0 reads no pixels.
    int width = 0;
    int height = 0;
    int runWhilePaused = 0;  // logic sends in paused frames
    int systemUpdates = 0;
    int logicUpdates = 0;
    int graphicsUpdates = 0;
    int timeManagerUpdates = 0;
    int pauses = 0;
    std::vector<float> steps;
    std::vector<float> logicSteps;
    std::vector<Pixel> corners;
};

class WindowIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetTickSource(&clock);
        Platform::SetKeyboardOverride(keys.data());
        testing::internal::CaptureStdout();
        GameEngineInitialize();
        startupOutput = testing::internal::GetCapturedStdout();
        window = GetSystemByName<WindowManagement>("Window");
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
        watcher.ConnectAll();
    }

    void TearDown() override {
        if (other) {
            SDL_DestroyWindow(other);
        }
        Disconnect(&watcher);
        GameEngineShutdown();
        TestSupport::ResetEngineState();
        InputHandling::InputSystem::ResetState();
        Platform::SetKeyboardOverride(nullptr);
        Platform::SetTickSource(nullptr);
        TraceDebug::Initialize(0);
    }

    void RunFrame() {
        clock.Advance(kFrameMs);
        ASSERT_FALSE(GameEngineUpdate());
    }

    // Frame 1 full, frame 2 paused by the window's first focus check, frame 3 full and
    // focused (see Engine_test.cpp for why).
    void RunStartUpFrames() {
        for (int frame = 1; frame <= 3; ++frame) {
            RunFrame();
        }
        ASSERT_FALSE(window->IsPaused());
    }

    bool RunFramesUntil(const std::function<bool()>& arrived) {
        for (int frame = 0; frame < kPatience && !arrived(); ++frame) {
            RunFrame();
        }
        return arrived();
    }

    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = id;
        event.window.windowID = SDL_GetWindowID(window->GetWindow());
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    std::array<int, 4> Viewport() const {
        std::array<int, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        return viewport;
    }

    bool Focused() const {
        return SDL_GetWindowFlags(window->GetWindow()) & SDL_WINDOW_INPUT_FOCUS;
    }

    TestSupport::ScopedWorkingDirectory directory;
    Platform::ManualClock clock{1000};
    std::array<uint8_t, Platform::kKeyboardStateSize> keys{};
    FrameWatcher watcher;
    WindowManagement* window = nullptr;
    SDL_Window* other = nullptr;
    SDL_DisplayMode desktop{};
    std::string startupOutput;
};

TEST_F(WindowIntegrationTest, FillsTheDesktopAtStartAndCamerasFollowTheWindowsSize) {
    // The scratch folder has no "Assets\Window_Icon.bmp": reported, and the game goes on.
    EXPECT_EQ(TestSupport::MaskSystemWords(startupOutput),
              TestSupport::StartupOutputWithoutGameData());
    SDL_Window* sdlWindow = window->GetWindow();
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Loudmere");
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL);
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_EQ(window->GetWindowWidth(), desktop.w);
    EXPECT_EQ(window->GetWindowHeight(), desktop.h);
    EXPECT_EQ(Viewport(), (std::array<int, 4>{0, 0, desktop.w, desktop.h}));
    RunStartUpFrames();

    SceneManagement::Scene* near = SceneManagement::CreateScene("Near");
    SceneManagement::Scene* far = SceneManagement::CreateScene("Far");
    far->GetCamera().height_ = 4.0f;
    far->GetCamera().SetCenterX(7.0f);
    far->GetCamera().SetCenterY(3.0f);
    const float nearHeight = near->GetCamera().GetHeight();
    auto expectCamerasFit = [&](int width, int height) {
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        EXPECT_FLOAT_EQ(near->GetCamera().GetWidth(), nearHeight * aspect);
        EXPECT_FLOAT_EQ(near->GetCamera().GetHeight(), nearHeight);
        EXPECT_FLOAT_EQ(far->GetCamera().GetWidth(), 4.0f * aspect);
        EXPECT_FLOAT_EQ(far->GetCamera().GetHeight(), 4.0f);
        EXPECT_EQ(far->GetCamera().GetCenter(), glm::vec4(7.0f, 3.0f, 0.0f, 1.0f));
    };

    // Leaving fullscreen puts the window back where it was created.
    SDL_SetWindowFullscreen(sdlWindow, 0);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);

    window->SetWindowed();
    EXPECT_FALSE(window->IsFullscreen());
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    EXPECT_EQ(x, (desktop.w - 1200) / 2);
    EXPECT_EQ(y, (desktop.h - 675) / 2);
    ASSERT_TRUE(RunFramesUntil([&] { return window->GetWindowWidth() == 1200; }));
    EXPECT_EQ(window->GetWindowHeight(), 675);
    EXPECT_EQ(Viewport(), (std::array<int, 4>{0, 0, 1200, 675}));
    expectCamerasFit(1200, 675);

    // Maximising a window makes it fullscreen again.
    PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    RunFrame();
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    ASSERT_TRUE(RunFramesUntil([&] { return window->GetWindowWidth() == desktop.w; }));
    EXPECT_EQ(window->GetWindowHeight(), desktop.h);
    expectCamerasFit(desktop.w, desktop.h);
    EXPECT_FALSE(window->IsPaused());
}

// The player chose a window in an earlier run.
class SavedWindowTest : public WindowIntegrationTest {
protected:
    void SetUp() override {
        PlayerSettings::SetFullscreen(false);
        PlayerSettings::Reset();
        PlayerSettings::Load();
        WindowIntegrationTest::SetUp();
    }
    TestSupport::ScopedConfigHome home;
};

TEST_F(SavedWindowTest, OpensAWindowOf1200By675WhenTheWindowWasChosen) {
    // The scratch folder has no "Assets\Window_Icon.bmp": reported, and the game goes on.
    EXPECT_EQ(TestSupport::MaskSystemWords(startupOutput),
              TestSupport::StartupOutputWithoutGameData());
    SDL_Window* sdlWindow = window->GetWindow();
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Loudmere");
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL);
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(window->GetWindowWidth(), 1200);
    EXPECT_EQ(window->GetWindowHeight(), 675);
    EXPECT_EQ(Viewport(), (std::array<int, 4>{0, 0, 1200, 675}));
    // In the middle of its display, as a window left from fullscreen is.
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    EXPECT_EQ(x, (desktop.w - 1200) / 2);
    EXPECT_EQ(y, (desktop.h - 675) / 2);
    RunStartUpFrames();
    EXPECT_EQ(window->GetWindowWidth(), 1200);
}

TEST_F(WindowIntegrationTest, LosingTheFocusOrHidingPausesTheGameWithOnePauseEvent) {
    watcher.width = WindowSystem::kInitialWidth;
    watcher.height = WindowSystem::kInitialHeight;
    RunStartUpFrames();
    // Paused or not, every frame starts from the cleared back buffer.
    EXPECT_EQ(watcher.corners, std::vector<Pixel>(3, kClearColour));

    // The pause key only tells gameplay; the window does not pause for it. The window asks
    // for it while it handles a window event, and a press counts once the key has been
    // seen up, after the input system has polled an event.
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&user), 1);
    RunFrame();
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    RunFrame();
    keys[kPauseKey] = 1;
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    const int pausesBefore = watcher.pauses;
    const int logicBefore = watcher.logicUpdates;
    RunFrame();
    keys[kPauseKey] = 0;
    EXPECT_EQ(watcher.pauses, pausesBefore + 1);
    EXPECT_FALSE(window->IsPaused());
    EXPECT_EQ(watcher.logicUpdates, logicBefore + 1);

    // Another window takes the focus, as alt-tab would.
    other = SDL_CreateWindow("Elsewhere", 0, 0, 64, 64, 0);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    SDL_SetWindowInputFocus(other);
    const int pausesAtFocusLoss = watcher.pauses;
    ASSERT_TRUE(RunFramesUntil([&] { return window->IsPaused(); }));
    EXPECT_FALSE(Focused());
    EXPECT_EQ(watcher.pauses, pausesAtFocusLoss + 1);

    // While paused in the background: no simulation, but the window still shows the game as
    // it stands, with what the deferred changes bring (the pause menu the pause event asks
    // for), and the clock runs.
    TestSupport::WriteFile("Level.json", R"({"Scene Name": "Level"})");
    SceneManagement::LoadScene("Level.json", "Level");
    const int logic = watcher.logicUpdates;
    const int graphics = watcher.graphicsUpdates;
    const int systemUpdates = watcher.systemUpdates;
    const int timeManagerUpdates = watcher.timeManagerUpdates;
    watcher.steps.clear();
    for (int frame = 0; frame < 10; ++frame) {
        RunFrame();
    }
    EXPECT_EQ(watcher.logicUpdates, logic);
    EXPECT_EQ(watcher.graphicsUpdates, graphics + 10 * kLayerCount);
    EXPECT_EQ(watcher.systemUpdates, systemUpdates + 10);
    EXPECT_EQ(watcher.timeManagerUpdates, timeManagerUpdates + 10);
    EXPECT_EQ(watcher.steps, std::vector<float>(10, 16.0f));
    EXPECT_EQ(watcher.corners, std::vector<Pixel>(3, kClearColour));
    EXPECT_NE(SceneManagement::FindScene("Level"), nullptr);
    EXPECT_EQ(watcher.pauses, pausesAtFocusLoss + 1);

    // The focus comes back: the first full frame steps one frame's time, not the pause's.
    SDL_SetWindowInputFocus(window->GetWindow());
    watcher.logicSteps.clear();
    ASSERT_TRUE(RunFramesUntil([&] { return !window->IsPaused(); }));
    EXPECT_EQ(watcher.logicSteps, std::vector<float>{16.0f});
    EXPECT_EQ(watcher.pauses, pausesAtFocusLoss + 1) << "leaving the pause sends nothing";
    SDL_DestroyWindow(other);
    other = nullptr;

    // Hiding the window pauses the very next frame. Windowed: hiding a fullscreen window
    // also takes it out of fullscreen, a size change with a pause event of its own.
    window->SetWindowed();
    ASSERT_TRUE(RunFramesUntil([&] { return window->GetWindowWidth() == 1200; }));
    RunFrame();
    SDL_HideWindow(window->GetWindow());
    const int pausesAtHide = watcher.pauses;
    const int logicAtHide = watcher.logicUpdates;
    const int graphicsAtHide = watcher.graphicsUpdates;
    RunFrame();
    EXPECT_TRUE(window->IsPaused());
    EXPECT_EQ(watcher.pauses, pausesAtHide + 1);
    EXPECT_EQ(watcher.logicUpdates, logicAtHide);
    EXPECT_EQ(watcher.graphicsUpdates, graphicsAtHide) << "nothing is drawn for a hidden window";
    EXPECT_EQ(watcher.runWhilePaused, 0);
}

// The real program where it could show nothing: it says why, once, and ends before its
// first frame with a code of its own, which a script playing replays tells apart from a
// lost level. The scratch folder is its data folder: Assets, and nothing in it.
TEST(GameStartTest, WithoutADisplayOrItsShadersTheGameSaysWhyAndEndsWithItsOwnCode) {
    struct Case {
        const char* name;
        std::vector<std::string> variables;
        int code;
        std::string lastLine;  // through TestSupport::MaskSystemWords
    };
    const Case cases[] = {
        {"no display",
         {"SDL_VIDEODRIVER=x11", "DISPLAY=:4095"},
         Game::kExitNoWindow,
         "Failed to Initialize SDL: " + TestSupport::kSystemWords},
        {"no shaders",
         {},
         Game::kExitNoShaders,
         "The game cannot draw, so it stops: Shaders\\default.vs cannot be read (" +
             std::string(std::strerror(ENOENT)) +
             "). Start it from its data folder, or reinstall it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedWorkingDirectory directory;
        ASSERT_EQ(mkdir("Assets", 0755), 0);
        const std::string log = directory.Path() + "/said";
        const int code = TestSupport::RunProgram(LOUDMERE_GAME_PROGRAM, {}, c.variables, log);
        const std::string said = TestSupport::ReadFile(log);
        EXPECT_EQ(code, c.code) << said;
        const size_t lastLine = said.rfind('\n', said.size() > 1 ? said.size() - 2 : 0);
        EXPECT_EQ(TestSupport::MaskSystemWords(said.substr(lastLine + 1)), c.lastLine + "\n")
            << said;
        EXPECT_EQ(said.find("SplashScene.json"), std::string::npos) << "a frame ran:\n" << said;
    }
}

}  // namespace
