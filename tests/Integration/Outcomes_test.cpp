// How a level ends, played on a small stage (tests/fixtures/scenes/OutcomeStage.json): a
// goal with a wall behind it, a door the guitarist opens for the drummer on the way, a
// button, two hazards side by side at the left, a fade-in cover. The
// result screens, the pause menu and the main menu are the game's own files, so the whole
// road from the winning touch to the next level, or from the hazard to the restart, is the
// one players take.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/ButtonUpdateComponent.h"
#include "Gameplay/ClosingFade.h"
#include "Gameplay/DeadlyToPlayers.h"
#include "Gameplay/GuitaristPlayerController.h"
#include "Gameplay/LevelOutcome.h"
#include "Gameplay/WinOnCollide.h"
#include "Graphics/ParticleEffects.h"
#include "Graphics/Sprite.h"
#include "ReplayHarness.h"
#include "TestSupport.h"
#include "UI/ButtonHolder.h"

namespace {

using namespace Replay;
using SceneManagement::FindScene;
using SceneManagement::Scene;

constexpr const char* kStage = "OutcomeStage";
constexpr const char* kDrummer = "drummerPlayer";
constexpr const char* kGuitarist = "player";
constexpr const char* kWinScreen = "LevelWinScreen";
constexpr const char* kLoseScreen = "LoseScreen";
const glm::vec2 kGoal{9.0f, 1.5f};
const glm::vec2 kSpikes{-8.5f, 1.25f};
// The cover fades in for half a second: 32 frames of 16 ms give the controls back.
constexpr int kFadeInFrames = 32;
// The closing fade lasts one second of level time.
constexpr int kClosingFrames = 63;

// The level's ending, as the goal, the hazards, crushes and the cheats leave it.
LevelOutcome::Outcome& Outcome() {
    return LevelOutcome::Current();
}

class OutcomesTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        // The game's own screens, not the small ones other tests use.
        for (const char* file :
             {"LevelWinScreen.json", "LoseScreen.json", "PauseMenu.json", "MainMenu.json",
              "QuitToMenuConfirmation.json", "WinScreen.json"}) {
            const std::string source = std::string(LOUDMERE_DATA_DIR "/") + file;
            ASSERT_EQ(symlink(source.c_str(), file), 0) << file;
        }
        UseSceneFile("Stage.json");  // the goal's next level
        Load("OutcomeStage.json");
        Run(kFadeInFrames);
    }

    void Place(const std::string& name, glm::vec2 at) {
        Object(name)->GetTransform()->SetTranslation(at.x, at.y);
    }
    // Both players put on a spot before the next frame's collision pass.
    void PlaceBoth(glm::vec2 at) {
        Place(kGuitarist, at);
        Place(kDrummer, at);
    }
    int Fades() const {
        int count = 0;
        for (const auto& entry : scene->GetObjects()) {
            count += entry.object && entry.object->GetName().rfind(kFadeObjectName, 0) == 0;
        }
        return count;
    }
    static ButtonHolder* Button(const std::string& sceneName, const std::string& object) {
        Scene* menu = FindScene(sceneName);
        GameObject* found = menu ? menu->FindObject(object) : nullptr;
        return found ? found->GetComponent<ButtonHolder>() : nullptr;
    }
    // A click, and one more frame for what it started to take place.
    void Click(const std::string& sceneName, const std::string& object) {
        ReplayTest::Click(sceneName, object);
        Run(1);
    }
    bool WaitFor(const char* sceneName, int limit = kClosingFrames + 5) {
        return RunUntil([&] { return FindScene(sceneName) != nullptr; }, limit);
    }
    WinOnCollide* Goal() const { return Get<WinOnCollide>("goal"); }
};

// ---------------------------------------------------------------------------------------
// The win

TEST_F(OutcomesTest, TheGoalWantsBothPlayersInTheSamePass) {
    const glm::vec2 away{0.0f, 1.5f};
    // One player alone: the touch is forgotten at the next update.
    Place(kGuitarist, kGoal);
    Run(2);
    EXPECT_TRUE(Goal()->p1Touched);
    Place(kGuitarist, away);
    Run(2);
    EXPECT_FALSE(Goal()->p1Touched);
    // One after the other, neither staying.
    Place(kGuitarist, kGoal);
    Run(1);
    Place(kGuitarist, away);
    Place(kDrummer, kGoal);
    Run(1);
    Place(kDrummer, away);
    Run(3);
    EXPECT_FALSE(Outcome().Won());
    EXPECT_EQ(Fades(), 0);

    PlaceBoth(kGoal);
    Run(2);  // the pass, then the update that reads it
    EXPECT_TRUE(Outcome().Won());
    EXPECT_EQ(Fades(), 1);
    EXPECT_FALSE(Object(kFadeObjectName)->exportable) << "built for this ending only";
}

// What the running level built for itself (the fade, the door's hint, the particle
// generators of the players, rails and buttons) stays out of a level exported while it runs,
// so saving and loading it again builds each of them once.
TEST_F(OutcomesTest, ALevelExportedWhileItEndsKeepsOnlyWhatItsFileHeld) {
    PlaceBoth(kGoal);
    Run(2);
    ASSERT_EQ(Fades(), 1);
    scene->SetFileName("Exported.json");  // not through the fixture's link
    ASSERT_TRUE(SceneManagement::ExportScene(kStage));
    const std::string text = TestSupport::ReadFile("Exported.json");
    for (const char* builtInPlay : {"\"Fade\"", "Door Button", "Generator", "Spark"}) {
        EXPECT_EQ(text.find(builtInPlay), std::string::npos) << builtInPlay;
    }
    EXPECT_NE(text.find("\"Cover\""), std::string::npos) << "the file's own fade-in stays";
}

TEST_F(OutcomesTest, AWinFadesForASecondThenPausesTheLevelUnderTheWinScreen) {
    PlaceBoth(kGoal);
    Run(2);
    ASSERT_TRUE(Outcome().Won());
    // The game's own pause menu open over the level, as a lost focus would open it.
    SceneManagement::LoadScene("PauseMenu.json", "");
    Run(30);
    EXPECT_NEAR(Get<Components::Sprite>(kFadeObjectName)->shaderColors.a, 0.25f, 0.02f);
    EXPECT_FALSE(scene->GetTimeManager().IsPaused());
    const glm::vec2 drummer = Position(kDrummer);
    Run(20, Hold(Keys::kA, 0, 20));
    EXPECT_NEAR(Position(kDrummer).x, drummer.x, 0.01f) << "no controls during the fade";

    ASSERT_TRUE(WaitFor(kWinScreen, 20));
    EXPECT_TRUE(scene->GetTimeManager().IsPaused());
    EXPECT_FLOAT_EQ(Get<Components::Sprite>(kFadeObjectName)->shaderColors.a, 0.5f);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{kWinScreen, kStage}))
        << "the pause menu closed";
    Run(2);
    EXPECT_EQ(Button(kWinScreen, "NextLevelButton")->Parameter2, "Stage.json");
    EXPECT_EQ(Button(kWinScreen, "NextLevelButton")->Parameter1, kStage);
    EXPECT_EQ(Button(kWinScreen, "RestartButton")->Parameter1, kStage);

    // Escape belongs to the pause menu: the level stays paused under its result.
    Run(3, Tap(Keys::kEscape, 0));
    EXPECT_TRUE(scene->GetTimeManager().IsPaused());
    EXPECT_NE(FindScene(kWinScreen), nullptr);

    Click(kWinScreen, "RestartButton");
    EXPECT_EQ(SceneNames(), std::vector<std::string>{kStage});
    scene = FindScene(kStage);
    EXPECT_FALSE(scene->GetTimeManager().IsPaused());
    EXPECT_FALSE(Outcome().Won());
    EXPECT_EQ(Fades(), 0);
}

TEST_F(OutcomesTest, BothOnTheGoalWhileTheLevelIsPausedWinWhenItRunsAgain) {
    PlaceBoth(kGoal);
    scene->GetTimeManager().Pause();  // from the end of the next frame
    Run(6);
    EXPECT_FALSE(Outcome().Won());
    EXPECT_TRUE(Goal()->p1Touched && Goal()->p2Touched) << "the touches wait";
    scene->GetTimeManager().Unpause();  // from the end of the next frame
    Run(1);
    EXPECT_FALSE(Outcome().Won());
    Run(1);
    EXPECT_TRUE(Outcome().Won()) << "in the first update with time running";
}

// ---------------------------------------------------------------------------------------
// The loss

TEST_F(OutcomesTest, WalkingIntoAHazardScreamsOnceAndOpensTheLoseScreen) {
    ASSERT_TRUE(RunUntil([] { return Outcome().Lost(); }, 200, Hold(Keys::kA, 0, 200)));
    SetKey(Keys::kA, false);
    EXPECT_TRUE(Outcome().Screamed());
    EXPECT_EQ(SoundOn(4), "Varnok_Scream");
    for (int slot : {1, 2, 3}) {
        EXPECT_EQ(SoundOn(slot), "") << "slot " << slot << " silenced";
    }
    Run(1);
    EXPECT_EQ(Fades(), 1);
    Run(30);
    EXPECT_NEAR(Get<Components::Sprite>(kFadeObjectName)->shaderColors.a, 0.25f, 0.02f);
    ASSERT_TRUE(WaitFor(kLoseScreen));
    EXPECT_TRUE(scene->GetTimeManager().IsPaused());
    EXPECT_FLOAT_EQ(Get<Components::Sprite>(kFadeObjectName)->shaderColors.a, 0.5f);
    Run(2);
    EXPECT_EQ(Button(kLoseScreen, "RestartButton")->Parameter1, kStage);
}

TEST_F(OutcomesTest, TwoHazardsTouchedInOnePassMakeOneEnding) {
    Place(kDrummer, {-9.0f, 1.25f});  // across the gap between the spikes and the fire
    Run(2);
    ASSERT_TRUE(Get<DeadlyToPlayers>("Spikes")->p2Touched);
    ASSERT_TRUE(Get<DeadlyToPlayers>("Fire")->p2Touched);
    EXPECT_TRUE(Outcome().Lost());
    Run(5);
    EXPECT_EQ(Fades(), 1);
    ASSERT_TRUE(WaitFor(kLoseScreen));
    Run(5);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{kLoseScreen, kStage}));
}

// A goal and a hazard touched in the same pass: the loss holds, whichever component's
// update comes first, and only the lose screen opens.
TEST_F(OutcomesTest, AWinAndALossInOnePassEndOnTheLoseScreenAlone) {
    for (bool hazardFirst : {false, true}) {
        SCOPED_TRACE(hazardFirst ? "the hazard's update first" : "the goal's update first");
        if (hazardFirst) {
            // A goal set up after the hazards updates after them.
            Goal()->MarkForDestruction();
            Run(1);
            testing::internal::CaptureStdout();
            auto* goal = new WinOnCollide(Object("goal"));
            goal->p1Name = kGuitarist;
            goal->p2Name = kDrummer;
            goal->NameOfNextLevel = "Stage.json";
            goal->Initialize();
            Run(1);
            testing::internal::GetCapturedStdout();
        }
        Object("Spikes")->GetTransform()->SetTranslation(kGoal.x, kGoal.y);
        PlaceBoth(kGoal);
        Run(2);
        EXPECT_TRUE(Outcome().Lost());
        EXPECT_FALSE(Outcome().Won());
        ASSERT_TRUE(WaitFor(kLoseScreen));
        Run(5);
        EXPECT_EQ(FindScene(kWinScreen), nullptr);
        EXPECT_EQ(Fades(), 1);
        Click(kLoseScreen, "RestartButton");
        scene = FindScene(kStage);
        ASSERT_NE(scene, nullptr);
        Run(kFadeInFrames);
    }
}

TEST_F(OutcomesTest, ACrushAfterAWinAndAWinAfterACrushAreBothRefused) {
    auto* guitarist = static_cast<PlayerController::GuitaristPlayerController*>(
        Object(kGuitarist)->GetComponent(PlayerController::GuitaristPlayerController::kTypeName));
    Components::Collider* own = Object(kGuitarist)->GetCollider();
    auto crush = [&] {
        guitarist->OnContact({true, {0.1f, 0.0f}, own, Object("LeftWall")->GetCollider()});
        guitarist->OnContact({true, {-0.1f, 0.0f}, own, Object("RightWall")->GetCollider()});
    };
    ASSERT_TRUE(Outcome().Win());
    crush();
    EXPECT_FALSE(guitarist->playerDead);
    EXPECT_FALSE(Outcome().Lost());
    Outcome().BeginLevel();
    crush();
    EXPECT_TRUE(guitarist->playerDead);
    EXPECT_TRUE(Outcome().Lost()) << "a crush is a loss";
    PlaceBoth(kGoal);
    Run(3);
    EXPECT_FALSE(Outcome().Won());
}

// ---------------------------------------------------------------------------------------
// Level start

TEST_F(OutcomesTest, TheFadeInHoldsTheControlsUntilItEnds) {
    SceneManagement::UnloadScene(scene);
    Load("OutcomeStage.json");
    const glm::vec2 start = Position(kDrummer);
    Run(20, Hold(Keys::kD, 0, 20));
    // The cover takes the controls in the first frame's events, after that frame's update.
    EXPECT_NEAR(Position(kDrummer).x, start.x, 4.5f * 0.016f + 0.001f)
        << "one frame's step at most while the cover fades";
    EXPECT_GT(Get<Components::Sprite>("Cover")->shaderColors.a, 0.0f);
    Run(kFadeInFrames - 20);
    EXPECT_FLOAT_EQ(Get<Components::Sprite>("Cover")->shaderColors.a, 0.0f);
    Run(20, Hold(Keys::kD, 0, 20));
    EXPECT_GT(Position(kDrummer).x, start.x + 1.0f) << "the controls are back";
}

// The door and the button answer no key under the cover of a fade-in nor in a paused level
// (a pause menu or a result screen over it).
TEST_F(OutcomesTest, NoKeyWorksAMechanismWhileTheControlsAreOffOrTheLevelIsPaused) {
    const Timeline keys = Tap(Keys::kG, 0) + Tap(Keys::kE, 1);
    auto untouched = [&](const char* when) {
        EXPECT_EQ(Sheet("Door"), "ClosedDoor") << when;
        EXPECT_FALSE(Get<ButtonUpdateComponent>("Button")->activated) << when;
    };
    SceneManagement::UnloadScene(scene);
    Load("OutcomeStage.json");
    Run(1);  // the cover takes the controls with the first frame's events
    Run(4, keys);
    untouched("during the fade-in");
    Run(kFadeInFrames);
    scene->GetTimeManager().Pause();
    Run(2);
    Run(4, keys);
    untouched("while the level is paused");
    scene->GetTimeManager().Unpause();
    Run(2);
    Run(4, keys);
    EXPECT_EQ(Sheet("Door"), "OpenDoor");
    EXPECT_TRUE(Get<ButtonUpdateComponent>("Button")->activated);
}

// An ending left over from elsewhere (the lose cheat on a menu, a crush in a level
// without a goal) never blocks the next level.
TEST_F(OutcomesTest, ALevelStartsWithNoEndingWhateverCameBefore) {
    struct Ending {
        const char* what;
        void (*leave)(LevelOutcome::Outcome& outcome);
    };
    const Ending endings[] = {
        {"a win", [](LevelOutcome::Outcome& outcome) { outcome.Win(); }},
        {"a loss that screamed",
         [](LevelOutcome::Outcome& outcome) {
             outcome.Lose();
             outcome.TakeScream();
         }},
    };
    for (const char* file : {"OutcomeStage.json", "Stage.json"}) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(file) + " after " + ending.what);
            ending.leave(Outcome());
            ASSERT_TRUE(Outcome().Decided());
            SceneManagement::UnloadScene(scene);
            Load(file);
            EXPECT_FALSE(Outcome().Won());
            EXPECT_FALSE(Outcome().Lost());
            EXPECT_FALSE(Outcome().Screamed());
        }
    }
}

TEST_F(OutcomesTest, TheEndOfTheGameThrowsConfettiAndPlaysTheFanfareOnce) {
    SceneManagement::UnloadScene(scene);
    Load("WinScreen.json");
    Run(30);
    auto* confetti = Get<EndOfGameParticleGenerator>("Celebration");
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(confetti->active);
    EXPECT_GT(confetti->LiveCount(), 20);
    EXPECT_EQ(SoundOn(4), "QV_Music_Fanfare");
    Run(200);
    EXPECT_EQ(Object("Celebration")->GetComponents().size(), 3u) << "one generator";
}

// ---------------------------------------------------------------------------------------
// Designers' mistakes

TEST_F(OutcomesTest, AGoalThatCanNeverBeWonSaysSoOnceWhenItStarts) {
    struct Case {
        const char* what;
        std::string p1, p2, next;
        bool collider;
        const char* said;  // empty: nothing
    };
    const std::vector<Case> cases = {
        {"set up", kGuitarist, kDrummer, "Stage.json", true, ""},
        {"no names", "", "", "Stage.json", true, "player names"},
        {"one name", kGuitarist, "", "Stage.json", true, "player names"},
        {"no collider", kGuitarist, kDrummer, "Stage.json", false, "without an active collider"},
        {"missing next level", kGuitarist, kDrummer, "Nowhere.json", true, "\"Nowhere.json\""},
        {"no next level", kGuitarist, kDrummer, "", true, "names no next level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* goal = new GameObject("AnotherGoal", scene);
        goal->AddComponent<Components::Transform>();
        if (c.collider) {
            goal->AddComponent<Components::Collider>();
        }
        testing::internal::CaptureStdout();
        auto* win = new WinOnCollide(goal);
        win->p1Name = c.p1;
        win->p2Name = c.p2;
        win->NameOfNextLevel = c.next;
        win->Initialize();
        Run(5);
        const std::string said = testing::internal::GetCapturedStdout();
        if (*c.said) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find("\"AnotherGoal\""), std::string::npos) << said;
            EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        } else {
            EXPECT_EQ(said, "");
        }
        goal->MarkForDestruction();
        Run(1);
    }
}

TEST_F(OutcomesTest, ANextLevelThatIsNotThereLeadsToTheMainMenu) {
    Goal()->NameOfNextLevel = "Nowhere.json";
    PlaceBoth(kGoal);
    Run(2);
    ASSERT_TRUE(WaitFor(kWinScreen));
    Run(2);
    testing::internal::CaptureStdout();
    Click(kWinScreen, "NextLevelButton");
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("\"Nowhere.json\""), std::string::npos) << said;
    EXPECT_EQ(SceneNames(), std::vector<std::string>{ButtonHolder::kMainMenuScene});
}

// ---------------------------------------------------------------------------------------
// A whole round, as two players play it

TEST_F(OutcomesTest, ARoundWonByWalkingToTheGoalLeadsToTheNextLevel) {
    // The guitarist opens the door for the drummer; both walk right until the wall behind
    // the goal stops them on it.
    const Timeline walk = Tap(Keys::kG, 0) + Hold(Keys::kD, 2, 400) + Hold(Keys::kPad6, 2, 400);
    ASSERT_TRUE(RunUntil([] { return FindScene(kWinScreen) != nullptr; }, 400, walk));
    SetKey(Keys::kD, false);
    SetKey(Keys::kPad6, false);
    EXPECT_TRUE(Outcome().Won());
    Run(2);
    Click(kWinScreen, "NextLevelButton");
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Stage.json"}) << "nothing left behind";
    EXPECT_FALSE(Outcome().Won()) << "the next level starts afresh";
}

TEST_F(OutcomesTest, ARoundLostOnAHazardStartsOverFreshFromRestart) {
    const glm::vec2 drummerStart = Position(kDrummer);
    const glm::vec2 guitaristStart = Position(kGuitarist);
    // The door opened and the button pressed first, so the restart has them to undo.
    Run(3, Tap(Keys::kG, 0) + Tap(Keys::kE, 1));
    ASSERT_EQ(Sheet("Door"), "OpenDoor");
    ASSERT_EQ(Sheet("Button"), ButtonUpdateComponent::kPressedTexture);
    const Timeline walk = Hold(Keys::kA, 0, 300) + Hold(Keys::kPad4, 0, 300);
    ASSERT_TRUE(RunUntil([] { return FindScene(kLoseScreen) != nullptr; }, 300, walk));
    SetKey(Keys::kA, false);
    SetKey(Keys::kPad4, false);
    Run(2);
    Click(kLoseScreen, "RestartButton");
    scene = FindScene(kStage);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{kStage}) << "nothing left behind";
    EXPECT_FALSE(scene->GetTimeManager().IsPaused());
    EXPECT_FALSE(Outcome().Lost());
    EXPECT_EQ(Fades(), 0);
    Run(kFadeInFrames);
    EXPECT_NEAR(Position(kDrummer).x, drummerStart.x, 0.05f) << "back at the start";
    EXPECT_NEAR(Position(kGuitarist).x, guitaristStart.x, 0.05f);
    EXPECT_EQ(Sheet("Door"), "ClosedDoor");
    EXPECT_TRUE(Object("Door")->GetCollider()->kinematic) << "closed again";
    EXPECT_EQ(Sheet("Button"), "ButtonON_prop_01");
    EXPECT_FALSE(Get<ButtonUpdateComponent>("Button")->activated);

    // Lost again, and this time to the main menu.
    Place(kDrummer, kSpikes);
    ASSERT_TRUE(WaitFor(kLoseScreen));
    Run(2);
    Click(kLoseScreen, "MainMenuButton");
    EXPECT_EQ(SceneNames(), std::vector<std::string>{ButtonHolder::kMainMenuScene});
}

}  // namespace
