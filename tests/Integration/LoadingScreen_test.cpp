// The loading sequence on a real GL context, in a scratch data folder the tests fill.
//
// The loading screen is drawn outside the frame loop and swapped at once. Mesa's llvmpipe
// swaps by copying and keeps the back buffer as it was, so the tests read what a refresh
// drew after its swap; they clear to black first, so no colour can be left from earlier
// drawing. In fullscreen the window system sizes the viewport to the desktop, which under
// Xvfb is larger than the back buffer (see Sprite_test.cpp); the tests set it to the back
// buffer, whichever mode the window is in, so that the whole screen, indicator included,
// can be read. Loading runs outside any frame, so
// nothing resets it meanwhile.
#include "Graphics/LoadingScreen.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "Engine/Transform.h"
#include "Graphics/Animation.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"
#include "GraphicsTestSupport.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"

namespace {

using Components::Animation;
using Components::Sprite;
using GraphicsTestSupport::Colour;

constexpr uint32_t kFrameMs = 16;

constexpr Colour kBackground{40, 60, 200};
// The indicator's four cells, left to right.
constexpr std::array<Colour, 4> kIndicatorCells = {
    {{255, 0, 0}, {0, 255, 0}, {250, 250, 250}, {255, 0, 255}}};

// A picture of equal square cells side by side, `cell` pixels each.
void WritePicture(const std::string& file, const std::vector<Colour>& cells, int cell) {
    ASSERT_TRUE(GraphicsTestSupport::WriteCells(file, cells, cell)) << file;
}

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GraphicsTestSupport::LinkGameShaders());
        Platform::SetTickSource(&clock);
        testing::internal::CaptureStdout();
        GameEngineInitialize();
        testing::internal::GetCapturedStdout();

        backBuffer = GraphicsTestSupport::BackBufferSize();
        ASSERT_GT(backBuffer[0], 0);
        glViewport(0, 0, backBuffer[0], backBuffer[1]);
    }

    void TearDown() override {
        GraphicsSystem::ReleaseLoadingIndicator();
        GameEngineShutdown();
        TestSupport::ResetEngineState();
        InputHandling::InputSystem::ResetState();
        GraphicsSystem::assetsLoaded = false;
        Platform::SetTickSource(nullptr);
        TraceDebug::Initialize(0);
    }

    std::string RunLoadingSequence() {
        testing::internal::CaptureStdout();
        GraphicsSystem::RunLoadingSequence();
        return testing::internal::GetCapturedStdout();
    }

    void Frame() {
        clock.Advance(kFrameMs);
        ASSERT_FALSE(GameEngineUpdate());
    }

    // What the last swap showed at the window pixel (x, y), origin bottom-left.
    static Colour Shown(int x, int y) {
        std::array<unsigned char, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return {rgba[0], rgba[1], rgba[2]};
    }

    std::array<int, 2> ToPixel(const Camera& camera, float x, float y) const {
        const glm::vec4 ndc =
            camera.GetProjection() * camera.GetView() * glm::vec4(x, y, 1.0f, 1.0f);
        return {static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * backBuffer[0])),
                static_cast<int>(std::floor((ndc.y + 1.0f) * 0.5f * backBuffer[1]))};
    }

    TestSupport::ScopedWorkingDirectory directory;
    Platform::ManualClock clock{1000};
    std::array<int, 2> backBuffer{};
};

TEST_F(LoadingScreenTest, TheScreenAndItsAnimatedIndicatorShowWhileAssetsLoad) {
    WritePicture("Assets/LoadingAssets/splashscreen_Final.png", {kBackground}, 8);
    WritePicture("Assets/LoadingAssets/Loading.png",
                 {kIndicatorCells.begin(), kIndicatorCells.end()}, 4);
    constexpr int kTiles = 20;
    std::string list;
    for (int i = 0; i < kTiles; ++i) {
        const std::string name = "Tile" + std::to_string(i);
        WritePicture("Assets/" + name + ".png", {{10, 20, 30}}, 2);
        list += name + ".png\n";
    }
    TestSupport::WriteFile("Assets/Asset_List", list);
    TestSupport::WriteFile("MainMenu.json", R"({"Scene Name": "Menu"})");

    GraphicsSystem::RefreshLoadingScreen();
    EXPECT_EQ(GraphicsSystem::GetLoadingScene(), nullptr) << "nothing to refresh yet";

    EXPECT_EQ(RunLoadingSequence(),
              "Could not open File Assets\\Animations\\Animation_Asset_List\n");
    EXPECT_TRUE(GraphicsSystem::assetsLoaded);
    for (int i = 0; i < kTiles; ++i) {
        const GraphicsSystem::Texture* tile =
            GraphicsResources::GetTexture("Tile" + std::to_string(i));
        ASSERT_NE(tile, nullptr);
        EXPECT_NE(tile->glName, 0u);
    }

    // The indicator goes with the loading, in the frame that loads the menu; built again
    // here to be looked at.
    EXPECT_EQ(GraphicsSystem::GetLoadingScene(), nullptr);
    GraphicsSystem::CreateLoadingIndicator();
    SceneManagement::Scene* loadingScene = GraphicsSystem::GetLoadingScene();
    ASSERT_NE(loadingScene, nullptr);
    EXPECT_EQ(loadingScene->GetName(), "TEST");
    EXPECT_EQ(SceneManagement::FindScene("TEST"), nullptr);
    GameObject* indicator = loadingScene->FindObject("LoadingObject");
    ASSERT_NE(indicator, nullptr);
    auto* sprite = indicator->GetComponent<Sprite>();
    auto* animation = indicator->GetComponent<Animation>();
    ASSERT_TRUE(sprite && animation);
    EXPECT_EQ(sprite->layer, 3);
    EXPECT_EQ(sprite->GetTextureName(), "Loading");
    EXPECT_EQ(GraphicsResources::GetTexture("Loading")->FrameCount(), 4u);
    EXPECT_EQ(sprite->GetTransform(), indicator->GetTransform());
    EXPECT_TRUE(animation->isRunning_ && animation->isLooping_);
    EXPECT_EQ(animation->frameCount_, 4u);

    EXPECT_EQ(sprite->frameIndex, animation->frameIndex_);

    // A refresh, read back.
    clock.Advance(50);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    GraphicsSystem::RefreshLoadingScreen();
    EXPECT_EQ(Shown(2, 2), kBackground);
    EXPECT_EQ(Shown(backBuffer[0] - 3, backBuffer[1] - 3), kBackground);
    const std::array<int, 2> centre = ToPixel(loadingScene->GetCamera(), 6.8f, -1.0f);
    EXPECT_EQ(Shown(centre[0], centre[1]), kIndicatorCells[sprite->frameIndex]);
    const std::array<int, 2> beside = ToPixel(loadingScene->GetCamera(), 6.8f - 1.3f, -1.0f);
    EXPECT_EQ(Shown(beside[0], beside[1]), kBackground);

    EXPECT_EQ(SceneManagement::FindScene("MainMenu"), nullptr) << "loaded with the frame's end";
    Frame();
    EXPECT_NE(SceneManagement::FindScene("MainMenu"), nullptr);
}

// A clock that moves a fixed step every time it is read: the loading screen is asked to
// redraw after every line, and this is how long each line took.
class SteppingClock : public Platform::TickSource {
public:
    explicit SteppingClock(uint32_t step) : step(step) {}
    uint32_t GetTicks() override { return now += step; }
    void Wait(uint32_t) override {}
    uint32_t now = 1000;
    uint32_t step;
};

TEST_F(LoadingScreenTest, TheScreenIsRedrawnOnATimerAndTheIndicatorKeepsTime) {
    WritePicture("Assets/LoadingAssets/splashscreen_Final.png", {kBackground}, 8);
    WritePicture("Assets/LoadingAssets/Loading.png",
                 {kIndicatorCells.begin(), kIndicatorCells.end()}, 4);
    GraphicsResources::LoadTexture("Assets\\LoadingAssets\\splashscreen_Final.png", 1, 1,
                                   "loadingScreen");

    struct Case {
        uint32_t stepMs;
        int refreshes;
        int redraws;
        // Three indicator steps per 50 ms, at most 30 per redraw, 1/60 s each; a cell
        // lasts 0.45 s.
        unsigned frame;
    };
    // 10 ms a call: every fifth call redraws (60 steps, 1.0 s); 50 ms: every call (30 steps,
    // 0.5 s); 700 ms: every call, but 30 steps each, not 42 (60 steps, 1.0 s, not 1.4 s).
    for (const Case& c : {Case{10, 101, 21, 2}, Case{50, 11, 11, 1}, Case{700, 3, 3, 2}}) {
        SCOPED_TRACE("a refresh every " + std::to_string(c.stepMs) + " ms");
        GraphicsSystem::ReleaseLoadingIndicator();
        GraphicsSystem::CreateLoadingIndicator();
        auto* animation = GraphicsSystem::GetLoadingScene()
                              ->FindObject("LoadingObject")
                              ->GetComponent<Animation>();
        SteppingClock stepping(c.stepMs);
        Platform::SetTickSource(&stepping);
        int redraws = 0;
        for (int i = 0; i < c.refreshes; ++i) {
            const float delayBefore = animation->frameDelay_;
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            GraphicsSystem::RefreshLoadingScreen();
            if (Shown(2, 2) == kBackground) {
                ++redraws;
            } else {
                EXPECT_EQ(animation->frameDelay_, delayBefore) << "stepped without a redraw";
            }
        }
        Platform::SetTickSource(&clock);
        EXPECT_EQ(redraws, c.redraws);
        EXPECT_EQ(animation->frameIndex_, c.frame);
    }
}

TEST_F(LoadingScreenTest, MissingAndEmptyFilesAreReportedAndLoadingGoesOn) {
    std::filesystem::create_directories("Assets/Animations");
    TestSupport::WriteFile("Assets/Asset_List", "Missing.png\nLastLineUnended.png");
    TestSupport::WriteFile("Assets/Animations/Animation_Asset_List", "Empty.AF\nGone.AF\n");
    TestSupport::WriteFile("Assets/Animations/Empty.AF", "");

    EXPECT_EQ(RunLoadingSequence(),
              "Error while loading texture: Assets\\LoadingAssets\\splashscreen_Final.png\n"
              "Error while loading texture: Assets\\LoadingAssets\\Loading.png\n"
              "Texture \"Loading\" is not loaded: sprites that use it show a magenta checker\n"
              "AnimationSequence Error: File failed to open. Assets\\Animations\\Gone.AF\n"
              "Error while loading texture: Assets\\Missing.png\n");
    EXPECT_TRUE(GraphicsSystem::assetsLoaded);
    for (const char* name : {"loadingScreen", "Loading", "Missing"}) {
        const GraphicsSystem::Texture* texture = GraphicsResources::GetTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->glName, 0u) << name;
    }
    EXPECT_EQ(GraphicsResources::GetTexture("LastLineUnended"), nullptr);
    EXPECT_EQ(GraphicsResources::GetTexture("Empty"), nullptr);

    // Pictures without images still refresh.
    GraphicsSystem::CreateLoadingIndicator();
    GraphicsSystem::RefreshLoadingScreen();
    EXPECT_TRUE(GraphicsSystem::GetLoadingScene()
                    ->FindObject("LoadingObject")
                    ->GetComponent<Animation>()
                    ->isRunning_);
}

}  // namespace
