// Runs recorded in one game and played back by another: the game itself, started as a new
// process with --replay, as a player or CI starts it. A run recorded here in the test
// process on a small stage (tests/fixtures/scenes/OutcomeStage.json: a door the guitarist
// opens for the drummer, the goal behind it, hazards to the left) must end the same way,
// in the same frame, in the other process; files the game cannot play are refused before
// a window opens. A run in which a cheat key acted is no proof of anything: it replays
// "with cheats", with its own exit code, and the level check fails it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

#include "Engine/RecordedRun.h"
#include "Engine/SceneManagement.h"
#include "Game/Game.h"
#include "Game/RunPlayer.h"
#include "Game/RunRecorder.h"
#include "Gameplay/LevelOutcome.h"
#include "Platform/Paths.h"
#include "ReplayHarness.h"
#include "TestSupport.h"

namespace {

using namespace Replay;
using Ending = Game::LevelRun::Ending;

constexpr const char* kStageFile = "OutcomeStage.json";
constexpr int kGrave = SDL_SCANCODE_GRAVE;  // switches the cheat keys on
constexpr int kOne = SDL_SCANCODE_1;        // both players onto the goal
constexpr int kSix = SDL_SCANCODE_6;        // the level lost
constexpr const char* kRunFile = "stage.run";
// The stage's cover fades for half a second; keys before then move nobody.
constexpr int kFadeInFrames = 32;
constexpr int kLimit = 400;
// When the players start to move: the cover has gone.
constexpr int kGo = kFadeInFrames + 8;

struct Replayed {
    int exitCode;
    std::string output;
};

// The game started in the scratch folder, which holds the game's data and the stage.
Replayed RunTheGame(const std::vector<std::string>& arguments) {
    const std::string log = Platform::WorkingFolder() + "/game.log";
    const int code = TestSupport::RunProgram(LOUDMERE_GAME_PROGRAM, arguments, {}, log);
    return {code, TestSupport::ReadFile(log)};
}

class RecordedRunsTest : public ReplayTest {
protected:
    void SetUp() override {
        Game::Install(true, [this] {
            return new Game::RunRecorder(Platform::WorkingFolder() + "/" + kRunFile, &written,
                                         keys.data());
        });
        ReplayTest::SetUp();
    }
    void TearDown() override {
        ReplayTest::TearDown();
        Game::Install();
    }

    // Plays the stage with `keys` until it ends; the frames it took, as the recorder
    // counts them (the frame that decided it included).
    int Play(const Timeline& timeline) {
        Load(kStageFile);
        int frames = -1;
        Run(kLimit, timeline, [&](int at) {
            if (frames < 0 && LevelOutcome::Current().Decided()) {
                frames = at + 1;
            }
        });
        return frames;
    }

    // Records the stage played with `keys`, then plays the file back in the game.
    void RecordThenReplay(const Timeline& keys, Ending ending, int exitCode) {
        testing::internal::CaptureStdout();
        const int frames = Play(keys);
        const std::string said = testing::internal::GetCapturedStdout();
        ASSERT_GT(frames, kGo) << "the stage did not end";
        ASSERT_TRUE(written) << said;
        const std::string outcome = Game::RunPlayer::Outcome(ending, kStageFile, frames);
        EXPECT_NE(said.find("record: " + outcome.substr(std::string("replay: ").size())),
                  std::string::npos)
            << said;

        RecordedRun run;
        std::string problem;
        ASSERT_TRUE(ReadRecordedRun(TestSupport::ReadFile(kRunFile), &run, &problem)) << problem;
        EXPECT_EQ(run.level, kStageFile);
        EXPECT_EQ(run.frames, frames);
        EXPECT_EQ(run.levelHash, LevelHash(TestSupport::ReadFile(kStageFile)));
        // Only the keys' changes, counted from the level's first frame.
        EXPECT_EQ(run.changes.front().frame, kGo);

        // The run says how the stage stood from its first frame on.
        ASSERT_FALSE(run.states.empty());
        EXPECT_EQ(run.states.front().frame, 0);
        EXPECT_EQ(run.states.back().frame,
                  (frames - 1) / RecordedRun::kStateInterval * RecordedRun::kStateInterval);

        // With a window and without one, the same ending in the same frame.
        for (const char* mode : {"--replay", "--verify"}) {
            const Replayed replayed = RunTheGame({mode, kRunFile});
            EXPECT_EQ(replayed.exitCode, exitCode) << mode << "\n" << replayed.output;
            EXPECT_NE(replayed.output.find(outcome + "\n"), std::string::npos) << mode << "\n"
                                                                               << replayed.output;
        }
    }

    // Records the stage with the grave key and then `cheat` pressed as a tester presses
    // them (commands run on the keys' events), then plays the file back in the game.
    void RecordACheatThenReplay(int cheat, Ending ending) {
        Load(kStageFile);
        Run(kGo);
        testing::internal::CaptureStdout();
        for (int key : {kGrave, cheat}) {
            PushKey(key, true);
            Run(1);
            PushKey(key, false);
            Run(1);
        }
        Run(2);  // the ending is seen at the top of the frame after it
        const std::string said = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(written) << said;
        RecordedRun run;
        std::string problem;
        ASSERT_TRUE(ReadRecordedRun(TestSupport::ReadFile(kRunFile), &run, &problem)) << problem;
        EXPECT_LE(run.frames, kGo + 5) << "the cheat ended the level at once";
        const std::string outcome = Game::RunPlayer::Outcome(ending, kStageFile, run.frames, true);
        EXPECT_NE(said.find("record: " + outcome.substr(std::string("replay: ").size())),
                  std::string::npos)
            << said;

        const Replayed replayed = RunTheGame({"--replay", kRunFile});
        EXPECT_EQ(replayed.exitCode, Game::kExitCheated) << replayed.output;
        EXPECT_NE(replayed.output.find(outcome + "\n"), std::string::npos) << replayed.output;
    }

    bool written = false;
};

// The guitarist opens the door for the drummer; both walk right onto the goal.
Timeline StageWin() {
    return Tap(Keys::kG, kGo) + Hold(Keys::kD, kGo + 2, kLimit) +
           Hold(Keys::kPad6, kGo + 2, kLimit);
}

TEST_F(RecordedRunsTest, AWinRecordedInOneGameWinsInTheSameFrameInAnother) {
    RecordThenReplay(StageWin(), Ending::kWon, Game::kExitOk);
}

TEST_F(RecordedRunsTest, ALossRecordedInOneGameLosesInTheSameFrameInAnother) {
    // Both walk left into the hazards, the drummer jumping on the way.
    RecordThenReplay(
        Hold(Keys::kA, kGo, kLimit) + Tap(Keys::kW, kGo + 20) + Hold(Keys::kPad4, kGo, kLimit),
        Ending::kLost, Game::kExitLost);
}

// The recorded win with the drummer setting off a few frames late: the replay stops at the
// first check after the change and names what differs, rather than playing on. Written
// again with --rewrite, the run holds this game's checks and plays through.
TEST_F(RecordedRunsTest, ARunThatGoesAnotherWayStopsAtTheFirstCheckAfterTheChange) {
    RecordThenReplay(StageWin(), Ending::kWon, Game::kExitOk);
    RecordedRun run;
    std::string problem;
    ASSERT_TRUE(ReadRecordedRun(TestSupport::ReadFile(kRunFile), &run, &problem)) << problem;
    for (RecordedRun::KeyChange& change : run.changes) {
        if (change.key == Keys::kD && change.down) {
            change.frame += 5;  // still before the stage's first check after the start
        }
    }
    std::stable_sort(run.changes.begin(), run.changes.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    run.frames += 30;  // the late drummer reaches the goal later
    ASSERT_LT(kGo + 2 + 5, RecordedRun::kStateInterval);
    TestSupport::WriteFile("late.run", WriteRecordedRun(run));

    const Replayed late = RunTheGame({"--verify", "late.run"});
    EXPECT_EQ(late.exitCode, Game::kExitDiverged) << late.output;
    EXPECT_NE(late.output.find("replay: diverged from late.run at frame 60 (position of \"" +
                               std::string(LevelOutcome::kDrummerName) + "\" differs first)\n"),
              std::string::npos)
        << late.output;
    EXPECT_EQ(late.output.find("replay: won"), std::string::npos) << "it stops where it parted";

    const Replayed rewritten = RunTheGame({"--verify", "late.run", "--rewrite"});
    EXPECT_EQ(rewritten.exitCode, Game::kExitOk) << rewritten.output;
    EXPECT_NE(rewritten.output.find("verify: wrote late.run again"), std::string::npos)
        << rewritten.output;
    const Replayed again = RunTheGame({"--verify", "late.run"});
    EXPECT_EQ(again.exitCode, Game::kExitOk) << again.output;
    EXPECT_NE(again.output.find("replay: won OutcomeStage.json in "), std::string::npos)
        << again.output;

    // A run of the first version has no checks and still plays.
    std::string first = TestSupport::ReadFile(kRunFile);
    first.replace(first.find("version 2"), 9, "version 1");
    std::string kept;
    for (size_t at = 0, end = 0; at < first.size(); at = end + 1) {
        end = first.find('\n', at);
        const std::string line = first.substr(at, end - at);
        kept += line.rfind("state ", 0) == 0 ? "" : line + "\n";
    }
    TestSupport::WriteFile("first.run", kept);
    EXPECT_EQ(RunTheGame({"--verify", "first.run"}).exitCode, Game::kExitOk);
}

// The picture of a whole level: views at the camera's default laid side by side, as many as
// reach from the players to the goal, each the window's width, cut above the level's top.
TEST_F(RecordedRunsTest, APictureOfTheLevelIsSavedAsABitmapOfWholeViews) {
    UseSceneFile(kStageFile);
    const Replayed taken = RunTheGame({"--picture", kStageFile, "stage.bmp"});
    ASSERT_EQ(taken.exitCode, Game::kExitOk) << taken.output;
    const std::string bitmap = TestSupport::ReadFile("stage.bmp");
    ASSERT_GT(bitmap.size(), 26u);
    ASSERT_EQ(bitmap.substr(0, 2), "BM");
    int32_t size[2] = {0, 0};
    std::memcpy(size, bitmap.data() + 18, sizeof(size));
    EXPECT_NE(taken.output.find("picture: wrote " + Platform::WorkingFolder() + "/stage.bmp (" +
                                std::to_string(size[0]) + " x " + std::to_string(size[1]) + ")"),
              std::string::npos)
        << taken.output;
    EXPECT_GT(size[0], 0);
    EXPECT_GT(size[1], 0);

    const Replayed missing = RunTheGame({"--picture", "NoSuchLevel.json", "none.bmp"});
    EXPECT_EQ(missing.exitCode, Game::kExitRefused) << missing.output;
    EXPECT_FALSE(TestSupport::FileExists("none.bmp"));
}

// A designer timing a run's keys sees where the players stand every few frames, and the
// run plays to the same end.
TEST_F(RecordedRunsTest, ATracedRunSaysWhereThePlayersStandAsItPlays) {
    RecordThenReplay(StageWin(), Ending::kWon, Game::kExitOk);
    const Replayed traced = RunTheGame({"--verify", kRunFile, "--trace"});
    EXPECT_EQ(traced.exitCode, Game::kExitOk) << traced.output;
    std::istringstream lines(traced.output);
    std::vector<float> drummerX;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string trace, drummer, guitarist;
        int frame = -1;
        float dx = 0, dy = 0, gx = 0, gy = 0;
        if (words >> trace >> frame >> drummer >> dx >> dy >> guitarist >> gx >> gy &&
            trace == "trace") {
            EXPECT_EQ(frame, static_cast<int>(drummerX.size()) * Game::RunPlayer::kTraceInterval);
            EXPECT_EQ(drummer + guitarist, "drummerguitarist");
            drummerX.push_back(dx);
        }
    }
    ASSERT_GE(drummerX.size(), 3u) << traced.output;
    EXPECT_GT(drummerX.back(), drummerX.front()) << "the drummer walks right";
}

// A run being written for a level that is not finished yet, cut where a check falls on its
// last frame: rewritten, it still reads, and it plays to the same unfinished end.
TEST_F(RecordedRunsTest, ARewrittenRunThatEndsBeforeItsLevelStillReads) {
    RecordThenReplay(StageWin(), Ending::kWon, Game::kExitOk);
    RecordedRun run;
    std::string problem;
    ASSERT_TRUE(ReadRecordedRun(TestSupport::ReadFile(kRunFile), &run, &problem)) << problem;
    run.frames = 2 * RecordedRun::kStateInterval;
    ASSERT_GT(kLimit, run.frames) << "the players must still be on their way";
    run.changes.erase(
        std::remove_if(run.changes.begin(), run.changes.end(),
                       [&](const auto& change) { return change.frame >= run.frames; }),
        run.changes.end());
    run.states.clear();
    TestSupport::WriteFile("cut.run", WriteRecordedRun(run));

    EXPECT_EQ(RunTheGame({"--verify", "cut.run", "--rewrite"}).exitCode, Game::kExitUnfinished);
    ASSERT_TRUE(ReadRecordedRun(TestSupport::ReadFile("cut.run"), &run, &problem)) << problem;
    EXPECT_FALSE(run.states.empty());
    const Replayed again = RunTheGame({"--verify", "cut.run"});
    EXPECT_EQ(again.exitCode, Game::kExitUnfinished) << again.output;
}

TEST_F(RecordedRunsTest, AWinThroughTheCheatKeysReplaysAsWonWithCheats) {
    RecordACheatThenReplay(kOne, Ending::kWon);
}

TEST_F(RecordedRunsTest, ALossThroughTheCheatKeysReplaysAsLostWithCheats) {
    RecordACheatThenReplay(kSix, Ending::kLost);
}

TEST_F(RecordedRunsTest, ALevelLeftBeforeItEndsIsWrittenAsUnfinished) {
    Load(kStageFile);
    Run(50, Hold(Keys::kD, 40, 45));
    SceneManagement::UnloadAllScenes();
    Run(2);
    ASSERT_TRUE(written);
    const Replayed replayed = RunTheGame({"--replay", kRunFile});
    EXPECT_EQ(replayed.exitCode, Game::kExitUnfinished) << replayed.output;
    EXPECT_NE(replayed.output.find("replay: did not finish OutcomeStage.json in 51 frames\n"),
              std::string::npos)
        << replayed.output;
}

// No window opens for these: each is refused as the file is read.
TEST_F(RecordedRunsTest, RunsTheGameCannotPlayAreRefusedWithTheReason) {
    UseSceneFile(kStageFile);
    RecordedRun run;
    run.level = kStageFile;
    run.levelHash = LevelHash(TestSupport::ReadFile(kStageFile));
    run.frames = 100;
    const std::string good = WriteRecordedRun(run);
    run.levelHash ^= 1;
    const std::string edited = WriteRecordedRun(run);
    run.level = "Missing.json";
    const std::string missing = WriteRecordedRun(run);
    std::string otherVersion = good;
    otherVersion.replace(otherVersion.find("version 2"), 9, "version 7");
    struct Case {
        std::string text;
        std::string said;
    };
    const Case cases[] = {
        {"", "replay: cannot play bad.run: it is not a recorded run"},
        {good.substr(0, good.find("seed") + 3), "replay: cannot play bad.run: line 5: "},
        {otherVersion, "replay: cannot play bad.run: line 2: it was recorded by another version"},
        {edited,
         "replay: cannot play bad.run: it was recorded on another OutcomeStage.json (the "
         "level has changed since); record it again"},
        {missing,
         "replay: cannot play bad.run: its level Missing.json cannot be read: no such file"},
    };
    for (const Case& c : cases) {
        TestSupport::WriteFile("bad.run", c.text);
        const Replayed replayed = RunTheGame({"--replay", "bad.run"});
        EXPECT_EQ(replayed.exitCode, Game::kExitRefused) << c.said;
        EXPECT_NE(replayed.output.find(c.said), std::string::npos) << replayed.output;
        EXPECT_EQ(replayed.output.find("OpenGL"), std::string::npos) << "no window: " << c.said;
    }
    const Replayed absent = RunTheGame({"--replay", "nothing-here.run"});
    EXPECT_EQ(absent.exitCode, Game::kExitRefused);
    EXPECT_NE(absent.output.find("replay: cannot play nothing-here.run: no such file"),
              std::string::npos)
        << absent.output;
    const Replayed unknown = RunTheGame({"--replay"});
    EXPECT_EQ(unknown.exitCode, Game::kExitRefused);
    EXPECT_NE(unknown.output.find("usage: loudmere"), std::string::npos) << unknown.output;
}

// The check CTest runs on every run in data/Recordings (scripts/replay-run.sh) fails a
// run that reached its ending through a cheat, and says so.
TEST(RecordedRunCheck, ARunThatUsedTheCheatKeysFailsTheLevelCheck) {
    TestSupport::ScopedWorkingDirectory folder;
    const std::string level = "Playground.json";
    RecordedRun run;
    run.level = level;
    run.levelHash = LevelHash(TestSupport::ReadFile(std::string(LOUDMERE_DATA_DIR "/") + level));
    run.frames = 100;
    run.changes = {{0, kGrave, true}, {1, kGrave, false}, {2, kOne, true}, {3, kOne, false}};
    const std::string file = folder.Path() + "/Playground-won.run";
    TestSupport::WriteFile(file, WriteRecordedRun(run));

    const std::string log = folder.Path() + "/check.log";
    const int code = TestSupport::RunProgram(
        "/bin/sh", {LOUDMERE_DATA_DIR "/../scripts/replay-run.sh", LOUDMERE_GAME_PROGRAM, file}, {},
        log);
    const std::string output = TestSupport::ReadFile(log);
    EXPECT_NE(code, 0) << output;
    EXPECT_NE(
        output.find("Playground.json: its recorded run Playground-won.run used the cheat keys"),
        std::string::npos)
        << output;
}

}  // namespace
