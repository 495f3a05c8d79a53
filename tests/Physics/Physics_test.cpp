/*
 * Tests the physics body's integration step, driven by sending the physics update event through
 * the scene, with a stepped clock setting dt. One step first turns the summed forces divided by
 * the mass into acceleration, then updates velocity, then moves the position with the new
 * velocity, and finally clears the forces. The tests also cover paused time, velocity snapping,
 * rotation, non-positive mass, cloning and destruction. The scene, object, transform and body are
 * rebuilt for every test.
 */
#include "Physics/Physics.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/TimeManagement.h"
#include "Engine/Transform.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"

namespace {

using Components::Physics;
using Components::Transform;

constexpr float kTolerance = 1e-5f;

#define EXPECT_VEC2_NEAR(actual, expected)                 \
    do {                                                   \
        EXPECT_NEAR((actual).x, (expected).x, kTolerance); \
        EXPECT_NEAR((actual).y, (expected).y, kTolerance); \
    } while (false)

// A scene with one body, driven through the scene's time manager and the physics update
// its scene forwards, as in a frame.
class PhysicsTest : public TestSupport::SteppedTest {
protected:
    // The connections must be resolved here, or the physics update sent by Step would not reach
    // the new body.
    void SetUp() override {
        SteppedTest::SetUp();
        scene = SceneManagement::CreateScene("Level");
        body = new GameObject("Body", scene);
        transform = body->AddComponent<Transform>();
        physics = body->AddComponent<Physics>();
        ResolveConnects();
        SceneManagement::ResolveSceneLocalConnections();
    }

    // SendEventNOW delivers the event at once, so each Step call is exactly one integration with
    // the current dt.
    void Step() {
        EventSystem::PhysicsUpdateEvent event;
        SendEventNOW(&event, "Test", "Physics step");
    }

    SceneManagement::Scene* scene = nullptr;
    GameObject* body = nullptr;
    Transform* transform = nullptr;
    Physics* physics = nullptr;
};

// 16 ms gives dt 0.016, so a speed of 3 moves 0.048 per step. The previous translation records
// where the step started.
TEST_F(PhysicsTest, BodyWithoutForcesKeepsItsVelocity) {
    SetFrameTime(16);
    ASSERT_FLOAT_EQ(scene->GetTimeManager().GetDT(), 0.016f);
    physics->SetVelocity(glm::vec2(3.0f, 0.0f));
    transform->SetTranslation(1.0f, 2.0f);

    Step();
    EXPECT_VEC2_NEAR(transform->GetTranslation(), glm::vec2(1.048f, 2.0f));
    EXPECT_VEC2_NEAR(physics->GetPreviousTranslation(), glm::vec2(1.0f, 2.0f));
    Step();
    EXPECT_VEC2_NEAR(transform->GetTranslation(), glm::vec2(1.096f, 2.0f));
    EXPECT_EQ(physics->GetVelocity(), glm::vec2(3.0f, 0.0f));
}

// Velocity first, then position with the new velocity.
TEST_F(PhysicsTest, StepIsSemiImplicitEuler) {
    SetFrameTime(500);
    physics->AddForce(0.0f, -10.0f);

    // Semi-implicit order: velocity becomes -10 x 0.5 = -5 first, and the position then moves by
    // -5 x 0.5 = -2.5. Integrating the old velocity would have left it at 0.
    Step();

    EXPECT_VEC2_NEAR(physics->GetVelocity(), glm::vec2(0.0f, -5.0f));
    EXPECT_VEC2_NEAR(transform->GetTranslation(), glm::vec2(0.0f, -2.5f));
}

TEST_F(PhysicsTest, ForcesActForOneStepDividedByTheMass) {
    SetFrameTime(100);
    physics->mass_ = 2.0f;
    physics->AddForce(glm::vec2(0.0f, -9.5f));
    physics->AddForce(2.0f, 0.0f);

    // (2, -9.5) / mass 2 gives acceleration (1, -4.75), and x 0.1 s gives velocity (0.1, -0.475).
    Step();
    EXPECT_VEC2_NEAR(physics->acceleration_, glm::vec2(1.0f, -4.75f));
    EXPECT_VEC2_NEAR(physics->GetVelocity(), glm::vec2(0.1f, -0.475f));

    // The forces were cleared by the first step, so acceleration is zero and velocity holds; two
    // steps of 0.1 s give a position of (0.02, -0.095).
    Step();
    EXPECT_EQ(physics->acceleration_, glm::vec2(0.0f, 0.0f));
    EXPECT_VEC2_NEAR(physics->GetVelocity(), glm::vec2(0.1f, -0.475f));
    EXPECT_VEC2_NEAR(transform->GetTranslation(), glm::vec2(0.02f, -0.095f));
}

TEST_F(PhysicsTest, PausedTimeStillClearsTheForces) {
    SetFrameTime(16);
    // The frame time is set again after pausing so that the time manager reports dt 0 for the
    // coming step.
    scene->GetTimeManager().Pause();
    SetFrameTime(16);
    ASSERT_EQ(scene->GetTimeManager().GetDT(), 0.0f);
    transform->SetTranslation(1.0f, 1.0f);
    physics->SetVelocity(glm::vec2(2.0f, 0.0f));
    physics->AddForce(0.0f, 50.0f);

    Step();
    EXPECT_EQ(transform->GetTranslation(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(physics->GetVelocity(), glm::vec2(2.0f, 0.0f));

    scene->GetTimeManager().Unpause();
    SetFrameTime(16);
    // The 50-unit force queued while paused is gone, so velocity stays 2 and the position moves
    // only 2 x 0.016 = 0.032.
    Step();
    EXPECT_VEC2_NEAR(physics->GetVelocity(), glm::vec2(2.0f, 0.0f));
    EXPECT_VEC2_NEAR(transform->GetTranslation(), glm::vec2(1.032f, 1.0f));
}

TEST_F(PhysicsTest, SetVelocitySnapsTinyComponentsButSingleAxisSettersDoNot) {
    // This is the float epsilon. Components of smaller magnitude, such as 1e-8 or -1e-7, are
    // stored as 0, while epsilon itself is kept.
    const float epsilon = 1.1920929e-07f;
    struct Case {
        glm::vec2 given;
        glm::vec2 stored;
    };
    const Case cases[] = {
        {{1e-8f, 5.0f}, {0.0f, 5.0f}},
        {{-1e-8f, -1e-7f}, {0.0f, 0.0f}},
        {{epsilon, -epsilon}, {epsilon, -epsilon}},
        {{-3.0f, 0.25f}, {-3.0f, 0.25f}},
    };
    for (const Case& c : cases) {
        physics->SetVelocity(c.given);
        EXPECT_EQ(physics->GetVelocity(), c.stored) << c.given.x << ", " << c.given.y;
    }

    // The single-axis setters store 1e-8 as given, without the snap that SetVelocity applies.
    physics->SetVelocityX(1e-8f);
    physics->SetVelocityY(-1e-8f);
    EXPECT_EQ(physics->GetVelocity(), glm::vec2(1e-8f, -1e-8f));
}

TEST_F(PhysicsTest, RotationalVelocityTurnsTheTransform) {
    SetFrameTime(500);
    transform->SetRotation(10.0f);
    physics->rotationalVelocity_ = 90.0f;

    // 90 degrees per second over 0.5 s adds 45 to the starting 10.
    Step();

    EXPECT_NEAR(transform->GetRotation(), 55.0f, kTolerance);
}

// A body without a positive mass has no inverse mass: forces do not move it.
TEST_F(PhysicsTest, NonPositiveMassIgnoresForces) {
    SetFrameTime(100);
    // Mass 0 and mass -2 both give inverse mass 0. A queued force then changes neither velocity
    // nor position, while mass 4 gives 0.25.
    for (float mass : {0.0f, -2.0f}) {
        physics->mass_ = mass;
        EXPECT_EQ(physics->GetInverseMass(), 0.0f) << mass;
        physics->AddForce(5.0f, 5.0f);
        Step();
        EXPECT_EQ(physics->GetVelocity(), glm::vec2(0.0f, 0.0f)) << mass;
        EXPECT_EQ(transform->GetTranslation(), glm::vec2(0.0f, 0.0f)) << mass;
    }
    physics->mass_ = 4.0f;
    EXPECT_FLOAT_EQ(physics->GetInverseMass(), 0.25f);
}

TEST_F(PhysicsTest, CloneCopiesTheBodyAndStepsOnce) {
    SetFrameTime(100);
    transform->SetTranslation(1.0f, 0.0f);
    physics->velocity_ = glm::vec2(2.0f, 0.0f);
    physics->acceleration_ = glm::vec2(0.5f, 0.5f);
    physics->rotationalVelocity_ = 10.0f;
    physics->mass_ = 2.0f;
    physics->bounce_ = 0.5f;
    physics->AddForce(0.0f, 4.0f);
    SceneManagement::Scene* other = SceneManagement::CreateScene("Other");

    // The clone goes into a second scene. All body fields are copied, and the previous translation
    // starts at the source's translation of (1, 0).
    GameObject* copy = body->Clone(other);

    auto* copied = copy->GetComponent<Physics>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetOwner(), copy);
    EXPECT_EQ(copied->acceleration_, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(copied->GetVelocity(), glm::vec2(2.0f, 0.0f));
    EXPECT_EQ(copied->rotationalVelocity_, 10.0f);
    EXPECT_EQ(copied->GetMass(), 2.0f);
    EXPECT_EQ(copied->GetBounce(), 0.5f);
    EXPECT_EQ(copied->GetPreviousTranslation(), glm::vec2(1.0f, 0.0f));

    // The copy only steps once its connections are resolved. Step sends to every scene, so both
    // the original and the copy move.
    ResolveConnects();
    SceneManagement::ResolveSceneLocalConnections();
    SetFrameTime(100);
    Step();

    // The pending force came along, and the copy was connected once.
    EXPECT_VEC2_NEAR(copied->GetVelocity(), glm::vec2(2.0f, 0.2f));
    EXPECT_VEC2_NEAR(copy->GetTransform()->GetTranslation(), glm::vec2(1.2f, 0.02f));
    EXPECT_NEAR(copy->GetTransform()->GetRotation(), 1.0f, kTolerance);
    EXPECT_VEC2_NEAR(transform->GetTranslation(), glm::vec2(1.2f, 0.02f));
}

TEST_F(PhysicsTest, DestroyedBodyNoLongerSteps) {
    SetFrameTime(100);
    physics->velocity_ = glm::vec2(1.0f, 0.0f);
    // The component is marked, removed from its object, and its disconnection resolved before the
    // step. After that the velocity of 1 must not move the transform.
    physics->MarkForDestruction();
    SceneManagement::ClearDestroyedComponentsFromObjects();
    SceneManagement::ResolveSceneLocalDisconnections();

    Step();

    EXPECT_EQ(body->GetComponent<Physics>(), nullptr);
    EXPECT_EQ(transform->GetTranslation(), glm::vec2(0.0f, 0.0f));
}

}  // namespace
