// The cheat keys as a tester uses them: dead until the grave accent key, then each one does
// its one thing on a key-down. Most run on a small level with a goal
// (tests/fixtures/scenes/GoalStage.json); the wrong-place cases run on the plain stage,
// which has none, on scenes built on the spot, and on a menu.
#include "Gameplay/CheatSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Audio/SoundEngine.h"
#include "Engine/EventManager.h"
#include "Engine/PlayerSettings.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Engine/WindowManagement.h"
#include "Gameplay/DrummerPlayerController.h"
#include "Gameplay/FadeScript.h"
#include "Gameplay/GuitaristPlayerController.h"
#include "Gameplay/LevelOutcome.h"
#include "Graphics/DebugDraw.h"
#include "Graphics/Sprite.h"
#include "Platform/Audio.h"
#include "ReplayHarness.h"

namespace {

using namespace Replay;
using SceneManagement::FindScene;

constexpr int kGrave = SDL_SCANCODE_GRAVE;
constexpr int kF11 = SDL_SCANCODE_F11;
constexpr int kOne = SDL_SCANCODE_1;
constexpr int kTwo = SDL_SCANCODE_2;
constexpr int kThree = SDL_SCANCODE_3;
constexpr int kFour = SDL_SCANCODE_4;
constexpr int kFive = SDL_SCANCODE_5;
constexpr int kSix = SDL_SCANCODE_6;

constexpr const char* kGuitarist = "player";
constexpr const char* kDrummer = "drummerPlayer";
constexpr const char* kFade = "Fade";

// The level's ending, as the goal, the hazards, crushes and the cheats leave it.
LevelOutcome::Outcome& Outcome() {
    return LevelOutcome::Current();
}
const glm::vec2 kGoal{9.0f, 1.5f};  // where GoalStage.json puts its goal

class CheatsTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        window = SystemManagement::GetSystemByName<WindowSystem::WindowManagement>("Window");
        ASSERT_NE(window, nullptr);
        sound = FindSoundSystem();
        ASSERT_NE(sound, nullptr);
    }
    void TearDown() override {
        Disconnect(this);
        ReplayTest::TearDown();
    }

    // A quick tap: the key-down in one frame, the key-up in the next. An unbound key's
    // event ends the frame's polling, so one event a frame keeps the queue from piling up.
    void Press(int key) {
        PushKey(key, true);
        Run(1);
        PushKey(key, false);
        Run(1);
    }
    void LoadLevel(const std::string& file) {
        Load(file);
        Run(2);  // the players settle on the floor
    }
    float MusicVolume() const {
        float volume = -1.0f;
        sound->GetGroup(SoundSystem::kMusicGroup)->GetVolume(&volume);
        return volume;
    }
    // The scenes the map holds, by name.
    static bool AnyFade() {
        for (auto& [name, candidate] : SceneManagement::GetSceneMap()) {
            if (candidate && candidate->FindObject(kFade)) {
                return true;
            }
        }
        return false;
    }

    // Where both players stand when the simulation of a frame starts, before physics has
    // moved them: what a cheat run during input polling left behind.
    void WatchStartOfSimulation() {
        Connect(this, &CheatsTest::OnEarlyUpdate);
        Settle();
    }
    void OnEarlyUpdate(EventSystem::EarlyUpdateEvent* /*event*/) {
        startOfSimulation = {Position(kGuitarist), Position(kDrummer)};
    }

    TestSupport::ScopedConfigHome home;
    WindowSystem::WindowManagement* window = nullptr;
    SoundSystem* sound = nullptr;
    std::vector<glm::vec2> startOfSimulation;
};

TEST_F(CheatsTest, EveryCheatKeyIsDeadUntilTheGraveKeyAndTwoGravePressesLeaveThemLive) {
    LoadLevel("GoalStage.json");
    UseSceneFile("WinScreen.json");
    UseSceneFile("LoseScreen.json");
    SDL_Cursor* cursor = SDL_GetCursor();
    const glm::vec2 guitarist = Position(kGuitarist);
    const glm::vec2 drummer = Position(kDrummer);
    for (int key : {kF11, kOne, kTwo, kThree, kFour, kFive, kSix}) {
        Press(key);
    }
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_TRUE(PlayerSettings::Current().fullscreen);
    EXPECT_NEAR(Position(kGuitarist).x, guitarist.x, 0.01f) << "not moved to the goal";
    EXPECT_NEAR(Position(kDrummer).x, drummer.x, 0.01f);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"GoalStage"}) << "no end screen, no loss";
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
    EXPECT_FALSE(debugDrawEnabled);
    EXPECT_EQ(SDL_GetCursor(), cursor);
    EXPECT_FALSE(Outcome().Lost());
    EXPECT_FALSE(AnyFade());
    EXPECT_EQ(SoundOn(4), "");
    EXPECT_FALSE(cheatsUsed);

    // The second press switches the cheats off again, but the keys stay bound.
    Press(kGrave);
    EXPECT_TRUE(cheatsEnabled);
    Press(kGrave);
    EXPECT_FALSE(cheatsEnabled);
    EXPECT_FALSE(cheatsUsed) << "switching them on and off uses none";
    Press(kFour);
    EXPECT_TRUE(debugDrawEnabled);
    Press(kThree);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);

    // Every one of them counts as used (a recorded run with one in it is no clean run).
    for (int key : {kF11, kOne, kThree, kFour, kFive, kSix, kTwo}) {
        cheatsUsed = false;
        Press(key);
        EXPECT_TRUE(cheatsUsed) << "scancode " << key;
    }
}

TEST_F(CheatsTest, OneMovesBothPlayersOntoTheGoal) {
    LoadLevel("GoalStage.json");
    Press(kGrave);
    WatchStartOfSimulation();
    PushKey(kOne, true);
    Run(1);
    EXPECT_EQ(startOfSimulation, (std::vector<glm::vec2>{kGoal, kGoal}));
}

// The lose cheat pressed on a menu leaves its flag up; the level that starts next clears it,
// so the goal the players are moved onto still wins.
TEST_F(CheatsTest, OneStartsAWinEvenAfterTheLoseCheatOnAMenu) {
    UseSceneFile("LevelWinScreen.json");
    Press(kGrave);
    Press(kSix);
    ASSERT_TRUE(Outcome().Lost());
    LoadLevel("GoalStage.json");
    Press(kOne);
    Run(1);
    EXPECT_TRUE(Outcome().Won());
    EXPECT_TRUE(RunUntil([] { return FindScene("LevelWinScreen") != nullptr; }, 70));
}

TEST_F(CheatsTest, OneMovesNobodyWithoutAGoalAndOnlyTheGuitaristWithoutADrummer) {
    LoadLevel("Stage.json");  // players, no goal
    Press(kGrave);
    const std::vector<glm::vec2> still = {Position(kGuitarist), Position(kDrummer)};
    WatchStartOfSimulation();
    PushKey(kOne, true);
    Run(1);
    EXPECT_EQ(startOfSimulation, still);
    PushKey(kOne, false);
    Run(1);

    // A second level with a goal and a guitarist only.
    SceneManagement::Scene* lonely = SceneManagement::CreateScene("Lonely");
    const glm::vec2 goal{20.0f, 5.0f};
    auto* goalObject = new GameObject("goal", lonely);
    goalObject->AddComponent<Components::Transform>()->SetTranslation(goal);
    auto* player = new GameObject(kGuitarist, lonely);
    player->AddComponent<Components::Transform>()->SetTranslation(-3.0f, 0.0f);
    Run(1);
    PushKey(kOne, true);
    Run(1);
    EXPECT_EQ(startOfSimulation, still) << "the stage's players stay where they were";
    EXPECT_EQ(player->GetTransform()->GetTranslation(), goal);
}

TEST_F(CheatsTest, TwoClosesEverySceneAndOpensTheEndScreenOnce) {
    LoadLevel("GoalStage.json");
    UseSceneFile("PauseMenu.json");
    UseSceneFile("WinScreen.json");
    SceneManagement::LoadScene("PauseMenu.json", "");
    Run(1);
    ASSERT_EQ(SceneNames(), (std::vector<std::string>{"GoalStage", "PauseMenu"}));
    Press(kGrave);
    Press(kTwo);
    scene = nullptr;  // the level is gone
    ASSERT_EQ(SceneNames(), std::vector<std::string>{"WinScreen"});
    // A mark only the screen that is open now carries; a screen loaded again would not.
    new GameObject("Mark", FindScene("WinScreen"));

    // Held down: every repeat finds the end screen open and leaves it alone.
    PushKey(kTwo, true);
    Run(1);
    PushKey(kTwo, true, true);
    Run(1);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"WinScreen"});
    ASSERT_NE(FindScene("WinScreen"), nullptr);
    EXPECT_NE(FindScene("WinScreen")->FindObject("Mark"), nullptr) << "not loaded again";
}

TEST_F(CheatsTest, ThreeSilencesTheMusicAndThenGivesItFullVolume) {
    Press(kGrave);
    sound->SetGroupVolume(SoundSystem::kMusicGroup, 0.6f);  // as the options menu would
    std::vector<float> volumes;
    for (int press = 0; press < 3; ++press) {
        Press(kThree);
        volumes.push_back(MusicVolume());
    }
    EXPECT_EQ(volumes, (std::vector<float>{0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(musicMuted);
    float effects = -1.0f;
    sound->GetGroup(SoundSystem::kEffectsGroup)->GetVolume(&effects);
    EXPECT_FLOAT_EQ(effects, 1.0f) << "the effects are not the music";
}

TEST_F(CheatsTest, FourSwitchesTheOutlinesOnEveryKeyDownARepeatIncluded) {
    Press(kGrave);
    std::vector<bool> outlines;
    for (bool repeat : {false, true, true}) {
        PushKey(kFour, true, repeat);
        Run(1);
        outlines.push_back(debugDrawEnabled);
    }
    PushKey(kFour, false);
    Run(1);
    outlines.push_back(debugDrawEnabled);
    EXPECT_EQ(outlines, (std::vector<bool>{true, false, true, true}));
}

TEST_F(CheatsTest, FiveHidesTheCursorAndShowsItAgain) {
    Press(kGrave);
    SDL_Cursor* shown = SDL_GetCursor();
    Press(kFive);
    EXPECT_NE(SDL_GetCursor(), shown);
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    Press(kFive);
    EXPECT_EQ(SDL_GetCursor(), shown);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

TEST_F(CheatsTest, SixLosesTheLevelThroughAThreeSecondFadeOntoTheLoseScreen) {
    LoadLevel("GoalStage.json");
    UseSceneFile("LoseScreen.json");
    Press(kGrave);
    Run(2, Tap(Keys::kW, 0));  // the drummer jumps
    ASSERT_EQ(SoundOn(3), "Jay_Jump");

    PushKey(kSix, true);
    Run(1);
    EXPECT_TRUE(Outcome().Lost());
    EXPECT_FALSE(Outcome().Screamed()) << "the deadly objects' own flag";
    GameObject* fade = Object(kFade);
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->GetComponent<FadeScript>()->maxFadeTime, 3.0f);
    EXPECT_EQ(fade->GetComponent<FadeScript>()->vars.levelToLoad, "LoseScreen.json");
    using PlayerController::DrummerPlayerController;
    using PlayerController::GuitaristPlayerController;
    EXPECT_TRUE(static_cast<DrummerPlayerController*>(
                    Object(kDrummer)->GetComponent(DrummerPlayerController::kTypeName))
                    ->inputDisabled);
    EXPECT_TRUE(static_cast<GuitaristPlayerController*>(
                    Object(kGuitarist)->GetComponent(GuitaristPlayerController::kTypeName))
                    ->inputDisabled);
    EXPECT_EQ(SoundOn(4), "Varnok_Scream");
    EXPECT_EQ(SoundOn(3), "") << "the characters' sounds are cut";

    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            return FindScene("LoseScreen") != nullptr;
        },
        300));
    EXPECT_NEAR(frames * 0.016f, 3.0f, 0.02f) << "three seconds of the level's time";
    EXPECT_TRUE(scene->GetTimeManager().IsPaused());
    EXPECT_FLOAT_EQ(Get<Components::Sprite>(kFade)->shaderColors.a, 0.5f);
}

TEST_F(CheatsTest, SixOnAMenuOnlyMarksTheLevelLost) {
    Load("PauseMenu.json");
    Press(kGrave);
    Press(kSix);
    EXPECT_TRUE(Outcome().Lost());
    EXPECT_FALSE(AnyFade());
    EXPECT_EQ(SoundOn(4), "") << "no scream";
}

TEST_F(CheatsTest, F11SwitchesToAWindowAndBackAndTheNextStartKeepsTheChoice) {
    Press(kGrave);
    auto fullscreenFlag = [&] {
        return (SDL_GetWindowFlags(window->GetWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    auto saved = [] {
        PlayerSettings::Reset();
        PlayerSettings::Load();
        return PlayerSettings::Current().fullscreen;
    };
    ASSERT_TRUE(window->IsFullscreen());
    Press(kF11);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_FALSE(fullscreenFlag());
    EXPECT_FALSE(saved());
    Press(kF11);
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_TRUE(fullscreenFlag());
    EXPECT_TRUE(saved());
}

}  // namespace
