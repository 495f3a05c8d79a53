/*
 * Tests Components::Transform: its identity defaults, the model matrix built from translation,
 * rotation in degrees and scale, which is rebuilt on every GetMatrix call, and how a GameObject
 * keeps its Transform pointer through destruction and cloning. The object tests create a fresh
 * scene named "Level" in SetUp.
 */
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "TestSupport.h"

namespace {

// Absorbs sine and cosine rounding, for example cos 90° does not come out exactly zero.
constexpr float kTolerance = 1e-5f;

TEST(TransformTest, DefaultsAreTheIdentity) {
    Components::Transform transform;
    EXPECT_EQ(transform.GetRotation(), 0.0f);
    EXPECT_EQ(transform.GetTranslation(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(transform.GetScale(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(transform.GetTypeName(), "Components::Transform");
}

// The model matrix is translate × rotate × scale: a quad corner is scaled, then turned,
// then moved; z is dropped and every drawn point lands at z = 1.
TEST(TransformTest, ModelMatrixScalesThenRotatesThenTranslates) {
    struct Case {
        const char* label;
        glm::vec2 translation;
        float rotation;
        glm::vec2 scale;
        glm::vec2 local;
        glm::vec2 world;
    };
    // Worked example, "order of the three": local (1,0) scaled by (2,1) gives (2,0), a 90°
    // counter-clockwise turn gives (0,2), and moving by (1,0) gives (1,2). In the mirrored case,
    // (0.5,0.5) × (-2,3) = (-1,1.5), plus (4,5) gives (3,6.5).
    const Case cases[] = {
        {"identity", {0, 0}, 0, {1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"translated", {4, 5}, 0, {1, 1}, {0.5f, 0.5f}, {4.5f, 5.5f}},
        {"quarter turn counter-clockwise", {0, 0}, 90, {1, 1}, {1, 0}, {0, 1}},
        {"mirrored by a negative x scale", {4, 5}, 0, {-2, 3}, {0.5f, 0.5f}, {3.0f, 6.5f}},
        {"order of the three", {1, 0}, 90, {2, 1}, {1, 0}, {1, 2}},
        {"half turn", {0, 0}, 180, {2, 2}, {0.5f, 0.25f}, {-1.0f, -0.5f}},
    };
    for (const Case& c : cases) {
        Components::Transform transform;
        transform.SetTranslation(c.translation);
        transform.SetRotation(c.rotation);
        transform.SetScale(c.scale);
        // Inputs of z = 0 and z = 7 must both come out at z = 1, which shows the input z plays no
        // part.
        for (float z : {0.0f, 7.0f}) {
            const glm::vec4 point = transform.GetMatrix() * glm::vec4(c.local, z, 1.0f);
            EXPECT_NEAR(point.x, c.world.x, kTolerance) << c.label;
            EXPECT_NEAR(point.y, c.world.y, kTolerance) << c.label;
            EXPECT_FLOAT_EQ(point.z, 1.0f) << c.label;
            EXPECT_FLOAT_EQ(point.w, 1.0f) << c.label;
        }
    }
}

TEST(TransformTest, MatrixIsRebuiltOnEveryCall) {
    Components::Transform transform;
    transform.GetMatrix();
    // Written directly, as the editor and the loader do: no setter marks the change.
    transform.translation_ = glm::vec2(3.0f, -2.0f);
    const glm::vec4 origin = transform.GetMatrix() * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(origin.x, 3.0f);
    EXPECT_FLOAT_EQ(origin.y, -2.0f);
}

class TransformOnObjectTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        scene = SceneManagement::CreateScene("Level");
    }
    SceneManagement::Scene* scene = nullptr;
};

TEST_F(TransformOnObjectTest, ObjectCachesItsTransformUntilItIsDestroyed) {
    auto* box = new GameObject("Box", scene);
    auto* transform = box->AddComponent<Components::Transform>();
    EXPECT_EQ(box->GetTransform(), transform);

    // Only after ClearDestroyedComponentsFromObjects runs is the object's cached pointer checked
    // for being empty.
    transform->MarkForDestruction();
    SceneManagement::ClearDestroyedComponentsFromObjects();
    EXPECT_EQ(box->GetTransform(), nullptr);
}

TEST_F(TransformOnObjectTest, CloneCopiesPlacementAndBecomesTheCopysTransform) {
    auto* box = new GameObject("Box", scene);
    auto* transform = box->AddComponent<Components::Transform>();
    transform->SetTranslation(1.5f, -2.0f);
    transform->SetRotation(30.0f);
    transform->SetScale(-2.0f, 3.0f);

    GameObject* copy = box->Clone(scene);

    Components::Transform* copied = copy->GetTransform();
    ASSERT_NE(copied, nullptr);
    // The clone gets its own Transform, owned by the copy and holding the same values.
    EXPECT_NE(copied, transform);
    EXPECT_EQ(copied->GetOwner(), copy);
    EXPECT_EQ(copied->GetTranslation(), glm::vec2(1.5f, -2.0f));
    EXPECT_EQ(copied->GetRotation(), 30.0f);
    EXPECT_EQ(copied->GetScale(), glm::vec2(-2.0f, 3.0f));
    // The same inputs must give exactly equal matrices.
    EXPECT_EQ(copied->GetMatrix(), transform->GetMatrix());
    // Cloning leaves the source object's cached transform unchanged.
    EXPECT_EQ(box->GetTransform(), transform);
}

}  // namespace
