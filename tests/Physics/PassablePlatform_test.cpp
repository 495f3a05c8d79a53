/*
 * Tests a platform that holds up only the object named by its playerToLetPass member, and only
 * when that object comes from above. Each case runs one physics step, then resolves the local
 * callbacks so the collision messages reach the platform's handler. The cases then check the
 * player's position and velocity, and also that the platform itself stays at the origin. Further
 * tests call the handler directly with a zero vector, and check the defaults used when cloning and
 * the reflection entry.
 */
#include "Physics/PassablePlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RTTI.h"
#include "PhysicsTestSupport.h"
#include "TestSupport.h"

namespace {

using Components::Collider;
using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Box;
using PhysicsTestSupport::Position;
using PhysicsTestSupport::Shape;
using PhysicsTestSupport::Velocity;

class PassablePlatformTest : public PhysicsTestSupport::LevelTest {
protected:
    // A 4 x 0.5 platform at the origin, its top at y = 0.25.
    GameObject* AddPlatform(bool isStatic = true, bool hasBody = false, float mass = 1.0f) {
        Shape shape = Box(4.0f, 0.5f);
        shape.isStatic = isStatic;
        GameObject* platform = AddObject(scene, "Platform", Body{{}, {}, mass, 1, hasBody}, shape);
        platform->AddComponent<PassablePlatform>();
        return platform;
    }
};

// The Shape helper makes colliders kinematic by default, so a false value here can only come from
// the platform clearing it.
TEST_F(PassablePlatformTest, StartingClearsItsOwnCollidersKinematicSwitch) {
    GameObject* platform = AddPlatform();
    EXPECT_FALSE(platform->GetCollider()->kinematic);
}

// The platform corrects only in its message handler, after the logic phase; the physics
// phase's ordinary response never touches it.
TEST_F(PassablePlatformTest, HoldsThePlayersFromAboveAndLetsEverythingElseThrough) {
    struct Platform {
        bool isStatic;
        bool hasBody;
    };
    struct Outcome {
        glm::vec2 position;
        glm::vec2 velocity;
    };
    struct Case {
        const char* what;
        const char* name;
        Body player;
        Platform platform;
        Outcome after;
    };
    // A unit box 0.1 deep in the platform's top, falling at 3 units per second.
    auto falling = [](float bounce = 0, float mass = 1) {
        return Body{{0, 0.65f}, {0, -3}, mass, bounce};
    };
    // Rising, coming from below and coming from the side all overlap the platform, but the
    // expected outcomes keep their starting state.
    const Body rising{{0, 0.65f}, {0, 2}, 1, 0};
    const Body fromBelow{{0, -0.65f}, {0, 5}, 1, 0};
    const Body fromTheSide{{2.3f, 0}, {-2, 0}, 1, 0};
    const Platform fixed{true, false};
    // Landing lifts the box's bottom from 0.15 to the platform's top at 0.25, so its centre
    // reaches 0.75, and bounce 0 stops it.
    const Outcome landed{{0, 0.75f}, {0, 0}};
    const Outcome unchanged{falling().position, falling().velocity};
    // With a non-static platform of mass 1 carrying a body, the equal masses share the impulse, so
    // the player keeps -1.5 of its -3 speed. The platform's own position and velocity still stay
    // at zero.
    const Outcome shared{{0, 0.75f}, {0, -1.5f}};
    // A player of mass 0 has no inverse mass: the overlap is still pushed out, but its velocity
    // keeps the full -3.
    const Outcome liftedOnly{{0, 0.75f}, {0, -3}};
    // The two player names each match playerToLetPass only in the drummer case; the "Block" case
    // shows that any other name falls through unchanged.
    const Case cases[] = {
        {"the guitarist falling on it", "player", falling(), fixed, landed},
        {"the drummer falling on it", "drummerPlayer", falling(), fixed, landed},
        {"bounce 1 on both", "player", falling(1), {true, true}, {{0, 0.75f}, {0, 3}}},
        {"jumping up into it from below", "player", fromBelow, fixed, {{0, -0.65f}, {0, 5}}},
        {"walking into its side", "player", fromTheSide, fixed, {{2.3f, 0}, {-2, 0}}},
        {"leaving upwards while overlapping", "player", rising, fixed, {{0, 0.65f}, {0, 2}}},
        {"a block falling on it", "Block", falling(), fixed, unchanged},
        {"not static, no body: no inverse mass", "player", falling(), {false, false}, landed},
        {"not static, a body: the impulse shared", "player", falling(), {false, true}, shared},
        {"a player without mass: lifted only", "player", falling(0, 0), fixed, liftedOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* platform = AddPlatform(c.platform.isStatic, c.platform.hasBody);
        // The player box uses group 3, unlike the platform's default group; the cases expect
        // nothing from the ordinary physics response.
        GameObject* player = AddObject(scene, c.name, c.player, Box(1, 1, 3));
        PhysicsTestSupport::Settle();

        EventSystem::PhysicsUpdateEvent physics;
        SendEventNOW(&physics, "Test", "Physics step");
        {
            SCOPED_TRACE("nothing moves before the messages");
            EXPECT_VEC2_NEAR(Position(player), c.player.position);
        }
        // This call delivers the queued collision messages. Only after it may the player's
        // position and velocity reflect the platform's correction.
        SceneManagement::ResolveLocalCallbacks();

        EXPECT_VEC2_NEAR(Position(player), c.after.position);
        EXPECT_VEC2_NEAR(Velocity(player), c.after.velocity);
        EXPECT_VEC2_NEAR(Position(platform), glm::vec2(0, 0));
        if (c.platform.hasBody) {
            EXPECT_VEC2_NEAR(Velocity(platform), glm::vec2(0, 0));
        }
        // Both objects go away each iteration so the next case's step sees only its own platform
        // and player.
        platform->MarkForDestruction();
        player->MarkForDestruction();
        SceneManagement::ClearDestroyedObjectsFromScenes();
        SceneManagement::ResolveSceneLocalDisconnections();
    }
}

// The handler is called directly with a hand-built message whose vector is zero. The player,
// resting exactly on the top at y 0.5 and falling, must then keep its exact position and velocity.
TEST_F(PassablePlatformTest, AContactWithoutSeparationChangesNothing) {
    GameObject* platform = AddPlatform();
    GameObject* player = AddObject(scene, "player", Body{{0, 0.5f}, {0, -3}}, Box(1, 1, 0));
    Collider::CollisionMessage message(
        player, platform,
        Collider::CollisionData{true, {0, 0}, platform->GetCollider(), player->GetCollider()});

    platform->GetComponent<PassablePlatform>()->OnCollision(&message);

    EXPECT_EQ(Position(player), glm::vec2(0, 0.5f));
    EXPECT_EQ(Velocity(player), glm::vec2(0, -3));
}

TEST_F(PassablePlatformTest, CopiesStartFromTheDefaultAndTheColliderIsRequired) {
    GameObject* platform = AddPlatform();
    platform->GetComponent<PassablePlatform>()->playerToLetPass = "drummerPlayer";
    // The clone ignores the changed name and starts from the default "player".
    auto* copy = platform->Clone(scene)->GetComponent<PassablePlatform>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->playerToLetPass, "player");

    const RTTI::TypeData* type = RTTI::FindType(PassablePlatform::kTypeName);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->members.count("playerToLetPass"), 1u);
    EXPECT_EQ(type->dependencies, std::vector<std::string>{"Components::Collider"});
}

}  // namespace
