// The roof at night behind a level (tests/fixtures/scenes/RoofStage.json, written by
// tools/levels/roof_stage.py with roof_backdrop): its theme plays, and its backdrop fills the
// view wherever the players take the camera, from the start to the widest zoom at either end.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <array>
#include <string>
#include <vector>

#include "Audio/SoundCatalogue.h"
#include "Engine/Camera.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Physics/Physics.h"
#include "ReplayHarness.h"

namespace {

using GraphicsTestSupport::Colour;

constexpr const char* kDrummer = "drummerPlayer";
constexpr const char* kGuitarist = "player";
constexpr float kFloor = 1.5f;
constexpr float kDrummerStands = kFloor + 0.75f;
constexpr float kGuitaristStands = kFloor + 0.875f;
constexpr int kMusicSlot = 0;
// Frames for the camera's zoom to settle: it closes most of the gap within a second.
constexpr int kSettleFrames = 100;
// What the window shows where nothing is drawn.
constexpr Colour kClearColour{173, 201, 224};

class RoofStageTest : public Replay::ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        Load("RoofStage.json");
        Run(1);
    }
    void Place(const std::string& name, float x, float y) {
        Object(name)->GetTransform()->SetTranslation(x, y);
        if (auto* body = Components::FindBody(Object(name))) {
            body->velocity_ = {0.0f, 0.0f};
        }
    }
    // The next frame's whole view, as RGBA rows from the bottom; drawn into the part of the
    // viewport bare Xvfb keeps (see Tutorial_test.cpp).
    std::vector<unsigned char> WholeView() {
        probe.width = backBuffer[0];
        probe.height = backBuffer[1];
        probe.onLogic = [this] { glViewport(0, 0, backBuffer[0], backBuffer[1]); };
        probe.ConnectAll();
        Settle();
        Run(1);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        Disconnect(&probe);
        return probe.pixels;
    }

    GraphicsTestSupport::FrameProbe probe;
};

TEST_F(RoofStageTest, TheRoofsThemePlaysOnTheMusicSlot) {
    EXPECT_EQ(SoundOn(kMusicSlot), SoundNames::kMusicRoofThemeLoop);
}

struct CameraCase {
    const char* where;
    float drummerX;
    float guitaristX;
};

TEST_F(RoofStageTest, TheBackdropFillsTheViewWhereverThePlayersTakeTheCamera) {
    // The roof runs from x = -10 to 50; its walls are one unit thick, so past them the
    // backdrop alone fills the view.
    const CameraCase cases[] = {
        {"both at the start", 0.0f, 0.9f},
        {"both against the left wall", -9.5f, -8.9f},
        {"both against the right wall", 49.5f, 48.9f},
        {"at both ends, widest view", -9.5f, 49.5f},
    };
    for (const CameraCase& c : cases) {
        Run(kSettleFrames, {}, [&](int) {
            Place(kDrummer, c.drummerX, kDrummerStands);
            Place(kGuitarist, c.guitaristX, kGuitaristStands);
        });
        const std::vector<unsigned char> view = WholeView();
        const Camera& camera = scene->GetCamera();
        ASSERT_NEAR(camera.GetCenter().x, (c.drummerX + c.guitaristX) / 2, 0.05f)
            << c.where << ": the camera no longer follows the players";
        int bare = 0;
        std::array<int, 2> first{-1, -1};
        for (int y = 0; y < backBuffer[1]; ++y) {
            for (int x = 0; x < backBuffer[0]; ++x) {
                if (PixelOf(view, {x, y}) == kClearColour && bare++ == 0) {
                    first = {x, y};
                }
            }
        }
        EXPECT_EQ(bare, 0) << c.where << ": " << bare << " pixels show nothing, the first at ("
                           << first[0] << ", " << first[1] << ") from the bottom left; the view is "
                           << camera.GetWidth() << " x " << camera.GetHeight() << " around ("
                           << camera.GetCenter().x << ", " << camera.GetCenter().y << ")";
    }
}

}  // namespace
