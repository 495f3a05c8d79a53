// Particle generators drawn by the real engine on a virtual display, checked on the back
// buffer's pixels after the layer passes and before the swap. The particles are placed by
// hand, with lives far longer than a test, and nothing spawns: what is checked is drawing.
#include "Graphics/SimpleParticleGenerator.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"
#include "GraphicsTestSupport.h"

namespace {

using GraphicsTestSupport::Colour;

constexpr int kCell = 4;                 // pixels per side of one cell of the test pictures
constexpr const char* kSheet = "Sheet";  // one row of four cells
constexpr const char* kBlueName = "Blue";
constexpr float kLongLife = 100.0f;
constexpr int kPrimitivesPerQuad = 2;

constexpr Colour kClear{173, 201, 224};
constexpr std::array<Colour, 4> kCells = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}};
constexpr Colour kRed = kCells[0];
constexpr Colour kGreen = kCells[1];
constexpr Colour kBlue = kCells[2];
constexpr Colour kYellow = kCells[3];

using GraphicsTestSupport::FrameProbe;

class ParticleDrawingTest : public GraphicsTestSupport::GameOnScreenTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(GraphicsTestSupport::LinkGameShaders());
        ASSERT_TRUE(GraphicsTestSupport::WriteCells("Assets/Sheet.png",
                                                    {kCells.begin(), kCells.end()}, kCell));
        ASSERT_TRUE(GraphicsTestSupport::WriteCells("Assets/Blue.png", {kBlue}, kCell));
        StartGame([this] { probe.ConnectAll(); });
        probe.width = backBuffer[0];
        probe.height = backBuffer[1];
        ASSERT_NE(GraphicsResources::LoadTexture("Assets\\Sheet.png", 1, 4, kSheet), nullptr);
        ASSERT_NE(GraphicsResources::LoadTexture("Assets\\Blue.png", 1, 1, kBlueName), nullptr);
        scene = SceneManagement::CreateScene("Particles");
    }

    void TearDown() override {
        Disconnect(&probe);
        StopGame();
    }

    // A generator that never spawns; its particles are placed by Place.
    SimpleParticleGenerator* AddGenerator(const std::string& texture, int poolSize = 4,
                                          float frameTime = 0.0f, bool loopFrames = true) {
        auto* owner = new GameObject("Emitter", scene);
        owner->AddComponent<Components::Transform>();
        auto* generator = owner->AddComponent<SimpleParticleGenerator>(
            poolSize, frameTime, nullptr, nullptr, texture, "Test Particles", loopFrames);
        generator->StopEmitting();
        return generator;
    }

    // A live particle as a spawn would leave it, one unit square.
    static Particle& Place(SimpleParticleGenerator* generator, size_t slot, float x, float y,
                           const glm::vec4& color = {1.0f, 1.0f, 1.0f, 1.0f}) {
        Particle& particle = generator->particles[slot];
        particle.position = {x, y};
        particle.color = color;
        particle.life = kLongLife;
        particle.frameTimer = generator->frameTime;
        return particle;
    }

    // A plain sprite of one colour, to see which layer pass a particle is drawn in.
    void AddSprite(float x, float y, float width, float height, int layer, unsigned cell) {
        auto* object = new GameObject("Quad", scene);
        object->AddComponent<Components::Transform>();
        object->GetTransform()->SetTranslation(x, y);
        object->GetTransform()->SetScale(width, height);
        auto* sprite = object->AddComponent<Components::Sprite>(layer);
        sprite->SetShader(GraphicsResources::kTextureShader);
        sprite->SetMesh(GraphicsResources::kTexturedSquare);
        sprite->SetTexture(kSheet);
        sprite->SetFrame(cell);
    }

    Colour At(float x, float y) const { return ColourAt(probe, scene->GetCamera(), x, y); }

    FrameProbe probe;
    SceneManagement::Scene* scene = nullptr;
};

// The red particle lies under a layer-10 sprite's edge and the blue one over a layer-8
// sprite's: the generator draws in the pass of its own layer, and only there.
TEST_F(ParticleDrawingTest, LiveParticlesAreDrawnInTheGeneratorsLayerPassOnly) {
    SimpleParticleGenerator* generator = AddGenerator(kSheet);
    Place(generator, 0, -6.0f, -3.0f);
    Place(generator, 1, -3.0f, -3.0f).texture = GraphicsResources::GetTexture(kBlueName);
    Place(generator, 2, -4.5f, -1.5f).life = 0.0f;  // free: not drawn
    Place(generator, 3, 40.0f, -3.0f);              // out of view: not even sent
    AddSprite(-5.5f, -3.0f, 1.0f, 2.0f, 10, 1);     // green, over the red one's right half
    AddSprite(-3.5f, -3.0f, 1.0f, 2.0f, 8, 3);      // yellow, under the blue one's left half
    Settle();
    Frame();
    EXPECT_EQ(At(-6.25f, -3.0f), kRed);
    EXPECT_EQ(At(-5.75f, -3.0f), kGreen) << "layer 10 covers layer 9";
    EXPECT_EQ(At(-3.25f, -3.0f), kBlue) << "the particle's own picture, over layer 8";
    EXPECT_EQ(At(-3.75f, -3.0f), kYellow);
    EXPECT_EQ(At(-2.75f, -3.0f), kBlue);
    EXPECT_EQ(At(-4.5f, -1.5f), kClear);
    EXPECT_EQ(At(-6.25f, -3.75f), kClear) << "a unit square";
    EXPECT_EQ(probe.primitives, 4u * kPrimitivesPerQuad) << "two sprites, two particles";

    generator->layer = 11;
    Frame();
    EXPECT_EQ(At(-5.75f, -3.0f), kRed) << "now over the layer-10 sprite";

    generator->Deactivate();
    Frame();
    EXPECT_EQ(At(-6.25f, -3.0f), kClear);
    EXPECT_EQ(At(-5.75f, -3.0f), kGreen);
    EXPECT_EQ(At(-3.25f, -3.0f), kYellow);
    EXPECT_EQ(At(-2.75f, -3.0f), kClear);

    generator->Activate();
    Frame();
    EXPECT_EQ(At(-6.25f, -3.0f), kRed) << "back where it was";
    EXPECT_EQ(At(-2.75f, -3.0f), kBlue);
}

// 0.3 s a cell at 16 ms frames: each cell shows for 19 frames. A looping particle starts
// again at cell 0; the other shows nothing after its last cell.
TEST_F(ParticleDrawingTest, EachParticleStepsThroughTheCellsOfItsPicture) {
    SimpleParticleGenerator* looping = AddGenerator(kSheet, 1, 0.3f, true);
    SimpleParticleGenerator* once = AddGenerator(kSheet, 1, 0.3f, false);
    Place(looping, 0, -6.0f, -3.0f);
    Place(once, 0, -4.0f, -3.0f);
    Settle();

    struct Run {
        Colour colour;
        int frames;
    };
    std::vector<Run> loopingRuns;
    std::vector<Run> onceRuns;
    auto record = [](std::vector<Run>& runs, const Colour& colour) {
        if (runs.empty() || !(runs.back().colour == colour)) {
            runs.push_back({colour, 0});
        }
        ++runs.back().frames;
    };
    for (int frame = 0; frame < 5 * 19; ++frame) {
        Frame();
        record(loopingRuns, At(-6.0f, -3.0f));
        record(onceRuns, At(-4.0f, -3.0f));
    }
    const std::vector<Colour> loopingCells = {kRed, kGreen, kBlue, kYellow, kRed};
    const std::vector<Colour> onceCells = {kRed, kGreen, kBlue, kYellow, kClear};
    ASSERT_EQ(loopingRuns.size(), loopingCells.size());
    ASSERT_EQ(onceRuns.size(), onceCells.size());
    for (size_t i = 0; i < loopingCells.size(); ++i) {
        EXPECT_EQ(loopingRuns[i].colour, loopingCells[i]) << "run " << i;
        EXPECT_EQ(onceRuns[i].colour, onceCells[i]) << "run " << i;
    }
    for (size_t i = 1; i + 1 < loopingRuns.size(); ++i) {
        EXPECT_EQ(loopingRuns[i].frames, 19) << "run " << i;
        EXPECT_EQ(onceRuns[i].frames, 19) << "run " << i;
    }
}

// A texture name that is not loaded draws the particles as plain squares of their own
// colour, and is said once however many generators use it and however often they draw.
TEST_F(ParticleDrawingTest, AMissingTextureDrawsPlainSquaresAndIsSaidOnce) {
    const glm::vec4 cyan{0.0f, 1.0f, 1.0f, 1.0f};
    Place(AddGenerator("Nowhere"), 0, -6.0f, -3.0f, cyan).scale = {2.0f, 2.0f};
    Place(AddGenerator("Nowhere"), 0, -3.0f, -3.0f, cyan);
    Settle();
    testing::internal::CaptureStdout();
    Frame();
    Frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Texture \"Nowhere\" is not loaded: particles that use it are drawn as plain "
              "squares\n");
    constexpr Colour kCyan{0, 255, 255};
    for (float dx : {-0.9f, -0.4f, 0.0f, 0.4f, 0.9f}) {
        EXPECT_EQ(At(-6.0f + dx, -3.0f + dx), kCyan) << dx;
        EXPECT_EQ(At(-6.0f + dx, -3.0f - dx), kCyan) << dx;
    }
    EXPECT_EQ(At(-3.0f, -3.0f), kCyan);
    EXPECT_EQ(At(-6.0f, -1.9f), kClear);
}

}  // namespace
