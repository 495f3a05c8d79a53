// The tutorial as data/Tutorial.json lays it out, played on the virtual display: what its
// lessons promise a new pair (the throw's hint from its own lesson on and never over a sign,
// the crate out of the way once pushed through) and a backdrop that fills the view wherever
// the players take the camera.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <array>
#include <string>
#include <vector>

#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/Sprite.h"
#include "Physics/Physics.h"
#include "ReplayHarness.h"

namespace {

using namespace Replay;
using GraphicsTestSupport::Colour;

constexpr const char* kDrummer = "drummerPlayer";
constexpr const char* kGuitarist = "player";
constexpr const char* kTutorial = "Tutorial.json";
// The tutorial's floor top and where each player's centre is when standing on it.
constexpr float kFloor = 1.5f;
constexpr float kDrummerStands = kFloor + 0.75f;
constexpr float kGuitaristStands = kFloor + 0.875f;
// The fade-in holds the controls for its first 47 frames.
constexpr int kFadeInFrames = 50;
// Frames for the camera's zoom to settle: it closes most of the gap within a second.
constexpr int kSettleFrames = 100;

class TutorialTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        Load(kTutorial);
        Run(kFadeInFrames);
    }
    float HintAlpha() const { return Get<Components::Sprite>("ThrowObject")->shaderColors.a; }
};

struct HintCase {
    const char* where;
    float drummerX, drummerY;
    float guitaristX, guitaristY;
    bool shown;
};

TEST_F(TutorialTest, TheThrowHintShowsFromItsLessonOnAndNeverOverASign) {
    const HintCase cases[] = {
        {"together at the foot of the high step, before the throw's lesson", 8.5f, kDrummerStands,
         9.1f, kGuitaristStands, false},
        {"together under the roof's edge, the throw's lesson", 30.0f, kDrummerStands, 30.6f,
         kGuitaristStands, true},
        {"a step too far apart there", 30.0f, kDrummerStands, 31.2f, kGuitaristStands, false},
        {"together after the hazards", 86.0f, kDrummerStands, 86.6f, kGuitaristStands, true},
        // The hint would cover the goal's sign.
        {"together in the goal's room", 95.0f, kDrummerStands, 94.4f, kGuitaristStands, false},
        // Jumping together at the fire, the hint would rise over the hazards' sign.
        {"in the air beside the hazards' sign", 80.0f, kDrummerStands + 1.2f, 80.6f,
         kGuitaristStands + 1.2f, false},
    };
    for (const HintCase& c : cases) {
        Place(kDrummer, c.drummerX, c.drummerY);
        Place(kGuitarist, c.guitaristX, c.guitaristY);
        Run(1);
        EXPECT_EQ(HintAlpha(), c.shown ? 1.0f : 0.0f) << c.where;
    }
}

TEST_F(TutorialTest, TheCratePushedOutOfTheTunnelLeavesTheDrummersWayClear) {
    // Only the drummer fits the tunnel; he walks into the crate at its mouth and keeps
    // walking, without a jump, on to the gate of the passage under the stage.
    const glm::vec2 crate = Position("Crate");
    Place(kDrummer, crate.x - 1.0f, kDrummerStands);
    constexpr float kGateFace = 48.5f;
    constexpr float kDrummerHalfWidth = 0.35f;
    constexpr int kLimit = 600;
    EXPECT_TRUE(
        RunUntil([&] { return Position(kDrummer).x > kGateFace - kDrummerHalfWidth - 0.1f; },
                 kLimit, Hold(Keys::kD, 0, kLimit)))
        << "the drummer stopped at x = " << Position(kDrummer).x
        << ", the crate at x = " << Position("Crate").x;
    EXPECT_NEAR(Position("Crate").y + 0.5f, kFloor, 0.05f)
        << "the crate's top is not level with the floor";
    EXPECT_NEAR(Position(kDrummer).y, kDrummerStands, 0.05f) << "the drummer is not on the floor";
}

struct CameraCase {
    const char* where;
    glm::vec2 drummer;
    glm::vec2 guitarist;  // held there, in the air if need be
};

TEST_F(TutorialTest, TheBackdropFillsTheViewWhereverThePlayersTakeTheCamera) {
    // The level runs from x = -16.5 to 97.5; the camera zooms out at most 3.2 times, to
    // 64 units across, when the two are 56 or more apart.
    const CameraCase cases[] = {
        {"both at the start", {-12.0f, kDrummerStands}, {-8.2f, kGuitaristStands}},
        {"both against the left wall", {-16.0f, kDrummerStands}, {-15.2f, kGuitaristStands}},
        // Never both on the goal, which is against the right wall: that would end the level.
        {"by the right wall", {96.9f, kDrummerStands}, {91.0f, kGuitaristStands}},
        {"at both ends, widest view", {-16.0f, kDrummerStands}, {96.9f, kGuitaristStands}},
        {"widest view from the left end", {-16.0f, kDrummerStands}, {46.0f, kGuitaristStands}},
        {"widest view to the right end", {35.0f, kDrummerStands}, {96.9f, kGuitaristStands}},
        {"the guitarist thrown high over the ledge", {66.0f, kFloor + 4.75f}, {66.5f, 14.0f}},
    };
    for (const CameraCase& c : cases) {
        Run(kSettleFrames, {}, [&](int) {
            Place(kDrummer, c.drummer.x, c.drummer.y);
            Place(kGuitarist, c.guitarist.x, c.guitarist.y);
        });
        const std::vector<unsigned char> view = WholeView();
        const Camera& camera = scene->GetCamera();
        ASSERT_NEAR(camera.GetCenter().x, (c.drummer.x + c.guitarist.x) / 2, 0.05f)
            << c.where << ": the camera no longer follows the players";
        EXPECT_EQ(BarePixels(view), "") << c.where;
    }
}

}  // namespace
