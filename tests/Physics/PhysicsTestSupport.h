#pragma once
// Bodies, shapes and frames for the collision tests: objects built the way code builds
// them, and frames run through the engine's own frame halves on a stepped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Physics/Collider.h"
#include "Physics/Physics.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"

namespace PhysicsTestSupport {

constexpr float kTolerance = 1e-5f;
constexpr uint32_t kFrameMs = 16;

#define EXPECT_VEC2_NEAR(actual, expected)                                     \
    do {                                                                       \
        EXPECT_NEAR((actual).x, (expected).x, PhysicsTestSupport::kTolerance); \
        EXPECT_NEAR((actual).y, (expected).y, PhysicsTestSupport::kTolerance); \
    } while (false)

struct Body {
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 velocity{0.0f, 0.0f};
    float mass = 1.0f;
    float bounce = 1.0f;
    bool hasBody = true;
};

// A collider's shape and switches; `size` is a box's dimensions, or a circle's radius in x.
struct Shape {
    int type = Components::Collider::kBox;
    glm::vec2 size{1.0f, 1.0f};
    int group = Components::Collider::kDefaultGroup;
    bool isStatic = false;
    bool kinematic = true;
};

inline Shape Box(float width, float height, int group = Components::Collider::kDefaultGroup) {
    return Shape{Components::Collider::kBox, {width, height}, group};
}

inline Shape Circle(float radius, int group = Components::Collider::kDefaultGroup) {
    return Shape{Components::Collider::kCircle, {radius, 0.0f}, group};
}

// An object with a transform at `body.position` and, when `body.hasBody`, a physics body.
inline GameObject* AddObject(SceneManagement::Scene* scene, const std::string& name,
                             const Body& body = {}) {
    auto* object = new GameObject(name, scene);
    object->AddComponent<Components::Transform>()->SetTranslation(body.position);
    if (body.hasBody) {
        auto* physics = object->AddComponent<Components::Physics>();
        physics->velocity_ = body.velocity;
        physics->mass_ = body.mass;
        physics->bounce_ = body.bounce;
    }
    return object;
}

inline Components::Collider* AddCollider(GameObject* object, const Shape& shape) {
    auto* collider = new Components::Collider(object);
    collider->colliderType_ = shape.type;
    collider->myBox.dimensions_ = shape.size;
    collider->myCircle.radius_ = shape.size.x;
    collider->group = shape.group;
    collider->static_ = shape.isStatic;
    collider->kinematic = shape.kinematic;
    collider->Initialize();
    return collider;
}

inline GameObject* AddObject(SceneManagement::Scene* scene, const std::string& name,
                             const Body& body, const Shape& shape) {
    GameObject* object = AddObject(scene, name, body);
    AddCollider(object, shape);
    return object;
}

inline glm::vec2 Position(GameObject* object) {
    return object->GetTransform()->GetTranslation();
}

inline glm::vec2 Velocity(GameObject* object) {
    return object->GetComponent<Components::Physics>()->GetVelocity();
}

inline bool IsFinite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Makes the connections of objects built during a test effective, as the end of a frame
// would.
inline void Settle() {
    ResolveConnects();
    SceneManagement::ResolveSceneLocalConnections();
}

// Whole frames without the system update, each 16 ms on `clock`.
inline void RunFrames(Platform::ManualClock& clock, int count) {
    for (int frame = 0; frame < count; ++frame) {
        RunSimulationAndDrawing();
        clock.Advance(kFrameMs);
        AdvanceFrameClock();
    }
}

// Delivers one frame phase to every scene at once, as the frame does.
template <typename Phase>
void Send() {
    Phase event;
    SendEventNOW(&event, "Test", "Driving a phase");
}

// One empty scene "Level" on a stepped clock, whose time manager already hears the frame
// times: the ground for the components that act in the logic and physics phases.
class LevelTest : public TestSupport::SteppedTest {
protected:
    void SetUp() override {
        SteppedTest::SetUp();
        scene = SceneManagement::CreateScene("Level");
        Settle();
    }

    SceneManagement::Scene* scene = nullptr;
};

}  // namespace PhysicsTestSupport
