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

class RoofStageTest : public Replay::ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        Load("RoofStage.json");
        Run(1);
    }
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
        EXPECT_EQ(BarePixels(view), "") << c.where;
    }
}

}  // namespace
