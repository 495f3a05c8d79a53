// A checkpoint, played in the playground (data/Playground.json) with the game's own lose
// screen and main menu: both players light it, a loss offers the level from there, and the
// level comes back as it stood when the flag lit, with both players at the flag; a restart
// gives the level from its file, and leaving the level forgets the checkpoint.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Engine/LevelCheckpoint.h"
#include "Engine/SceneManagement.h"
#include "Gameplay/ButtonUpdateComponent.h"
#include "Gameplay/Checkpoint.h"
#include "Gameplay/DoorTrigger.h"
#include "Gameplay/GenericPlayerController.h"
#include "Gameplay/LevelOutcome.h"
#include "Graphics/ParticleEffects.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Physics/Collider.h"
#include "ReplayHarness.h"
#include "UI/ButtonHolder.h"

namespace {

using namespace Replay;
using SceneManagement::FindScene;
using SceneManagement::Scene;

constexpr const char* kLevel = "Playground";
constexpr const char* kDrummer = "drummerPlayer";
constexpr const char* kGuitarist = "player";
constexpr const char* kLoseScreen = "LoseScreen";
constexpr const char* kFromCheckpoint = "FromCheckpointButton";
// Where the playground's pieces stand, and where each player's centre is when he stands on
// its floor; two units right of the flag is clear of the gate and the door.
constexpr float kFlagX = 58.0f;
constexpr float kButtonX = 52.0f;
constexpr float kSpikesX = 66.0f;
constexpr float kDrummerY = 2.25f;
constexpr float kGuitaristY = 2.375f;
const glm::vec2 kCrateStart{28.0f, 2.0f};
// The fade-in lasts three quarters of a second: 48 frames of 16 ms give the controls back.
constexpr int kFadeInFrames = 48;
constexpr int kUntilLoseScreen = 90;
constexpr int kEffectsSlot = 4;

class CheckpointsTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        // The game's own screens, not the small ones other tests use.
        for (const char* file : {"LoseScreen.json", "MainMenu.json", "WinScreen.json"}) {
            const std::string source = std::string(LOUDMERE_DATA_DIR "/") + file;
            ASSERT_EQ(symlink(source.c_str(), file), 0) << file;
        }
        Load("Playground.json");
        Run(kFadeInFrames);
    }

    Checkpoint* Flag() const { return Get<Checkpoint>("Checkpoint"); }
    ButtonUpdateComponent* FloorButton() const { return Get<ButtonUpdateComponent>("FloorButton"); }
    static ButtonHolder* LoseButton(const std::string& object) {
        Scene* menu = FindScene(kLoseScreen);
        GameObject* found = menu ? menu->FindObject(object) : nullptr;
        return found ? found->GetComponent<ButtonHolder>() : nullptr;
    }
    static float Alpha(const std::string& sceneName, const std::string& object) {
        Scene* found = FindScene(sceneName);
        GameObject* button = found ? found->FindObject(object) : nullptr;
        auto* sprite = button ? button->GetComponent<Components::Sprite>() : nullptr;
        return sprite ? sprite->shaderColors.a : -1.0f;
    }
    // The run-time label of a button drawn from the blank art.
    static float LabelAlpha(const std::string& object) {
        Scene* menu = FindScene(kLoseScreen);
        GameObject* button = menu ? menu->FindObject(object) : nullptr;
        auto* label = button ? button->GetComponent<Components::Text>() : nullptr;
        return label ? label->colour.a : -1.0f;
    }
    glm::vec3 FlagTint() const {
        return glm::vec3(Get<Components::Sprite>("Checkpoint")->shaderColors);
    }

    // The drummer presses the floor button: the gate beyond it goes.
    void PressTheButton() {
        Place(kDrummer, kButtonX, kDrummerY);
        Run(2, Tap(Keys::kE, 0));
    }
    // Each player touches the flag, one after the other.
    void LightTheFlag() {
        Place(kGuitarist, kFlagX, kGuitaristY);
        Run(2);
        Place(kGuitarist, kFlagX + 2.0f, kGuitaristY);
        Place(kDrummer, kFlagX, kDrummerY);
        Run(2);
    }
    // The drummer walks into the spikes; the lose screen comes up over the level.
    void Lose() {
        Place(kDrummer, kSpikesX, kDrummerY);
        ASSERT_TRUE(RunUntil([] { return FindScene(kLoseScreen) != nullptr; }, kUntilLoseScreen));
        Run(2);  // its buttons hear which level was lost
    }
    // A click on the lose screen, and the frame that carries it out; then the level that
    // took the lost one's place, if any.
    void Choose(const std::string& button) {
        Click(kLoseScreen, button);
        Run(1);
        scene = FindScene(kLevel);
    }
    bool Lit() const { return Flag() && Flag()->lit; }
    // The club's back wall drifts with the camera at nine tenths of its moves: where it
    // stands less that share of where the camera stands is the same all through a level.
    glm::vec2 WallDrift() const {
        return Position(kBackWall) - kBackWallRate * glm::vec2(scene->GetCamera().GetCenter());
    }
    static constexpr const char* kBackWall = "Backdrop_0";
    static constexpr float kBackWallRate = 0.9f;
};

TEST_F(CheckpointsTest, BothPlayersLightTheFlagOnceAtOnceOrOneAfterTheOther) {
    EXPECT_EQ(FlagTint(), glm::vec3(Checkpoint::kUnlitTint[0], Checkpoint::kUnlitTint[1],
                                    Checkpoint::kUnlitTint[2]));
    // One player alone, however long, lights nothing.
    Place(kGuitarist, kFlagX, kGuitaristY);
    Run(10);
    EXPECT_FALSE(Lit());
    EXPECT_FALSE(LevelCheckpoint::IsKept());
    EXPECT_EQ(SoundOn(kEffectsSlot), "");

    Place(kGuitarist, kFlagX + 2.0f, kGuitaristY);
    Place(kDrummer, kFlagX, kDrummerY);
    Run(2);  // the pass, then the update that reads it
    EXPECT_TRUE(Lit());
    EXPECT_TRUE(LevelCheckpoint::IsKeptFor(kLevel));
    EXPECT_EQ(SoundOn(kEffectsSlot), "UI_Confirm");
    EXPECT_EQ(FlagTint(),
              glm::vec3(Checkpoint::kLitTint[0], Checkpoint::kLitTint[1], Checkpoint::kLitTint[2]));
    EXPECT_NEAR(Position(kGuitarist).x, kFlagX + 2.0f, 0.01f) << "play goes on where it was";

    // Touched again, it stays lit and is not kept again: the state of its lighting stands.
    Place("Crate", 30.0f, kCrateStart.y);
    Place(kGuitarist, kFlagX, kGuitaristY);
    Run(3);
    Lose();
    Choose(kFromCheckpoint);
    ASSERT_NE(scene, nullptr);
    EXPECT_NEAR(Position("Crate").x, kCrateStart.x, 0.01f);
}

// The level as it stood when the flag lit: the button pressed before stays pressed and its
// gate open, the door opened before stays open, the crate where it had been pushed; what
// changed after the flag lit is undone; both players at the flag, the fade-in again.
TEST_F(CheckpointsTest, FromTheCheckpointTheLevelComesBackAsItStoodWhenTheFlagLit) {
    const glm::vec2 drift = WallDrift();
    PressTheButton();
    ASSERT_TRUE(FloorButton()->activated);
    ASSERT_FALSE(Object("Gate")->GetCollider()->active_);
    Get<DoorTrigger>("Door")->Toggle();
    Place("Crate", 30.0f, kCrateStart.y);
    LightTheFlag();
    ASSERT_TRUE(Lit());
    // After the flag: the door closed again and the crate pushed back.
    Get<DoorTrigger>("Door")->Toggle();
    Place("Crate", 24.0f, kCrateStart.y);

    for (int loss = 0; loss < 2; ++loss) {
        SCOPED_TRACE(loss == 0 ? "the first loss" : "lost again after the restore");
        Lose();
        ASSERT_NE(LoseButton(kFromCheckpoint), nullptr);
        EXPECT_EQ(LoseButton(kFromCheckpoint)->Parameter1, kLevel);
        EXPECT_EQ(Alpha(kLoseScreen, kFromCheckpoint), 1.0f);
        EXPECT_EQ(LabelAlpha(kFromCheckpoint), 1.0f);
        EXPECT_EQ(Alpha(kLoseScreen, "RestartButton"), 1.0f);
        testing::internal::CaptureStdout();
        Choose(kFromCheckpoint);
        // Nothing kept twice (a component built in play and kept would be refused as a
        // second one) and nothing the reader does not know.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(SceneNames(), std::vector<std::string>{kLevel}) << "nothing left behind";
        EXPECT_TRUE(scene->IsRestored());
        EXPECT_FALSE(LevelOutcome::Current().Lost());

        Run(1);
        EXPECT_GT(Get<Components::Sprite>("FadeIn")->shaderColors.a, 0.9f) << "the fade-in";
        EXPECT_FALSE(PlayerController::TakesKeys(Object(kDrummer)));
        Run(kFadeInFrames);
        EXPECT_TRUE(PlayerController::TakesKeys(Object(kDrummer)));

        EXPECT_NEAR(Position(kGuitarist).x, kFlagX - Checkpoint::kPlayerSpacing / 2, 0.01f);
        EXPECT_NEAR(Position(kDrummer).x, kFlagX + Checkpoint::kPlayerSpacing / 2, 0.01f);
        EXPECT_NEAR(Position(kGuitarist).y, kGuitaristY, 0.05f) << "on the floor";
        EXPECT_NEAR(Position(kDrummer).y, kDrummerY, 0.05f);
        EXPECT_TRUE(Lit());
        EXPECT_TRUE(FloorButton()->activated);
        EXPECT_EQ(Sheet("FloorButton"), ButtonUpdateComponent::kPressedTexture);
        EXPECT_FALSE(Object("Gate")->GetCollider()->active_);
        EXPECT_EQ(Sheet("Gate"), "OpenDoor");
        EXPECT_EQ(Sheet("Door"), DoorTrigger::kOpenTexture);
        EXPECT_FALSE(Object("Door")->GetCollider()->kinematic);
        EXPECT_NEAR(Position("Crate").x, 30.0f, 0.01f);
        EXPECT_EQ(scene->FindObject("Door Button ( 1)"), nullptr) << "the door's hint built once";
        EXPECT_NEAR(WallDrift().x, drift.x, 0.1f) << "the club behind carries on from there";
        EXPECT_NEAR(WallDrift().y, drift.y, 0.1f);

        // The button works once per life of the level: it does not press again.
        PressTheButton();
        ASSERT_NE(FloorButton()->GetSmackGenerator(), nullptr);
        EXPECT_FALSE(FloorButton()->GetSmackGenerator()->active) << "no burst of a new press";
    }
    // The door comes back open: one press of G closes it.
    Get<DoorTrigger>("Door")->Toggle();
    EXPECT_EQ(Sheet("Door"), DoorTrigger::kClosedTexture);
    EXPECT_TRUE(Object("Door")->GetCollider()->kinematic);
}

// Restart gives the level from its file and forgets the checkpoint; the main menu forgets it
// too. A level with no lit flag offers no "From the checkpoint", and the button does nothing.
TEST_F(CheckpointsTest, RestartAndTheMainMenuLeaveTheLevelAndForgetItsCheckpoint) {
    Lose();
    EXPECT_EQ(Alpha(kLoseScreen, kFromCheckpoint), 0.0f) << "no flag lit yet";
    EXPECT_EQ(LabelAlpha(kFromCheckpoint), 0.0f);
    Choose(kFromCheckpoint);
    EXPECT_NE(FindScene(kLoseScreen), nullptr) << "a hidden button does nothing";
    Choose("RestartButton");
    ASSERT_NE(scene, nullptr);
    Run(kFadeInFrames);

    PressTheButton();
    LightTheFlag();
    ASSERT_TRUE(LevelCheckpoint::IsKeptFor(kLevel));
    Lose();
    Choose("RestartButton");
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->IsRestored());
    EXPECT_FALSE(LevelCheckpoint::IsKept());
    Run(kFadeInFrames);
    EXPECT_FALSE(Lit());
    EXPECT_FALSE(FloorButton()->activated);
    EXPECT_TRUE(Object("Gate")->GetCollider()->active_);
    EXPECT_NEAR(Position(kDrummer).x, 0.0f, 0.05f) << "at the level's start";
    Lose();
    EXPECT_EQ(Alpha(kLoseScreen, kFromCheckpoint), 0.0f);

    Choose("RestartButton");
    Run(kFadeInFrames);
    LightTheFlag();
    ASSERT_TRUE(LevelCheckpoint::IsKept());
    Lose();
    Choose("MainMenuButton");
    EXPECT_EQ(SceneNames(), std::vector<std::string>{ButtonHolder::kMainMenuScene});
    EXPECT_FALSE(LevelCheckpoint::IsKept());
}

}  // namespace
