// The graphics registries, shaders and textures on a real GL context (Mesa llvmpipe under
// Xvfb), and the asset lists read end to end from a scratch folder.
//
// Every test starts the engine, which builds the four shaders from data/Shaders (linked
// into the scratch folder) and loads the logo, and shuts it down again; shutdown empties
// the registries but keeps their keys, so checks of the texture list compare against what
// was there before.
#include "Graphics/GraphicsResources.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Engine.h"
#include "Engine/InputSystem.h"
#include "Engine/Trace.h"
#include "Graphics/AnimationSequence.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/Graphics.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"
#include "GraphicsTestSupport.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"

namespace {

using GraphicsSystem::Shader;
using GraphicsSystem::Texture;
using TestSupport::WriteFile;
namespace GR = GraphicsResources;

// Colours are packed RGBA with red in the top byte. WritePng splits each value from the top byte
// down, so kRed becomes the bytes 255, 0, 0, 255.
constexpr uint32_t kRed = 0xff0000ffu;  // RGBA, red in the top byte
constexpr uint32_t kGreen = 0x00ff00ffu;
constexpr uint32_t kBlue = 0x0000ffffu;

// Writes an RGBA picture given row by row from the top.
void WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    // Four bytes per pixel, in R, G, B, A order, with rows in the order given, top row first.
    std::vector<unsigned char> bytes;
    for (uint32_t pixel : pixels) {
        bytes.insert(
            bytes.end(),
            {static_cast<unsigned char>(pixel >> 24), static_cast<unsigned char>(pixel >> 16),
             static_cast<unsigned char>(pixel >> 8), static_cast<unsigned char>(pixel)});
    }
    // Stops this helper and fails the test when the PNG cannot be written.
    ASSERT_TRUE(GraphicsTestSupport::WritePng(path, width, height, bytes)) << path;
}

// Solid green, width × height pixels; for example, 4 × 1 gives four pixels in one row.
void WriteSolidPng(const std::string& path, int width, int height) {
    WritePng(path, width, height, std::vector<uint32_t>(width * height, kGreen));
}

// Fills a vector through the registry's out parameter; the next test relies on this list being
// sorted.
std::vector<std::string> TextureNames() {
    std::vector<std::string> names;
    GR::ListTextureNames(names);
    return names;
}

// Leaves the texture bound to GL_TEXTURE_2D; later reads in the same test bind again before use.
GLint TextureParameter(unsigned glName, GLenum parameter) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, glName);
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

// Each test gets a fresh scratch folder with shader links, an empty Assets/Animations tree and a
// manual clock. It then starts the engine and captures what start-up prints.
class GraphicsResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GraphicsTestSupport::LinkGameShaders());
        // mkdir fails if the folder already exists, so each test starts without leftover pictures
        // or lists.
        ASSERT_EQ(mkdir("Assets", 0755), 0);
        ASSERT_EQ(mkdir("Assets/Animations", 0755), 0);
        // The clock is installed before initialisation so that start-up reads time from it.
        Platform::SetTickSource(&clock);
        testing::internal::CaptureStdout();
        GameEngineInitialize();
        startupOutput = testing::internal::GetCapturedStdout();
    }

    // Undoes SetUp in reverse order: the engine is shut down first, then shared state is reset,
    // and the tick source is cleared last.
    void TearDown() override {
        GameEngineShutdown();
        TestSupport::ResetEngineState();
        InputHandling::InputSystem::ResetState();
        TraceDebug::Initialize(0);
        Platform::SetTickSource(nullptr);
    }

    // Constructed with the fixture, before SetUp runs, so the mkdir and link calls land in the
    // scratch folder.
    TestSupport::ScopedWorkingDirectory directory;
    Platform::ManualClock clock{1000};
    std::string startupOutput;
};

TEST_F(GraphicsResourcesTest, TheGamesShadersLinkWithTheUniformsAndAttributesTheDrawersUse) {
    for (const char* problem :
         {"Unable to read Shader file", "compiliation error", "linker error"}) {
        // Problem strings are matched with the spelling the shader loader prints.
        EXPECT_EQ(startupOutput.find(problem), std::string::npos) << startupOutput;
    }
    EXPECT_EQ(GraphicsSystem::DrawingProblem(), "");
    struct Case {
        int number;
        std::vector<const char*> uniforms;
        std::vector<std::pair<const char*, GLint>> attributes;
    };
    // glGetUniformLocation returns -1 for a name the linked program does not use actively. A
    // uniform the drawers set but the shader never reads therefore fails here. Attribute locations
    // are fixed, with position at 0 and texCoord at 2.
    const Case cases[] = {
        {GR::kTextureShader,
         {"texture1", "TexCoordShift", "scale", "transform", "red", "green", "blue", "alpha"},
         {{"position", 0}, {"texCoord", 2}}},
        {GR::kDefaultShader, {"transform", "red", "green", "blue", "alpha"}, {{"position", 0}}},
        {GR::kDebugShader, {"transform"}, {{"position", 0}}},
        {GR::kTiledShader,
         {"texture1", "TexCoordShift", "scale", "transform", "red", "green", "blue", "alpha",
          "size", "topTexture", "hasTop", "topShift", "topScale"},
         {{"position", 0}, {"texCoord", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const Shader* shader = GR::GetShader(c.number);
        ASSERT_NE(shader, nullptr);
        ASSERT_NE(shader->GetProgram(), 0u);
        GLint linked = GL_FALSE;
        glGetProgramiv(shader->GetProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        for (const char* uniform : c.uniforms) {
            EXPECT_NE(glGetUniformLocation(shader->GetProgram(), uniform), -1) << uniform;
        }
        for (const auto& [attribute, location] : c.attributes) {
            EXPECT_EQ(glGetAttribLocation(shader->GetProgram(), attribute), location) << attribute;
        }
    }
}

TEST_F(GraphicsResourcesTest, BrokenShaderSourcesAreReportedAndStayRegistered) {
    const std::string goodVertex = "Shaders\\texture.vs";
    const std::string goodFragment = "Shaders\\texture.fs";
    WriteFile("bad.vs", "#version 330 core\nvoid main() { gl_Position = nonsense; }\n");
    WriteFile("bad.fs", "#version 330 core\nvoid main() { nonsense(); }\n");
    WriteFile("empty.fs", "");
    // The expected messages are built with strerror, so they match this platform's wording for a
    // missing file and for a folder.
    const std::string missing = std::strerror(ENOENT);
    const std::string folder = std::strerror(EISDIR);
    struct Case {
        int number;
        std::string vertex, fragment;
        std::vector<std::string> reports;  // in the order written
        bool hasProgram;
        std::string problem;  // what the game says when it stops over this shader
    };
    // A compile failure still yields a program, and linking is still tried, so two reports appear.
    // An unreadable or empty source yields no program. An empty source also prints nothing and
    // only sets the problem text.
    const Case cases[] = {
        {5,
         goodVertex,
         "Shaders\\missing.fs",
         {"Error: Unable to read Shader file.Shaders\\missing.fs. Error information: " + missing +
          "\n"},
         false,
         "Shaders\\missing.fs cannot be read (" + missing + ")"},
        {6,
         "bad.vs",
         goodFragment,
         {"Shader compiliation error: Vertex Shader\n", "Shader linker error: Shader Program\n"},
         true,
         "bad.vs does not compile"},
        {7,
         goodVertex,
         "bad.fs",
         {"Shader compiliation error: Fragment Shader\n", "Shader linker error: Shader Program\n"},
         true,
         "bad.fs does not compile"},
        {8,
         "Shaders",
         goodFragment,
         {"Error: Unable to read Shader file.Shaders. Error information: " + folder + "\n"},
         false,
         "Shaders cannot be read (" + folder + ")"},
        {9, goodVertex, "empty.fs", {}, false, "empty.fs is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        testing::internal::CaptureStdout();
        Shader* shader = GR::LoadShader(c.number, c.vertex, c.fragment);
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_NE(shader, nullptr);
        // Even a broken shader is registered under its number, so later lookups return the same
        // object.
        EXPECT_EQ(GR::GetShader(c.number), shader);
        EXPECT_EQ(shader->GetProgram() != 0, c.hasProgram);
        EXPECT_EQ(shader->problem, c.problem);
        // Each search starts where the previous report was found, so the reports must appear in
        // the listed order.
        std::size_t at = 0;
        for (const std::string& report : c.reports) {
            at = output.find(report, at);
            ASSERT_NE(at, std::string::npos) << report << " in:\n" << output;
        }
        if (c.reports.empty()) {
            EXPECT_EQ(output, "");
        } else {
            // The first report must open the output, so nothing may be printed before it.
            EXPECT_EQ(output.find(c.reports.front()), 0u) << output;
        }
    }
}

TEST_F(GraphicsResourcesTest, LookupsLeaveEmptyEntriesAndTakenKeysKeepTheirValues) {
    // A failed lookup returns null and must not block a later add under the same number or name.
    EXPECT_EQ(GR::GetShader(8), nullptr);
    EXPECT_EQ(GR::GetMesh(8), nullptr);
    EXPECT_EQ(GR::GetAnimationSequence("Nowhere"), nullptr);

    // An empty entry does not take its number.
    auto first = std::make_unique<GraphicsSystem::SquareMesh>();
    GraphicsSystem::Mesh* firstMesh = first.get();
    GR::AddMesh(8, std::move(first));
    // The first mesh added under a number keeps it; a second add under that number is ignored.
    EXPECT_EQ(GR::GetMesh(8), firstMesh);
    GR::AddMesh(8, std::make_unique<GraphicsSystem::DebugSquare>());
    EXPECT_EQ(GR::GetMesh(8), firstMesh);
    GraphicsSystem::Mesh* square = GR::GetMesh(GR::kSquareMesh);
    GR::AddMesh(GR::kSquareMesh, std::make_unique<GraphicsSystem::DebugSquare>());
    EXPECT_EQ(GR::GetMesh(GR::kSquareMesh), square);
    // A null mesh is not stored, so number 9 stays empty.
    GR::AddMesh(9, nullptr);
    EXPECT_EQ(GR::GetMesh(9), nullptr);

    testing::internal::CaptureStdout();
    Shader* textureShader = GR::GetShader(GR::kTextureShader);
    // A shader number that is already taken returns the existing shader without reading the new
    // sources.
    EXPECT_EQ(GR::LoadShader(GR::kTextureShader, "Shaders\\debug.vs", "Shaders\\debug.fs"),
              textureShader);
    Texture* logo = GR::GetTexture("HalvernLogo");
    ASSERT_NE(logo, nullptr);
    // An existing name returns the registered texture unchanged: its rows stay 1, not the 2 passed
    // here.
    EXPECT_EQ(GR::LoadTexture("Assets\\Other.png", 2, 2, "HalvernLogo"), logo);
    EXPECT_EQ(logo->rows, 1);
    // An empty path gives null, yet the name still enters the texture list, as the count below
    // shows.
    EXPECT_EQ(GR::LoadTexture("", 1, 1, "Ghost"), nullptr);
    // A sequence whose file fails to open is still registered, so the second load under "Idle"
    // returns it and never opens Other.AF.
    GraphicsSystem::AnimationSequence* sequence =
        GR::LoadAnimationSequence("Assets\\Animations\\None.AF", "Idle");
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(GR::LoadAnimationSequence("Assets\\Animations\\Other.AF", "Idle"), sequence);
    // Only the first sequence's file was looked for.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "AnimationSequence Error: File failed to open. Assets\\Animations\\None.AF\n");

    const std::vector<std::string> names = TextureNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Assets\\Other.png"), 0)
        << "a registered name loads nothing, so its other path is never looked up";
    EXPECT_EQ(std::count(names.begin(), names.end(), "Ghost"), 1);
}

TEST_F(GraphicsResourcesTest, TheTextureListHoldsNamesPathsAndFailedLookupsInByteOrder) {
    // The list is taken before the new names are added, because shutdown keeps keys and start-up
    // already added some.
    const std::vector<std::string> before = TextureNames();
    // The logo is loaded at start-up, and its path is looked up as it loads.
    for (const char* name : {"Assets\\HalvernLogo.png", "HalvernLogo"}) {
        EXPECT_EQ(std::count(before.begin(), before.end(), name), 1) << name;
    }
    testing::internal::CaptureStdout();
    // A failed lookup adds its name to the list; the loads add both the path and the name.
    GR::GetTexture("NO TEXTURE");
    GR::LoadTexture("Assets\\sky.png", 1, 1, "sky");
    GR::LoadTexture("Assets\\Zed.png", 1, 1, "Zed");
    // Discards the load messages; only the list is under test.
    testing::internal::GetCapturedStdout();

    // Byte order: "Assets\\..." before "HalvernLogo", capitals before small letters.
    std::set<std::string> expected(before.begin(), before.end());
    expected.insert({"NO TEXTURE", "Assets\\sky.png", "sky", "Assets\\Zed.png", "Zed"});
    EXPECT_EQ(TextureNames(), std::vector<std::string>(expected.begin(), expected.end()));
}

TEST_F(GraphicsResourcesTest, TexturesLoadUprightWithNearestFilteringAndBorderClamping) {
    // Three columns, two rows: red on top, blue below.
    WritePng("Assets/Tiny.png", 3, 2, {kRed, kRed, kRed, kBlue, kBlue, kBlue});
    testing::internal::CaptureStdout();
    Texture* tiny = GR::LoadTexture("Assets\\Tiny.png", 1, 1, "Tiny");
    // A missing file still registers a texture under its name, with GL name 0.
    Texture* missing = GR::LoadTexture("Assets\\Missing.png", 1, 1, "Missing");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error while loading texture: Assets\\Missing.png\n");

    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(GR::GetTexture("Missing"), missing);
    EXPECT_EQ(missing->glName, 0u);

    ASSERT_NE(tiny, nullptr);
    ASSERT_NE(tiny->glName, 0u);
    EXPECT_EQ(tiny->width, 3);
    EXPECT_EQ(tiny->height, 2);
    EXPECT_EQ(TextureParameter(tiny->glName, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_BORDER);
    EXPECT_EQ(TextureParameter(tiny->glName, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_BORDER);
    EXPECT_EQ(TextureParameter(tiny->glName, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(TextureParameter(tiny->glName, GL_TEXTURE_MAG_FILTER), GL_NEAREST);

    // Texel rows run from v = 0 up, so the picture's bottom row comes first.
    std::array<unsigned char, 3 * 2 * 4> texels{};
    glBindTexture(GL_TEXTURE_2D, tiny->glName);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels[0], 0);
    EXPECT_EQ(texels[2], 255) << "v = 0 is the bottom (blue) row";
    EXPECT_EQ(texels[12], 255) << "v = 1 is the top (red) row";
    EXPECT_EQ(texels[14], 0);
}

TEST_F(GraphicsResourcesTest, TextureListLoadsEachNamedPictureOnce) {
    for (const char* file : {"Sky.png", "Title.PNG", "Both.png.PNG", "Last.png"}) {
        WriteSolidPng(std::string("Assets/") + file, 2, 2);
    }
    WriteSolidPng("Assets/Wide.png", 4, 1);
    // The name is the text before the first dot, so "Both.png.PNG" registers "Both". The path
    // keeps the whole line, less a trailing carriage return, so "Extra.png trailing" is tried as a
    // file. Lines without a png extension, and the empty line, are skipped.
    WriteFile("Assets/Asset_List",
              "Sky.png\n"
              "Title.PNG\n"
              "Both.png.PNG\n"
              "notes.txt\n"
              "\n"
              "Extra.png trailing\n"
              "Wide.png\r\n"
              "Sky.png.PNG\n"  // the name Sky again, from a file that does not exist
              "Last.png");
    const std::vector<std::string> before = TextureNames();
    testing::internal::CaptureStdout();
    GraphicsSystem::LoadAssetList("Assets\\Asset_List");
    // Only Extra fails. The second Sky is not tried, because its name is already registered.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error while loading texture: Assets\\Extra.png trailing\n");

    for (const char* name : {"Sky", "Title", "Both", "Wide"}) {
        const Texture* texture = GR::GetTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_NE(texture->glName, 0u) << name;
        EXPECT_EQ(texture->FrameCount(), 1u) << name;
    }
    EXPECT_EQ(GR::GetTexture("Wide")->width, 4);
    ASSERT_NE(GR::GetTexture("Extra"), nullptr);
    EXPECT_EQ(GR::GetTexture("Extra")->glName, 0u);

    const std::vector<std::string> after = TextureNames();
    std::vector<std::string> added;
    // set_difference needs both ranges sorted; it works here because the list comes back in byte
    // order.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(added));
    const std::vector<std::string> expected = {"Assets\\Both.png.PNG",
                                               "Assets\\Extra.png trailing",
                                               "Assets\\Sky.png",
                                               "Assets\\Title.PNG",
                                               "Assets\\Wide.png",
                                               "Both",
                                               "Extra",
                                               "Sky",
                                               "Title",
                                               "Wide"};
    EXPECT_EQ(added, expected) << "no entry for notes.txt, the second Sky or Last";
}

TEST_F(GraphicsResourcesTest, AnimationListLoadsSequencesAndTheSheetsTheirGridsDescribe) {
    // Walk is 6 × 4 pixels, so with 2 rows and 3 columns each frame is 2 × 2 pixels.
    WriteSolidPng("Assets/Animations/Walk.png", 6, 4);
    for (const char* sheet : {"RowsOnly", "ZeroCols", "Last"}) {
        WriteSolidPng(std::string("Assets/Animations/") + sheet + ".png", 2, 2);
    }
    WriteFile("Assets/Animations/Walk.AF", "# rows = 2\n# cols = 3\n0, 0.1\n1, 0.2\n");
    WriteFile("Assets/Animations/RowsOnly.AF", "# rows = 2\n0, 0.5\n");
    // The counts must be written as "# name = n". A colon after cols leaves the column count
    // unread.
    WriteFile("Assets/Animations/ZeroCols.AF", "# rows = 2\n# cols: 3\n0, 0.5\n");
    const char junk[] = "\x01row\xff,\x00\x00\n#col\n,,,\n\xfe\xfe";
    WriteFile("Assets/Animations/Junk.AF", std::string(junk, sizeof(junk) - 1));
    WriteFile("Assets/Animations/Empty.AF", "");
    WriteFile("Assets/Animations/Last.AF", "# rows = 1\n# cols = 1\n0, 1\n");
    WriteFile("Assets/Animations/Animation_Asset_List",
              "Walk.AF\nRowsOnly.AF\nZeroCols.AF\nJunk.AF\nEmpty.AF\nMissing.AF\nreadme\n"
              "Last.AF");
    testing::internal::CaptureStdout();
    GraphicsSystem::LoadAnimationAssetList("Assets\\Animations\\Animation_Asset_List");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("AnimationSequence Error: File failed to open. "
                          "Assets\\Animations\\Missing.AF\n"),
              std::string::npos)
        << output;
    // Sheets lacking a count are never opened, so no texture error appears even though Missing has
    // no picture.
    EXPECT_EQ(output.find("Error while loading texture"), std::string::npos) << output;

    const GraphicsSystem::AnimationSequence* walk = GR::GetAnimationSequence("Walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->entries.size(), 2u);
    const Texture* sheet = GR::GetTexture("Walk");
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->glName, 0u);
    EXPECT_EQ(sheet->rows, 2);
    EXPECT_EQ(sheet->columns, 3);
    EXPECT_EQ(sheet->FrameCount(), 6u);
    // The frame scale is one column by one row of the sheet: 1/3 wide and 1/2 high.
    EXPECT_EQ(sheet->FrameScale(), glm::vec2(1.0f / 3.0f, 0.5f));
    struct Cell {
        unsigned frame;
        glm::vec2 offset;
    };
    // Frame n sits in column n % 3 and row n / 3, with row 0 at the top. Because v = 0 is the
    // bottom, row 0 has y = 0.5. For frame 4, the column is 1 and the row is 1, giving (1/3, 0).
    for (const Cell& cell : {Cell{0, {0.0f, 0.5f}}, Cell{2, {2.0f / 3.0f, 0.5f}},
                             Cell{4, {1.0f / 3.0f, 0.0f}}, Cell{5, {2.0f / 3.0f, 0.0f}}}) {
        const glm::vec2 offset = sheet->FrameOffset(cell.frame);
        EXPECT_FLOAT_EQ(offset.x, cell.offset.x) << cell.frame;
        EXPECT_FLOAT_EQ(offset.y, cell.offset.y) << cell.frame;
    }

    // A sheet without both counts stays unloaded; its sequence is kept.
    for (const char* name : {"RowsOnly", "ZeroCols", "Junk", "Empty", "Missing"}) {
        EXPECT_NE(GR::GetAnimationSequence(name), nullptr) << name;
        EXPECT_EQ(GR::GetTexture(name), nullptr) << name;
    }
    // An unopened file still yields a registered sequence, with no entries.
    EXPECT_TRUE(GR::GetAnimationSequence("Missing")->entries.empty());
    EXPECT_EQ(GR::GetAnimationSequence("Last"), nullptr);
    EXPECT_EQ(GR::GetTexture("Last"), nullptr);
}

}  // namespace
