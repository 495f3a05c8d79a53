// The tutorial's two recorded runs (data/Recordings), played on the level as it is now: the
// winning one must still reach the goal and the losing one still lose, so an edit of the
// level that breaks a lesson, or a recording left behind by such an edit, fails here.
//
// tools/levels/tutorial_runs.py writes both runs. To see where a run goes wrong, set
// LOUDMERE_RUN_TRACE=<frames> and both players' places are printed every that many frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Engine/Random.h"
#include "Gameplay/LevelOutcome.h"
#include "Integration/ReplayHarness.h"
#include "TestSupport.h"

namespace {

using namespace Replay;

// The level every recorded run must name in its header; a run for another level is rejected before
// anything is played.
constexpr const char* kLevel = "Tutorial.json";
constexpr const char* kTrace = "LOUDMERE_RUN_TRACE";

// The result of ReadRun: the header's values, the key changes in file order, and, when reading
// stopped early, the reason in problem.
struct RecordedRun {
    std::string level;
    std::string levelHash;
    unsigned seed = 0;
    int frames = 0;
    Timeline keys;
    std::string problem;  // empty when the file reads as a run
};

// Hashes the level file's bytes by XOR-ing in each byte and then multiplying, and returns the
// 64-bit result as 16 lowercase hex digits, zero-padded. A run is tied to the exact bytes of its
// level, so even a whitespace edit changes the hash.
std::string Fnv1a64(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char byte : bytes) {
        hash = (hash ^ byte) * 0x100000001b3ull;
    }
    // Sixteen digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The header's lines in their order, then "<frame> <key name> down|up" lines; a key name
// may hold spaces ("Keypad 8").
RecordedRun ReadRun(const std::string& text) {
    RecordedRun run;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Records the current line's number and text in run.problem and returns a copy of the run.
    // Each caller returns that copy at once, so reading stops at the first bad line.
    auto fail = [&](const std::string& why) {
        run.problem = "line " + std::to_string(number) + ": " + why + ": \"" + line + "\"";
        return run;
    };
    while (std::getline(lines, line)) {
        ++number;
        // The first line must match exactly, because blanks and "#" comments are skipped only
        // after it.
        if (number == 1) {
            if (line != "Loudmere recorded run") {
                return fail("not a recorded run");
            }
            continue;
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string first;
        words >> first;
        // Any value other than "1" for version, or "16" for step, rejects the file.
        if (first == "version" || first == "step") {
            std::string value;
            words >> value;
            if (value != (first == "version" ? "1" : "16")) {
                return fail("unexpected " + first);
            }
        } else if (first == "level") {
            words >> run.level;
        } else if (first == "level-hash") {
            words >> run.levelHash;
        } else if (first == "seed") {
            words >> run.seed;
        } else if (first == "frames") {
            words >> run.frames;
        } else {
            // The first word is the frame, the last word is the state, and everything between them
            // is the key name. For example, "120 Keypad 8 down" gives frame 120, name "Keypad 8"
            // and state "down". A line with one space, or none, has firstSpace equal to lastSpace
            // and is rejected.
            const size_t lastSpace = line.rfind(' ');
            const size_t firstSpace = line.find(' ');
            const std::string state = line.substr(lastSpace + 1);
            const std::string name = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
            const SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
            if (firstSpace == lastSpace || key == SDL_SCANCODE_UNKNOWN ||
                (state != "down" && state != "up")) {
                return fail("not a key change");
            }
            // The key is stored as its SDL scancode, with true for a press.
            run.keys.push_back({std::stoi(first), static_cast<int>(key), state == "down"});
        }
    }
    // Checked only after every line is read. A header line missing from the file fails here,
    // except seed, which stays 0.
    if (run.frames <= 0 || run.level.empty() || run.levelHash.size() != 16) {
        return fail("the header is incomplete");
    }
    return run;
}

struct RunCase {
    const char* file;
    bool won;  // else lost
};

class TutorialRunTest : public ReplayTest, public testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        for (const char* file :
             {"LevelWinScreen.json", "LoseScreen.json", "WinScreen.json", "PauseMenu.json"}) {
            UseSceneFile(file);
        }
    }
};

TEST_P(TutorialRunTest, PlaysToItsEndOnTheLevelAsItIsNow) {
    const std::string path = std::string(LOUDMERE_DATA_DIR "/Recordings/") + GetParam().file;
    const RecordedRun run = ReadRun(TestSupport::ReadFile(path));
    ASSERT_EQ(run.problem, "") << path;
    ASSERT_EQ(run.level, kLevel);
    // Any change to the level's bytes since the run was written fails here, with the command that
    // writes the runs again.
    ASSERT_EQ(run.levelHash, Fnv1a64(TestSupport::ReadFile(LOUDMERE_DATA_DIR "/" + run.level)))
        << "the level changed since the run was written: python3 tools/levels/tutorial_runs.py";

    Load(run.level);
    SeedRandom(run.seed);
    const char* trace = std::getenv(kTrace);
    // An unset or non-numeric variable gives 0, so nothing is printed. With 60, places are printed
    // on every frame number divisible by 60.
    const int every = trace ? std::atoi(trace) : 0;
    // The first frame on which LevelOutcome reports the level as decided; -1 means it never was.
    int ended = -1;
    Run(run.frames, run.keys, [&](int at) {
        if (ended < 0 && LevelOutcome::Decided()) {
            ended = at;
        }
        if (every > 0 && at % every == 0) {
            const glm::vec2 d = Position("drummerPlayer"), g = Position("player");
            std::printf("%5d drummer %7.2f %6.2f  guitarist %7.2f %6.2f\n", at, d.x, d.y, g.x, g.y);
        }
    });
    if (every > 0) {
        std::printf("%s ended at frame %d\n", GetParam().file, ended);
    }
    ASSERT_GE(ended, 0) << "neither won nor lost in " << run.frames << " frames";
    EXPECT_EQ(levelWon, GetParam().won) << "ended at frame " << ended;
    EXPECT_EQ(levelLost, !GetParam().won) << "ended at frame " << ended;
    // The level must end within the run's last 200 frames. With frames at 3000, the end must come
    // after frame 2800.
    EXPECT_GT(ended, run.frames - 200) << "the run's frame count is far past its end";
}

INSTANTIATE_TEST_SUITE_P(Recordings, TutorialRunTest,
                         testing::Values(RunCase{"Tutorial-won.run", true},
                                         RunCase{"Tutorial-lost.run", false}),
                         [](const testing::TestParamInfo<RunCase>& info) {
                             // Names the two instances Won and Lost.
                             return std::string(info.param.won ? "Won" : "Lost");
                         });

}  // namespace
