// Collider outlines drawn by the real engine on a virtual display, checked on the back
// buffer's pixels once the frame's passes are over.
//
// The outline shader here is the game's own with one change: it draws magenta with alpha 0.
// With blending on, such an outline leaves no trace; it shows only because blending is off
// while outlines are drawn. Like the sprite tests, these place everything in the lower-left
// part of the viewport, the only part the back buffer under Xvfb holds.
#include "Graphics/DebugDraw.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>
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
#include "Graphics/Sprite.h"
#include "GraphicsTestSupport.h"
#include "Physics/Collider.h"
#include "Platform/Mouse.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"

namespace {

using Components::Collider;
using Components::Sprite;
using Components::Transform;
using GraphicsTestSupport::Colour;

constexpr int kSearchPixels = 2;  // lines are one pixel wide; rounding may shift them
constexpr Colour kOutline{255, 0, 255};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kClear{173, 201, 224};
constexpr const char* kOutlineShader = R"(#version 330 core
out vec4 fragColour;
void main() {
    fragColour = vec4(1.0, 0.0, 1.0, 0.0);
}
)";

// The game's shaders, but an outline colour that only an unblended draw shows.
bool WriteShaders() {
    namespace fs = std::filesystem;
    fs::create_directory("Shaders");
    for (const char* file : {"default.vs", "default.fs", "texture.vs", "texture.fs", "debug.vs"}) {
        const std::string target = std::string(LOUDMERE_DATA_DIR "/Shaders/") + file;
        if (symlink(target.c_str(), (std::string("Shaders/") + file).c_str()) != 0) {
            return false;
        }
    }
    TestSupport::WriteFile("Shaders/debug.fs", kOutlineShader);
    return true;
}

// Reads the back buffer at the late update, after the debug pass has drawn.
class FrameProbe {
public:
    void OnLate(EventSystem::LateUpdateEvent*) {
        pixels.assign(static_cast<size_t>(width) * height * 4, 0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        blendingOn = glIsEnabled(GL_BLEND) == GL_TRUE;
    }

    int width = 0;
    int height = 0;
    bool blendingOn = false;
    std::vector<unsigned char> pixels;
};

class DebugDrawTest : public GraphicsTestSupport::GameOnScreenTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteShaders());
        StartGame([this] { Connect(&probe, &FrameProbe::OnLate); });
        probe.width = backBuffer[0];
        probe.height = backBuffer[1];
        scene = SceneManagement::CreateScene("Outlines");
    }

    void TearDown() override {
        debugDrawEnabled = false;
        Disconnect(&probe);
        StopGame();
    }

    // An object with a flat-coloured sprite of its scale in the top layer, and a collider.
    GameObject* AddObject(glm::vec2 at, glm::vec2 scale, const Colour& colour, float alpha = 1) {
        auto* object = new GameObject("Thing", scene);
        auto* transform = object->AddComponent<Transform>();
        transform->SetTranslation(at);
        transform->SetScale(scale);
        auto* sprite = object->AddComponent<Sprite>(16);
        sprite->SetShader(GraphicsResources::kDefaultShader);
        sprite->SetMesh(GraphicsResources::kSquareMesh);
        sprite->SetColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f);
        sprite->SetAlpha(alpha);
        return object;
    }

    Collider* AddCollider(GameObject* object, int type, glm::vec2 box, float radius = 1) {
        auto* collider = object->AddComponent<Collider>();
        collider->colliderType_ = type;
        collider->myBox.dimensions_ = box;
        collider->myCircle.radius_ = radius;
        return collider;
    }

    std::array<int, 2> ToPixel(float x, float y) const {
        return GameOnScreenTest::ToPixel(scene->GetCamera(), x, y);
    }

    Colour Pixel(int x, int y) const { return PixelOf(probe.pixels, {x, y}); }

    Colour At(glm::vec2 point) const {
        const std::array<int, 2> p = ToPixel(point.x, point.y);
        return Pixel(p[0], p[1]);
    }

    // Whether an outline pixel lies within a few pixels of the world point.
    bool OutlineNear(glm::vec2 point) const {
        const std::array<int, 2> p = ToPixel(point.x, point.y);
        for (int dy = -kSearchPixels; dy <= kSearchPixels; ++dy) {
            for (int dx = -kSearchPixels; dx <= kSearchPixels; ++dx) {
                if (Pixel(p[0] + dx, p[1] + dy) == kOutline) {
                    return true;
                }
            }
        }
        return false;
    }

    // Outline pixels inside the world rectangle around `centre`.
    int OutlinePixelsAround(glm::vec2 centre, glm::vec2 half) const {
        const std::array<int, 2> low = ToPixel(centre.x - half.x, centre.y - half.y);
        const std::array<int, 2> high = ToPixel(centre.x + half.x, centre.y + half.y);
        int count = 0;
        for (int y = low[1]; y <= high[1]; ++y) {
            for (int x = low[0]; x <= high[0]; ++x) {
                count += Pixel(x, y) == kOutline ? 1 : 0;
            }
        }
        return count;
    }

    FrameProbe probe;
    SceneManagement::Scene* scene = nullptr;
};

// A 2 x 1 box on an object scaled 4 x 4 and turned 30 degrees: the outline has the box's
// size and the object's turn, drawn over the top layer's sprite, which keeps its own size.
TEST_F(DebugDrawTest, WithTheSwitchOnEveryBoxIsOutlinedOverEverythingUnblended) {
    const glm::vec2 centre(-5.0f, -2.5f);
    GameObject* object = AddObject(centre, {4, 4}, kBlue);
    object->GetTransform()->SetRotation(30.0f);
    AddCollider(object, Collider::kBox, {2, 1});
    GameObject* round = AddObject({-1.5f, -2.5f}, {2, 2}, kBlue);
    AddCollider(round, Collider::kCircle, {2, 2}, 1.0f);
    Settle();
    debugDrawEnabled = true;
    Frame();

    const float c = std::cos(glm::radians(30.0f));
    const float s = std::sin(glm::radians(30.0f));
    auto turned = [&](float x, float y) {
        return centre + glm::vec2(c * x - s * y, s * x + c * y);
    };
    EXPECT_TRUE(OutlineNear(turned(1.0f, 0.0f))) << "right edge";
    EXPECT_TRUE(OutlineNear(turned(0.0f, 0.5f))) << "top edge";
    EXPECT_TRUE(OutlineNear(turned(-0.5f, -0.5f))) << "bottom edge";
    EXPECT_TRUE(OutlineNear(turned(0.5f, 0.25f))) << "the diagonal";
    EXPECT_FALSE(OutlineNear(centre + glm::vec2(0.0f, 0.5f))) << "no unturned edge";
    EXPECT_FALSE(OutlineNear(turned(2.0f, 0.0f))) << "not the object's size";
    EXPECT_EQ(At(turned(0.25f, -0.3f)), kBlue) << "the sprite inside the outline";
    EXPECT_EQ(At(turned(1.6f, 1.6f)), kBlue) << "the sprite keeps its 4 x 4";
    EXPECT_EQ(object->GetTransform()->GetScale(), glm::vec2(4, 4));
    EXPECT_EQ(OutlinePixelsAround({-1.5f, -2.5f}, {1.2f, 1.2f}), 0) << "circles draw none";
    EXPECT_TRUE(probe.blendingOn);

    debugDrawEnabled = false;
    Frame();
    EXPECT_EQ(OutlinePixelsAround(centre, {2.0f, 2.0f}), 0) << "switched off";
    EXPECT_EQ(At(turned(1.0f, 0.0f)), kBlue);
    EXPECT_EQ(At(turned(1.6f, 1.6f)), kBlue);
}

// An outline frame leaves blending on: the next frame's half-transparent sprite mixes with
// the clear colour.
TEST_F(DebugDrawTest, BlendingIsOnAgainForTheNextFramesLayers) {
    AddCollider(AddObject({-5, -2.5f}, {1, 1}, kBlue), Collider::kBox, {1, 1});
    Settle();
    debugDrawEnabled = true;
    Frame();
    ASSERT_TRUE(OutlineNear({-5.5f, -2.5f}));

    AddObject({-2, -2.5f}, {1, 1}, {255, 0, 0}, 0.5f);
    Settle();
    Frame();
    const Colour blended = At({-2, -2.5f});
    EXPECT_NEAR(blended.r, (255 + kClear.r) / 2, 1);
    EXPECT_NEAR(blended.g, kClear.g / 2, 1);
    EXPECT_NEAR(blended.b, kClear.b / 2, 1);
}

TEST_F(DebugDrawTest, ProblemsAreWrittenToStandardOutputAndBlendingStaysOn) {
    auto* bare = new GameObject("Bare", scene);
    Collider* noTransform = AddCollider(bare, Collider::kBox, {1, 1});
    Collider* oddType = AddCollider(AddObject({0, 0}, {1, 1}, kBlue), 5, {1, 1});
    Collider* circle = AddCollider(AddObject({0, 0}, {1, 1}, kBlue), Collider::kCircle, {1, 1});

    testing::internal::CaptureStdout();
    for (Collider* collider : {static_cast<Collider*>(nullptr), oddType, noTransform, circle}) {
        DrawCollider(collider);
        EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Collider given to Draw Collider function was NULL.\n"
              "Invalid collider type given in Draw Collider.\n"
              "Collider given to Draw Collider does not have transform.\n");
}

}  // namespace
