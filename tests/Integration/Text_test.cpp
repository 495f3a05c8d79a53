// Texts drawn by the real engine on a virtual display, checked on the back buffer's pixels
// after the layer passes and before the swap: where a line's glyphs land for each alignment
// on an atlas made here of plain blocks, and a line in the game's own atlas, which must
// colour the pixels of its glyphs and no others, in one draw call.
#include "Graphics/Text.h"

#include <GL/glew.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/GlyphAtlas.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/TextLayout.h"
#include "Graphics/Texture.h"
#include "GraphicsTestSupport.h"
#include "TestSupport.h"

namespace {

// Every glDrawArrays of this program passes through the definition below on its way to the
// GL library's own; the texts are the engine's only callers, so the count is their draws.
int drawArraysCalls = 0;

}  // namespace

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    using DrawArrays = void (*)(GLenum, GLint, GLsizei);
    static const auto library = reinterpret_cast<DrawArrays>(dlsym(RTLD_NEXT, "glDrawArrays"));
    ++drawArraysCalls;
    library(mode, first, count);
}

namespace {

using Components::Text;
using Components::Transform;
using GraphicsTestSupport::Colour;
using GraphicsTestSupport::FrameProbe;

constexpr Colour kClear{173, 201, 224};
constexpr Colour kOrange{255, 128, 0};
const glm::vec4 kOrangeColour{1.0f, 128.0f / 255.0f, 0.0f, 1.0f};

// A 16 x 8 picture: an opaque block 4 x 8 for 'I' at its left, the box's block at x = 8.
// The band from descent to ascent is 8 pixels and each block fills it; 'I' advances 5, so
// at a height of 1 unit a glyph is half a unit wide and the pen moves 0.625 on.
constexpr const char* kBlocksPicture = "Assets/Blocks.png";
const char* const kBlocksMetrics =
    "picture Blocks 16 8\n"
    "size 8 6 -2\n"
    "glyph 73 0 0 4 8 0 6 5\n"
    "box 8 0 4 8 0 6 5\n";
constexpr float kBlockHeight = 1.0f;
constexpr float kBlockWidth = 0.5f;
constexpr float kBlockAdvance = 0.625f;

std::vector<unsigned char> Blocks() {
    constexpr int kWidth = 16;
    constexpr int kHeight = 8;
    std::vector<unsigned char> rgba;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool ink = x < 4 || (x >= 8 && x < 12);
            rgba.insert(rgba.end(), {255, 255, 255, static_cast<unsigned char>(ink ? 255 : 0)});
        }
    }
    return rgba;
}

class TextDrawingTest : public GraphicsTestSupport::GameOnScreenTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(GraphicsTestSupport::LinkGameShaders());
        StartGame([this] { probe.ConnectAll(); });
        probe.width = backBuffer[0];
        probe.height = backBuffer[1];
        scene = SceneManagement::CreateScene("Texts");
    }

    void TearDown() override {
        Disconnect(&probe);
        StopGame();
    }

    static void UseBlocks() {
        std::filesystem::create_directories("Assets");
        ASSERT_TRUE(GraphicsTestSupport::WritePng(kBlocksPicture, 16, 8, Blocks()));
        TestSupport::WriteFile("Assets/Blocks.txt", kBlocksMetrics);
        ASSERT_NE(GraphicsResources::LoadTexture("Assets\\Blocks.png", 1, 1, "Blocks"), nullptr);
        GraphicsSystem::LoadGlyphAtlas("Assets\\Blocks.txt");
        ASSERT_NE(GraphicsResources::GetGlyphAtlas(), nullptr);
    }

    // The game's own atlas, read the way loading reads it.
    static void UseGameAtlas() {
        ASSERT_EQ(mkdir("Assets", 0755), 0);
        for (const char* file : {"Glyphs.png", "Glyphs.txt"}) {
            const std::string target = std::string(LOUDMERE_DATA_DIR "/Assets/") + file;
            ASSERT_EQ(symlink(target.c_str(), (std::string("Assets/") + file).c_str()), 0);
        }
        ASSERT_NE(GraphicsResources::LoadTexture("Assets\\Glyphs.png", 1, 1, "Glyphs"), nullptr);
        GraphicsSystem::LoadGlyphAtlas("Assets\\Glyphs.txt");
        ASSERT_NE(GraphicsResources::GetGlyphAtlas(), nullptr);
    }

    Text* AddText(const std::string& words, float x, float y, float height) {
        auto* object = new GameObject("Label", scene);
        object->AddComponent<Transform>()->SetTranslation(x, y);
        Text* text = object->AddComponent<Text>(words, height);
        text->colour = kOrangeColour;
        return text;
    }

    // One frame, and the glDrawArrays calls it made.
    int DrawnFrame() {
        drawArraysCalls = 0;
        Frame();
        return drawArraysCalls;
    }

    std::array<int, 2> ToPixel(float x, float y) const {
        return GameOnScreenTest::ToPixel(scene->GetCamera(), x, y);
    }

    Colour At(float x, float y) const { return ColourAt(probe, scene->GetCamera(), x, y); }

    FrameProbe probe;
    SceneManagement::Scene* scene = nullptr;
};

TEST_F(TextDrawingTest, AlignmentPutsTheLineLeftOfAroundOrRightOfItsObject) {
    UseBlocks();
    constexpr float kLine = 2 * kBlockAdvance;  // "II"
    struct Case {
        Text::Alignment alignment;
        float y;
        float start;  // where the first glyph begins, from the object
    };
    const Case cases[] = {
        {Text::Alignment::kLeft, -1.5f, 0.0f},
        {Text::Alignment::kCentre, -3.0f, -kLine / 2},
        {Text::Alignment::kRight, -4.5f, -kLine},
    };
    constexpr float kX = -4.5f;
    for (const Case& c : cases) {
        AddText("II", kX, c.y, kBlockHeight)->alignment = c.alignment;
    }
    Settle();
    EXPECT_EQ(DrawnFrame(), 3) << "one draw a line";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const float first = kX + c.start;
        const float second = first + kBlockAdvance;
        EXPECT_EQ(At(first + kBlockWidth / 2, c.y), kOrange);
        EXPECT_EQ(At(second + kBlockWidth / 2, c.y), kOrange);
        EXPECT_EQ(At(first + kBlockWidth / 2, c.y + kBlockHeight * 0.4f), kOrange);
        EXPECT_EQ(At(first + kBlockWidth / 2, c.y - kBlockHeight * 0.4f), kOrange);
        EXPECT_EQ(At(first - 0.1f, c.y), kClear) << "before the line";
        EXPECT_EQ(At(first + (kBlockWidth + kBlockAdvance) / 2, c.y), kClear) << "between";
        EXPECT_EQ(At(second + kBlockWidth + 0.1f, c.y), kClear) << "after the line";
        EXPECT_EQ(At(first + kBlockWidth / 2, c.y + kBlockHeight * 0.6f), kClear) << "above";
    }
}

TEST_F(TextDrawingTest, ACharacterWithoutAGlyphDrawsTheBoxAndTheTextTurnsWithItsObject) {
    UseBlocks();
    constexpr float kX = -5.0f;
    constexpr float kY = -4.0f;
    Text* text = AddText("I?", kX, kY, kBlockHeight);
    Settle();
    testing::internal::CaptureStdout();
    DrawnFrame();
    DrawnFrame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Text \"I?\" of object \"Label\" has no glyph for \"?\": drawn as a box\n");
    // The box's block is drawn where the '?' stands.
    EXPECT_EQ(At(kX + kBlockAdvance + kBlockWidth / 2, kY), kOrange);

    // A quarter turn about the object: the line now runs upwards from it.
    text->GetTransform()->SetRotation(90.0f);
    DrawnFrame();
    EXPECT_EQ(At(kX, kY + kBlockWidth / 2), kOrange);
    EXPECT_EQ(At(kX, kY + kBlockAdvance + kBlockWidth / 2), kOrange);
    EXPECT_EQ(At(kX + kBlockWidth / 2, kY - kBlockWidth / 2), kClear) << "before the line";
    EXPECT_EQ(At(kX + kBlockAdvance + kBlockWidth / 2, kY), kClear) << "where it stood";
}

// The game's atlas: the text's colour appears within the line's box and nothing but the
// clear colour outside it, however long the line, from one draw.
TEST_F(TextDrawingTest, AGameLineColoursItsGlyphsAndNothingElseInOneDraw) {
    UseGameAtlas();
    const std::string words = "Best 1:02.50 - Keypad + (G)";
    constexpr float kX = -9.0f;
    constexpr float kY = -3.0f;
    constexpr float kHeight = 0.5f;
    Text* text = AddText(words, kX, kY, kHeight);
    Settle();
    testing::internal::CaptureStdout();
    EXPECT_EQ(DrawnFrame(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "every character has a glyph";
    const GraphicsSystem::TextLayout& layout = text->Layout();
    EXPECT_EQ(layout.QuadCount(), words.size() - 5) << "a quad for each but the spaces";
    EXPECT_EQ(probe.primitives, 2 * layout.QuadCount());

    const std::array<int, 2> low = ToPixel(kX + layout.low.x, kY + layout.low.y);
    const std::array<int, 2> high = ToPixel(kX + layout.high.x, kY + layout.high.y);
    ASSERT_TRUE(InBackBuffer(low));
    ASSERT_TRUE(InBackBuffer(high));
    constexpr int kEdge = 1;  // a smooth edge may reach into the next pixel
    int inked = 0;
    int strays = 0;
    for (int y = 0; y < backBuffer[1]; ++y) {
        for (int x = 0; x < backBuffer[0]; ++x) {
            const Colour colour = PixelOf(probe.pixels, {x, y});
            const bool inBox = x >= low[0] - kEdge && x <= high[0] + kEdge && y >= low[1] - kEdge &&
                               y <= high[1] + kEdge;
            if (!inBox) {
                strays += colour == kClear ? 0 : 1;
            } else if (colour == kOrange) {
                ++inked;
            }
        }
    }
    EXPECT_EQ(strays, 0);
    const int boxArea = (high[0] - low[0]) * (high[1] - low[1]);
    EXPECT_GT(inked, boxArea / 10) << "of " << boxArea << " pixels in the line's box";

    // Another line of words is laid out again and still drawn at once.
    text->text = "Rooftop";
    EXPECT_EQ(DrawnFrame(), 1);
    EXPECT_EQ(probe.primitives, 2u * 7u);
}

}  // namespace
