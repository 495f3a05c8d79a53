// The two players as people at one keyboard see them: short key timelines on a small stage
// (tests/fixtures/scenes/Stage.json) or on the playground, and what the characters then
// do: how fast and how high they go, which sheet they show, which sound plays, where the
// dust and the camera are.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/InputSystem.h"
#include "Engine/Random.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/Transform.h"
#include "Engine/WindowManagement.h"
#include "Gameplay/DashAbility.h"
#include "Gameplay/DrummerPlayerController.h"
#include "Gameplay/GuitaristPlayerController.h"
#include "Graphics/Animation.h"
#include "Graphics/ParticleEffects.h"
#include "Graphics/Sprite.h"
#include "Physics/Collider.h"
#include "Physics/Physics.h"
#include "ReplayHarness.h"

namespace {

using namespace Replay;
using PlayerController::DrummerPlayerController;
using PlayerController::GuitaristPlayerController;
using TestSupport::Hex;

// Object names the harness looks up in the loaded scene; the guitarist's object is called
// "player", the same key the bad-scene test writes for it.
constexpr const char* kDrummer = "drummerPlayer";
constexpr const char* kGuitarist = "player";
constexpr float kGravity = 25.0f;  // the players' fall in the scene files
// One frame's step in seconds, used to turn frame counts into expected distances: 60 frames of
// running at 4.5 cover 60 × 0.016 × 4.5 = 4.32 units.
constexpr float kFrame = 0.016f;

// Every test on this fixture starts from Stage.json with both players resting on its floor;
// RailTest, CrushTest and PauseTest build on that start.
class PlayersTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        Load("Stage.json");
        Run(2);  // both players settle on the floor
    }
    // Looks the controller up by its type name on each call, so a test that reloads the scene or
    // removes the component gets the current object; a missing component comes back as a null
    // pointer through the static_cast.
    DrummerPlayerController* Drummer() const {
        return static_cast<DrummerPlayerController*>(
            Object(kDrummer)->GetComponent(DrummerPlayerController::kTypeName));
    }
    GuitaristPlayerController* Guitarist() const {
        return static_cast<GuitaristPlayerController*>(
            Object(kGuitarist)->GetComponent(GuitaristPlayerController::kTypeName));
    }
    // Moves only the transform and leaves the body's velocity as it was, so tests place a body and
    // then run frames to let it settle.
    void Place(const std::string& name, float x, float y) {
        Object(name)->GetTransform()->SetTranslation(x, y);
    }
    bool Paused() const { return scene->GetTimeManager().IsPaused(); }
    // The highest point the object's centre reaches while `timeline` plays for `frames`.
    float Peak(const std::string& name, int frames, const Timeline& timeline) {
        // Starts from the current height, so a timeline that never lifts the object returns where
        // it stood; the callback samples after each frame.
        float top = Position(name).y;
        Run(frames, timeline, [&](int) { top = std::max(top, Position(name).y); });
        return top;
    }
};

// Hold(key, 0, 20) keeps the key down for frames 0 to 19, so index 19 is the last held frame and
// index 20 the first released one. The guitarist runs left on keypad 4, hence its negative speed.
TEST_F(PlayersTest, BothRunAtTheirTopSpeedAtOnceAndStopWhenTheKeyIsReleased) {
    std::vector<float> drummerSpeeds;
    std::vector<float> guitaristSpeeds;
    Run(30, Hold(Keys::kD, 0, 20) + Hold(Keys::kPad4, 0, 20), [&](int) {
        drummerSpeeds.push_back(Velocity(kDrummer).x);
        guitaristSpeeds.push_back(Velocity(kGuitarist).x);
    });
    // No ramp: top speed in the frame of the press, none in the frame of the release.
    EXPECT_FLOAT_EQ(drummerSpeeds[0], 4.5f);
    EXPECT_FLOAT_EQ(guitaristSpeeds[0], -4.5f);
    EXPECT_FLOAT_EQ(drummerSpeeds[19], 4.5f);
    EXPECT_FLOAT_EQ(drummerSpeeds[20], 0.0f);
    EXPECT_FLOAT_EQ(guitaristSpeeds[20], 0.0f);
    // The sign of the x scale is how facing is read here: negative for left, positive for right.
    EXPECT_LT(Object(kGuitarist)->GetTransform()->GetScale().x, 0.0f) << "faces left";
    EXPECT_GT(Object(kDrummer)->GetTransform()->GetScale().x, 0.0f) << "faces right";
}

// A press and its release between two frames (a quick tap on a slow frame, or any tap a
// tool sends) never shows in the keyboard's state: only its events say it happened.
TEST_F(PlayersTest, ATapInsideOneFrameJumpsOnce) {
    // With the harness's override removed, the two events pushed next are the only sign of the
    // tap; both are queued before the single frame runs, so the key is already up when that frame
    // reads the keyboard state.
    Platform::SetKeyboardOverride(nullptr);  // the keyboard as the player has it
    Platform::PushKeyEvent(Keys::kW, true);
    Platform::PushKeyEvent(Keys::kW, false);
    Run(1);
    EXPECT_TRUE(Drummer()->Airborne());
    // Three times the drummer's jump value of 3.5, the default the bad-scene test expects, gives a
    // take-off speed of 10.5.
    EXPECT_FLOAT_EQ(Velocity(kDrummer).y, 3.0f * 3.5f);
    // RunUntil stops at the first frame the condition holds and fails after 120 frames; the five
    // frames after landing show that no second take-off follows from the same tap.
    ASSERT_TRUE(RunUntil([&] { return !Drummer()->Airborne(); }, 120)) << "one jump, no second";
    Run(5);
    EXPECT_FALSE(Drummer()->Airborne());
}

TEST_F(PlayersTest, AJumpRisesToTheHeightItsJumpValueGives) {
    const float start = Position(kDrummer).y;
    const float peak = Peak(kDrummer, 60, Tap(Keys::kW, 0));
    // With v = 10.5 and g = 25 the ideal rise is 110.25 / 50 = 2.205; the tolerance of one frame
    // at take-off speed, 10.5 × 0.016 = 0.168, covers the integration's shortfall.
    const float v = 3.0f * 3.5f;
    // The integration is semi-implicit: a little under the ideal v^2 / 2g.
    EXPECT_NEAR(peak - start, v * v / (2.0f * kGravity), v * kFrame);
    // 60 frames are 0.96 s, longer than the 2v / g = 0.84 s flight up and back down, so the
    // drummer is standing again when the run ends.
    EXPECT_NEAR(Position(kDrummer).y, start, 0.02f) << "back on the floor";
}

}  // namespace
namespace {

TEST_F(PlayersTest, LandingClearsAirborneRaisesDustAndPlaysTheLandingSound) {
    DrummerPlayerController* drummer = Drummer();
    Run(1, Tap(Keys::kW, 0));
    EXPECT_TRUE(drummer->Airborne());
    // The landing dust is a JumpLandGenerator on the drummer's own object; the checks below
    // dereference it, hence the ASSERT.
    auto* dust = Object(kDrummer)->GetComponent<JumpLandGenerator>();
    ASSERT_NE(dust, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !drummer->Airborne(); }, 120));
    EXPECT_TRUE(dust->active);
    EXPECT_TRUE(dust->emitting) << "the landing's burst";
    EXPECT_GT(dust->LiveCount(), 0);
    EXPECT_EQ(SoundOn(1), "Sky_Land");
    // 15 frames are 0.24 s, past the 0.15 s burst.
    Run(15);
    EXPECT_FALSE(dust->emitting) << "the burst lasts 0.15 s";
}

TEST_F(PlayersTest, TheGuitaristJumpsTwiceInTheAirButNotThreeTimes) {
    GuitaristPlayerController* guitarist = Guitarist();
    std::vector<float> speeds;
    // The samples are taken in the tap frames themselves, so each is the speed the tap just set,
    // or for the third, what gravity has left of the second.
    Run(40, Tap(Keys::kPad8, 0) + Tap(Keys::kPad8, 10) + Tap(Keys::kPad8, 20), [&](int step) {
        if (step == 0 || step == 10 || step == 20) {
            speeds.push_back(Velocity(kGuitarist).y);
        }
    });
    // The fall of a frame is added in the next frame's physics step.
    EXPECT_FLOAT_EQ(speeds[0], 3.0f * 3.5f);
    // The second jump uses 2.25 instead of 3: 2.25 × 3.5 = 7.875.
    EXPECT_FLOAT_EQ(speeds[1], 2.25f * 3.5f);
    // Nine frames of fall between the samples at 10 and 20 take 9 × 25 × 0.016 = 3.6 off, so a
    // speed below 7.875 − 3.6 = 4.275 means no jump refilled it at frame 20.
    EXPECT_LT(speeds[2], speeds[1] - 9.0f * kGravity * kFrame) << "no third jump";
    EXPECT_EQ(guitarist->jumpCount, 2);
    EXPECT_EQ(Sheet(kGuitarist), "GuitaristDoubleJump");
    // The jump count returns to zero only on landing, and the idle sheet comes back with it.
    ASSERT_TRUE(RunUntil([&] { return guitarist->jumpCount == 0; }, 180));
    EXPECT_EQ(Sheet(kGuitarist), "GuitaristIdle");
}

TEST_F(PlayersTest, HoldingTheJumpKeyJumpsOnce) {
    DrummerPlayerController* drummer = Drummer();
    int takeOffs = 0;
    bool wasAirborne = false;
    // Counts grounded-to-airborne edges; 150 frames are 2.4 s, time enough to land from a 0.84 s
    // jump and take off again if a held key kept jumping.
    Run(150, Hold(Keys::kW, 0, 150), [&](int) {
        takeOffs += drummer->Airborne() && !wasAirborne;
        wasAirborne = drummer->Airborne();
    });
    EXPECT_EQ(takeOffs, 1);
}

// Each state shows its own sheet, played as the state wants it.
TEST_F(PlayersTest, EachStateShowsItsSheet) {
    struct Expect {
        const char* sheet;
        unsigned frames;
        bool looping;
    };
    // A frame count of 0 marks a sheet that is shown still: then only the stopped animation is
    // checked, not its count or looping.
    auto check = [&](const std::string& who, const Expect& e) {
        EXPECT_EQ(Sheet(who), e.sheet);
        auto* animation = Get<Components::Animation>(who);
        ASSERT_NE(animation, nullptr);
        if (e.frames == 0) {
            EXPECT_FALSE(animation->isRunning_) << e.sheet;
        } else {
            EXPECT_EQ(animation->frameCount_, e.frames) << e.sheet;
            EXPECT_EQ(animation->isLooping_, e.looping) << e.sheet;
        }
    };
    check(kDrummer, {"DrummerIdle", 0, false});
    check(kGuitarist, {"GuitaristIdle", 0, false});
    Run(3, Hold(Keys::kD, 0, 3) + Hold(Keys::kPad6, 0, 3));
    check(kDrummer, {"DrummerRun", 31, true});
    // SetKey changes the key state without running a frame, so the guitarist's run sheet is still
    // the one checked next.
    SetKey(Keys::kD, false);
    SetKey(Keys::kPad6, false);
    check(kGuitarist, {"GuitaristRun", 30, true});
    Run(3, Tap(Keys::kW, 0) + Tap(Keys::kPad8, 0));
    check(kDrummer, {"DrummerJump", 27, true});
    check(kGuitarist, {"GuitaristJump", 20, true});
    EXPECT_EQ(SoundOn(3), "Jay_Jump");
    EXPECT_EQ(SoundOn(2), "Sky_Jump");
    Run(3, Tap(Keys::kPad8, 0));
    check(kGuitarist, {"GuitaristDoubleJump", 40, false});
    // 120 frames let both land and stand, which returns both to idle and clears the sound channels
    // checked below.
    Run(120);
    check(kDrummer, {"DrummerIdle", 0, false});
    check(kGuitarist, {"GuitaristIdle", 0, false});
    EXPECT_EQ(SoundOn(3), "") << "idle silences the footsteps";
    EXPECT_EQ(SoundOn(2), "");
    Run(3, Tap(Keys::kLeftShift, 0));
    check(kDrummer, {"DrummerDash", 17, true});
    EXPECT_EQ(SoundOn(3), "Sky_Dash");
    // The wait lets the dash end before the guitarist is put half a unit from the drummer, close
    // enough for the F key's throw.
    Run(40);
    Place(kGuitarist, Position(kDrummer).x + 0.5f, Position(kGuitarist).y);
    Run(3, Tap(Keys::kF, 0));
    check(kDrummer, {"DrummerThrow", 22, false});
    EXPECT_EQ(SoundOn(3), "Sky_Push");
}

// A sound file that is missing is said once, at start-up, and the game plays on without it.
class MissingSoundTest : public PlayersTest {
protected:
    // Replaces the harness's linking of game data: Assets and Shaders are linked whole, but Sounds
    // is a real folder filled with one link per file, so Jay_Jump.wav alone can be left out before
    // the game starts.
    void LinkGameData() override {
        for (const char* folder : {"Assets", "Shaders"}) {
            ASSERT_EQ(symlink((std::string(LOUDMERE_DATA_DIR "/") + folder).c_str(), folder), 0);
        }
        ASSERT_EQ(mkdir("Sounds", 0755), 0);
        for (const std::string& file : TestSupport::ListFolder(LOUDMERE_DATA_DIR "/Sounds")) {
            if (file != "Jay_Jump.wav") {
                const std::string target = LOUDMERE_DATA_DIR "/Sounds/" + file;
                ASSERT_EQ(symlink(target.c_str(), ("Sounds/" + file).c_str()), 0);
            }
        }
    }
};

TEST_F(MissingSoundTest, IsSaidOnceAndTheJumpGoesOnWithoutIt) {
    const auto first = startUpOutput.find("Jay_Jump");
    ASSERT_NE(first, std::string::npos) << startUpOutput;
    // Searching again from one past the first match checks that the name occurs only once in the
    // start-up output.
    EXPECT_EQ(startUpOutput.find("Jay_Jump", first + 1), std::string::npos) << startUpOutput;
    testing::internal::CaptureStdout();
    // Two jump taps with stdout captured: trying to play the missing sound must print nothing
    // more.
    Run(40, Tap(Keys::kW, 0) + Tap(Keys::kW, 39));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(Drummer()->Airborne());
    EXPECT_EQ(SoundOn(3), "");
}

TEST_F(PlayersTest, TheDashCoversItsDistanceThenRestoresTheRunAndWaitsForItsCooldown) {
    DrummerPlayerController* drummer = Drummer();
    const float start = Position(kDrummer).x;
    int dashFrames = 0;
    // Counts frames whose x speed equals the dash speed exactly; the held D keeps the run
    // underneath, which the velocity falls back to after the dash.
    Run(60, Hold(Keys::kD, 0, 60) + Tap(Keys::kLeftShift, 5),
        [&](int) { dashFrames += Velocity(kDrummer).x == DashAbility::kDashSpeed; });
    // 0.35 s: it ends in the 22nd update, counting the one that starts it.
    EXPECT_EQ(dashFrames, 21);
    EXPECT_FLOAT_EQ(Velocity(kDrummer).x, 4.5f) << "back to the run";
    EXPECT_FALSE(drummer->Dashing());
    EXPECT_EQ(drummer->CurrentState(), PlayerController::kRun);
    // All 60 frames move at the run speed and the 21 dash frames add 15.5 a frame on top: 60 ×
    // 0.016 × 4.5 + 21 × 0.016 × 15.5 = 4.32 + 5.208 ≈ 9.53.
    EXPECT_NEAR(Position(kDrummer).x - start, 60 * kFrame * 4.5f + 21 * kFrame * 15.5f, 0.2f);
    // With D released the drummer stands, so any x speed the watcher sees below can only come from
    // a dash.
    SetKey(Keys::kD, false);

    // The cooldown counts 2 s from the start of the dash (frame 5): presses 0.9 s and
    // 1.8 s after it do nothing, one 2.1 s after it dashes.
    float fastest = 0.0f;
    // Keeps the largest x speed across both runs below; it stays 0 while every press falls inside
    // the cooldown.
    auto watch = [&](int) { fastest = std::max(fastest, Velocity(kDrummer).x); };
    Run(60, Tap(Keys::kLeftShift, 0) + Tap(Keys::kLeftShift, 50), watch);
    EXPECT_EQ(fastest, 0.0f);
    // Frame 16 of this run is 55 + 60 + 16 = 131 frames, about 2.1 s, after the dash that started
    // at frame 5 of the first run.
    Run(60, Tap(Keys::kLeftShift, 16), watch);
    EXPECT_EQ(fastest, DashAbility::kDashSpeed);
}

TEST_F(PlayersTest, NoDashGoesThroughAWall) {
    // The left wall's right face is at x = -12.
    Place(kDrummer, -10.0f, Position(kDrummer).y);
    // Two frames of A turn the drummer toward the wall two units away; the dash at frame 3 then
    // runs into the face.
    Run(40, Hold(Keys::kA, 0, 2) + Tap(Keys::kLeftShift, 3));
    EXPECT_GT(Position(kDrummer).x, -12.0f);
    // The drummer ends resting against the face, its centre 0.35 to the right of it.
    EXPECT_NEAR(Position(kDrummer).x, -12.0f + 0.35f, 0.05f);
}

TEST_F(PlayersTest, TheThrowLaunchesTheGuitaristAlongTheIndicatorOnlyWhenTheyStandTogether) {
    auto* indicator = Get<Components::Sprite>("ThrowObject");
    ASSERT_NE(indicator, nullptr);
    // At 1.5 units apart the indicator stays hidden (alpha 0) and F gives the guitarist no upward
    // speed.
    Place(kGuitarist, Position(kDrummer).x + 1.5f, Position(kGuitarist).y);
    Run(2, Tap(Keys::kF, 0));
    EXPECT_EQ(indicator->shaderColors.a, 0.0f);
    EXPECT_NEAR(Velocity(kGuitarist).y, 0.0f, 0.5f) << "too far apart: no throw";

    // Facing left, the throw goes left.
    Run(1, Tap(Keys::kA, 0));
    // Half a unit to the drummer's left, now the side it faces; one frame lets the indicator show
    // before the throw.
    Place(kGuitarist, Position(kDrummer).x - 0.5f, Position(kGuitarist).y);
    Run(1);
    EXPECT_EQ(indicator->shaderColors.a, 1.0f);
    Run(1, Tap(Keys::kF, 0));
    EXPECT_NEAR(Velocity(kGuitarist).x, -3.0f, 1e-4f);
    EXPECT_GT(Velocity(kGuitarist).y, 17.0f);
    // The thrown guitarist is flagged as grinding, which holds the sideways −3 through the flight;
    // the 30 frames after it leave the x speed unchanged.
    EXPECT_TRUE(Guitarist()->Grinding()) << "keeps its sideways speed in flight";
    Run(1);
    EXPECT_EQ(Sheet(kGuitarist), "GuitaristJump") << "flies in its jump pose";
    Run(29);
    EXPECT_NEAR(Velocity(kGuitarist).x, -3.0f, 1e-4f);
}

class RailTest : public PlayersTest {
protected:
    // Drops the guitarist onto the rail's left end, facing right.
    void DropOnRail() {
        // Above the rail's left end; the drummer is moved to x = 25 as well.
        Place(kGuitarist, 20.5f, 3.5f);
        Place(kDrummer, 25.0f, Position(kDrummer).y);
    }
};

TEST_F(RailTest, TheGuitaristGrindsAlongTheRailWithSparksAndSoundAndLeavesAtItsEnd) {
    DropOnRail();
    GuitaristPlayerController* guitarist = Guitarist();
    ASSERT_TRUE(
        RunUntil([&] { return guitarist->CurrentState() == PlayerController::kGrind; }, 60));
    EXPECT_TRUE(guitarist->Grinding());
    // With no key held, the rail alone gives the guitarist 5 units a second.
    EXPECT_FLOAT_EQ(Velocity(kGuitarist).x, 5.0f);
    EXPECT_EQ(Sheet(kGuitarist), "GuitaristGrind");
    EXPECT_EQ(SoundOn(2), "Jay_Slide");
    auto* sparks = Object(kGuitarist)->GetComponent<GrindingSparkGenerator>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->active && sparks->emitting);
    EXPECT_GT(sparks->LiveCount(), 0);
    // The rail ends at x = 26: the guitarist flies off it at rail speed and lands.
    ASSERT_TRUE(RunUntil([&] { return !guitarist->Grinding(); }, 180));
    EXPECT_GT(Position(kGuitarist).x, 27.0f);
    EXPECT_EQ(guitarist->CurrentState(), PlayerController::kIdle);
    EXPECT_FALSE(sparks->emitting);
    // 0.5 is the floor's top and 0.875 the height of the guitarist's centre above a surface it
    // stands on, the same sum as in the other standing checks.
    EXPECT_NEAR(Position(kGuitarist).y, 0.5f + 0.875f, 0.05f) << "on the floor";
}

TEST_F(RailTest, JumpingUpThroughTheRailIsNoLandingAndEndsOnTopOfIt) {
    // At x = 23 the guitarist stands below the rail, so its jump passes up through it.
    Place(kGuitarist, 23.0f, Position(kGuitarist).y);
    GuitaristPlayerController* guitarist = Guitarist();
    bool landedBelow = false;
    bool rode = false;
    Run(40, Tap(Keys::kPad8, 0), [&](int) {
        // Below 2.375 with the jump count back at zero would mean the rail's underside was taken
        // as ground; rode looks for grinding with the centre at the rail's top of 2.5 plus 0.875,
        // within 0.01.
        landedBelow = landedBelow || (Position(kGuitarist).y < 2.375f && guitarist->jumpCount == 0);
        rode = rode || (guitarist->Grinding() && Position(kGuitarist).y >= 2.5f + 0.875f - 0.01f);
    });
    EXPECT_FALSE(landedBelow) << "passing through from below gives no jump back";
    EXPECT_TRUE(rode) << "once above it, the rail carries the guitarist";
}

TEST_F(RailTest, TheRailsTagSwitchesItAndTheDrummerFallsThroughIt) {
    // The tag alone switches the rail: after 40 frames its collider's active flag is read.
    Object("Rail")->GetComponent<Tag>()->tag = "Nothing";
    DropOnRail();
    Run(40);
    EXPECT_FALSE(Object("Rail")->GetCollider()->active_);
    EXPECT_FALSE(Guitarist()->Grinding());
    EXPECT_LT(Position(kGuitarist).y, 2.0f) << "fell through the switched-off rail";

    Object("Rail")->GetComponent<Tag>()->tag = "Grindable";
    // The drummer is dropped on the rail and the guitarist moved well away, so the drummer is the
    // only body that can meet the rail.
    Place(kDrummer, 21.0f, 3.5f);
    Place(kGuitarist, 10.0f, Position(kGuitarist).y);
    Run(40);
    EXPECT_TRUE(Object("Rail")->GetCollider()->active_);
    EXPECT_LT(Position(kDrummer).y, 2.0f) << "too heavy for the rail";
}

TEST_F(PlayersTest, ABouncePadLaunchesFromAboveOnlyAndGivesTheGuitaristOneMoreJump) {
    // The guitarist falls onto the pad from above with no keys held; the drummer is moved out of
    // the way.
    Place(kGuitarist, 32.0f, 3.0f);
    Place(kDrummer, 28.0f, Position(kDrummer).y);
    float top = 0.0f;
    Run(60, {}, [&](int) { top = std::max(top, Velocity(kGuitarist).y); });
    // The pad sets the upward speed to exactly 10 and counts as one jump used, leaving the
    // guitarist its second.
    EXPECT_FLOAT_EQ(top, 10.0f);
    EXPECT_EQ(SoundOn(1), "Bounce");
    EXPECT_EQ(Guitarist()->jumpCount, 1);

    // Walking into its side does nothing.
    Place(kGuitarist, 30.0f, 1.375f);
    // At standing height 1.375 the guitarist is level with the pad; walking right into its side
    // must not lift it.
    Run(30, Hold(Keys::kPad6, 0, 30));
    EXPECT_LT(Velocity(kGuitarist).y, 1.0f);
}

TEST_F(PlayersTest, PushingTheCrateMovesItAndShowsThePushSheet) {
    Place(kGuitarist, 36.5f, Position(kGuitarist).y);
    const float crate = Position("Crate").x;
    Run(40, Hold(Keys::kPad6, 0, 40));
    // 40 frames of pushing must move the crate more than one unit.
    EXPECT_GT(Position("Crate").x, crate + 1.0f);
    EXPECT_EQ(Guitarist()->CurrentState(), PlayerController::kPush);
    EXPECT_EQ(Sheet(kGuitarist), "GuitaristPush");
}

TEST_F(PlayersTest, TheGuitaristLandsOnAHeavyBlockAndTheDrummerPushesAgainstIt) {
    // Above the heavy block; the jump makes the landing go through the airborne path.
    Place(kGuitarist, 44.75f, 4.0f);
    GuitaristPlayerController* guitarist = Guitarist();
    Run(1, Tap(Keys::kPad8, 0));
    ASSERT_TRUE(guitarist->Airborne());
    ASSERT_TRUE(RunUntil([&] { return !guitarist->Airborne(); }, 120)) << "lands";
    Run(10);
    EXPECT_NEAR(Position(kGuitarist).y, 2.0f + 0.875f, 0.05f) << "stands on the block";

    // From 42.5 the drummer walks right into the block, and its centre stays short of 43.7 because
    // the block does not move.
    Place(kDrummer, 42.5f, Position(kDrummer).y);
    Run(20, Hold(Keys::kD, 0, 20));
    EXPECT_EQ(Drummer()->CurrentState(), PlayerController::kPush);
    EXPECT_EQ(Sheet(kDrummer), "DrummerPush");
    EXPECT_LT(Position(kDrummer).x, 44.0f - 0.3f) << "the block does not give way";
}

// As the editor may remove them: the players keep colliding with the floor every frame,
// and neither the colliders nor a window pause call into the controllers that are gone.
TEST_F(PlayersTest, ControllersRemovedFromThePlayersLeaveNoCallbackBehind) {
    // Kept only as an address for the IsConnected check once the controller is gone; it is never
    // dereferenced.
    const void* guitarist = Guitarist();
    Drummer()->MarkForDestruction();
    Guitarist()->MarkForDestruction();
    // One frame lets the marked components be removed.
    Run(1);
    EXPECT_EQ(Object(kDrummer)->GetComponent(DrummerPlayerController::kTypeName), nullptr);
    EXPECT_EQ(Object(kGuitarist)->GetComponent(GuitaristPlayerController::kTypeName), nullptr);
    EXPECT_FALSE(Object(kDrummer)->GetCollider()->callback);
    EXPECT_FALSE(Object(kGuitarist)->GetCollider()->callback);
    EXPECT_FALSE(
        scene->GetEventManager().IsConnected(guitarist, EventSystem::WindowPauseEvent::id));
    // With no controller the keys move nothing, and an unchanged y shows the floor still holds the
    // drummer up.
    const float standing = Position(kDrummer).y;
    Run(10, Hold(Keys::kD, 0, 10) + Tap(Keys::kPad8, 2));
    EXPECT_FLOAT_EQ(Position(kDrummer).y, standing) << "still on the floor";
    EXPECT_EQ(Velocity(kDrummer).x, 0.0f) << "nobody reads the keys";
}

TEST_F(PlayersTest, ThePlayersPassThroughEachOther) {
    // 2.5 above the drummer; after a second the guitarist must be at floor height, not on the
    // drummer's head.
    Place(kGuitarist, Position(kDrummer).x, Position(kDrummer).y + 2.5f);
    Run(60);
    EXPECT_NEAR(Position(kGuitarist).y, 0.5f + 0.875f, 0.05f) << "no standing on the drummer";
}

}  // namespace
namespace {

// The frame that loads a level can take a second on a busy machine, and a process can
// stall for longer: neither may reach the game as one long step, which drops a standing
// body through the floor.
class LongFrameTest : public ReplayTest {};

TEST_F(LongFrameTest, ALongLoadFrameAndAStallLeaveBothPlayersStandingWhereTheyStood) {
    UseSceneFile("Stage.json");
    SceneManagement::LoadScene("Stage.json", "");
    // The load request completes in the next frame, which sees the clock 1.2 s ahead; the scene
    // pointer is taken only after that frame.
    clock.Advance(1200);
    Frame();
    scene = SceneManagement::FindScene("Stage");
    ASSERT_NE(scene, nullptr);
    Run(30);
    const glm::vec2 drummer = Position(kDrummer);
    const glm::vec2 guitarist = Position(kGuitarist);

    // A 2 s stall between frames; 30 frames later both players must stand within 1 mm of where
    // they stood, with vertical speed near zero.
    clock.Advance(2000);
    Run(30);
    for (const auto& [name, stood] :
         {std::pair{kDrummer, drummer}, std::pair{kGuitarist, guitarist}}) {
        EXPECT_NEAR(Position(name).x, stood.x, 1e-3f) << name;
        EXPECT_NEAR(Position(name).y, stood.y, 1e-3f) << name;
        EXPECT_NEAR(Velocity(name).y, 0.0f, 0.5f) << name;
    }
}

class PauseTest : public PlayersTest {
protected:
    void SetUp() override {
        PlayersTest::SetUp();
        UseSceneFile("PauseMenu.json");
        // Records the scene name of every BroadcastCurrentScene event; TearDown disconnects before
        // the base fixture's own teardown.
        Connect(this, &PauseTest::OnSceneNamed);
    }
    void TearDown() override {
        Disconnect(this);
        PlayersTest::TearDown();
    }
    void OnSceneNamed(PlayerController::BroadcastCurrentScene* event) {
        named.push_back(event->sceneName);
    }
    std::vector<std::string> named;
};

TEST_F(PauseTest, EscapeOpensThePauseMenuTheLevelSaysItsNameAndEscapeResumes) {
    Run(3, Tap(Keys::kEscape, 0));
    ASSERT_TRUE(Paused());
    EXPECT_NE(SceneManagement::FindScene("PauseMenu"), nullptr);
    // Names sent before the pause are dropped, so the five paused frames should give exactly five
    // entries.
    named.clear();
    Run(5, Hold(Keys::kD, 0, 5));
    EXPECT_EQ(named, std::vector<std::string>(5, "Stage")) << "once a frame while paused";
    EXPECT_FLOAT_EQ(Velocity(kDrummer).x, 0.0f) << "the level stands still";
    SetKey(Keys::kD, false);
    // As a pause menu with a cursor would have left it.
    WindowSystem::SetCursorVisible(true);

    // Escape again resumes, removes the menu scene and hides the cursor that was just made
    // visible.
    Run(3, Tap(Keys::kEscape, 0));
    EXPECT_FALSE(Paused());
    EXPECT_EQ(SceneManagement::FindScene("PauseMenu"), nullptr);
    EXPECT_FALSE(SystemManagement::GetSystemByName<WindowSystem::WindowManagement>("Window")
                     ->IsCursorVisible())
        << "the pointer hides again, as after the menu's Resume";
}

TEST_F(PauseTest, EscapeDoesNotResumeWhileTheQuitQuestionIsOpen) {
    Run(3, Tap(Keys::kEscape, 0));
    UseSceneFile("QuitToMenuConfirmation.json");
    SceneManagement::LoadScene("QuitToMenuConfirmation.json", "");
    // The Escape tap falls in frame 1, with the confirmation scene open over the pause menu.
    Run(3, Tap(Keys::kEscape, 1));
    EXPECT_TRUE(Paused());
    EXPECT_NE(SceneManagement::FindScene("PauseMenu"), nullptr);
}

// Losing the window's focus pauses too; losing it again while paused (or twice in one
// frame) opens no second menu over the first.
TEST_F(PauseTest, AWindowPauseOpensOneMenuHoweverOftenItComes) {
    auto pause = [] {
        EventSystem::WindowPauseEvent event;
        SendEventNOW(&event, "Test", "focus lost");
    };
    pause();
    // Two pauses before any frame, then one more after two frames while already paused: three
    // requests in all.
    pause();
    Run(2);
    pause();
    Run(2);
    int menus = 0;
    // Counts the loaded scenes built from PauseMenu.json, skipping null entries in the map.
    for (auto& [name, candidate] : SceneManagement::GetSceneMap()) {
        menus += candidate && candidate->GetFileName() == "PauseMenu.json";
    }
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(Paused());
}

class CrushTest : public PlayersTest {
protected:
    // Two moving blocks close in on the guitarist from both sides.
    void Squeeze() {
        // The blocks start 2.8 apart at standing height and close at 3 units a second each, on
        // collider group 3 with 1 × 1 boxes; one frame puts them into play.
        for (const auto& [name, x, v] :
             {std::tuple{"BlockL", 2.6f, 3.0f}, {"BlockR", 5.4f, -3.0f}}) {
            auto* block = new GameObject(name, scene);
            block->AddComponent<Components::Transform>()->SetTranslation(x, 1.375f);
            block->AddComponent<Components::Physics>()->SetVelocity({v, 0.0f});
            auto* collider = block->AddComponent<Components::Collider>();
            collider->group = 3;
            collider->myBox.dimensions_ = {1.0f, 1.0f};
        }
        Run(1);
    }
};

TEST_F(CrushTest, APlayerPressedFromBothSidesLosesTheLevelForBoth) {
    UseSceneFile("LoseScreen.json");
    Squeeze();
    // The crush must register within 30 frames; one more frame lets the lose sequence start.
    ASSERT_TRUE(RunUntil([&] { return Guitarist()->playerDead; }, 30));
    Run(1);
    GameObject* fade = Object("Fade");
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(Guitarist()->inputDisabled);
    EXPECT_TRUE(Drummer()->inputDisabled) << "both lose their controls";
    EXPECT_EQ(SoundOn(4), "Varnok_Scream");
    EXPECT_EQ(SoundOn(2), "") << "the guitarist's own sounds stop";

    // Half a second into the fade the level is a quarter dark; after a second the lose
    // screen is over the paused level.
    Run(31);
    // Run(31) after that extra frame makes 32 frames, about 0.5 s; alpha 0.25 here and 0.5 when
    // the lose screen comes give a rise of 0.5 a second.
    EXPECT_NEAR(Get<Components::Sprite>("Fade")->shaderColors.a, 0.25f, 0.02f);
    ASSERT_TRUE(RunUntil([] { return SceneManagement::FindScene("LoseScreen") != nullptr; }, 40));
    EXPECT_TRUE(Paused());
    EXPECT_FLOAT_EQ(Get<Components::Sprite>("Fade")->shaderColors.a, 0.5f);
    Run(1);
    // The dead flag is cleared one frame after the lose screen appears.
    EXPECT_FALSE(Guitarist()->playerDead) << "the announcement ends with the lose screen";
}

TEST_F(CrushTest, TwoContactsWithOneObjectNeverCrush) {
    auto* controller = Guitarist();
    Components::Collider* own = Object(kGuitarist)->GetCollider();
    Components::Collider* floor = Object("Floor")->GetCollider();
    // Each contact is {true, separation, own collider, other collider}; opposite separations
    // against the one floor collider must not count as a squeeze.
    controller->OnContact({true, {0.0f, 0.1f}, own, floor});
    controller->OnContact({true, {0.0f, -0.1f}, own, floor});
    EXPECT_FALSE(controller->playerDead);
    // Heavy's collider pressing with +0.1 against the floor's earlier −0.1 is a second object from
    // the other side.
    controller->OnContact({true, {0.0f, 0.1f}, own, Object("Heavy")->GetCollider()});
    EXPECT_TRUE(controller->playerDead) << "a second object pressing the other way does";
}

}  // namespace
namespace {

TEST_F(PlayersTest, TheCameraKeepsBothInViewZoomsOutAsTheyPartAndBackInAsTheyMeet) {
    Camera& camera = scene->GetCamera();
    // A player is in view when its centre lies strictly inside the camera's rectangle.
    auto inView = [&](const std::string& who) {
        const glm::vec2 p = Position(who);
        return std::abs(p.x - camera.GetCenter().x) < camera.GetWidth() / 2 &&
               std::abs(p.y - camera.GetCenter().y) < camera.GetHeight() / 2;
    };
    const float startWidth = camera.GetWidth();
    EXPECT_NEAR(camera.GetHeight(), Camera::kDefaultHeight, 0.01f) << "together: the default view";
    float lowest = 1e9f;
    bool bothSeen = true;
    auto watch = [&](int) {
        bothSeen = bothSeen && inView(kDrummer) && inView(kGuitarist);
        // Tracks the lowest bottom edge of the view across both runs.
        lowest = std::min(lowest, camera.GetCenter().y - camera.GetHeight() / 2);
    };
    // Apart: the drummer runs left to the wall, the guitarist right.
    Run(150, Hold(Keys::kA, 0, 150) + Hold(Keys::kPad6, 0, 150), watch);
    EXPECT_TRUE(bothSeen);
    // After 2.4 s apart the view must be more than half again as wide as at the start.
    EXPECT_GT(camera.GetWidth(), startWidth * 1.5f);
    const float wide = camera.GetWidth();
    // Back together.
    SetKey(Keys::kA, false);
    SetKey(Keys::kPad6, false);
    // 100 frames walking back together and 50 to settle; the width must come back to within 0.5 of
    // the start.
    Run(150, Hold(Keys::kD, 0, 100) + Hold(Keys::kPad4, 0, 100), watch);
    EXPECT_TRUE(bothSeen);
    EXPECT_LT(camera.GetWidth(), wide);
    EXPECT_NEAR(camera.GetWidth(), startWidth, 0.5f);
    EXPECT_GE(lowest, 0.15f - 1e-3f) << "never below the guitarist's minimum";
}

TEST_F(PlayersTest, ALandingShakesTheCamera) {
    Run(1, Tap(Keys::kW, 0));
    ASSERT_TRUE(RunUntil([&] { return !Drummer()->Airborne(); }, 120));
    EXPECT_GT(scene->GetCamera().GetShakeTime(), 0.0f);
}

// One keyboard, two people: whatever one holds, the other's key does what it does alone.
TEST_F(PlayersTest, EveryDrummerKeyWorksWithEveryGuitaristKeyHeld) {
    struct Move {
        int key;
        const char* who;
        std::function<bool()> happened;
    };
    // Each threshold sits just under the move's expected speed: 4 under the run's 4.5, 9 under the
    // jump's 10.5, and 19 for a dash.
    const std::vector<Move> drummerMoves = {
        {Keys::kA, kDrummer, [this] { return Velocity(kDrummer).x < -4.0f; }},
        {Keys::kD, kDrummer, [this] { return Velocity(kDrummer).x > 4.0f; }},
        {Keys::kW, kDrummer, [this] { return Velocity(kDrummer).y > 9.0f; }},
        {Keys::kLeftShift, kDrummer, [this] { return std::abs(Velocity(kDrummer).x) > 19.0f; }},
    };
    const std::vector<Move> guitaristMoves = {
        {Keys::kPad4, kGuitarist, [this] { return Velocity(kGuitarist).x < -4.0f; }},
        {Keys::kPad6, kGuitarist, [this] { return Velocity(kGuitarist).x > 4.0f; }},
        {Keys::kPad8, kGuitarist, [this] { return Velocity(kGuitarist).y > 9.0f; }},
    };
    for (const Move& d : drummerMoves) {
        for (const Move& g : guitaristMoves) {
            // Each of the 4 × 3 = 12 pairs starts from a freshly loaded stage settled for two
            // frames and tests one frame with both keys down.
            Load("Stage.json");
            Run(2);
            Run(1, Hold(d.key, 0, 1) + Hold(g.key, 0, 1));
            EXPECT_TRUE(d.happened()) << "drummer key " << d.key << " with " << g.key;
            EXPECT_TRUE(g.happened()) << "guitarist key " << g.key << " with " << d.key;
            // Both keys are released so the next pair starts with none held.
            SetKey(d.key, false);
            SetKey(g.key, false);
        }
    }
}

// Scene files that get the players wrong: said where it helps, and the game plays on.
TEST_F(PlayersTest, BadPlayerScenesAreSaidAndPlayedThrough) {
    const std::string body =
        R"("Components::Transform": {}, "Components::Sprite": {"texture": "DrummerIdle"},
           "Components::Physics": {})";
    // The drummer gets a negative maximum speed and a jump that is not a number, both as strings,
    // the "player" key appears twice, and no object has an Animation component.
    TestSupport::WriteFile("Bad.json", R"({"Scene Name": "Bad",
        "drummerPlayer": {)" + body + R"(, "PlayerController::DrummerPlayerController":
            {"drummerMaxSpeed": "-4", "drummerJump": "nan"}},
        "player": {)" + body + R"(, "PlayerController::GuitaristPlayerController": {}},
        "player": {)" + body + R"(, "PlayerController::GuitaristPlayerController": {}}})");
    testing::internal::CaptureStdout();
    Load("Bad.json");
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("max speed -4"), std::string::npos) << said;
    // The refused values leave the defaults, 4.5 and 3.5.
    EXPECT_EQ(Drummer()->maxSpeed, 4.5f);
    EXPECT_EQ(Drummer()->jump, 3.5f) << "the reader refuses a number that is not one";
    EXPECT_NE(Get<Components::Animation>(kDrummer), nullptr) << "added when missing";
    // Every key of both players in one second of play; nothing is checked after it, so the run
    // passes if the game keeps going.
    Run(60, Hold(Keys::kD, 0, 30) + Tap(Keys::kW, 5) + Tap(Keys::kPad8, 5) +
                Tap(Keys::kLeftShift, 10) + Tap(Keys::kF, 12));

    // A scene with no players, only a floor with a transform; keys and Escape must still run
    // through it.
    TestSupport::WriteFile("Empty.json", R"({"Scene Name": "Empty",
        "Floor": {"Components::Transform": {}}})");
    Load("Empty.json");
    Run(10, Hold(Keys::kD, 0, 5) + Tap(Keys::kEscape, 6));
}

}  // namespace
namespace {

// The playground as a player tries it: keys only, from the start.
class PlaygroundTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        UseSceneFile("WinScreen.json");  // where the playground's goal leads
        testing::internal::CaptureStdout();
        Load("Playground.json");
        // The load's stdout is kept for the first test, which expects it empty.
        loadOutput = testing::internal::GetCapturedStdout();
        // 48 frames × 0.016 = 0.768 s, just past the 0.75 s fade-in, so the controls answer from
        // each test's first frame.
        Run(kFadeInFrames);
    }
    // The playground comes up out of the dark in 0.75 s, the controls with it.
    static constexpr int kFadeInFrames = 48;
    std::string loadOutput;
};

TEST_F(PlaygroundTest, TheGuitaristClimbsStepAndPlatformAndGrindsTheRailWithKeysAlone) {
    EXPECT_EQ(loadOutput, "") << "the playground loads without a word";
    auto* guitarist = static_cast<GuitaristPlayerController*>(
        Object(kGuitarist)->GetComponent(GuitaristPlayerController::kTypeName));
    // Keypad 6 held with four jump taps is the route over the step and platform onto the rail; Run
    // plays 290 of its frames.
    const Timeline route = Hold(Keys::kPad6, 0, 300) + Tap(Keys::kPad8, 16) + Tap(Keys::kPad8, 74) +
                           Tap(Keys::kPad8, 129) + Tap(Keys::kPad8, 149);
    int grindFrames = 0;
    bool bothInView = true;
    Camera& camera = scene->GetCamera();
    Run(290, route, [&](int) {
        grindFrames += guitarist->CurrentState() == PlayerController::kGrind;
        // Only the horizontal extent of the view is checked here.
        for (const char* who : {kDrummer, kGuitarist}) {
            bothInView = bothInView &&
                         std::abs(Position(who).x - camera.GetCenter().x) < camera.GetWidth() / 2;
        }
    });
    EXPECT_GT(grindFrames, 60);
    EXPECT_EQ(guitarist->CurrentState(), PlayerController::kGrind);
    EXPECT_GT(Position(kGuitarist).x, 20.0f);
    EXPECT_GT(Object("Rail")->GetComponent<RailSparkGenerator>()->LiveCount(), 0);
    EXPECT_TRUE(bothInView);
    EXPECT_GT(camera.GetWidth(), 25.0f) << "zoomed out to keep the drummer at the start in view";
}

TEST_F(PlaygroundTest, AtTheStartTheIndicatorShowsAndTheDrummerThrowsTheGuitaristUp) {
    Run(2);
    EXPECT_EQ(Get<Components::Sprite>("ThrowObject")->shaderColors.a, 1.0f);
    float top = Position(kGuitarist).y;
    Run(60, Tap(Keys::kF, 0), [&](int) { top = std::max(top, Position(kGuitarist).y); });
    // The rise is measured from 2.375; more than 5.5 above it is what a throw gives and a jump
    // does not.
    EXPECT_GT(top - 2.375f, 5.5f) << "a throw goes far higher than a jump";
    EXPECT_EQ(Sheet(kDrummer), "DrummerIdle") << "the throw sheet has played out";
}

// The same scene and the same keys give the same frames in two separate processes: the
// test program runs the child below twice, once with its heap laid out differently, and
// compares every object's place and speed, both players' states and the camera, as exact
// hex text.
constexpr const char* kReplayOutput = "LOUDMERE_REPLAY_OUTPUT";
constexpr const char* kReplayPadding = "LOUDMERE_REPLAY_PADDING";

class PlaygroundReplayChild : public PlaygroundTest {
protected:
    void SetUp() override {
        if (std::getenv(kReplayPadding)) {
            // With padding asked for, about 3 MiB (3 << 20 bytes) is taken in blocks of changing
            // size before the game starts: 24, then 24 + 168 = 192, then 24 + (1344 mod 1000) =
            // 368, then 600, so the game's objects get other heap addresses than in the plain run.
            for (size_t used = 0, size = 24; used < (3u << 20); used += size) {
                filler.push_back(std::make_unique<char[]>(size));
                size = 24 + (size * 7) % 1000;
            }
        }
        PlaygroundTest::SetUp();
    }
    // Keeps the padding blocks allocated for the whole test so their space cannot be reused.
    std::vector<std::unique_ptr<char[]>> filler;
};

TEST_F(PlaygroundReplayChild, PlaysBothPlayersAndWritesTheFinalState) {
    // Without the output variable the test skips itself, which is how it runs in a normal test
    // pass.
    const char* output = std::getenv(kReplayOutput);
    if (!output) {
        GTEST_SKIP() << "runs only as a child of the cross-process replay test";
    }
    SeedRandom(1);
    const Timeline keys = Tap(Keys::kF, 2) + Hold(Keys::kPad6, 40, 300) + Tap(Keys::kPad8, 56) +
                          Tap(Keys::kPad8, 114) + Hold(Keys::kD, 100, 260) + Tap(Keys::kW, 130) +
                          Tap(Keys::kLeftShift, 170) + Tap(Keys::kW, 230);
    Run(320, keys);
    std::string state;
    // Hex writes each float as exact text, so the two files differ if a single bit of any position
    // or speed does.
    for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        const glm::vec2 p = Position(entry.object->GetName());
        const glm::vec2 v = Velocity(entry.object->GetName());
        state += entry.object->GetName() + " " + Hex(p.x) + " " + Hex(p.y) + " " + Hex(v.x) + " " +
                 Hex(v.y) + "\n";
    }
    const Camera& camera = scene->GetCamera();
    state += "camera " + Hex(camera.GetCenter().x) + " " + Hex(camera.GetCenter().y) + " " +
             Hex(camera.GetWidth()) + "\n";
    for (const char* who : {kDrummer, kGuitarist}) {
        // Both controllers are read through the common GenericPlayerController base for
        // CurrentState; the string comparison picks the type name from the object's name.
        auto* controller =
            static_cast<PlayerController::GenericPlayerController*>(Object(who)->GetComponent(
                who == std::string(kDrummer) ? DrummerPlayerController::kTypeName
                                             : GuitaristPlayerController::kTypeName));
        state += std::string(who) + " state " + std::to_string(controller->CurrentState()) + " " +
                 Sheet(who) + "\n";
    }
    TestSupport::WriteFile(output, state);
}

TEST(PlaygroundDeterminism, TheSameKeysGiveTheSameFramesInTwoProcesses) {
    // Both children run in a temporary working folder that holds their output and log files.
    TestSupport::ScopedWorkingDirectory folder;
    auto run = [&](const std::string& name, bool padded) {
        const std::string file = folder.Path() + "/" + name + ".txt";
        std::vector<std::string> variables = {std::string(kReplayOutput) + "=" + file};
        if (padded) {
            variables.push_back(std::string(kReplayPadding) + "=1");
        }
        // Runs this same test program filtered to the child test, with the variables set and its
        // output logged to a file.
        TestSupport::RunThisProgram("--gtest_filter=PlaygroundReplayChild.*", variables,
                                    folder.Path() + "/" + name + ".log");
        return TestSupport::ReadFile(file);
    };
    const std::string plain = run("plain", false);
    const std::string padded = run("padded", true);
    ASSERT_FALSE(plain.empty()) << "the child wrote nothing";
    // Equal text means every object, the camera and both player states matched bit for bit.
    EXPECT_EQ(plain, padded);
    EXPECT_NE(plain.find("drummerPlayer state"), std::string::npos);
}

}  // namespace
namespace {

// Every spelling a level may use for a tag, as the guitarist meets it in the air from above,
// or standing, from the side for the crate; other values do nothing met in the air from the
// side.
TEST_F(PlayersTest, TheGuitaristAnswersEverySpellingOfEachTag) {
    using Check = std::function<bool(GuitaristPlayerController&)>;
    struct Case {
        const char* tag;
        bool fromSide;
        bool airborne;
        Check reacted;
    };
    // Landing clears airborne and resets the jump count from the 2 set below to 0.
    const Check landed = [](GuitaristPlayerController& g) {
        return !g.Airborne() && g.jumpCount == 0;
    };
    // A bounce sets the upward speed to 10 and the jump count to 1, one jump used.
    const Check bounced = [this](GuitaristPlayerController& g) {
        return Velocity(kGuitarist).y == 10.0f && g.jumpCount == 1;
    };
    const Check grinds = [](GuitaristPlayerController& g) { return g.Grinding(); };
    const Check pushes = [](GuitaristPlayerController& g) { return g.pushingThisFrame; };
    // No reaction: still airborne, not grinding, and still falling at the −1 set before the
    // contact.
    const Check nothing = [this](GuitaristPlayerController& g) {
        return g.Airborne() && !g.Grinding() && Velocity(kGuitarist).y < 0.0f;
    };
    const std::vector<Case> cases = {
        {"Grindable", false, true, grinds},   {"grindable", false, true, grinds},
        {"Pushable", true, false, pushes},    {"pushable", true, false, pushes},
        {"Heavy", false, true, landed},       {"heavy", false, true, landed},
        {"Wall", false, true, landed},        {"wall", false, true, landed},
        {"Bouncable", false, true, bounced},  {"bouncable", false, true, bounced},
        {"Bounceable", false, true, bounced}, {"bounceable", false, true, bounced},
        {"NotHeavy", true, true, nothing},    {"Nothing", true, true, nothing},
    };
    // One surface object is retagged for every case, so only the tag differs between them.
    GameObject* surface = Object("Heavy");
    Components::Collider* own = Object(kGuitarist)->GetCollider();
    for (const Case& c : cases) {
        GuitaristPlayerController& g = *Guitarist();
        // On the ground and off any rail; in the air after a jump.
        g.Land();
        // For the airborne cases StartJump lifts the guitarist off again after Land put it on the
        // ground.
        if (c.airborne) {
            g.StartJump();
        }
        // Two jumps used, so landing and bouncing show up as a reset count; input is switched on
        // and the push flag cleared so the push case reads only this contact.
        g.jumpCount = 2;
        g.inputActive = true;
        g.pushingThisFrame = false;
        Object(kGuitarist)->GetComponent<Components::Physics>()->SetVelocity({0.0f, -1.0f});
        surface->GetComponent<Tag>()->tag = c.tag;
        // A separation of −0.1 in x is a contact from the side, +0.1 in y one from above.
        const glm::vec2 separation = c.fromSide ? glm::vec2(-0.1f, 0.0f) : glm::vec2(0.0f, 0.1f);
        g.OnContact({true, separation, own, surface->GetCollider()});
        EXPECT_TRUE(c.reacted(g)) << c.tag;
    }
}

}  // namespace
