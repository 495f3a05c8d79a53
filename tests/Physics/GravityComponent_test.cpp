/*
 * Tests that gravity only queues a force during the logic phase, and that the next physics step
 * turns it into velocity divided by the body's mass. The tests also check that clones reset the
 * gravity settings to their defaults and that the component is registered with reflection, with
 * its two members and its dependency on the physics body.
 */
#include "Physics/GravityComponent.h"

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

class GravityComponentTest : public PhysicsTestSupport::LevelTest {};

// The force is added in the logic phase and integrated by the next physics step, divided by
// the mass.
TEST_F(GravityComponentTest, PullsThroughTheForceListInTheNextPhysicsStep) {
    // Each case is one fresh body: at dt 0.1 s the expected speed is amount x 0.1 / mass, for
    // example -9.5 x 0.1 / 2 = -0.475, and 0 when the component is disabled.
    struct Case {
        bool enabled;
        float amount;
        float mass;
        float velocityAfterStep;
    };
    const Case cases[] = {
        {true, GravityComponent::kDefaultGravity, 1.0f, -0.95f},
        {true, GravityComponent::kDefaultGravity, 2.0f, -0.475f},
        {true, 3.0f, 1.0f, 0.3f},
        {false, -20.0f, 1.0f, 0.0f},
    };
    SetFrameTime(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << " " << c.amount << " " << c.mass);
        GameObject* object = AddObject(scene, "Body", Body{{}, {}, c.mass});
        auto* gravity = object->AddComponent<GravityComponent>();
        gravity->enabled = c.enabled;
        gravity->gravityAmount = c.amount;
        PhysicsTestSupport::Settle();

        // The logic update only adds the force to the body's list, so the velocity must still be
        // zero until the physics update integrates it.
        Send<EventSystem::LogicUpdateEvent>();
        EXPECT_EQ(Velocity(object), glm::vec2(0.0f, 0.0f)) << "nothing moves before the step";
        Send<EventSystem::PhysicsUpdateEvent>();
        EXPECT_VEC2_NEAR(Velocity(object), glm::vec2(0.0f, c.velocityAfterStep));

        // Destroying the object and resolving its disconnections keeps the previous case's gravity
        // and body from also hearing the next case's events.
        object->MarkForDestruction();
        SceneManagement::ClearDestroyedObjectsFromScenes();
        SceneManagement::ResolveSceneLocalDisconnections();
    }
}

TEST_F(GravityComponentTest, ABodilessObjectIsLeftAloneAndCopiesStartFromTheDefaults) {
    // The last Body field turns off the physics body, so the gravity component has nothing to
    // push, and sending the logic update must pass without effect.
    GameObject* object = AddObject(scene, "Ghost", Body{{}, {}, 1, 1, false});
    auto* gravity = object->AddComponent<GravityComponent>();
    gravity->enabled = true;
    gravity->gravityAmount = -1.0f;
    PhysicsTestSupport::Settle();
    Send<EventSystem::LogicUpdateEvent>();

    // The clone keeps neither enabled = true nor -1; it starts disabled with the default amount of
    // -9.5.
    auto* copy = object->Clone(scene)->GetComponent<GravityComponent>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->enabled);
    EXPECT_EQ(copy->gravityAmount, -9.5f);

    const RTTI::TypeData* type = RTTI::FindType(GravityComponent::kTypeName);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->members.count("enabled"), 1u);
    EXPECT_EQ(type->members.count("gravityAmount"), 1u);
    EXPECT_EQ(type->dependencies, std::vector<std::string>{"Components::Physics"});
}

}  // namespace
