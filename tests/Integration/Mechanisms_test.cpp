// The level mechanisms as two people at one keyboard meet them, on a small stage
// (tests/fixtures/scenes/MechanismStage.json): a floor button with its rail, banner and
// gate, a door between the players, a heavy block before a wall, a crate, a sign and a lamp
// that follows the drummer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/Transform.h"
#include "Gameplay/ButtonUpdateComponent.h"
#include "Gameplay/DoorTrigger.h"
#include "Graphics/ParticleEffects.h"
#include "Graphics/Sprite.h"
#include "Physics/Collider.h"
#include "Physics/Physics.h"
#include "ReplayHarness.h"

namespace {

using namespace Replay;

constexpr const char* kDrummer = "drummerPlayer";
constexpr const char* kGuitarist = "player";
constexpr float kGuitaristFloorY = 1.375f;
constexpr float kDrummerFloorY = 1.25f;
constexpr float kButtonX = 8.0f;
constexpr float kDoorX = 0.0f;
// Frames in one second of the harness's 16 ms clock.
constexpr int kSecond = 63;

class MechanismsTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        Load("MechanismStage.json");
        Run(2);  // everyone settles on the floor
    }
    void Place(const std::string& name, float x, float y) {
        Object(name)->GetTransform()->SetTranslation(x, y);
        if (auto* body = Components::FindBody(Object(name))) {
            body->velocity_ = {0.0f, 0.0f};
        }
    }
    float Alpha(const std::string& name) const {
        return Get<Components::Sprite>(name)->shaderColors.a;
    }
    std::string TagOf(const std::string& name) const { return Get<Tag>(name)->tag; }
    Components::Collider* ColliderOf(const std::string& name) const {
        return Object(name)->GetCollider();
    }
    template <typename Generator>
    Generator* Effect(const std::string& name) const {
        return Object(name)->GetComponent<Generator>();
    }
    // A tap is a press and a release: a key left down would not trigger again.
    void OpenOrCloseTheDoor() { Run(2, Tap(Keys::kG, 0)); }
    // Holds `keys` for `frames` frames and lets go in the frame after.
    void Walk(std::initializer_list<int> keys, int frames) {
        Timeline timeline;
        for (int key : keys) {
            timeline = timeline + Hold(key, 0, frames);
        }
        Run(frames + 1, timeline);
    }
};

struct Presser {
    const char* who;
    float floorY;
    int key;
    int otherKey;
    int soundSlot;
    const char* prompt;
    const char* otherPrompt;
};

class ButtonPressedByEitherPlayer : public MechanismsTest,
                                    public testing::WithParamInterface<Presser> {};

// Standing on the button shows the player's own prompt; only that player's key presses it,
// once: the rail comes alive, the banner and gate change, the gate stops blocking, the
// button shows it is spent and bursts for a second.
TEST_P(ButtonPressedByEitherPlayer, ThePlayersOwnKeyPressesItOnceWithAllItsEffects) {
    const Presser& p = GetParam();
    auto* sparks = Effect<RailSparkGenerator>("Rail");
    auto* smack = Effect<ButtonSmackGenerator>("Button");
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(smack, nullptr);
    EXPECT_FALSE(sparks->active) << "the rail starts switched off";
    EXPECT_FALSE(ColliderOf("Rail")->active_);
    EXPECT_FALSE(smack->active);

    Place(p.who, kButtonX - 0.5f, p.floorY);  // d.x = 0.5: the near edge is in reach
    Run(1);
    EXPECT_EQ(Alpha(p.prompt), 1.0f);
    EXPECT_EQ(Alpha(p.otherPrompt), 0.0f);
    Place(p.who, kButtonX + 0.5f, p.floorY);  // d.x = -0.5: the far edge is not
    Run(1);
    EXPECT_EQ(Alpha(p.prompt), 0.0f);
    Run(2, Tap(p.key, 0));
    EXPECT_FALSE(Get<ButtonUpdateComponent>("Button")->activated) << "out of reach";

    Place(p.who, kButtonX, p.floorY);
    Run(2, Tap(p.otherKey, 0));
    EXPECT_FALSE(Get<ButtonUpdateComponent>("Button")->activated) << "the other player's key";
    Run(2, Tap(p.key, 0));
    EXPECT_TRUE(Get<ButtonUpdateComponent>("Button")->activated);
    EXPECT_EQ(Sheet("Button"), ButtonUpdateComponent::kPressedTexture);
    EXPECT_EQ(SoundOn(p.soundSlot), "Button_Press");
    EXPECT_EQ(Alpha(p.prompt), 0.0f);
    EXPECT_EQ(Alpha(p.otherPrompt), 0.0f);
    EXPECT_TRUE(smack->active);
    EXPECT_EQ(TagOf("Rail"), "Grindable");
    EXPECT_EQ(Sheet("Banner"), "Sign_Grind");
    EXPECT_EQ(Sheet("Gate"), "OpenDoor");
    EXPECT_FALSE(ColliderOf("Gate")->active_);

    Run(1);
    EXPECT_TRUE(ColliderOf("Rail")->active_);
    EXPECT_TRUE(sparks->active);
    Run(kSecond - 8);
    EXPECT_TRUE(smack->active) << "the burst lasts a second";
    EXPECT_GT(sparks->LiveCount(), 0) << "a live rail sparks";
    Run(10);
    EXPECT_FALSE(smack->active);

    // A second press does nothing: what the first one changed stays as it is now.
    ColliderOf("Gate")->active_ = true;
    Get<Components::Sprite>("Banner")->SetTexture("Sign_Button");
    Run(2, Tap(p.key, 0));
    EXPECT_TRUE(ColliderOf("Gate")->active_);
    EXPECT_EQ(Sheet("Banner"), "Sign_Button");
    EXPECT_EQ(Alpha(p.prompt), 0.0f) << "a spent button shows no prompt";
}

INSTANTIATE_TEST_SUITE_P(Mechanisms, ButtonPressedByEitherPlayer,
                         testing::Values(Presser{kDrummer, kDrummerFloorY, Keys::kE, Keys::kPadPlus,
                                                 3, ButtonUpdateComponent::kDrummerPrompt,
                                                 ButtonUpdateComponent::kGuitaristPrompt},
                                         Presser{kGuitarist, kGuitaristFloorY, Keys::kPadPlus,
                                                 Keys::kE, 2,
                                                 ButtonUpdateComponent::kGuitaristPrompt,
                                                 ButtonUpdateComponent::kDrummerPrompt}),
                         [](const testing::TestParamInfo<Presser>& info) {
                             return std::string(info.param.who) == kDrummer ? "Drummer"
                                                                            : "Guitarist";
                         });

// Both on the button, one presses: neither prompt stays up over the spent button.
TEST_F(MechanismsTest, APressWithBothPlayersOnTheButtonLeavesNoPromptBehind) {
    Place(kGuitarist, kButtonX, kGuitaristFloorY);
    Place(kDrummer, kButtonX, kDrummerFloorY);
    Run(1);
    EXPECT_EQ(Alpha(ButtonUpdateComponent::kGuitaristPrompt), 1.0f);
    EXPECT_EQ(Alpha(ButtonUpdateComponent::kDrummerPrompt), 1.0f);
    Run(5, Tap(Keys::kPadPlus, 0));
    EXPECT_TRUE(Get<ButtonUpdateComponent>("Button")->activated);
    EXPECT_EQ(Alpha(ButtonUpdateComponent::kGuitaristPrompt), 0.0f);
    EXPECT_EQ(Alpha(ButtonUpdateComponent::kDrummerPrompt), 0.0f);
}

TEST_F(MechanismsTest, ARailSwitchedOffStopsSparkingAndLetsEveryoneThrough) {
    Get<Tag>("Rail")->tag = "Grindable";
    Run(2);
    auto* sparks = Effect<RailSparkGenerator>("Rail");
    EXPECT_TRUE(sparks->active);
    EXPECT_TRUE(ColliderOf("Rail")->active_);
    Get<Tag>("Rail")->tag = "Nothing";
    Run(1);
    EXPECT_FALSE(sparks->active);
    EXPECT_FALSE(ColliderOf("Rail")->active_);
}

TEST_F(MechanismsTest, TheDoorBuildsOneHintThatShowsOnlyToTheGuitaristOnItsRight) {
    int hints = 0;
    for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        hints += entry.baseName == DoorTrigger::kPromptName;
    }
    EXPECT_EQ(hints, 1);
    OpenOrCloseTheDoor();  // from where he stands: nothing, he is too far
    EXPECT_EQ(Sheet("Door"), "ClosedDoor");

    Place(kGuitarist, kDoorX + 1.0f, kGuitaristFloorY);
    OpenOrCloseTheDoor();
    EXPECT_EQ(Sheet("Door"), "OpenDoor");
    // Open, the door lets him stand anywhere, so the band's edges can be tried.
    struct Case {
        float x;
        bool shown;
    };
    for (const Case& c : {Case{0.65f, true}, Case{1.49f, true}, Case{1.5f, false},
                          Case{0.3f, false}, Case{-1.0f, false}}) {
        Place(kGuitarist, kDoorX + c.x, kGuitaristFloorY);
        Run(1);
        EXPECT_EQ(Alpha(DoorTrigger::kPromptName), c.shown ? 1.0f : 0.0f) << c.x;
    }
    Place(kDrummer, kDoorX + 1.0f, kDrummerFloorY);
    Place(kGuitarist, kDoorX - 1.0f, kGuitaristFloorY);
    Run(1);
    EXPECT_EQ(Alpha(DoorTrigger::kPromptName), 0.0f) << "the drummer cannot work doors";
}

// G opens the door: it stops blocking and shows it; G again closes it. Both players walk
// through it open and are stopped by it closed.
TEST_F(MechanismsTest, GOpensAndClosesTheDoorForBothPlayers) {
    Place(kGuitarist, kDoorX + 1.0f, kGuitaristFloorY);
    OpenOrCloseTheDoor();
    EXPECT_FALSE(ColliderOf("Door")->kinematic);
    EXPECT_EQ(Sheet("Door"), DoorTrigger::kOpenTexture);
    Walk({Keys::kD}, 90);
    EXPECT_GT(Position(kDrummer).x, kDoorX + 1.0f) << "the drummer walked through";
    Walk({Keys::kPad4}, 40);
    EXPECT_LT(Position(kGuitarist).x, kDoorX - 1.0f) << "the guitarist walked through";
    Walk({Keys::kPad6}, 40);

    OpenOrCloseTheDoor();
    EXPECT_TRUE(ColliderOf("Door")->kinematic);
    EXPECT_EQ(Sheet("Door"), DoorTrigger::kClosedTexture);
    Walk({Keys::kPad4, Keys::kA}, 60);
    EXPECT_NEAR(Position(kGuitarist).x, kDoorX + 0.5f + 0.3f, 0.05f) << "stopped at the door";
    EXPECT_NEAR(Position(kDrummer).x, kDoorX + 0.5f + 0.35f, 0.05f) << "stopped at the door";
}

// The block loses its sideways speed in the frame the guitarist touches its side; the
// drummer's touch leaves its speed to the push.
TEST_F(MechanismsTest, TheGuitaristsTouchStopsTheHeavyBlockTheDrummersDoesNot) {
    for (const auto& [who, floorY, stops] : {std::tuple{kGuitarist, kGuitaristFloorY, true},
                                             std::tuple{kDrummer, kDrummerFloorY, false}}) {
        Place("Heavy", 30.0f, 1.25f);
        Place(who, 29.0f, floorY);
        Run(1);
        Components::FindBody(Object("Heavy"))->velocity_.x = -2.0f;
        Run(1);
        if (stops) {
            EXPECT_EQ(Velocity("Heavy").x, 0.0f) << who;
        } else {
            EXPECT_LT(Velocity("Heavy").x, 0.0f) << who;
        }
        Place(who, 60.0f, floorY);
        Run(1);
    }
    EXPECT_EQ(TagOf("Heavy"), "Heavy") << "players are not static obstacles";
}

TEST_F(MechanismsTest, TheHeavyBlockStopsDeadAgainstAWallAndIsHeavyNoMore) {
    Components::FindBody(Object("Heavy"))->velocity_.x = 4.0f;
    ASSERT_TRUE(RunUntil([&] { return Velocity("Heavy").x == 0.0f; }, 120));
    EXPECT_NEAR(Position("Heavy").x, 35.0f - 0.5f - 0.75f, 0.1f) << "against the wall";
    EXPECT_EQ(TagOf("Heavy"), "NotHeavy");
}

TEST_F(MechanismsTest, ThePushedCrateSlidesWithDust) {
    EXPECT_EQ(TagOf("Crate"), "Pushable");
    const float start = Position("Crate").x;
    Place(kGuitarist, start - 1.5f, kGuitaristFloorY);
    auto* dust = Effect<PushingObjectGenerator>("Crate");
    ASSERT_NE(dust, nullptr);
    bool dusty = false;
    Run(41, Hold(Keys::kPad6, 0, 40),
        [&](int) { dusty = dusty || (dust->active && dust->emitting); });
    EXPECT_GT(Position("Crate").x, start + 1.0f);
    EXPECT_TRUE(dusty);
    // Friction brings it to rest over a few seconds; the dust stops with it.
    ASSERT_TRUE(RunUntil([&] { return Velocity("Crate").x == 0.0f; }, 6 * kSecond));
    Run(1);
    EXPECT_FALSE(dust->emitting);
}

// The sign shows from the frame after the first touch and hides in the second after the
// last.
TEST_F(MechanismsTest, TheSignShowsWhileAPlayerTouchesIt) {
    std::vector<float> alphas;
    Place(kDrummer, 50.5f, kDrummerFloorY);
    Run(3, {}, [&](int) { alphas.push_back(Alpha("Sign")); });
    Place(kDrummer, 56.0f, kDrummerFloorY);
    Run(3, {}, [&](int) { alphas.push_back(Alpha("Sign")); });
    EXPECT_EQ(alphas, (std::vector<float>{0, 1, 1, 1, 0, 0}));
}

TEST_F(MechanismsTest, TheLampKeepsItsPlaceAboveTheDrummer) {
    Run(60, Hold(Keys::kD, 0, 30) + Tap(Keys::kW, 10), [&](int) {
        EXPECT_NEAR(Position("Lamp").x, Position(kDrummer).x, 1e-5f);
        EXPECT_NEAR(Position("Lamp").y, Position(kDrummer).y + 1.5f, 1e-5f);
    });
}

}  // namespace
