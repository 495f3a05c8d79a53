// "Show me" on the pause menu, played on a small stage (tests/fixtures/scenes/
// OutcomeStage.json: a door the guitarist opens for the drummer, the goal behind it) whose
// winning run lies in the scratch folder's Recordings: the level starts over and plays
// itself to the goal under its label, the players' own keys reach nothing, and the level
// comes back to them from its start, after the ending or at once on Escape. A level without
// a winning run shows no such button.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "Engine/RecordedRun.h"
#include "Engine/SceneManagement.h"
#include "Game/Demonstration.h"
#include "Gameplay/LevelOutcome.h"
#include "Graphics/Sprite.h"
#include "ReplayHarness.h"
#include "TestSupport.h"

namespace {

using namespace Replay;

constexpr const char* kStageFile = "OutcomeStage.json";
constexpr const char* kPauseMenu = "PauseMenu";
constexpr const char* kLabel = Game::Demonstration::kLabelScene;
const std::string kDrummer = LevelOutcome::kDrummerName;
// The stage's cover fades for half a second; keys before then move nobody.
constexpr int kGo = 40;
constexpr int kLimit = 400;

class DemonstrationTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        UseSceneFile(kStageFile);
        // The game's own menu, not the fixtures' stand-in.
        ASSERT_EQ(symlink(LOUDMERE_DATA_DIR "/PauseMenu.json", "PauseMenu.json"), 0);
        // The win the recorded-run tests record: the guitarist opens the door, both walk
        // right onto the goal.
        RecordedRun run;
        run.level = kStageFile;
        run.levelHash = LevelHash(TestSupport::ReadFile(kStageFile));
        run.seed = 7;
        run.frames = kLimit;
        run.changes = {{kGo, Keys::kG, true},         {kGo + 1, Keys::kG, false},
                       {kGo + 2, Keys::kD, true},     {kGo + 2, Keys::kPad6, true},
                       {kLimit - 1, Keys::kD, false}, {kLimit - 1, Keys::kPad6, false}};
        mkdir("Recordings", 0755);
        TestSupport::WriteFile("Recordings/OutcomeStage-won.run", WriteRecordedRun(run));
    }

    // Where the drummer is in the stage as loaded now: a demonstration reloads it.
    glm::vec2 Drummer() {
        for (auto& [name, candidate] : SceneManagement::GetSceneMap()) {
            if (candidate && candidate->GetFileName() == kStageFile) {
                scene = candidate;
            }
        }
        return Position(kDrummer);
    }

    bool Loaded(const std::string& name) const {
        const std::vector<std::string> names = SceneNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // The stage loaded, and paused with Escape once its cover has gone.
    void LoadAndPause() {
        Load(kStageFile);
        start = Drummer();
        Run(kGo);
        PushKey(Keys::kEscape, true);
        Run(1);
        PushKey(Keys::kEscape, false);
        Run(2);
        ASSERT_TRUE(Loaded(kPauseMenu));
    }

    void ShowMe() {
        Click(kPauseMenu, "ShowMeButton");
        Run(3);
        ASSERT_TRUE(Loaded(kLabel)) << "the demonstration is labelled as such";
        ASSERT_FALSE(Loaded(kPauseMenu));
    }

    glm::vec2 start{};
};

TEST_F(DemonstrationTest, ShowMePlaysTheWinningRunAndHandsTheLevelBackFromItsStart) {
    LoadAndPause();
    ShowMe();
    // The players' own keys move nobody meanwhile.
    SetKey(Keys::kA, true);
    ASSERT_TRUE(RunUntil([] { return LevelOutcome::Current().Won(); }, kLimit))
        << "the run plays the level to its goal by itself";
    SetKey(Keys::kA, false);
    EXPECT_GT(Drummer().x, start.x + 2.0f);
    EXPECT_TRUE(Loaded(kLabel)) << "the ending shows under the label for a moment";

    Run(Game::Demonstration::kEndingFrames + 2);
    EXPECT_FALSE(Loaded(kLabel));
    EXPECT_FALSE(LevelOutcome::Current().Decided()) << "the level starts over, not won";
    EXPECT_FALSE(Loaded("LevelWinScreen")) << "no result screen for a demonstration";
    EXPECT_FLOAT_EQ(Drummer().x, start.x);
    // The keyboard is the players' again.
    Run(kGo + 20, Hold(Keys::kD, kGo, kGo + 20));
    EXPECT_GT(Drummer().x, start.x + 0.5f);
}

TEST_F(DemonstrationTest, EscapeTakesTheLevelBackAtOnce) {
    LoadAndPause();
    ShowMe();
    Run(kGo + 30);
    ASSERT_GT(Drummer().x, start.x + 0.5f) << "the run is under way";
    PushKey(Keys::kEscape, true);
    Run(1);
    PushKey(Keys::kEscape, false);
    Run(2);
    EXPECT_FALSE(Loaded(kLabel));
    EXPECT_FALSE(Loaded(kPauseMenu)) << "Escape ends the demonstration, it does not pause";
    EXPECT_FLOAT_EQ(Drummer().x, start.x);
    EXPECT_FALSE(LevelOutcome::Current().Decided());
}

TEST_F(DemonstrationTest, ALevelWithoutAWinningRunHasNoShowMe) {
    ASSERT_EQ(std::remove("Recordings/OutcomeStage-won.run"), 0);
    LoadAndPause();
    GameObject* button = SceneManagement::FindScene(kPauseMenu)->FindObject("ShowMeButton");
    ASSERT_NE(button, nullptr);
    auto* sprite = button->GetComponent<Components::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->shaderColors.a, 0.0f);
    Click(kPauseMenu, "ShowMeButton");
    Run(3);
    EXPECT_TRUE(Loaded(kPauseMenu)) << "a hidden button does nothing";
    EXPECT_FALSE(Loaded(kLabel));
}

}  // namespace
