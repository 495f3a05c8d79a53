/*
 * These tests cover animation frame files. ParseLine sorts one line into a frame, an error or a
 * comment, and fills an index and duration for frames. Read runs every line of a stream through
 * ParseLine, keeps frames in file order, and prints a report for each bad line, numbered by the
 * entries gathered so far. Constructing from a game path with backslashes opens the file under the
 * working directory. It prints one report for an empty path, a file that will not open, or a
 * failed read, and leaves the entries empty.
 */
#include "Graphics/AnimationSequence.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

using GraphicsSystem::AnimationSequence;
using Entry = AnimationSequence::Entry;
using Kind = AnimationSequence::LineKind;

TEST(AnimationSequenceTest, FrameLinesByKind) {
    constexpr unsigned kMaxIndex = std::numeric_limits<unsigned>::max();
    struct Case {
        const char* line;
        Kind kind;
        Entry entry;  // for frame lines
    };
    // After the leading numbers anything is ignored, such as "abc", "s" or a third field. A
    // missing index reads as 0 and a missing duration as 0. The largest unsigned index is taken
    // and one more is refused, as is a negative one. A "#" anywhere makes the line a comment, even
    // after a valid frame.
    const Case cases[] = {
        {"3, 0.25", Kind::Frame, {3, 0.25f}},
        {"  3 ,\t 0.25  ", Kind::Frame, {3, 0.25f}},
        {"7,1e-1", Kind::Frame, {7, 0.1f}},
        {"12abc, 0.5s", Kind::Frame, {12, 0.5f}},
        {"2,0.5,9", Kind::Frame, {2, 0.5f}},
        {", 0.5", Kind::Frame, {0, 0.5f}},
        {"4,", Kind::Frame, {4, 0.0f}},
        {"4294967295, 1", Kind::Frame, {kMaxIndex, 1.0f}},
        {"3", Kind::Error, {}},
        {"", Kind::Error, {}},
        {"0.25 3", Kind::Error, {}},
        {"-1, 0.5", Kind::Error, {}},
        {"4294967296, 0.5", Kind::Error, {}},
        {"# 3, 0.25", Kind::Comment, {}},
        {"3, 0.25 # the last one", Kind::Comment, {}},
        {"# rows = 2", Kind::Comment, {}},
    };
    for (const Case& c : cases) {
        // Seeded with 99s so a frame line that failed to write its entry would show.
        Entry entry{99, 99.0f};
        EXPECT_EQ(AnimationSequence::ParseLine(c.line, entry), c.kind) << '"' << c.line << '"';
        if (c.kind == Kind::Frame) {
            EXPECT_EQ(entry.first, c.entry.first) << c.line;
            EXPECT_FLOAT_EQ(entry.second, c.entry.second) << c.line;
        }
    }
}

TEST(AnimationSequenceTest, ReadKeepsFileOrderAndReportsBadLinesByEntriesSoFar) {
    // An empty line, a line without a comma, Windows line ends, and a last line without a
    // line break.
    std::istringstream in(
        "# rows = 1\n# cols = 4\n\n0, 0.1\nthree\r\n1,0.2\r\n3, 0.4\n# 9, 9\n2, 0.3");
    AnimationSequence sequence;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(sequence.Read(in));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Failed to find correct frame data at index: 0\n"
              "Failed to find correct frame data at index: 1\n");
    const std::vector<Entry> expected = {{0, 0.1f}, {1, 0.2f}, {3, 0.4f}, {2, 0.3f}};
    EXPECT_EQ(sequence.entries, expected);
}

class AnimationSequenceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders are made inside the scoped working directory, which the member set up before
        // SetUp ran.
        ASSERT_EQ(mkdir("Assets", 0755), 0);
        ASSERT_EQ(mkdir("Assets/Animations", 0755), 0);
    }

    // The sequence read from `path` and what it wrote.
    std::string Load(const std::string& path, std::vector<Entry>& entries) {
        testing::internal::CaptureStdout();
        AnimationSequence sequence(path);
        entries = sequence.entries;
        return testing::internal::GetCapturedStdout();
    }

    TestSupport::ScopedWorkingDirectory directory;
};

TEST_F(AnimationSequenceFileTest, ReadsAFileNamedByItsGamePath) {
    TestSupport::WriteFile("Assets/Animations/Walk.AF", "# rows = 1\n0, 0.5\n1, 0.25\n");
    std::vector<Entry> entries;
    // The backslashed game path finds the file written with slashes, and nothing is printed.
    EXPECT_EQ(Load("Assets\\Animations\\Walk.AF", entries), "");
    EXPECT_EQ(entries, (std::vector<Entry>{{0, 0.5f}, {1, 0.25f}}));
}

TEST_F(AnimationSequenceFileTest, ReportsAMissingPathAFileThatWillNotOpenAndAFailedRead) {
    // A folder named like a frame file opens but cannot be read.
    ASSERT_EQ(mkdir("Assets/Animations/Folder.AF", 0755), 0);
    struct Case {
        const char* path;
        const char* report;
    };
    const Case cases[] = {
        {"", "AnimationSequence Error: Given invalid FrameFile. \n"},
        {"Assets\\Animations\\Missing.AF",
         "AnimationSequence Error: File failed to open. Assets\\Animations\\Missing.AF\n"},
        // A folder opens, but reading it fails.
        {"Assets\\Animations\\Folder.AF",
         "AnimationSequence error while reading frame file. Assets\\Animations\\Folder.AF\n"},
    };
    for (const Case& c : cases) {
        // Seeded with an entry so that the emptiness checked afterwards comes from the load.
        std::vector<Entry> entries{{1, 1.0f}};
        EXPECT_EQ(Load(c.path, entries), c.report);
        EXPECT_TRUE(entries.empty()) << c.path;
    }
}

}  // namespace
