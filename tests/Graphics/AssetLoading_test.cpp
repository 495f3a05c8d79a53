// The text side of asset loading: list lines, frame-file grids and the lists' reading rule.
// Anything that uploads a texture needs a GL context and is tested under
// tests/Integration.
#include "Graphics/AssetLoading.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <optional>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace {

using GraphicsSystem::AssetListEntry;

// A list line and the entry its parser should return, or nullopt where the line must be rejected.
struct LineCase {
    const char* line;
    std::optional<AssetListEntry> entry;
};

// The presence check is an ASSERT, so a case that is accepted or rejected wrongly ends this
// function before `c->entry` is read while it may be empty.
void ExpectEntries(std::optional<AssetListEntry> (*parse)(const std::string&),
                   const LineCase* begin, const LineCase* end) {
    for (const LineCase* c = begin; c != end; ++c) {
        const std::optional<AssetListEntry> entry = parse(c->line);
        ASSERT_EQ(entry.has_value(), c->entry.has_value()) << '"' << c->line << '"';
        if (entry) {
            EXPECT_EQ(entry->name, c->entry->name) << c->line;
            EXPECT_EQ(entry->path, c->entry->path) << c->line;
        }
    }
}

// The name is the text before the first ".png", or before the first ".PNG" only when no ".png"
// exists. The path is "Assets\\" followed by the whole line. Mixed case such as ".Png", a missing
// suffix and an empty line are all rejected.
TEST(AssetLoadingTest, TextureListLinesSplitAtTheFirstPngSuffix) {
    const LineCase cases[] = {
        {"Sky.png", AssetListEntry{"Sky", "Assets\\Sky.png"}},
        {"Title.PNG", AssetListEntry{"Title", "Assets\\Title.PNG"}},
        // ".png" wins over ".PNG" wherever the two stand.
        {"Both.PNG.png", AssetListEntry{"Both.PNG", "Assets\\Both.PNG.png"}},
        {"Both.png.PNG", AssetListEntry{"Both", "Assets\\Both.png.PNG"}},
        // The path keeps the whole line, so such a file will not be found.
        {"Extra.png trailing", AssetListEntry{"Extra", "Assets\\Extra.png trailing"}},
        {"Tiles\\Grass.png", AssetListEntry{"Tiles\\Grass", "Assets\\Tiles\\Grass.png"}},
        {".png", AssetListEntry{"", "Assets\\.png"}},
        {"Sky.Png", std::nullopt},
        {"notes.txt", std::nullopt},
        {"", std::nullopt},
    };
    ExpectEntries(GraphicsSystem::ParseAssetListLine, std::begin(cases), std::end(cases));
}

// Only an upper-case ".AF" counts. The name stops at its first occurrence, and the path under
// "Assets\\Animations\\" keeps whatever follows it.
TEST(AssetLoadingTest, AnimationListLinesSplitAtTheFirstFrameFileSuffix) {
    const LineCase cases[] = {
        {"Walk.AF", AssetListEntry{"Walk", "Assets\\Animations\\Walk.AF"}},
        {"Run.AF.old", AssetListEntry{"Run", "Assets\\Animations\\Run.AF.old"}},
        {"Walk.af", std::nullopt},
        {"Walk.png", std::nullopt},
        {"", std::nullopt},
    };
    ExpectEntries(GraphicsSystem::ParseAnimationListLine, std::begin(cases), std::end(cases));
}

// The number is read from the keyword's position plus seven, so "# rows = 2" is read from its "2".
// Leading blanks are skipped and trailing text is ignored. A negative count, an int overflow or a
// missing digit gives 0, and a count never seen gives -1.
TEST(AssetLoadingTest, FrameGridCountsStartSevenCharactersAfterTheKeyword) {
    struct Case {
        const char* text;
        int rows, columns;
    };
    const Case cases[] = {
        {"# rows = 2\n# cols = 4\n", 2, 4},
        {"0, 0.5\n# cols = 4\n1, 0.5\n# rows = 2\n", 2, 4},
        {"# rows = 2 cols = 3\n", 2, 3},
        {"# rows: 2\n# cols = 4\n", 0, 4},
        {"# rows = 2\n# columns = 4\n", 2, 0},
        {"# rows =   12x\n# cols =\t3\n", 12, 3},
        {"# rows = 2\r\n# cols = 4\r\n", 2, 4},
        // A line that ends where the number should begin, or just before.
        {"# rows =\n# col\n", 0, 0},
        {"# rows = -3\n# cols = 99999999999\n", 0, 0},
        {"# cols = 2147483647\n", -1, INT_MAX},
        // The first line holding the keyword decides, even when it gives no number.
        {"# arrow keys\n# rows = 2\n# cols = 1\n", 0, 1},
        {"# rows = 2\n", 2, -1},
        // The last line counts only with a line break after it.
        {"# rows = 2\n# cols = 4", 2, -1},
        {"", -1, -1},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        // Both counts start at 99, so each case also shows that the reader overwrites them, with
        // -1 for a count it never met.
        int rows = 99;
        int columns = 99;
        GraphicsSystem::ReadFrameGrid(in, rows, columns);
        EXPECT_EQ(rows, c.rows) << '"' << c.text << '"';
        EXPECT_EQ(columns, c.columns) << '"' << c.text << '"';
    }
}

// Once both counts are known, reading stops: the third line, which would change rows to 5, stays
// unread in the stream.
TEST(AssetLoadingTest, FrameGridReadingStopsOnceBothCountsAreKnown) {
    std::istringstream in("# rows = 2\n# cols = 3\n# rows = 5\n");
    int rows = 0;
    int columns = 0;
    GraphicsSystem::ReadFrameGrid(in, rows, columns);
    std::string next;
    ASSERT_TRUE(std::getline(in, next));
    EXPECT_EQ(next, "# rows = 5");
    EXPECT_EQ(rows, 2);
}

TEST(AssetLoadingTest, CountLinesNeverReadPastTheirEnd) {
    const std::string line = "# row";
    // The keyword position runs from 0 to one past the line's end, and each position yields 0
    // without reading beyond the string.
    for (std::size_t keyword = 0; keyword <= line.size() + 1; ++keyword) {
        EXPECT_EQ(GraphicsSystem::ReadGridCount(line, keyword), 0) << keyword;
    }
    // With the keyword at 0, reading starts at index 7, the "7".
    EXPECT_EQ(GraphicsSystem::ReadGridCount("rows = 7", 0), 7);
}

// A grid needs positive rows and columns whose product fits an int: INT_MAX x 1 passes, while
// INT_MAX x 2 and 65536 x 65536 (2^32) overflow.
TEST(AssetLoadingTest, SheetsNeedARowAColumnAndACountThatFitsAnInt) {
    struct Case {
        int rows, columns;
        bool usable;
    };
    const Case cases[] = {
        {1, 1, true},   {2, 3, true},   {INT_MAX, 1, true},  {0, 4, false},         {2, 0, false},
        {-1, 3, false}, {2, -1, false}, {INT_MAX, 2, false}, {65536, 65536, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GraphicsSystem::IsUsableGrid(c.rows, c.columns), c.usable)
            << c.rows << " x " << c.columns;
    }
}

class AssetFilesTest : public ::testing::Test {
protected:
    // The tests build the "Assets" folders with relative paths under this directory, and mkdir
    // must return 0, so the folders must not exist beforehand.
    TestSupport::ScopedWorkingDirectory directory;
};

TEST_F(AssetFilesTest, FrameGridOfAFileByItsGamePathAndOfAMissingFile) {
    ASSERT_EQ(mkdir("Assets", 0755), 0);
    ASSERT_EQ(mkdir("Assets/Animations", 0755), 0);
    TestSupport::WriteFile("Assets/Animations/Walk.AF", "# rows = 2\n# cols = 3\n0, 0.5\n");
    int rows = 0;
    int columns = 0;
    // The game's backslash path reaches the file that was written with forward slashes.
    GraphicsSystem::ReadFrameGrid("Assets\\Animations\\Walk.AF", rows, columns);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 3);

    testing::internal::CaptureStdout();
    // A missing frame file prints nothing and leaves both counts at -1.
    GraphicsSystem::ReadFrameGrid("Assets\\Animations\\Missing.AF", rows, columns);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(rows, -1);
    EXPECT_EQ(columns, -1);
}

TEST_F(AssetFilesTest, MissingListsAreReportedAnimationsFirst) {
    testing::internal::CaptureStdout();
    // With neither list present, each one gets its own line, the animation list first.
    GraphicsSystem::LoadAllAssets();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Could not open File Assets\\Animations\\Animation_Asset_List\n"
              "Could not open File Assets\\Asset_List\n");
}

}  // namespace
