// The game's own pictures, loaded by the engine the way the game starts: both asset lists
// through the loading sequence's reader, the pictures the code loads by path, and the
// window icon, on a real GL context. The asset checks read the files; this shows that the
// engine takes every one of them without a complaint.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Graphics/AssetLoading.h"
#include "Graphics/GlyphAtlas.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Texture.h"
#include "GraphicsTestSupport.h"

namespace {

using GraphicsSystem::AssetListEntry;

// Lines the loaders write when a file is missing or unreadable.
const std::vector<std::string> kComplaints = {"Could not open File", "Error while loading",
                                              "Failed to find correct frame data",
                                              "Failed to load icon"};

// Reads the list line by line and keeps only the lines the given parser accepts, so blank or
// unrecognised lines drop out. A file that cannot be opened gives an empty vector, which the
// callers' minimum-size assertions then reject.
std::vector<AssetListEntry> ReadList(const std::string& file,
                                     std::optional<AssetListEntry> (*parse)(const std::string&)) {
    std::vector<AssetListEntry> entries;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (auto entry = parse(line)) {
            entries.push_back(*entry);
        }
    }
    return entries;
}

// Runs the real game start-up on screen. SetUp links the data folders into the current directory
// before starting the game, because every path used below is relative to it.
class GameAssetsTest : public GraphicsTestSupport::GameOnScreenTest {
protected:
    void SetUp() override {
        for (const char* folder : {"Assets", "Shaders"}) {
            // symlink returns 0 only when the link is made; a leftover entry with the same name
            // makes it fail and stops SetUp before the game starts.
            ASSERT_EQ(symlink((std::string(LOUDMERE_DATA_DIR "/") + folder).c_str(), folder), 0);
        }
        // Must come after the links, or start-up would find no Assets or Shaders folder.
        StartGame();
    }
    void TearDown() override { StopGame(); }

    // Checks every known loader complaint separately and prints the whole output on a failure, so
    // the failing message can be seen in context.
    static void ExpectNoComplaint(const std::string& output) {
        for (const std::string& complaint : kComplaints) {
            EXPECT_EQ(output.find(complaint), std::string::npos) << output;
        }
    }
};

TEST_F(GameAssetsTest, EveryListedSheetAndPictureLoadsWithItsGrid) {
    // Start-up output was captured by the base fixture; the logo is the one picture loaded before
    // the asset lists.
    ExpectNoComplaint(startUpOutput);
    const auto* logo = GraphicsResources::GetTexture("HalvernLogo");
    ASSERT_NE(logo, nullptr);
    EXPECT_NE(logo->glName, 0u);

    // Everything LoadAllAssets prints is captured so that any complaint in it fails the test.
    testing::internal::CaptureStdout();
    GraphicsSystem::LoadAllAssets();
    ExpectNoComplaint(testing::internal::GetCapturedStdout());

    // The lists are parsed with the loader's own line parsers, so these names are exactly the ones
    // loading registered.
    const auto sheets =
        ReadList("Assets/Animations/Animation_Asset_List", GraphicsSystem::ParseAnimationListLine);
    const auto stills = ReadList("Assets/Asset_List", GraphicsSystem::ParseAssetListLine);
    // Lower bounds keep an empty or unreadable list from passing the loops below without checking
    // anything.
    ASSERT_GE(sheets.size(), 12u);
    ASSERT_GE(stills.size(), 9u);
    for (const AssetListEntry& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        const GraphicsSystem::Texture* texture = GraphicsResources::GetTexture(sheet.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture->glName, 0u);
        // Starting at -1 means that if no counts are read from the frame file, the result cannot
        // equal a loaded texture's counts.
        int rows = -1, columns = -1;
        GraphicsSystem::ReadFrameGrid("Assets/Animations/" + sheet.name + ".AF", rows, columns);
        EXPECT_EQ(texture->rows, rows);
        EXPECT_EQ(texture->columns, columns);
        EXPECT_NE(GraphicsResources::GetAnimationSequence(sheet.name), nullptr);
    }
    for (const AssetListEntry& still : stills) {
        SCOPED_TRACE(still.name);
        const GraphicsSystem::Texture* texture = GraphicsResources::GetTexture(still.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture->glName, 0u);
        // A picture from the plain list is a single frame, not a sheet.
        EXPECT_EQ(texture->FrameCount(), 1u);
    }
    // Text is laid out with the glyph atlas whose metrics loading read beside the pictures.
    const GraphicsSystem::GlyphAtlas* glyphs = GraphicsResources::GetGlyphAtlas();
    ASSERT_NE(glyphs, nullptr);
    EXPECT_NE(glyphs->Find(U'0'), nullptr);
    // The atlas names its picture; that name must lead to a texture that has a GL object.
    const GraphicsSystem::Texture* picture = GraphicsResources::FindTexture(glyphs->Picture());
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->glName, 0u);
}

TEST_F(GameAssetsTest, ThePicturesLoadedByPathLoadOnTheirGrids) {
    struct ByPath {
        const char* path;
        int rows, columns;
        const char* name;
    };
    // Paths use backslashes, as the game writes them; rows and columns give the frame grid to cut
    // each picture into.
    const ByPath pictures[] = {
        {"Assets\\LoadingAssets\\splashscreen_Final.png", 1, 1, "loadingScreen"},
        {"Assets\\LoadingAssets\\Loading.png", 1, 4, "Loading"},
        {"Assets\\LoadingAssets\\QV_Logo.png", 6, 4, "QV_Logo"},
        {"Assets\\LoadingAssets\\QV_LogoAfter.png", 1, 1, "QV_LogoAfter"},
        {"Assets\\LoadingAssets\\QV_LogoTransparent.png", 1, 1, "QV_LogoTransparent"},
    };
    // One capture covers every load and is checked once after the loop.
    testing::internal::CaptureStdout();
    for (const ByPath& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const auto* texture = GraphicsResources::LoadTexture(picture.path, picture.rows,
                                                             picture.columns, picture.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture->glName, 0u);
        // Each frame must be a whole number of pixels. For example, QV_Logo with 6 rows and 4
        // columns needs a width divisible by 4 and a height divisible by 6.
        EXPECT_EQ(texture->width % picture.columns, 0) << texture->width;
        EXPECT_EQ(texture->height % picture.rows, 0) << texture->height;
    }
    ExpectNoComplaint(testing::internal::GetCapturedStdout());
}

}  // namespace
