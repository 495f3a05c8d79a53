// Menus in the running game: small menu scenes (tests/fixtures/scenes/Menu*.json) clicked
// through the mouse seam frame by frame, and what each button then does to the scenes, the
// interface sound, the cursor, the paused level and the game itself.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Audio/SoundEngine.h"
#include "Engine/Engine.h"
#include "Engine/GameStateManager.h"
#include "Engine/PlayerSettings.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/Transform.h"
#include "Engine/WindowManagement.h"
#include "Platform/Audio.h"
#include "ReplayHarness.h"
#include "UI/ButtonHolder.h"
#include "UI/MenuTestSupport.h"
#include "UI/Slider.h"

namespace {

using namespace Replay;
using SceneManagement::FindScene;
using SceneManagement::Scene;

// Scene names as FindScene looks them up. kNextLevelFile is the file the board's "NextLevel"
// button loads, and the NextLevel case also looks it up as a scene name.
constexpr const char* kBoard = "Board";
constexpr const char* kLevel = "Level";
constexpr const char* kTarget = "Target";
constexpr const char* kNextLevelFile = "MenuNextLevel.json";

class MenusTest : public ReplayTest {
protected:
    void SetUp() override {
        // The open question outlives the fixture, so it is cleared before and after each test.
        // Otherwise a question left open would hold the next test's menus, as
        // AnOpenQuestionHoldsTheMenuBehindItUntilItIsAnswered shows it holding them.
        pendingAffirmation.clear();
        // The settings are forgotten before the base set-up, so no volume saved by an earlier test
        // reaches this one's options.
        ForgetSettings();
        ReplayTest::SetUp();
        // Each fixture is linked under its own name; the quit-to-menu question uses the name
        // ButtonHolder opens.
        for (const char* file :
             {"MenuBoard.json", "MenuTarget.json", "MenuLevel.json", kNextLevelFile,
              "MenuOptions.json", ButtonHolder::kQuitToMenuFile}) {
            UseSceneFile(file);
        }
        // The menus the game opens by their fixed names.
        UseAs("MenuMain.json", ButtonHolder::kMainMenuFile);
        UseAs("MenuQuitDialog.json", ButtonHolder::kQuitGameAffirmFile);
    }

    void TearDown() override {
        ReplayTest::TearDown();
        pendingAffirmation.clear();
        ForgetSettings();
    }

    // Both steps are needed: Reset drops the values in memory and remove drops the saved file. A
    // missing file only makes remove return nonzero, which is ignored.
    static void ForgetSettings() {
        PlayerSettings::Reset();
        std::remove(PlayerSettings::SettingsFilePath().c_str());
    }

    // The link is made in the working directory and fails if a file of that name is already there;
    // the message names the file.
    static void UseAs(const std::string& fixture, const std::string& file) {
        const std::string source = TestSupport::FixturePath("scenes/" + fixture);
        ASSERT_EQ(symlink(source.c_str(), file.c_str()), 0) << file;
    }

    // Gives nullptr when the scene is not loaded or lacks the object. Button and Tilt build on it,
    // and Tilt gives NAN so a float comparison fails rather than dereferencing null.
    static GameObject* Find(const std::string& sceneName, const std::string& object) {
        Scene* menu = FindScene(sceneName);
        return menu ? menu->FindObject(object) : nullptr;
    }
    static ButtonHolder* Button(const std::string& sceneName, const std::string& object) {
        GameObject* found = Find(sceneName, object);
        return found ? found->GetComponent<ButtonHolder>() : nullptr;
    }
    static float Tilt(const std::string& sceneName, const std::string& object) {
        GameObject* found = Find(sceneName, object);
        return found ? found->GetComponent<Components::Transform>()->GetRotation() : NAN;
    }

    static WindowSystem::WindowManagement* Window() {
        return SystemManagement::GetSystemByName<WindowSystem::WindowManagement>("Window");
    }

    // The volume starts at -1, outside every volume the tests expect, so a call that writes
    // nothing shows as a failed comparison.
    static float SlotVolume(int slot) {
        float volume = -1.0f;
        FindSoundSystem()->GetChannel(slot).GetVolume(&volume);
        return volume;
    }

    static float GroupVolume(int group) {
        float volume = -1.0f;
        FindSoundSystem()->GetGroup(group)->GetVolume(&volume);
        return volume;
    }

    // Null entries in the scene map are skipped. The frame afterwards lets the unloads take place
    // before the next case loads its scenes.
    void UnloadEverything() {
        for (auto& [name, loaded] : SceneManagement::GetSceneMap()) {
            if (loaded) {
                SceneManagement::UnloadScene(loaded);
            }
        }
        Run(1);
    }
};

// ---------------------------------------------------------------------------------------
// The actions

// One board holds a button for every action, each named after what it does; a paused level
// lies under it. Each case starts from that, clicks one button and looks at what is left.
TEST_F(MenusTest, EveryButtonDoesWhatItsActionSays) {
    // After the click every name in present must be loaded and every name in absent gone. The
    // volume is checked only when sound is not empty, and more holds extra checks.
    struct Case {
        const char* button;
        std::vector<std::string> present;
        std::vector<std::string> absent;
        const char* sound;  // on the interface slot; empty: none
        float volume;
        std::function<void()> more;
    };
    // The question cases expect pendingAffirmation to hold exactly these scene names.
    const std::string quitQuestion = ButtonHolder::kQuitGameAffirmScene;
    const std::string menuQuestion = ButtonHolder::kQuitToMenuScene;
    auto levelRunning = [] {
        ASSERT_NE(FindScene(kLevel), nullptr);
        EXPECT_FALSE(FindScene(kLevel)->GetTimeManager().IsPaused());
    };
    // For example, Transition loads Target and removes Board but leaves Level. Its sound is
    // UI_Select1 at 0.5, while QuitAffirm's UI_Confirm is the one sound expected at 0.15.
    const std::vector<Case> cases = {
        {"Transition", {kTarget, kLevel}, {kBoard}, "UI_Select1", 0.5f, {}},
        {"LoadScene", {kTarget, kBoard, kLevel}, {}, "", 0.0f, {}},
        {"DestroyScene", {kLevel}, {kBoard}, "", 0.0f, {}},
        {"DestroyLevel", {kBoard}, {kLevel}, "", 0.0f, {}},
        {"UnpauseGame",
         {kLevel},
         {kBoard},
         "UI_Back",
         0.5f,
         [&] {
             levelRunning();
             // UnpauseGame must also hide the cursor that the board showed.
             EXPECT_FALSE(Window()->IsCursorVisible()) << "back to the level, no cursor";
         }},
        {"NextLevel", {kNextLevelFile}, {kBoard, kLevel}, "", 0.0f, {}},
        {"RestartLevel",
         {kLevel},
         {kBoard},
         "UI_Back",
         0.5f,
         [&] {
             levelRunning();
             const glm::vec2 crate = Find(kLevel, "Crate")->GetTransform()->GetTranslation();
             EXPECT_EQ(crate, glm::vec2(1.0f, 1.0f)) << "the level as its file has it";
         }},
        {"ToMainMenu", {ButtonHolder::kMainMenuScene}, {kBoard, kLevel}, "", 0.0f, {}},
        {"QuitAffirm",
         {quitQuestion, kBoard, kLevel},
         {},
         "UI_Confirm",
         0.15f,
         [&] { EXPECT_EQ(pendingAffirmation, quitQuestion); }},
        {"CancelAction",
         {kLevel},
         {kBoard},
         "UI_Back",
         0.5f,
         [] { EXPECT_EQ(pendingAffirmation, ""); }},
        {"QuitToMenuAffirm",
         {menuQuestion, kBoard, kLevel},
         {},
         "UI_Select2",
         0.5f,
         [&] { EXPECT_EQ(pendingAffirmation, menuQuestion); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Every case starts from nothing, so scenes left by the previous case cannot satisfy
        // present.
        UnloadEverything();
        Load("MenuLevel.json");
        Find(kLevel, "Crate")->GetTransform()->SetTranslation(5.0f, 5.0f);
        // The level is paused before the board loads, so the board lies over a paused level as a
        // pause menu would.
        FindScene(kLevel)->GetTimeManager().Pause();
        Load("MenuBoard.json");
        ASSERT_TRUE(FindScene(kLevel)->GetTimeManager().IsPaused());
        ASSERT_TRUE(Window()->IsCursorVisible()) << "the board shows the cursor";
        // The slot is stopped, so SoundOn reads this click's sound and not one left from the
        // previous case.
        FindSoundSystem()->StopChannel(ButtonHolder::kSoundSlot);
        // The "no" of an open question: it works while the question is open.
        if (std::string(c.button) == "CancelAction") {
            // CancelAction expects an empty question afterwards, which only tests something if a
            // question is open before the click.
            pendingAffirmation = quitQuestion;
        }

        Click(kBoard, c.button);
        // One frame for the button's action to take place.
        Run(1);
        for (const std::string& name : c.present) {
            EXPECT_NE(FindScene(name), nullptr) << name << " is there";
        }
        for (const std::string& name : c.absent) {
            EXPECT_EQ(FindScene(name), nullptr) << name << " is gone";
        }
        EXPECT_EQ(SoundOn(ButtonHolder::kSoundSlot), c.sound);
        // A non-empty sound name means a sound is expected, and only then is the slot's volume
        // compared.
        if (*c.sound) {
            EXPECT_FLOAT_EQ(SlotVolume(ButtonHolder::kSoundSlot), c.volume);
        }
        if (c.more) {
            c.more();
        }
        // The question left open by QuitAffirm or QuitToMenuAffirm is cleared so it cannot hold
        // the next case's board.
        pendingAffirmation.clear();
    }
}

TEST_F(MenusTest, TheQuitButtonEndsTheGameThroughTheGameStateManager) {
    Load("MenuBoard.json");
    Click(kBoard, "Quit");
    EXPECT_EQ(SoundOn(ButtonHolder::kSoundSlot), "UI_Confirm");
    // The manager carries the command out in its next update, and the frame that follows
    // it is the last.
    bool quit = false;
    // Three frames bound the wait, so the test ends even if quit never comes; the loop stops at
    // the first frame that reports it.
    for (int step = 0; step < 3 && !quit; ++step) {
        clock.Advance(kFrameMs);
        quit = GameEngineUpdate();
    }
    EXPECT_TRUE(quit);
    auto* manager =
        SystemManagement::GetSystemByName<GameStateManager::GameStateManager>("GameStateManager");
    EXPECT_TRUE(manager->IsQuitting());
    // A quitting manager has emptied its stack of states.
    EXPECT_EQ(manager->StackSize(), 0u);
}

// ---------------------------------------------------------------------------------------
// The quit question

// The question's "no" lies over the main menu's quit button: the click answers the
// question and does not ask it again.
TEST_F(MenusTest, AnOpenQuestionHoldsTheMenuBehindItUntilItIsAnswered) {
    const std::string main = ButtonHolder::kMainMenuScene;
    const std::string question = ButtonHolder::kQuitGameAffirmScene;
    Load(ButtonHolder::kMainMenuFile);
    Click(main, "Quit");
    ASSERT_NE(FindScene(question), nullptr);
    ASSERT_EQ(pendingAffirmation, question);

    // A pointed-at button tilts to 15 degrees. With the question open, Play stays at 0.
    PointAt(main, "Play");
    Run(1);
    EXPECT_FLOAT_EQ(Tilt(main, "Play"), 0.0f);
    EXPECT_FLOAT_EQ(Tilt(main, "Quit"), 0.0f) << "the button that asked rests too";
    Click(main, "Play");
    Run(1);
    EXPECT_EQ(FindScene(kTarget), nullptr) << "the menu behind did not act";

    PointAt(question, "No");
    Run(1);
    // No lies over the main menu's Quit, yet only No tilts; the Quit behind it rests.
    EXPECT_FLOAT_EQ(Tilt(question, "No"), 15.0f);
    EXPECT_FLOAT_EQ(Tilt(main, "Quit"), 0.0f);
    Click(question, "No");
    Run(2);
    EXPECT_EQ(FindScene(question), nullptr);
    EXPECT_EQ(pendingAffirmation, "");
    // UI_Back is the cancel's sound; a click reaching Quit would have played UI_Confirm and opened
    // the question again.
    EXPECT_EQ(SoundOn(ButtonHolder::kSoundSlot), "UI_Back") << "not asked again";

    PointAt(main, "Play");
    Run(1);
    EXPECT_FLOAT_EQ(Tilt(main, "Play"), 15.0f);

    // Closed by anything else that takes its scene away, the question is over too.
    Click(main, "Quit");
    ASSERT_EQ(pendingAffirmation, question);
    // Unloading the question's scene directly, with no button, also ends it.
    SceneManagement::UnloadScene(FindScene(question));
    PointAt(main, "Play");
    Run(1);
    // The question is dropped in the first frame after its scene goes. Play tilts again only in
    // the frame after that.
    EXPECT_EQ(pendingAffirmation, "");
    Run(1);
    EXPECT_FLOAT_EQ(Tilt(main, "Play"), 15.0f);
}

// ---------------------------------------------------------------------------------------
// The pause menu over a real level

TEST_F(MenusTest, ThePauseMenuLearnsTheLevelFromTheGuitaristAndResumesOrRestartsIt) {
    // The small fixture is linked under the name the game opens when Escape is pressed.
    UseAs("MenuPause.json", "PauseMenu.json");
    const std::string pause = "PauseMenu";
    Load("Stage.json");
    Run(2);
    Run(3, Tap(Keys::kEscape, 0));
    ASSERT_NE(FindScene(pause), nullptr);
    // The buttons' Parameter1 holds the level's scene name, learned when the menu opens over
    // Stage.
    EXPECT_EQ(Button(pause, "Resume")->Parameter1, "Stage");
    EXPECT_EQ(Button(pause, "Restart")->Parameter1, "Stage");
    EXPECT_EQ(Button(pause, "MainMenu")->Parameter1, "") << "its action needs no level";

    Click(pause, "Resume");
    Run(1);
    EXPECT_EQ(FindScene(pause), nullptr);
    EXPECT_FALSE(FindScene("Stage")->GetTimeManager().IsPaused());
    EXPECT_FALSE(Window()->IsCursorVisible());

    // The drummer is walked right first, so a restart that truly reloads puts him back near start.
    const glm::vec2 start = Position("drummerPlayer");
    Run(20, Hold(Keys::kD, 0, 20));
    ASSERT_GT(Position("drummerPlayer").x, start.x + 1.0f);
    Run(3, Tap(Keys::kEscape, 0));
    Click(pause, "Restart");
    Run(1);
    EXPECT_EQ(FindScene(pause), nullptr);
    Scene* stage = FindScene("Stage");
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->GetTimeManager().IsPaused());
    // 0.05 allows for any settling in the restarted level's first frame.
    EXPECT_NEAR(stage->FindObject("drummerPlayer")->GetTransform()->GetTranslation().x, start.x,
                0.05f)
        << "the level starts over";
}

// ---------------------------------------------------------------------------------------
// Cursor and volume

TEST_F(MenusTest, EachSceneShowsOrHidesTheCursorAsItStarts) {
    struct Case {
        const char* file;
        bool visible;
    };
    // Level, then board, then level again checks both changes: hiding and showing.
    for (const Case& c : {Case{"MenuLevel.json", false}, Case{"MenuBoard.json", true},
                          Case{"MenuLevel.json", false}}) {
        Load(c.file);
        EXPECT_EQ(Window()->IsCursorVisible(), c.visible) << c.file;
        // A hidden cursor goes with relative mouse mode, and a visible one without it.
        EXPECT_EQ(SDL_GetRelativeMouseMode() == SDL_TRUE, !c.visible) << c.file;
        UnloadEverything();
    }
}

// The knob is let go near the left end: it snaps there, the game falls silent, and the
// options opened again show the knob where it was left.
TEST_F(MenusTest, TheVolumeChosenInTheOptionsIsWhereTheKnobIsNextTime) {
    const std::string options = "Options";
    Load("MenuOptions.json");
    auto* knob = Find(options, "VolumeKnob")->GetComponent<Slider>();
    // The knob runs from -2 at silence to 2 at full volume.
    ASSERT_FLOAT_EQ(Find(options, "VolumeKnob")->GetTransform()->GetTranslation().x, 2.0f)
        << "full volume, the default";

    PointAt(options, "VolumeKnob");
    MenuTestSupport::Press();
    Run(1);
    // Dragged to -1.9 and let go, the knob snaps to -2, so the value is 0.
    MenuTestSupport::PointAt(FindScene(options)->GetCamera(), -1.9f, 0.0f);
    Run(2);
    MenuTestSupport::Release();
    Run(1);
    EXPECT_FLOAT_EQ(knob->currentValue, 0.0f);
    EXPECT_FLOAT_EQ(Find(options, "VolumeKnob")->GetTransform()->GetTranslation().x, -2.0f);
    // The knob sets both the music and the effects groups.
    EXPECT_FLOAT_EQ(GroupVolume(SoundSystem::kMusicGroup), 0.0f);
    EXPECT_FLOAT_EQ(GroupVolume(SoundSystem::kEffectsGroup), 0.0f);

    Click(options, "Back");
    Run(1);
    ASSERT_EQ(FindScene(options), nullptr);
    // The options are opened again from their file, so knob and value must come from the saved
    // setting.
    Load("MenuOptions.json");
    EXPECT_FLOAT_EQ(Find(options, "VolumeKnob")->GetTransform()->GetTranslation().x, -2.0f);
    EXPECT_FLOAT_EQ(Find(options, "VolumeKnob")->GetComponent<Slider>()->currentValue, 0.0f);
}

}  // namespace
