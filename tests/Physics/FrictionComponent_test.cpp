#include "Physics/FrictionComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RTTI.h"
#include "PhysicsTestSupport.h"
#include "TestSupport.h"

namespace {

using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Send;
using PhysicsTestSupport::Velocity;

class FrictionComponentTest : public PhysicsTestSupport::LevelTest {};

// The force is mass x friction x 95 x dt against the motion; the step divides by the mass
// and multiplies by its own dt, so every body loses friction x 95 x dt x dt of speed.
TEST_F(FrictionComponentTest, BrakesHorizontalMotionAndStopsItBelowTheSnapSpeed) {
    constexpr float kDt = 0.1f;
    constexpr float kLoss = 0.65f * 95.0f * kDt * kDt;
    struct Case {
        glm::vec2 velocity;
        float mass;
        glm::vec2 afterLogic;
        glm::vec2 afterStep;
    };
    const Case cases[] = {
        {{0.04f, 3}, 1, {0, 3}, {0, 3}},
        {{-0.0499f, 0}, 1, {0, 0}, {0, 0}},
        {{-0.05f, 0}, 1, {-0.05f, 0}, {-0.05f + kLoss, 0}},
        {{0.05f, -1}, 2, {0.05f, -1}, {0.05f - kLoss, -1}},
        {{4, 2}, 1, {4, 2}, {4 - kLoss, 2}},
        {{-4, 0}, 0.5f, {-4, 0}, {-4 + kLoss, 0}},
        {{0, 5}, 1, {0, 5}, {0, 5}},
    };
    SetFrameTime(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << " " << c.mass);
        GameObject* object = AddObject(scene, "Block", Body{{}, c.velocity, c.mass});
        object->AddComponent<FrictionComponent>();
        PhysicsTestSupport::Settle();

        Send<EventSystem::LogicUpdateEvent>();
        EXPECT_VEC2_NEAR(Velocity(object), c.afterLogic);
        Send<EventSystem::PhysicsUpdateEvent>();
        EXPECT_VEC2_NEAR(Velocity(object), c.afterStep);

        object->MarkForDestruction();
        SceneManagement::ClearDestroyedObjectsFromScenes();
        SceneManagement::ResolveSceneLocalDisconnections();
    }
}

// A braking step may overshoot zero; the next ones brake the other way until the speed is
// small enough to stop.
TEST_F(FrictionComponentTest, ASlidingBlockComesToRest) {
    GameObject* block = AddObject(scene, "Block", Body{{}, {1.0f, 0.0f}, 2.0f});
    block->AddComponent<FrictionComponent>();
    PhysicsTestSupport::Settle();
    SetFrameTime(16);
    PhysicsTestSupport::RunFrames(clock, 120);
    EXPECT_EQ(Velocity(block).x, 0.0f);
    EXPECT_GT(PhysicsTestSupport::Position(block).x, 0.4f);
}

TEST_F(FrictionComponentTest, CopiesStartFromTheDefaultAndTheBodyIsRequired) {
    GameObject* object = AddObject(scene, "Block", Body{});
    object->AddComponent<FrictionComponent>()->friction = 0.1f;
    auto* copy = object->Clone(scene)->GetComponent<FrictionComponent>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->friction, 0.65f);

    const RTTI::TypeData* type = RTTI::FindType(FrictionComponent::kTypeName);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->members.count("friction"), 1u);
    EXPECT_EQ(type->dependencies, std::vector<std::string>{"Components::Physics"});
}

}  // namespace
