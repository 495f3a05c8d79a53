/*
 * Tests the text format of a recorded run. A file opens with a title line and a header: the
 * version first, then the level, its hash, the seed, the step and the length in frames. After the
 * header come key lines in frame order and, from version 2 on, state lines. ReadRecordedRun
 * returns whether the text was accepted, gives the first problem with its line number, and leaves
 * the run unchanged when it refuses. WriteRecordedRun produces text that reads back to the same
 * run. LevelHash is checked against known values.
 */
#include "Engine/RecordedRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Keyboard.h"

namespace {

const std::string kHeader =
    "Loudmere recorded run\n"
    "version 1\n"
    "level Tutorial.json\n"
    "level-hash 00ff00ff00ff00ff\n"
    "seed 4242\n"
    "step 16\n"
    "frames 300\n";

// States are only accepted in version 2 runs, so the state cases start from this header.
const std::string kHeader2 = [] {
    std::string header = kHeader;
    // 9 is the length of "version 1", so only the digit changes.
    header.replace(header.find("version 1"), 9, "version 2");
    return header;
}();

RecordedRun Read(const std::string& text) {
    RecordedRun run;
    std::string problem;
    // A failed read puts its reason into the test's message.
    EXPECT_TRUE(ReadRecordedRun(text, &run, &problem)) << problem;
    return run;
}

std::string Problem(const std::string& text) {
    RecordedRun run;
    // A value a file could not give, so that a refused read which still wrote into the run is
    // caught.
    run.level = "untouched";
    std::string problem;
    EXPECT_FALSE(ReadRecordedRun(text, &run, &problem)) << text;
    EXPECT_EQ(run.level, "untouched") << "a refused file leaves the run as it was";
    return problem;
}

TEST(RecordedRun, AHandWrittenFileReadsAsItsHeaderAndKeysInFrameOrder) {
    // Comment lines, blank lines, CRLF endings, spaces around a line and key names that contain
    // spaces are all accepted.
    const RecordedRun run = Read(kHeader +
                                 "# the drummer walks, the guitarist jumps twice\n"
                                 "\n"
                                 "0 D down\r\n"
                                 "12 Keypad 8 down\n"
                                 "13 Keypad 8 up\n"
                                 "13 Left Shift down\n"
                                 "  40 D up  \n"
                                 "299 Keypad + down\n");
    EXPECT_EQ(run.level, "Tutorial.json");
    EXPECT_EQ(run.levelHash, 0x00ff00ff00ff00ffULL);
    EXPECT_EQ(run.seed, 4242u);
    EXPECT_EQ(run.stepMs, 16);
    EXPECT_EQ(run.frames, 300);
    // The codes that the reader is expected to give for these key names.
    const int kD = 7, kPad8 = 96, kShift = 225, kPadPlus = 87;
    // Changes keep the file's order, including the two changes on frame 13.
    const std::vector<std::vector<int>> expected = {{0, kD, 1},     {12, kPad8, 1},
                                                    {13, kPad8, 0}, {13, kShift, 1},
                                                    {40, kD, 0},    {299, kPadPlus, 1}};
    ASSERT_EQ(run.changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(run.changes[i].frame, expected[i][0]) << i;
        EXPECT_EQ(run.changes[i].key, expected[i][1]) << i;
        EXPECT_EQ(run.changes[i].down, expected[i][2] == 1) << i;
    }
}

TEST(RecordedRun, WritingAndReadingBackGivesTheSameRun) {
    RecordedRun run;
    run.level = "Playground.json";
    run.levelHash = 0xfedcba9876543210ULL;
    // The largest 32-bit seed, which a seed must stay below 2^32 to be.
    run.seed = 4294967295u;
    run.frames = 5000;
    // Every key the players use, and Escape, by the name the file gives it.
    const int keys[] = {4, 7, 8, 9, 10, 26, 41, 225, 92, 94, 96, 87};
    // Each key goes down and comes back up 3 frames later, and the next key starts 5 frames on, so
    // no key is ever pressed twice in a row.
    int frame = 0;
    for (int key : keys) {
        run.changes.push_back({frame, key, true});
        run.changes.push_back({frame + 3, key, false});
        frame += 5;
    }
    // Checks before, between and after the keys, one with no part changed, names with blanks.
    run.states = {{0, 0x0123456789abcdefULL, {{"position", "Door ( 1)", 0xdeadbeef}}},
                  {30, 1, {}},
                  {60, 2, {{"velocity", "Crate", 7}, {"outcome", "", 0xffffffff}}},
                  {4999, 3, {{"player", "drummerPlayer", 0}}}};
    const std::string text = WriteRecordedRun(run);
    EXPECT_NE(text.find("state 60 velocity \"Crate\" 00000007\n"), std::string::npos) << text;
    const RecordedRun back = Read(text);
    // Writing the read-back run again and comparing the text checks every field and its order at
    // once.
    EXPECT_EQ(WriteRecordedRun(back), text);
    ASSERT_EQ(back.states.size(), run.states.size());
    for (size_t i = 0; i < run.states.size(); ++i) {
        EXPECT_EQ(back.states[i].frame, run.states[i].frame);
        EXPECT_EQ(back.states[i].whole, run.states[i].whole);
        EXPECT_EQ(back.states[i].changed, run.states[i].changed) << i;
    }
    EXPECT_EQ(back.seed, run.seed);
    EXPECT_EQ(back.levelHash, run.levelHash);
    ASSERT_EQ(back.changes.size(), run.changes.size());
    for (size_t i = 0; i < run.changes.size(); ++i) {
        EXPECT_EQ(back.changes[i].key, run.changes[i].key) << Platform::KeyName(run.changes[i].key);
    }
}

TEST(RecordedRun, ADamagedFileIsRefusedWithItsLineAndReason) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // The header cut off just before its "frames" line.
    const std::string withoutFrames = kHeader.substr(0, kHeader.find("frames"));
    const Case cases[] = {
        {"", "it is not a recorded run"},
        {"{\"Scene Name\": \"Tutorial\"}\n", "it is not a recorded run"},
        {"Loudmere recorded run\nversion 3\n",
         "line 2: it was recorded by another version of the game (version 3; this game plays "
         "versions 1 to 2)"},
        {"Loudmere recorded run\nversion 0\n", "line 2: it was recorded by another version"},
        {"Loudmere recorded run\nlevel Tutorial.json\nversion 1\n",
         "line 2: the version must come first"},
        {withoutFrames, "the header has no \"frames\""},
        {withoutFrames + "0 D down\n", "line 7: the header has no \"frames\""},
        {kHeader + "frames 20\n", "line 8: \"frames\" is given twice"},
        {kHeader + "colour blue\n", "line 8: \"colour\" is not part of a recorded run"},
        {kHeader + "0 D down\nseed 3\n", "line 9: \"seed\" comes after the keys"},
        {kHeader + "0 Dee down\n", "line 8: no key is named \"Dee\""},
        {kHeader + "0 d down\n", "line 8: no key is named \"d\""},
        {kHeader + "0 D pressed\n", "line 8: a key goes \"down\" or \"up\", not \"pressed\""},
        {kHeader + "0 D\n", "line 8: a key line reads"},
        {kHeader + "-1 D down\n", "line 8: \"-1\" is not part of a recorded run"},
        {kHeader + "5 D down\n4 W down\n", "line 9: frame 4 comes after frame 5"},
        {kHeader + "300 D down\n", "line 8: frame 300 is past the run's 300 frames"},
        {kHeader + "0 D up\n", "line 8: D is already up"},
        {kHeader + "0 D down\n1 D down\n", "line 9: D is already down"},
        {kHeader + "99999999999999999999 D down\n", "line 8: the frame is not a number"},
        {kHeader + "state 60 0000000000000001\n", "line 8: a version 1 run holds no state"},
        {kHeader2 + "state 60 position \"Crate\" 00000001\n",
         "line 8: a part of the state at frame 60 comes before that state's hash"},
        {kHeader2 + "state 60 0000000000000001\nstate 60 position \"Crate 00000001\n",
         "line 9: a part of the state ends with 8 lower-case hex digits"},
        {kHeader2 + "state 60 0000000000000001\nstate 60 position \"Crate\" 1\n",
         "line 9: a part of the state ends with 8 lower-case hex digits"},
        {kHeader2 + "state 60 0000000000000001\nstate 30 0000000000000001\n",
         "line 9: the state at frame 30 comes after frame 60"},
        {kHeader2 + "state 300 0000000000000001\n", "line 8: frame 300 is past the run's"},
        {kHeader2 + "state x 0000000000000001\n", "line 8: a state line reads"},
        {kHeader2 + "state 60 0000000000000001\nstate 60 \"pos\" 00000001\n",
         "line 9: a part of the state is named in lower-case letters"},
    };
    for (const Case& c : cases) {
        // rfind with a start of 0 only matches at the front, so each reason is checked as a prefix
        // of the problem.
        EXPECT_EQ(Problem(c.text).rfind(c.reason, 0), 0u) << c.text << "\n-> " << Problem(c.text);
    }
}

TEST(RecordedRun, EachHeaderValueIsChecked) {
    struct Case {
        std::string line;
        std::string reason;
    };
    const Case cases[] = {
        {"level ../Tutorial.json", "the level \"../Tutorial.json\" is no scene file"},
        {"level /etc/passwd", "the level \"/etc/passwd\" is no scene file"},
        {"level Tutorial.txt", "the level \"Tutorial.txt\" is no scene file"},
        {"level-hash 00FF00FF00FF00FF", "the level's hash is not 16 lower-case hex digits"},
        {"level-hash ff", "the level's hash is not 16 lower-case hex digits"},
        {"seed 4294967296", "the seed is not a whole number below 2^32"},
        {"seed -3", "the seed is not a whole number below 2^32"},
        {"step 33", "the step \"33\" is not the game's 16 ms frame"},
        {"frames 0", "the run's length \"0\" is not a number of frames"},
        {"frames 10000000", "the run's length \"10000000\" is not a number of frames"},
    };
    // Each case swaps one line of the otherwise valid header, so the only problem left is that
    // line's value.
    for (const Case& c : cases) {
        const std::string name = c.line.substr(0, c.line.find(' '));
        std::string text = kHeader;
        // The search includes the newline and the trailing blank, so "level" does not match the
        // "level-hash" line; the + 1 steps past the newline.
        const size_t at = text.find("\n" + name + " ") + 1;
        // Replaces the line up to, but not including, its newline.
        text.replace(at, text.find('\n', at) - at, c.line);
        const std::string problem = Problem(text);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.line << "\n-> " << problem;
    }
}

TEST(LevelHash, IsTheSixtyFourBitFowlerNollVoHashOfTheBytes) {
    // Known hash values for these inputs.
    EXPECT_EQ(LevelHash(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(LevelHash("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(LevelHash("foobar"), 0x85944171f73967e8ULL);
    // Scene texts that differ in a single byte give different hashes.
    EXPECT_NE(LevelHash("{\"x\": \"1\"}"), LevelHash("{\"x\": \"2\"}"));
}

}  // namespace
