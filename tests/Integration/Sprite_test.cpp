// Sprites drawn by the real engine on a virtual display, checked on the back buffer's
// pixels after the layer passes and before the swap.
//
// Under Xvfb a window switched to fullscreen takes the desktop's size and the viewport
// follows it, but nothing resizes the X window, so the back buffer keeps its first size:
// only the viewport's lower-left part can be read. The tests therefore map world points to
// pixels through the real viewport, whichever mode the window is in, and place their
// sprites where those pixels can be read.
#include "Graphics/Sprite.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "Engine/Transform.h"
#include "Engine/WindowManagement.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Texture.h"
#include "GraphicsTestSupport.h"
#include "Platform/Mouse.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"

namespace {

using Components::Sprite;
using Components::Transform;
using GraphicsTestSupport::Colour;

constexpr int kSheetCell = 4;  // pixels per side of one cell of the test sheet
constexpr const char* kSheetFile = "Assets/Sheet.png";
constexpr const char* kSheetPath = "Assets\\Sheet.png";
constexpr const char* kSheet = "Sheet";  // one row of four cells
constexpr const char* kStrip = "Strip";  // the same picture as one frame

constexpr Colour kClear{173, 201, 224};
// The sheet's cells, left to right.
constexpr std::array<Colour, 4> kCells = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}};
constexpr int kRed = 0;
constexpr int kGreen = 1;
constexpr int kBlue = 2;
constexpr int kYellow = 3;

void WriteSheet() {
    ASSERT_TRUE(
        GraphicsTestSupport::WriteCells(kSheetFile, {kCells.begin(), kCells.end()}, kSheetCell));
}

using GraphicsTestSupport::FrameProbe;

class SpriteDrawingTest : public GraphicsTestSupport::GameOnScreenTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(GraphicsTestSupport::LinkGameShaders());
        WriteSheet();
        StartGame([this] { probe.ConnectAll(); });
        probe.width = backBuffer[0];
        probe.height = backBuffer[1];

        ASSERT_NE(GraphicsResources::LoadTexture(kSheetPath, 1, 4, kSheet), nullptr);
        ASSERT_NE(GraphicsResources::LoadTexture(kSheetPath, 1, 1, kStrip), nullptr);
        ASSERT_NE(GraphicsResources::GetTexture(kStrip)->glName, 0u);
        scene = SceneManagement::CreateScene("Sprites");
    }

    void TearDown() override {
        Disconnect(&probe);
        StopGame();
    }

    // A textured sprite, built as code-built objects are.
    Sprite* AddSprite(float x, float y, float width, float height, int layer = 9,
                      unsigned frame = kRed, const char* texture = kSheet) {
        auto* object = new GameObject("Quad", scene);
        auto* transform = object->AddComponent<Transform>();
        transform->SetTranslation(x, y);
        transform->SetScale(width, height);
        auto* sprite = object->AddComponent<Sprite>(layer);
        sprite->SetShader(GraphicsResources::kTextureShader);
        sprite->SetMesh(GraphicsResources::kTexturedSquare);
        sprite->SetTexture(texture);
        sprite->SetFrame(frame);
        return sprite;
    }

    std::array<int, 2> ToPixel(float x, float y) const {
        return GameOnScreenTest::ToPixel(scene->GetCamera(), x, y);
    }

    Colour At(float x, float y) const { return ColourAt(probe, scene->GetCamera(), x, y); }

    FrameProbe probe;
    SceneManagement::Scene* scene = nullptr;
};

TEST_F(SpriteDrawingTest, ASpriteCoversTheRectangleOfItsTranslationAndScale) {
    AddSprite(-5.0f, -2.5f, 3.0f, 1.0f);
    Settle();
    Frame();
    // 0.9 and 1.1 times the half extents, inside and out.
    EXPECT_EQ(At(-5.0f, -2.5f), kCells[kRed]);
    EXPECT_EQ(At(-5.0f - 1.35f, -2.5f + 0.45f), kCells[kRed]);
    EXPECT_EQ(At(-5.0f + 1.35f, -2.5f - 0.45f), kCells[kRed]);
    EXPECT_EQ(At(-5.0f - 1.65f, -2.5f), kClear);
    EXPECT_EQ(At(-5.0f + 1.65f, -2.5f), kClear);
    EXPECT_EQ(At(-5.0f, -2.5f + 0.55f), kClear);
    EXPECT_EQ(At(-5.0f, -2.5f - 0.55f), kClear);
}

// A texture name with no picture (a typo in a scene file) used to draw with whatever
// texture the previous sprite left bound: it must show as the one obvious placeholder,
// and be said once.
TEST_F(SpriteDrawingTest, AMissingTextureShowsTheCheckerAndIsSaidOnce) {
    AddSprite(-2.0f, -2.5f, 1.0f, 1.0f, 8, kRed);
    Sprite* typo = AddSprite(-5.0f, -2.5f, 4.0f, 4.0f, 9);
    typo->texture.name = "Crat";  // as a scene file sets it: unchecked
    Settle();
    testing::internal::CaptureStdout();
    Frame();
    Frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Texture \"Crat\" is not loaded: sprites that use it show a magenta checker\n");

    // Eight squares a side, so each is half a unit; the bottom-left one is magenta.
    constexpr Colour kMagenta{255, 0, 255};
    constexpr Colour kBlack{0, 0, 0};
    EXPECT_EQ(At(-6.75f, -4.25f), kMagenta);
    EXPECT_EQ(At(-6.25f, -4.25f), kBlack);
    EXPECT_EQ(At(-6.25f, -3.75f), kMagenta);
    EXPECT_EQ(At(-3.25f, -0.75f), kMagenta);
    EXPECT_EQ(At(-2.0f, -2.5f), kCells[kRed]) << "the sprite drawn before is unchanged";
}

TEST_F(SpriteDrawingTest, TheHigherLayerCoversTheLowerWhateverTheirOrder) {
    Sprite* first = AddSprite(-5.0f, -2.5f, 2.0f, 2.0f, 5, kRed);
    Sprite* second = AddSprite(-4.0f, -2.5f, 2.0f, 2.0f, 4, kBlue);
    Settle();
    Frame();
    EXPECT_EQ(At(-4.5f, -2.5f), kCells[kRed]);
    EXPECT_EQ(At(-3.25f, -2.5f), kCells[kBlue]);

    first->layer = 4;
    second->layer = 5;
    Frame();
    EXPECT_EQ(At(-4.5f, -2.5f), kCells[kBlue]);
    EXPECT_EQ(At(-5.75f, -2.5f), kCells[kRed]);
}

TEST_F(SpriteDrawingTest, ColourFactorsTintAndAlphaBlendsWithWhatIsBelow) {
    AddSprite(-6.0f, -2.5f, 2.0f, 2.0f, 9, kRed)->SetAlpha(0.5f);
    AddSprite(-3.0f, -2.5f, 2.0f, 2.0f, 9, kYellow)->SetColor(0.5f, 1.0f, 1.0f);
    Settle();
    Frame();
    const Colour blended = At(-6.0f, -2.5f);
    EXPECT_NEAR(blended.r, (255 + kClear.r) / 2, 1);
    EXPECT_NEAR(blended.g, kClear.g / 2, 1);
    EXPECT_NEAR(blended.b, kClear.b / 2, 1);
    const Colour tinted = At(-3.0f, -2.5f);
    EXPECT_NEAR(tinted.r, 128, 1);
    EXPECT_EQ(tinted.g, 255);
    EXPECT_EQ(tinted.b, 0);
}

TEST_F(SpriteDrawingTest, ASheetShowsTheChosenCellAndANegativeWidthMirrors) {
    for (unsigned frame = 0; frame < 4; ++frame) {
        AddSprite(-7.0f + 1.5f * frame, -1.5f, 1.0f, 1.0f, 9, frame);
    }
    // The whole strip, 4 units wide, once as it is and once mirrored.
    AddSprite(-5.0f, -3.5f, 4.0f, 1.0f, 9, 0, kStrip);
    AddSprite(-5.0f, -4.5f, -4.0f, 1.0f, 9, 0, kStrip);
    Settle();
    Frame();
    for (unsigned frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(At(-7.0f + 1.5f * frame, -1.5f), kCells[frame]) << "frame " << frame;
    }
    EXPECT_EQ(At(-6.5f, -3.5f), kCells[kRed]);
    EXPECT_EQ(At(-3.5f, -3.5f), kCells[kYellow]);
    EXPECT_EQ(At(-6.5f, -4.5f), kCells[kYellow]);
    EXPECT_EQ(At(-3.5f, -4.5f), kCells[kRed]);
}

TEST_F(SpriteDrawingTest, TheOffsetMovesTheDrawingInWorldUnitsWhateverTheRotation) {
    Sprite* sprite = AddSprite(-4.0f, -1.0f, 2.0f, 1.0f, 9, kGreen);
    sprite->GetTransform()->SetRotation(90.0f);
    sprite->translationOffset = glm::vec2(-1.5f, 0.0f);
    Settle();
    Frame();
    // Turned a quarter: 1 wide and 2 tall, around (-5.5, -1).
    EXPECT_EQ(At(-5.5f, -1.0f), kCells[kGreen]);
    EXPECT_EQ(At(-5.5f, -1.0f + 0.8f), kCells[kGreen]);
    EXPECT_EQ(At(-5.5f + 0.7f, -1.0f), kClear);
    EXPECT_EQ(At(-4.0f, -1.0f), kClear) << "not at the Transform's position";
    EXPECT_EQ(At(-4.0f, -2.5f), kClear) << "the offset is not rotated";
    EXPECT_EQ(At(-7.0f, -1.0f), kClear) << "the offset is not scaled";
    EXPECT_EQ(At(-4.0f, -4.0f), kClear) << "the offset is not turned with the scale";
}

TEST_F(SpriteDrawingTest, ParallaxFollowsTheCameraByItsRate) {
    struct Case {
        float rate;
        float y;
        Sprite* sprite;
    };
    Case cases[] = {{0.0f, -1.0f, nullptr}, {0.5f, -2.5f, nullptr}, {1.0f, -4.0f, nullptr}};
    for (Case& c : cases) {
        c.sprite = AddSprite(-4.0f, c.y, 1.0f, 1.0f, 9, kBlue);
        c.sprite->paralaxRate = c.rate;
    }
    Camera& camera = scene->GetCamera();
    probe.onLogic = [&] { camera.SetCenterX(camera.GetCenter().x + 1.0f); };
    Settle();
    Frame();
    Frame();
    ASSERT_FLOAT_EQ(camera.GetCenter().x, 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const float x = -4.0f + 2.0f * c.rate;
        EXPECT_FLOAT_EQ(c.sprite->GetTransform()->GetTranslation().x, x);
        EXPECT_EQ(At(x, c.y), kCells[kBlue]);
        EXPECT_EQ(At(x - 0.7f, c.y), kClear);
        EXPECT_EQ(At(x + 0.7f, c.y), kClear);
    }
}

TEST_F(SpriteDrawingTest, OnlySpritesNearTheViewReachOpenGL) {
    const Camera& camera = scene->GetCamera();
    const float right = camera.GetWidth() / 2.0f;
    const float top = camera.GetHeight() / 2.0f;
    struct Case {
        const char* what;
        float x, y, width;
        glm::vec2 offset;
        int layer;
        bool drawn;
    };
    const Case cases[] = {
        {"half in view", right, 0.0f, 1.0f, {}, 9, true},
        {"out of view within the margin", right + 0.6f, 0.0f, 1.0f, {}, 9, true},
        {"beyond the margin", right + 1.5f, 0.0f, 1.0f, {}, 9, false},
        {"mirrored within the margin", -right - 0.6f, 0.0f, -1.0f, {}, 9, true},
        {"mirrored beyond the margin", -right - 1.5f, 0.0f, -1.0f, {}, 9, false},
        {"above within the margin", 0.0f, top + 0.6f, 1.0f, {}, 9, true},
        {"above beyond the margin", 0.0f, top + 1.5f, 1.0f, {}, 9, false},
        {"offset into view", right + 1.5f, 0.0f, 1.0f, {-3.0f, 0.0f}, 9, true},
        {"offset out of view", 0.0f, 0.0f, 1.0f, {right + 1.5f, 0.0f}, 9, false},
        {"layer 16", 0.0f, 0.0f, 1.0f, {}, 16, true},
        {"layer 17", 0.0f, 0.0f, 1.0f, {}, 17, false},
        {"layer -1", 0.0f, 0.0f, 1.0f, {}, -1, false},
    };
    constexpr int kPrimitivesPerSprite = 2;
    for (const Case& c : cases) {
        Sprite* sprite = AddSprite(c.x, c.y, c.width, 1.0f, c.layer);
        sprite->translationOffset = c.offset;
        Settle();
        Frame();
        EXPECT_EQ(probe.primitives, c.drawn ? kPrimitivesPerSprite : 0) << c.what;
        sprite->GetOwner()->MarkForDestruction();
        Frame();
    }
}

TEST_F(SpriteDrawingTest, TheMouseOverADrawnSpriteMapsToAPointInsideIt) {
    AddSprite(-4.0f, -2.0f, 2.0f, 2.0f, 9, kYellow);
    Settle();
    Frame();
    // Near the sprite's top-right corner.
    const std::array<int, 2> pixel = ToPixel(-3.2f, -1.2f);
    ASSERT_EQ(At(-3.2f, -1.2f), kCells[kYellow]);

    Platform::SetMouseOverride(pixel[0], WindowSystem::GetWindowHeight() - pixel[1]);
    float x = 0.0f;
    float y = 0.0f;
    InputHandling::InputSystem::MouseToWorld(scene->GetCamera(), &x, &y);
    EXPECT_NEAR(x, -3.2f, 0.05f);
    EXPECT_NEAR(y, -1.2f, 0.05f);
    EXPECT_LT(std::abs(x + 4.0f), 1.0f);
    EXPECT_LT(std::abs(y + 2.0f), 1.0f);
}

// A tiled block: one-unit tiles from the top-left corner, planks over fill, a last row and
// column of less than a unit squashed to fit. The fill picture has four quadrants so that
// both its halves and its squashing show; the top picture has a left and a right half.
class TiledSpriteTest : public SpriteDrawingTest {
protected:
    static constexpr Colour kFillTopLeft{0, 0, 255};
    static constexpr Colour kFillTopRight{255, 255, 0};
    static constexpr Colour kFillBottomLeft{0, 255, 255};
    static constexpr Colour kFillBottomRight{255, 128, 0};
    static constexpr Colour kPlankLeft{255, 0, 0};
    static constexpr Colour kPlankRight{0, 255, 0};

    void SetUp() override {
        SpriteDrawingTest::SetUp();
        std::vector<unsigned char> quadrants;
        for (const Colour& c : {kFillTopLeft, kFillTopRight, kFillBottomLeft, kFillBottomRight}) {
            quadrants.insert(quadrants.end(),
                             {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                              static_cast<unsigned char>(c.b), 255});
        }
        ASSERT_TRUE(GraphicsTestSupport::WritePng("Assets/Fill.png", 2, 2, quadrants));
        ASSERT_TRUE(GraphicsTestSupport::WriteCells("Assets/Planks.png", {kPlankLeft, kPlankRight},
                                                    kSheetCell));
        ASSERT_NE(GraphicsResources::LoadTexture("Assets\\Fill.png", 1, 1, "Fill"), nullptr);
        ASSERT_NE(GraphicsResources::LoadTexture("Assets\\Planks.png", 1, 1, "Planks"), nullptr);
    }

    // A block from (left, bottom), `width` by `height` units.
    Sprite* AddBlock(float left, float bottom, float width, float height, const char* top) {
        Sprite* block =
            AddSprite(left + width / 2.0f, bottom + height / 2.0f, width, height, 9, 0, "Fill");
        block->tiled = true;
        block->SetTopTexture(top);
        return block;
    }
};

TEST_F(TiledSpriteTest, TilesRepeatAUnitApartUnderARowOfPlanksInOneDraw) {
    // 3.5 x 2.5 units: rows from the top at -2.5, -3.5 and a half row at -4.5; a half column
    // at -4.
    AddBlock(-7.0f, -5.0f, 3.5f, 2.5f, "Planks");
    Settle();
    Frame();
    EXPECT_EQ(probe.primitives, 2u) << "one quad whatever the block's size";

    struct Case {
        float x, y;
        Colour expected;
        const char* what;
    };
    const Case cases[] = {
        {-6.75f, -3.0f, kPlankLeft, "top row, first tile"},
        {-6.25f, -3.0f, kPlankRight, "top row, first tile"},
        {-4.75f, -3.0f, kPlankLeft, "top row, third tile"},
        {-3.875f, -3.0f, kPlankLeft, "top row, half column"},
        {-3.625f, -3.0f, kPlankRight, "top row, half column"},
        {-6.75f, -3.75f, kFillTopLeft, "second row"},
        {-5.25f, -3.75f, kFillTopRight, "second row, second tile"},
        {-5.75f, -4.25f, kFillBottomLeft, "second row, second tile"},
        {-4.25f, -4.25f, kFillBottomRight, "second row, third tile"},
        {-6.75f, -4.625f, kFillTopLeft, "half row: the whole tile, squashed"},
        {-6.75f, -4.875f, kFillBottomLeft, "half row: the whole tile, squashed"},
        {-3.625f, -4.875f, kFillBottomRight, "half row, half column"},
        {-7.25f, -3.75f, kClear, "left of the block"},
        {-3.25f, -3.75f, kClear, "right of the block"},
        {-5.0f, -2.25f, kClear, "above the block"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.x, c.y), c.expected) << c.what << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(TiledSpriteTest, WithoutATopTextureTheFillCoversEveryRow) {
    AddBlock(-7.0f, -5.0f, 2.0f, 2.0f, "");
    Settle();
    Frame();
    EXPECT_EQ(At(-6.75f, -3.25f), kFillTopLeft);
    EXPECT_EQ(At(-5.25f, -3.75f), kFillBottomRight);
    EXPECT_EQ(At(-6.75f, -4.25f), kFillTopLeft);
}

}  // namespace
