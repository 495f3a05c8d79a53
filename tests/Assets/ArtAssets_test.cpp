// The committed pictures under data/Assets, read the way the game reads them: the two lists
// and the frame files through the engine's own readers, every PNG through SOIL as RGBA, the
// icon through SDL. And the generator, run again, must write exactly the committed bytes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SOIL.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Graphics/AnimationSequence.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/GlyphAtlas.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = LOUDMERE_DATA_DIR;
const std::string kDocs = LOUDMERE_DATA_DIR "/../docs";
const std::string kAssets = kData + "/Assets";
const std::string kAnimations = kAssets + "/Animations";
const std::string kLoading = kAssets + "/LoadingAssets";

constexpr int kMaxSide = 4096;
// 64 MB, counted in decimal megabytes so the stricter reading holds.
constexpr uint64_t kTextureBudget = 64000000;

// Stills that gameplay, particles and the closing fade load by name from Asset_List.
const char* const kNamedStills[] = {
    "TintSquare",
    "ButtonOFF_prop_02",
    "OpenDoor",
    "ClosedDoor",
    "DoorTutorial",
    "Lightning_yellow_particle_final",
    "Lightning_orange_particle_final",
    "Lightning_Red_particle_final",
    "EndOfGamePartcle",
};

// Listed sheets with the frames the code plays on them. Particle sheets are stepped cell by
// cell over the texture's whole grid, so their grid must hold exactly their frames. A
// character's cell must have the shape of the quad its controller sets for the animation.
struct SheetUse {
    const char* name;
    unsigned frames;
    bool wholeGrid;
    float quadWidth, quadHeight;  // 0 when the sheet is not a character's
};
const SheetUse kSheets[] = {
    {"dustCloud", 2, true, 0, 0},
    {"ButtonSmack", 6, true, 0, 0},  // 1.65 s of life at 0.3 s a cell
    {"DrummerIdle", 1, false, 1.0603125f, 1.555125f},
    {"DrummerJump", 27, false, 1.0603125f, 1.555125f},
    {"DrummerRun", 31, false, 1.3430625f, 1.555125f},
    {"DrummerPush", 56, false, 1.3430625f, 1.555125f},
    {"DrummerThrow", 22, false, 1.3430625f, 1.555125f},
    {"DrummerDash", 17, false, 1.6258125f, 1.555125f},
    {"GuitaristIdle", 1, false, 0.8125f, 1.7875f},
    {"GuitaristJump", 20, false, 1.4625f, 1.7875f},
    {"GuitaristDoubleJump", 40, false, 1.4625f, 1.7875f},
    {"GuitaristRun", 30, false, 1.86875f, 1.7875f},
    {"GuitaristGrind", 30, false, 1.86875f, 1.7875f},
    {"GuitaristPush", 108, false, 1.86875f, 1.7875f},
};

// Pictures loaded by path with a grid the code knows, and the shape they are drawn at.
struct ByPath {
    std::string path;
    int rows, cols;
    float cellAspect;  // width / height of one cell; 0 for any
};
const ByPath kByPath[] = {
    {kAssets + "/HalvernLogo.png", 1, 1, 0},
    {kLoading + "/splashscreen_Final.png", 1, 1, 16.0f / 9.0f},
    {kLoading + "/Loading.png", 1, 4, 1.0f},
    {kLoading + "/QV_Logo.png", 6, 4, 12.0f / 8.0f},
    {kLoading + "/QV_LogoAfter.png", 1, 1, 12.0f / 8.0f},
    {kLoading + "/QV_LogoTransparent.png", 1, 1, 12.0f / 8.0f},
    {kAssets + "/DoorTutorial.png", 1, 1, 1.45f / 0.65f},
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Decodes as the game's texture loader does: SOIL, forced to four channels.
bool Decode(const std::string& path, Picture& picture) {
    int channels = 0;
    unsigned char* pixels =
        SOIL_load_image(path.c_str(), &picture.width, &picture.height, &channels, SOIL_LOAD_RGBA);
    if (!pixels) {
        return false;
    }
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 4);
    SOIL_free_image_data(pixels);
    return true;
}

// The lines of a list or frame file; `terminated` tells whether every line ends with "\n"
// (the list readers drop a last line without one).
std::vector<std::string> Lines(const std::string& path, bool& terminated) {
    const std::string text = TestSupport::ReadFile(path);
    terminated = !text.empty() && text.back() == '\n';
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Names a list registers, read with the engine's parser for that list.
template <typename Parse>
std::vector<std::string> ListNames(const std::string& path, Parse parse) {
    bool terminated = false;
    const std::vector<std::string> lines = Lines(path, terminated);
    EXPECT_TRUE(terminated) << path;
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        const auto entry = parse(line);
        EXPECT_TRUE(entry.has_value()) << path << ": " << line;
        if (entry) {
            names.push_back(entry->name);
        }
    }
    return names;
}

bool NearAspect(float actual, float expected) {
    return std::fabs(actual / expected - 1.0f) <= 0.01f;
}

TEST(ArtAssetsTest, TheListsNameEveryTextureTheCodeLoadsAndEachFileDecodes) {
    const std::vector<std::string> stills =
        ListNames(kAssets + "/Asset_List", GraphicsSystem::ParseAssetListLine);
    const std::set<std::string> stillSet(stills.begin(), stills.end());
    EXPECT_EQ(stillSet.size(), stills.size()) << "a name is listed twice";
    for (const char* name : kNamedStills) {
        EXPECT_TRUE(stillSet.count(name)) << name;
    }
    for (const std::string& name : stills) {
        Picture picture;
        EXPECT_TRUE(Decode(kAssets + "/" + name + ".png", picture)) << name;
    }

    const std::vector<std::string> sheets =
        ListNames(kAnimations + "/Animation_Asset_List", GraphicsSystem::ParseAnimationListLine);
    const std::set<std::string> sheetSet(sheets.begin(), sheets.end());
    EXPECT_EQ(sheetSet.size(), sheets.size()) << "a name is listed twice";
    for (const SheetUse& use : kSheets) {
        EXPECT_TRUE(sheetSet.count(use.name)) << use.name;
    }
}

TEST(ArtAssetsTest, EveryListedSheetsFrameFileFitsItsPictureAndTheFramesPlayed) {
    std::map<std::string, const SheetUse*> uses;
    for (const SheetUse& use : kSheets) {
        uses[use.name] = &use;
    }
    const std::vector<std::string> sheets =
        ListNames(kAnimations + "/Animation_Asset_List", GraphicsSystem::ParseAnimationListLine);
    for (const std::string& name : sheets) {
        SCOPED_TRACE(name);
        const std::string frameFile = kAnimations + "/" + name + ".AF";
        // The grid reader takes the first line holding "row" or "col" anywhere, so those
        // lines must be the grid lines themselves.
        bool terminated = false;
        const std::vector<std::string> lines = Lines(frameFile, terminated);
        EXPECT_TRUE(terminated);
        for (const char* keyword : {"row", "col"}) {
            for (const std::string& line : lines) {
                if (line.find(keyword) != std::string::npos) {
                    EXPECT_EQ(line.rfind(std::string("# ") + keyword + "s = ", 0), 0u) << line;
                    break;
                }
            }
        }
        int rows = 0, cols = 0;
        GraphicsSystem::ReadFrameGrid(frameFile, rows, cols);
        ASSERT_TRUE(GraphicsSystem::IsUsableGrid(rows, cols)) << rows << " x " << cols;

        testing::internal::CaptureStdout();
        const GraphicsSystem::AnimationSequence sequence(frameFile);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the reader rejected a line";
        for (const auto& entry : sequence.entries) {
            EXPECT_GT(entry.second, 0.0f) << "frame " << entry.first;
        }

        Picture sheet;
        ASSERT_TRUE(Decode(kAnimations + "/" + name + ".png", sheet));
        EXPECT_EQ(sheet.width % cols, 0);
        EXPECT_EQ(sheet.height % rows, 0);

        const auto use = uses.find(name);
        if (use == uses.end()) {
            continue;
        }
        const SheetUse& u = *use->second;
        const unsigned cells = static_cast<unsigned>(rows * cols);
        EXPECT_GE(sequence.entries.size(), u.frames);
        EXPECT_GE(cells, u.frames);
        if (u.wholeGrid) {
            EXPECT_EQ(sequence.entries.size(), cells);
        }
        if (u.quadWidth > 0) {
            const float cellAspect = (static_cast<float>(sheet.width) / cols) /
                                     (static_cast<float>(sheet.height) / rows);
            EXPECT_TRUE(NearAspect(cellAspect, u.quadWidth / u.quadHeight))
                << "cell " << sheet.width / cols << " x " << sheet.height / rows;
        }
    }
}

TEST(ArtAssetsTest, PicturesFitTheirGridsTheSizeLimitAndTheMemoryBudget) {
    for (const ByPath& p : kByPath) {
        SCOPED_TRACE(p.path);
        Picture picture;
        ASSERT_TRUE(Decode(p.path, picture));
        EXPECT_EQ(picture.width % p.cols, 0);
        EXPECT_EQ(picture.height % p.rows, 0);
        if (p.cellAspect > 0) {
            const float aspect = (static_cast<float>(picture.width) / p.cols) /
                                 (static_cast<float>(picture.height) / p.rows);
            EXPECT_TRUE(NearAspect(aspect, p.cellAspect))
                << picture.width << " x " << picture.height;
        }
    }

    uint64_t decoded = 0;
    for (const auto& file : fs::recursive_directory_iterator(kAssets)) {
        if (file.path().extension() != ".png") {
            continue;
        }
        Picture picture;
        ASSERT_TRUE(Decode(file.path().string(), picture)) << file.path();
        EXPECT_LE(picture.width, kMaxSide) << file.path();
        EXPECT_LE(picture.height, kMaxSide) << file.path();
        decoded += picture.rgba.size();
    }
    EXPECT_LT(decoded, kTextureBudget);

    // The closing fade darkens the level through this picture: any transparency in it
    // would let the level show through at full strength.
    Picture tint;
    ASSERT_TRUE(Decode(kAssets + "/TintSquare.png", tint));
    for (size_t i = 3; i < tint.rgba.size(); i += 4) {
        ASSERT_EQ(tint.rgba[i], 255) << "pixel " << i / 4;
    }

    SDL_Surface* icon = SDL_LoadBMP((kAssets + "/Window_Icon.bmp").c_str());
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    EXPECT_EQ(icon->w, icon->h);
    EXPECT_TRUE(icon->w == 64 || icon->w == 128) << icon->w;
    SDL_FreeSurface(icon);
}

// Text drawn at run time is laid out from the atlas's metrics and tinted through its picture:
// every printable ASCII character needs a glyph whose cell lies inside the picture, apart
// from every other cell, with ink in it; the picture is white throughout, its shapes in
// alpha; and it keeps to the room the memory budget left for it.
TEST(ArtAssetsTest, TheGlyphAtlasHasEveryPrintableCharacterInItsOwnCellOfAWhitePicture) {
    constexpr int kMostWidth = 512;
    constexpr int kMostHeight = 128;
    std::istringstream metrics(TestSupport::ReadFile(kAssets + "/Glyphs.txt"));
    std::vector<std::string> problems;
    const GraphicsSystem::GlyphAtlas atlas = GraphicsSystem::GlyphAtlas::Read(metrics, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_TRUE(atlas.IsUsable());

    const std::vector<std::string> stills =
        ListNames(kAssets + "/Asset_List", GraphicsSystem::ParseAssetListLine);
    EXPECT_NE(std::find(stills.begin(), stills.end(), atlas.Picture()), stills.end());
    Picture picture;
    ASSERT_TRUE(Decode(kAssets + "/" + atlas.Picture() + ".png", picture));
    EXPECT_EQ(static_cast<float>(picture.width), atlas.PictureWidth());
    EXPECT_EQ(static_cast<float>(picture.height), atlas.PictureHeight());
    EXPECT_LE(picture.width, kMostWidth);
    EXPECT_LE(picture.height, kMostHeight);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        ASSERT_TRUE(picture.rgba[i] == 255 && picture.rgba[i + 1] == 255 &&
                    picture.rgba[i + 2] == 255)
            << "pixel " << i / 4;
    }

    auto hasInk = [&](const GraphicsSystem::Glyph& g) {
        for (int y = static_cast<int>(g.y); y < static_cast<int>(g.y + g.height); ++y) {
            for (int x = static_cast<int>(g.x); x < static_cast<int>(g.x + g.width); ++x) {
                if (picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4 + 3] > 0) {
                    return true;
                }
            }
        }
        return false;
    };
    std::vector<const GraphicsSystem::Glyph*> cells = {&atlas.Box()};
    for (char32_t c = U' '; c <= U'~'; ++c) {
        SCOPED_TRACE(static_cast<char>(c));
        const GraphicsSystem::Glyph* glyph = atlas.Find(c);
        ASSERT_NE(glyph, nullptr);
        EXPECT_GT(glyph->advance, 0.0f);
        if (c != U' ') {
            cells.push_back(glyph);
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const GraphicsSystem::Glyph& a = *cells[i];
        SCOPED_TRACE("cell at " + std::to_string(a.x) + ", " + std::to_string(a.y));
        EXPECT_GE(a.x, 0.0f);
        EXPECT_GE(a.y, 0.0f);
        EXPECT_LE(a.x + a.width, atlas.PictureWidth());
        EXPECT_LE(a.y + a.height, atlas.PictureHeight());
        EXPECT_TRUE(a.width > 0 && a.height > 0 && hasInk(a));
        for (size_t j = i + 1; j < cells.size(); ++j) {
            const GraphicsSystem::Glyph& b = *cells[j];
            EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                         b.y < a.y + a.height)
                << "overlaps the cell at " << b.x << ", " << b.y;
        }
    }
}

// A scratch folder of this test's own, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() : path_(TestSupport::MakeScratchFolder("artgen")) {}
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) {
            fs::remove_all(path_, ignored);
        }
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::set<std::string> FilesUnder(const std::string& root) {
    std::set<std::string> files;
    for (const auto& file : fs::recursive_directory_iterator(root)) {
        if (file.is_regular_file()) {
            files.insert(fs::relative(file.path(), root).string());
        }
    }
    return files;
}

TEST(ArtAssetsTest, RegeneratingChangesNoByte) {
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const std::string data = scratch.Path() + "/data";
    const std::string docs = scratch.Path() + "/docs";
    const std::string command =
        std::string("'") + LOUDMERE_ARTGEN_PROGRAM + "' '" + data + "' '" + docs + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::set<std::string> written = FilesUnder(data);
    ASSERT_FALSE(written.empty());
    for (const auto& [root, committed] : {std::pair{data, kData}, std::pair{docs, kDocs}}) {
        for (const std::string& file : FilesUnder(root)) {
            EXPECT_TRUE(TestSupport::ReadFile(root + "/" + file) ==
                        TestSupport::ReadFile(committed + "/" + file))
                << file << " differs from the committed one (run scripts/generate-assets.sh)";
        }
    }
    // Every committed picture comes from the generator: a renamed one leaves no stale file.
    for (const std::string& file : FilesUnder(kAssets)) {
        EXPECT_TRUE(written.count("Assets/" + file)) << "Assets/" << file << " is not generated";
    }
}

}  // namespace
