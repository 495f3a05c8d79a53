/*
 * Checks the collider component inside a scene built for each test. It covers the fixed group
 * table that decides whether a pair is resolved, only told, or ignored, and the shape tests that
 * give the separation moving A out of B. It covers Resolve, which calls both callbacks with
 * mirrored data, then moves and bounces the bodies, reading the switches only after the callbacks,
 * and queues one collision message on each object's own scene. Further tests cover inactive,
 * copied and destroyed colliders, the scene-file form of the members, and reports for values the
 * pass leaves out. A 600-frame level must end bit for bit the same on two runs.
 */
#include "Physics/Collider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Physics/Physics.h"
#include "PhysicsTestSupport.h"
#include "TestSupport.h"

namespace {

using Components::Collider;
using Interaction = Collider::Interaction;
using PhysicsTestSupport::AddCollider;
using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Box;
using PhysicsTestSupport::Circle;
using PhysicsTestSupport::IsFinite;
using PhysicsTestSupport::Position;
using PhysicsTestSupport::Shape;
using PhysicsTestSupport::Velocity;
using SceneManagement::Scene;
using ::testing::HasSubstr;

// Each test works in PhysicsTestSupport::LevelTest's level through its `scene` and `clock`, and
// rows in a loop all add their objects to that one scene, so names repeat across rows.
class ColliderTest : public PhysicsTestSupport::LevelTest {};

// Records the collision messages delivered for the objects it listens on.
struct MessageLog {
    // What one delivered message carried, copied out at delivery: the pointers as they are and the
    // collision data by value, so checks made later read what was sent.
    struct Entry {
        GameObject* source;
        GameObject* target;
        Collider::CollisionData data;
        GameObject* otherObject;
        GameObject* thisObject;
    };
    // Listens for collision messages aimed at `object` on the event manager of that object's own
    // scene, and resolves the pending connects at once so the log listens before the test's first
    // contact; each object must be listened on separately.
    void Listen(GameObject* object) {
        object->GetScene()->GetEventManager().ConnectMessage(this, object,
                                                             &MessageLog::OnCollision);
        object->GetScene()->GetEventManager().ResolveConnects();
    }
    // The tests compare source and target with game objects, so they are kept as GameObject
    // pointers.
    void OnCollision(Collider::CollisionMessage* message) {
        entries.push_back({static_cast<GameObject*>(message->source),
                           static_cast<GameObject*>(message->target), message->data,
                           message->otherObject, message->thisObject});
    }
    // In the order the scenes' queues delivered them.
    std::vector<Entry> entries;
};

// The table is read for every ordered pair of the four groups, and any group below 0 or above 3,
// on either side, must give None.
TEST(ColliderGroupTable, IsTheGivenSymmetricTableAndEmptyOutsideIt) {
    constexpr Interaction N = Interaction::None;
    constexpr Interaction R = Interaction::Notify;
    constexpr Interaction B = Interaction::Both;
    // Rows are A's group, columns B's, and the table equals its own transpose, so the order of a
    // pair never matters: 0 with 2 is Notify, callbacks but no response as the resolution rows
    // below show, while 1 with 1 is None.
    const Interaction expected[4][4] = {{N, B, R, B}, {B, N, N, B}, {R, N, N, R}, {B, B, R, B}};
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(Collider::GroupInteraction(a, b), expected[a][b]) << a << ", " << b;
        }
    }
    // Just outside each end and far outside, each paired with every valid group in both argument
    // orders.
    for (int bad : {-1, 4, 7, 1 << 30}) {
        for (int good = 0; good < 4; ++good) {
            EXPECT_EQ(Collider::GroupInteraction(bad, good), N) << bad;
            EXPECT_EQ(Collider::GroupInteraction(good, bad), N) << bad;
        }
    }
}

// Touching along an edge, at a corner or at a single point counts as no contact, and a shape with
// no area, a negative size or an unknown type never collides.
TEST_F(ColliderTest, ShapeTestsGiveTheSeparationThatMovesAOut) {
    // Corner (0.5, 0.5), centre 0.3 away on each axis: out along the diagonal by r - d.
    const float kCorner = 0.3f / std::sqrt(0.18f) * (0.5f - std::sqrt(0.18f));
    // A sits at the origin, B where the row says.
    struct Case {
        Shape a;
        Shape b;
        glm::vec2 bAt;
        bool collided;
        // The move that takes A out of B, zero whenever there is no contact.
        glm::vec2 separation;
        const char* what;
    };
    // Worked rows: two unit boxes 0.9 apart overlap by 1 - 0.9 = 0.1, so A moves -0.1. Circles of
    // radius 1 and 0.5 at distance 1 along (0.6, 0.8) overlap by 0.5, giving (-0.3, -0.4). A
    // circle of radius 0.25 at the origin, inside a box centred at (-0.3, -0.1), is 0.2 from the
    // right face and leaves by 0.2 + 0.25 = 0.45. Concentric unit and 3 x 3 boxes overlap by 2 on
    // both axes, and A goes down by 2.
    const Case cases[] = {
        {Box(1, 1), Box(1, 1), {0.9f, 0}, true, {-0.1f, 0}, "boxes overlapping in x"},
        {Box(1, 1), Box(1, 1), {-0.9f, 0}, true, {0.1f, 0}, "the same pair from B"},
        {Box(1, 1), Box(4, 1), {0, -0.9f}, true, {0, 0.1f}, "landing on a wide box"},
        {Box(1, 1), Box(1, 1), {1, 0}, false, {0, 0}, "edges touching"},
        {Box(1, 1), Box(1, 1), {1, 1}, false, {0, 0}, "corners touching"},
        {Box(1, 1), Box(1, 1), {2, 0.5f}, false, {0, 0}, "boxes apart"},
        {Box(1, 1), Box(1, 1), {0.5f, -0.5f}, true, {0, 0.5f}, "equal overlaps: vertical"},
        {Box(1, 1), Box(1, 1), {0.5f, 0.5f}, true, {-0.5f, 0}, "dx and dy one number: horizontal"},
        {Box(1, 1), Box(3, 3), {0, 0}, true, {0, -2}, "concentric: each tie takes its second"},
        {Circle(1), Circle(1), {1.5f, 0}, true, {-0.5f, 0}, "circles 1.5 apart"},
        {Circle(1), Circle(1), {2, 0}, false, {0, 0}, "circles exactly touching"},
        {Circle(1), Circle(0.5f), {0.6f, 0.8f}, true, {-0.3f, -0.4f}, "circles on a diagonal"},
        {Circle(1), Circle(0.5f), {0, 0}, true, {0, 1.5f}, "circles on one centre: A goes up"},
        {Circle(0.5f), Box(1, 1), {0, -0.8f}, true, {0, 0.2f}, "circle above a box"},
        {Box(1, 1), Circle(0.5f), {0, 0.8f}, true, {0, -0.2f}, "box below a circle"},
        {Circle(0.5f), Box(1, 1), {-0.8f, -0.8f}, true, {kCorner, kCorner}, "over a corner"},
        {Circle(0.5f), Box(1, 1), {0, -1}, false, {0, 0}, "circle touching a box"},
        {Circle(0.25f), Box(1, 1), {-0.3f, -0.1f}, true, {0.45f, 0}, "inside, by the right face"},
        {Circle(0.5f), Box(1, 1), {-0.5f, 0}, true, {0.5f, 0}, "centre on the right edge"},
        {Circle(0.25f), Box(1, 1), {0, 0}, true, {0, 0.75f}, "centre at the box centre: up"},
        {Box(1, 1), Circle(0.25f), {0, 0}, true, {0, -0.75f}, "box around a centred circle"},
        {Box(0, 1), Box(1, 1), {-0.2f, 0}, false, {0, 0}, "box without width"},
        {Box(1, 1), Box(-1, -1), {0, 0}, false, {0, 0}, "box of negative size"},
        {Circle(1), Circle(-1), {0.5f, 0}, false, {0, 0}, "circle of negative radius"},
        {Circle(0), Box(1, 1), {0.1f, 0}, false, {0, 0}, "circle of no radius"},
        {Shape{2}, Box(1, 1), {0, 0}, false, {0, 0}, "unknown collider type"},
    };
    // Each row builds a fresh pair in the shared scene, A at the origin and B at bAt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collider* a = AddCollider(AddObject(scene, "A"), c.a);
        Collider* b = AddCollider(AddObject(scene, "B", Body{c.bAt}), c.b);
        const Collider::CollisionData data = a->ShapeTest(*b);
        EXPECT_EQ(data.collided, c.collided);
        EXPECT_VEC2_NEAR(data.separation, c.separation);
        // The data names A as this collider and B as the other in every row, whether or not they
        // touched.
        EXPECT_EQ(data.thisCollider, a);
        EXPECT_EQ(data.otherCollider, b);
    }
}

// Resolve runs A's callback, then B's with the same contact seen from B, before any response. The
// messages are only queued, each on its receiver's own scene, and arrive when that scene's event
// manager resolves its callbacks.
TEST_F(ColliderTest, AContactCallsBackAtOnceThenQueuesAMessageOnEachObjectsOwnScene) {
    // A second scene, so the two messages must end in different queues.
    Scene* other = SceneManagement::CreateScene("Other");
    // Groups 0 and 3, which the table resolves fully; the boxes overlap by 0.1 and approach each
    // other at 1 unit per second each.
    GameObject* first = AddObject(scene, "First", Body{{0, 0}, {1, 0}}, Box(1, 1, 0));
    GameObject* second = AddObject(other, "Second", Body{{0.9f, 0}, {-1, 0}}, Box(1, 1, 3));
    Collider* a = first->GetCollider();
    Collider* b = second->GetCollider();
    std::vector<std::string> order;
    std::vector<Collider::CollisionData> seen;
    glm::vec2 positionInCallback;
    // Records where A stands when its callback runs, to show the response has not moved it yet.
    a->callback = [&](Collider::CollisionData data) {
        order.push_back("A");
        seen.push_back(data);
        positionInCallback = Position(first);
    };
    b->callback = [&](Collider::CollisionData data) {
        order.push_back("B");
        seen.push_back(data);
    };
    MessageLog log;
    log.Listen(first);
    log.Listen(second);

    a->Resolve(*b);

    ASSERT_EQ(order, (std::vector<std::string>{"A", "B"}));
    EXPECT_VEC2_NEAR(seen[0].separation, glm::vec2(-0.1f, 0));
    EXPECT_EQ(seen[0].thisCollider, a);
    EXPECT_EQ(seen[0].otherCollider, b);
    // B's copy of the contact mirrors A's: the same overlap, the opposite separation, and this and
    // other swapped.
    EXPECT_TRUE(seen[1].collided);
    EXPECT_VEC2_NEAR(seen[1].separation, glm::vec2(0.1f, 0));
    EXPECT_EQ(seen[1].thisCollider, b);
    EXPECT_EQ(seen[1].otherCollider, a);
    // The callbacks ran before the response, which then moved A out.
    EXPECT_VEC2_NEAR(positionInCallback, glm::vec2(0, 0));
    // Only A is moved out, by the whole 0.1, though both have bodies.
    EXPECT_VEC2_NEAR(Position(first), glm::vec2(-0.1f, 0));
    EXPECT_TRUE(log.entries.empty()) << "messages wait for their scene's queue";

    // The test scene's queue holds just the message for First, sent from Second; Second's message
    // waits in the other scene.
    scene->GetEventManager().ResolveCallbacks();
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].source, second);
    EXPECT_EQ(log.entries[0].target, first);
    EXPECT_EQ(log.entries[0].otherObject, second);
    EXPECT_EQ(log.entries[0].thisObject, first);
    EXPECT_VEC2_NEAR(log.entries[0].data.separation, glm::vec2(-0.1f, 0));
    EXPECT_EQ(log.entries[0].data.thisCollider, a);

    // Only now does Second get its message, carrying B's side of the contact.
    other->GetEventManager().ResolveCallbacks();
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].source, first);
    EXPECT_EQ(log.entries[1].target, second);
    EXPECT_EQ(log.entries[1].thisObject, second);
    EXPECT_VEC2_NEAR(log.entries[1].data.separation, glm::vec2(0.1f, 0));
    EXPECT_EQ(log.entries[1].data.thisCollider, b);
}

// A callback that clears a switch lets the pair through in the same contact: the drummer
// passes a rail this way.
TEST_F(ColliderTest, TheResponseReadsTheSwitchesAfterTheCallbacks) {
    // Groups 0 and 1 resolve fully, so without the callback the faller would be lifted to y = 1
    // and stopped, as in the first resolution row below.
    GameObject* faller = AddObject(scene, "Faller", Body{{0, 0.9f}, {0, -5}}, Box(1, 1, 0));
    GameObject* rail = AddObject(scene, "Rail", Body{{0, 0}}, Box(4, 1, 1));
    rail->GetCollider()->static_ = true;
    // Clearing the rail's kinematic switch inside the callback is enough: the response that
    // follows sees the cleared switch and leaves the pair alone.
    faller->GetCollider()->callback = [&](Collider::CollisionData data) {
        data.otherCollider->kinematic = false;
    };

    faller->GetCollider()->Resolve(*rail->GetCollider());

    // Neither moved out nor slowed.
    EXPECT_VEC2_NEAR(Position(faller), glm::vec2(0, 0.9f));
    EXPECT_VEC2_NEAR(Velocity(faller), glm::vec2(0, -5));
}

// Each row resolves one pair from A and compares both sides' positions and velocities with the
// named outcomes, and whether both callbacks ran.
TEST_F(ColliderTest, ResolutionFollowsGroupsSwitchesAndBodies) {
    struct Side {
        Body body;
        Shape shape;
    };
    struct Outcome {
        glm::vec2 position;
        glm::vec2 velocity;
    };
    struct Case {
        const char* what;
        Side a, b;
        bool notified;
        Outcome aAfter, bAfter;
    };
    // A 4 x 1 static floor at the origin, and a unit box overlapping its top by 0.1.
    auto floor = [](float bounce = 0.0f, bool hasBody = true) {
        Shape shape = Box(4, 1, 1);
        shape.isStatic = true;
        return Side{Body{{0, 0}, {0, 0}, 1, bounce, hasBody}, shape};
    };
    auto faller = [](float bounce, glm::vec2 velocity = {0, -5}, float mass = 1) {
        return Side{Body{{0, 0.9f}, velocity, mass, bounce}, Box(1, 1, 0)};
    };
    // Unit boxes at x, overlapping by 0.1 when 0.9 apart.
    auto mover = [](float x, float vx, float mass = 1, int group = 3) {
        return Side{Body{{x, 0}, {vx, 0}, mass, 1}, Box(1, 1, group)};
    };
    // Variants of the shared sides: a floor with kinematic cleared, a faller that is itself
    // static, and a floor made movable but of zero mass.
    Side notKinematic = floor();
    notKinematic.shape.kinematic = false;
    Side staticFaller = faller(0);
    staticFaller.shape.isStatic = true;
    Side weightless = floor();
    weightless.shape.isStatic = false;
    weightless.body.mass = 0;
    const Outcome still{{0, 0}, {0, 0}};
    const Outcome landed{{0, 1}, {0, 0}};
    const Outcome fell{{0, 0.9f}, {0, -5}};
    const Outcome rose{{0, 0.9f}, {0, 5}};
    const Outcome liftedOnly{{0, 1}, {0, -5}};
    const Outcome left{{0, 0}, {2, 0}};
    const Outcome right{{0.9f, 0}, {-2, 0}};
    // Head on with equal masses, A moves out by the 0.1 overlap to -0.1 and the velocities swap, 2
    // and -2 becoming -2 and 2; B stays where it was.
    const Outcome turnedLeft{{-0.1f, 0}, {-2, 0}};
    const Outcome turnedRight{{0.9f, 0}, {2, 0}};
    // With B three times heavier and bounce 1, the closing speed 4 needs an impulse of (1 + 1) * 4
    // / (1/1 + 1/3) = 6, so A goes 2 - 6 = -4 and B -2 + 6/3 = 0.
    const Outcome thrownBack{{-0.1f, 0}, {-4, 0}};
    const Outcome stopped{{0.9f, 0}, {0, 0}};
    // The smaller bounce counts: 1 against 0.5 turns the faller's -5 into 2.5. A pair already
    // separating is told but not moved. With no mass on either side A is still lifted to 1 but
    // keeps its -5, as no impulse is given. Groups 0 and 2 only call back, while 1 with 1, 1 with
    // 2 and group 7 neither call back nor move.
    const Case cases[] = {
        {"onto a static floor, bounce 0", faller(0), floor(), true, landed, still},
        {"bounce 1 on both", faller(1), floor(1), true, {{0, 1}, {0, 5}}, still},
        {"the smaller bounce counts", faller(1), floor(0.5f), true, {{0, 1}, {0, 2.5f}}, still},
        {"a floor without a body stops nothing", faller(0), floor(0, false), true, fell, still},
        {"moving apart: not even moved out", faller(0, {0, 5}), floor(), true, rose, still},
        {"not kinematic: told, not resolved", faller(0), notKinematic, true, fell, still},
        {"head on: A moves, both turn", mover(0, 2), mover(0.9f, -2), true, turnedLeft,
         turnedRight},
        {"head on, B heavier", mover(0, 2), mover(0.9f, -2, 3), true, thrownBack, stopped},
        {"A static: B takes the separation", floor(), faller(0), true, still, landed},
        {"both static: nothing moves", staticFaller, floor(), true, fell, still},
        {"no mass on either side", faller(0, {0, -5}, 0), weightless, true, liftedOnly, still},
        {"groups 0 and 2: told only", faller(0), Side{Body{}, Box(4, 1, 2)}, true, fell, still},
        {"groups 1 and 1: nothing", mover(0, 2, 1, 1), mover(0.9f, -2, 1, 1), false, left, right},
        {"groups 1 and 2: nothing", mover(0, 2, 1, 1), mover(0.9f, -2, 1, 2), false, left, right},
        {"a group outside the table", mover(0, 2, 1, 7), mover(0.9f, -2), false, left, right},
    };
    // Objects from earlier rows stay in the scene; only the pair resolved here is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* a = AddObject(scene, "A", c.a.body, c.a.shape);
        GameObject* b = AddObject(scene, "B", c.b.body, c.b.shape);
        int calls = 0;
        a->GetCollider()->callback = [&](Collider::CollisionData) { ++calls; };
        b->GetCollider()->callback = [&](Collider::CollisionData) { ++calls; };

        a->GetCollider()->Resolve(*b->GetCollider());

        EXPECT_EQ(calls, c.notified ? 2 : 0);
        EXPECT_VEC2_NEAR(Position(a), c.aAfter.position);
        EXPECT_VEC2_NEAR(Position(b), c.bAfter.position);
        // A side built without a body has no velocity to compare.
        if (c.a.body.hasBody) {
            EXPECT_VEC2_NEAR(Velocity(a), c.aAfter.velocity);
        }
        if (c.b.body.hasBody) {
            EXPECT_VEC2_NEAR(Velocity(b), c.bAfter.velocity);
        }
    }
}

// Either side being inactive keeps the whole pair out: no callback, no queued message, no move and
// no change of velocity.
TEST_F(ColliderTest, AnInactiveColliderTakesPartInNothing) {
    GameObject* a = AddObject(scene, "A", Body{{0, 0}, {2, 0}}, Box(1, 1, 3));
    GameObject* b = AddObject(scene, "B", Body{{0.9f, 0}, {-2, 0}}, Box(1, 1, 3));
    int calls = 0;
    a->GetCollider()->callback = [&](Collider::CollisionData) { ++calls; };
    MessageLog log;
    log.Listen(b);

    // Both are made active before each pass, so each pass has exactly one inactive side, B first
    // and then A.
    for (Collider* inactive : {b->GetCollider(), a->GetCollider()}) {
        a->GetCollider()->SetActive(true);
        b->GetCollider()->SetActive(true);
        inactive->SetActive(false);
        a->GetCollider()->Resolve(*b->GetCollider());
        // Flushing the scene's queue after each pass would deliver any message queued for B.
        scene->GetEventManager().ResolveCallbacks();
    }

    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_VEC2_NEAR(Position(a), glm::vec2(0, 0));
    EXPECT_VEC2_NEAR(Velocity(b), glm::vec2(-2, 0));
}

// Clone copies every member, even the box size of a circle collider and the cleared active switch,
// along with the callback, and the copy's object finds the copy as its collider.
TEST_F(ColliderTest, ACopyKeepsTheCallbackAndMembersAndIsItsObjectsColliderOnce) {
    Shape shape = Circle(0.75f, 2);
    shape.isStatic = true;
    shape.kinematic = false;
    GameObject* source = AddObject(scene, "Source", Body{}, shape);
    Collider* original = source->GetCollider();
    // A box size on a circle collider, to show myBox is copied even when the collider is a circle.
    original->myBox.dimensions_ = glm::vec2(3, 4);
    original->SetActive(false);
    int calls = 0;
    original->callback = [&](Collider::CollisionData) { ++calls; };
    Scene* other = SceneManagement::CreateScene("Other");
    // A probe in the copy's scene at the same default position; groups 2 and 0 give Notify, so a
    // contact calls back without any response.
    GameObject* probe = AddObject(other, "Probe", Body{}, Box(1, 1, 0));

    GameObject* copy = source->Clone(other);
    PhysicsTestSupport::Settle();

    Collider* copied = copy->GetComponent<Collider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy->GetCollider(), copied);
    EXPECT_EQ(copied->group, 2);
    EXPECT_EQ(copied->colliderType_, Collider::kCircle);
    EXPECT_EQ(copied->myCircle.radius_, 0.75f);
    EXPECT_EQ(copied->myBox.dimensions_, glm::vec2(3, 4));
    EXPECT_TRUE(copied->static_);
    EXPECT_FALSE(copied->kinematic);
    EXPECT_FALSE(copied->active_);

    // The copy came over inactive, and an inactive collider takes part in nothing, so it is
    // switched on first.
    copied->SetActive(true);
    copied->Resolve(*probe->GetCollider());
    EXPECT_EQ(calls, 1) << "the copied callback";
}

// Both sit at the origin in groups 3 and 3, a pair the table resolves fully, so zero calls shows A
// no longer collides.
TEST_F(ColliderTest, ADestroyedColliderLeavesItsObjectWithoutOne) {
    GameObject* a = AddObject(scene, "A", Body{}, Box(1, 1, 3));
    GameObject* b = AddObject(scene, "B", Body{}, Box(1, 1, 3));
    int calls = 0;
    b->GetCollider()->callback = [&](Collider::CollisionData) { ++calls; };
    PhysicsTestSupport::Settle();

    // The destroyed component is cleared from its object and its connections are resolved away
    // before the check.
    a->GetCollider()->MarkForDestruction();
    SceneManagement::ClearDestroyedComponentsFromObjects();
    SceneManagement::ResolveSceneLocalDisconnections();
    EXPECT_EQ(a->GetCollider(), nullptr);

    // A physics update sent to the scene; with A's collider gone, B's callback must stay silent.
    EventSystem::PhysicsUpdateEvent physics;
    SendEventNOW(&physics, "Test", "Physics step");
    EXPECT_EQ(calls, 0);
}

// The registry's entry must list the transform as its one dependency. Export must write every
// member as a string, in byte order of the names, with floats to six decimals, and loading that
// text again restores them.
TEST_F(ColliderTest, SceneFilesCarryTheMembersInByteOrderAndNeedATransform) {
    const RTTI::TypeData* type = RTTI::FindType(Collider::kTypeName);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->dependencies, std::vector<std::string>{"Components::Transform"});

    // A transform at (1, 2) without a physics body; the reload checks that the position survives
    // all the same.
    GameObject* object = AddObject(scene, "Thing", Body{{1, 2}, {}, 1, 1, false}, Box(2, 0.5f, 3));
    object->GetCollider()->myCircle.radius_ = 0.25f;
    object->GetCollider()->static_ = true;
    SceneManagement::ExportScene("Level");
    const std::string text = TestSupport::ReadFile("Level.json");
    // The box is written as collider type 1; the circles in the scene files below use 0.
    const std::string collider =
        "        \"Components::Collider\": {\n"
        "            \"active_\": \"1\",\n"
        "            \"colliderType_\": \"1\",\n"
        "            \"group\": \"3\",\n"
        "            \"kinematic\": \"1\",\n"
        "            \"myBox\": {\n"
        "                \"dimensions_\": {\n"
        "                    \"x\": \"2.000000\",\n"
        "                    \"y\": \"0.500000\"\n"
        "                }\n"
        "            },\n"
        "            \"myCircle\": {\n"
        "                \"radius_\": \"0.250000\"\n"
        "            },\n"
        "            \"static_\": \"1\"\n"
        "        },\n";
    EXPECT_THAT(text, HasSubstr(collider));

    // The exported file, loaded again under another scene name.
    SceneManagement::HandleLoadRequest({"Reloaded", "Level.json", true});
    Scene* reloaded = SceneManagement::FindScene("Reloaded");
    ASSERT_NE(reloaded, nullptr);
    Collider* loaded = reloaded->FindObject("Thing")->GetCollider();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->group, 3);
    EXPECT_EQ(loaded->myBox.dimensions_, glm::vec2(2, 0.5f));
    EXPECT_EQ(loaded->myCircle.radius_, 0.25f);
    EXPECT_TRUE(loaded->static_);
    EXPECT_EQ(loaded->GetTransform()->GetTranslation(), glm::vec2(1, 2));
}

// Every body below starts overlapping a static floor and sinking at 1 unit per second. A
// collider the pass can use is held on the floor's top; one the pass must leave out sinks
// through it. Nothing may become NaN.
TEST_F(ColliderTest, BadColliderValuesAreReportedAndLeftOutOfThePass) {
    // The 40-wide floor centred at the origin has its top at 0.5, so each unit box at 0.9 starts
    // 0.1 deep. The objects stand 5 apart and never touch one another, and none has a
    // GravityComponent.
    const char* const kScene = R"({
        "Scene Name": "Bad",
        "Floor": {
            "Components::Transform": {"translation_": {"x": "0", "y": "0"}},
            "Components::Physics": {},
            "Components::Collider": {"group": "1", "static_": "1", "active_": "1",
                                     "kinematic": "1", "myBox": {"dimensions_": {"x": "40"}}}
        },
        "Good": {
            "Components::Transform": {"translation_": {"x": "-15", "y": "0.9"}},
            "Components::Physics": {"velocity_": {"y": "-1"}, "bounce_": "0"},
            "Components::Collider": {"group": "3"}
        },
        "Weightless": {
            "Components::Transform": {"translation_": {"x": "-10", "y": "0.9"}},
            "Components::Physics": {"velocity_": {"y": "-1"}, "mass_": "0"},
            "Components::Collider": {"group": "3"}
        },
        "Negative mass": {
            "Components::Transform": {"translation_": {"x": "-5", "y": "0.9"}},
            "Components::Physics": {"velocity_": {"y": "-1"}, "mass_": "-2"},
            "Components::Collider": {"group": "3"}
        },
        "Group 7": {
            "Components::Transform": {"translation_": {"x": "0", "y": "0.9"}},
            "Components::Physics": {"velocity_": {"y": "-1"}},
            "Components::Collider": {"group": "7"}
        },
        "Group -1": {
            "Components::Transform": {"translation_": {"x": "5", "y": "0.9"}},
            "Components::Physics": {"velocity_": {"y": "-1"}},
            "Components::Collider": {"group": "-1"}
        },
        "Flat": {
            "Components::Transform": {"translation_": {"x": "10", "y": "0.9"}},
            "Components::Physics": {"velocity_": {"y": "-1"}},
            "Components::Collider": {"group": "3", "myBox": {"dimensions_": {"x": "0", "y": "0"}}}
        },
        "Inside out": {
            "Components::Transform": {"translation_": {"x": "15", "y": "0.9"}},
            "Components::Physics": {"velocity_": {"y": "-1"}},
            "Components::Collider": {"group": "3", "colliderType_": "0",
                                     "myCircle": {"radius_": "-1"}}
        }
    })";
    TestSupport::WriteFile("Bad.json", kScene);
    SceneManagement::HandleLoadRequest({"", "Bad.json", true});
    // Applies the load's deferred changes before any frame runs.
    ResolveDeferredChanges();
    SetFrameTime(PhysicsTestSupport::kFrameMs);
    PhysicsTestSupport::RunFrames(clock, 30);

    struct Case {
        const char* object;
        const char* report;
        bool held;
        float vy;
    };
    // Zero or negative mass is reported, yet the body is held on the floor's top and keeps -1
    // because no impulse reaches it. A group outside the table, a 0 x 0 box or a circle of radius
    // -1 is reported and the body sinks. Only Good, with bounce 0, is stopped.
    const Case cases[] = {
        {"Good", nullptr, true, 0.0f},
        {"Weightless", "Object: Weightless, mass: 0.000000", true, -1.0f},
        {"Negative mass", "Object: Negative mass, mass: -2.000000", true, -1.0f},
        {"Group 7", "Object: Group 7, group: 7", false, -1.0f},
        {"Group -1", "Object: Group -1, group: -1", false, -1.0f},
        {"Flat", "Note: Object: Flat\n", false, -1.0f},
        {"Inside out", "Note: Object: Inside out\n", false, -1.0f},
    };
    Scene* bad = SceneManagement::FindScene("Bad");
    ASSERT_NE(bad, nullptr);
    // The whole trace of the 30 frames, read once for all rows.
    const std::string errors = ErrorTrace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        GameObject* object = bad->FindObject(c.object);
        ASSERT_NE(object, nullptr);
        if (c.report) {
            EXPECT_THAT(errors, HasSubstr(c.report));
        } else {
            // A good collider must go unreported: its name appears nowhere in the trace.
            EXPECT_THAT(errors, ::testing::Not(HasSubstr(c.object)));
        }
        EXPECT_TRUE(IsFinite(Position(object)));
        EXPECT_TRUE(IsFinite(Velocity(object)));
        if (c.held) {
            EXPECT_NEAR(Position(object).y, 1.0f, 1e-4f) << "on the floor's top";
        } else {
            EXPECT_LT(Position(object).y, 0.5f) << "sunk through the floor";
        }
        EXPECT_NEAR(Velocity(object).y, c.vy, 1e-6f);
    }
    // The general message for each kind of bad value.
    EXPECT_THAT(errors, HasSubstr("(Physics\\Physics) OnInitialize: Mass is not positive, the "
                                  "body takes no forces or impulses!"));
    EXPECT_THAT(errors, HasSubstr("(Physics\\Collider) OnInitialize: Collision group outside the "
                                  "group table, collides with nothing!"));
    EXPECT_THAT(errors, HasSubstr("(Physics\\Collider) OnInitialize: Collider shape has no area, "
                                  "collides with nothing!"));
}

// Every object's translation and velocity in list order, as exact hex floats, so two runs
// compare bit for bit and a difference names the object that drifted.
std::vector<std::string> StateOf(Scene* scene) {
    std::vector<std::string> state;
    for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        GameObject* object = entry.object.get();
        const glm::vec2 position = Position(object);
        // Objects without a Physics component, the platform and the sensor in the replay level,
        // report a zero velocity.
        glm::vec2 velocity{0.0f, 0.0f};
        if (Components::Physics* body = Components::FindBody(object)) {
            velocity = body->GetVelocity();
        }
        char line[160];
        // %a prints each float exactly, so equal strings mean equal bits.
        std::snprintf(line, sizeof(line), " at %a %a moving %a %a", position.x, position.y,
                      velocity.x, velocity.y);
        state.push_back(object->GetName() + line);
    }
    return state;
}

// A small level: walls and a floor, a one-way platform, both players, crates and balls
// under gravity and friction, and a sensor that only reports.
const char* const kReplayScene = R"({
    "Scene Name": "Replay",
    "Floor": {"Components::Transform": {"translation_": {"x": "0", "y": "-5"}},
              "Components::Physics": {},
              "Components::Collider": {"static_": "1", "myBox": {"dimensions_": {"x": "20"}}}},
    "Left wall": {"Components::Transform": {"translation_": {"x": "-9.5", "y": "0"}},
                  "Components::Physics": {},
                  "Components::Collider": {"static_": "1",
                                           "myBox": {"dimensions_": {"x": "1", "y": "10"}}}},
    "Right wall": {"Components::Transform": {"translation_": {"x": "9.5", "y": "0"}},
                   "Components::Physics": {},
                   "Components::Collider": {"static_": "1",
                                            "myBox": {"dimensions_": {"x": "1", "y": "10"}}}},
    "Platform": {"Components::Transform": {"translation_": {"x": "2", "y": "-2"}},
                 "Components::Collider": {"static_": "1",
                                          "myBox": {"dimensions_": {"x": "4", "y": "0.5"}}},
                 "PassablePlatform": {}},
    "player": {"Components::Transform": {"translation_": {"x": "2", "y": "1"}},
               "Components::Physics": {"bounce_": "0", "velocity_": {"x": "0.5"}},
               "Components::Collider": {"group": "0",
                                        "myBox": {"dimensions_": {"x": "0.8", "y": "1.2"}}},
               "GravityComponent": {"enabled": "1"}, "FrictionComponent": {}},
    "drummerPlayer": {"Components::Transform": {"translation_": {"x": "-3", "y": "-3.5"}},
                      "Components::Physics": {"bounce_": "0", "velocity_": {"x": "3", "y": "8"}},
                      "Components::Collider": {"group": "0",
                                               "myBox": {"dimensions_": {"x": "0.8", "y": "1"}}},
                      "GravityComponent": {"enabled": "1"}, "FrictionComponent": {}},
    "Crate": {"Components::Transform": {"translation_": {"x": "-4", "y": "2"}},
              "Components::Physics": {"mass_": "2", "bounce_": "0.2", "velocity_": {"x": "2"}},
              "Components::Collider": {"group": "3"},
              "GravityComponent": {"enabled": "1"}, "FrictionComponent": {}},
    "Crate": {"Components::Transform": {"translation_": {"x": "-3.8", "y": "4"}},
              "Components::Physics": {"bounce_": "0.1"},
              "Components::Collider": {"group": "3"},
              "GravityComponent": {"enabled": "1"}, "FrictionComponent": {}},
    "Crate": {"Components::Transform": {"translation_": {"x": "6", "y": "0"}},
              "Components::Physics": {"mass_": "3", "bounce_": "0", "velocity_": {"x": "-3"}},
              "Components::Collider": {"group": "3",
                                       "myBox": {"dimensions_": {"x": "1.5", "y": "1"}}},
              "GravityComponent": {"enabled": "1"}, "FrictionComponent": {"friction": "0.3"}},
    "Ball": {"Components::Transform": {"translation_": {"x": "0", "y": "3"}},
             "Components::Physics": {"bounce_": "0.8", "velocity_": {"x": "-2"}},
             "Components::Collider": {"group": "3", "colliderType_": "0",
                                      "myCircle": {"radius_": "0.5"}},
             "GravityComponent": {"enabled": "1"}},
    "Ball": {"Components::Transform": {"translation_": {"x": "-6", "y": "5"}},
             "Components::Physics": {"mass_": "0.5", "bounce_": "0.6",
                                     "velocity_": {"x": "4", "y": "1"}},
             "Components::Collider": {"group": "3", "colliderType_": "0",
                                      "myCircle": {"radius_": "0.4"}},
             "GravityComponent": {"enabled": "1"}, "FrictionComponent": {}},
    "Sensor": {"Components::Transform": {"translation_": {"x": "0", "y": "-4"}},
               "Components::Collider": {"group": "2",
                                        "myBox": {"dimensions_": {"x": "3", "y": "1"}}}}
})";

constexpr int kReplayFrames = 600;
// Each run starts its clock from this same tick, so both runs see identical frame times.
constexpr uint32_t kReplayStart = 1000;

// Runs the replay level from scratch; a test may call Replay more than once.
class ReplayTest : public ColliderTest {
protected:
    // Loads the level, runs it from a fresh clock and returns its final state.
    std::vector<std::string> Replay() {
        // Loads Replay.json as a scene named Replay and applies the deferred changes, so the level
        // exists before the clock is set and frames run.
        SceneManagement::HandleLoadRequest({"Replay", "Replay.json", true});
        ResolveDeferredChanges();
        // Setting the clock back makes the second run's ticks equal the first's.
        clock.Set(kReplayStart);
        SetFrameTime(PhysicsTestSupport::kFrameMs);
        PhysicsTestSupport::RunFrames(clock, kReplayFrames);
        replay = SceneManagement::FindScene("Replay");
        return StateOf(replay);
    }

    Scene* replay = nullptr;
};

// Loading the same file and running the same frames twice must give the same exact state for every
// object.
TEST_F(ReplayTest, SixHundredFramesEndInTheSameStateOnEveryRun) {
    TestSupport::WriteFile("Replay.json", kReplayScene);

    const std::vector<std::string> first = Replay();
    ASSERT_NE(replay, nullptr);
    // Where the level comes to rest: the guitarist held by the one-way platform alone, the
    // others on the floor, nothing out through a wall.
    EXPECT_NEAR(Position(replay->FindObject("player")).y, -1.15f, 1e-3f);
    // The floor at -5, one unit tall, has its top at -4.5, so the drummer, one unit tall, rests at
    // -4.0. The guitarist, 1.2 tall, rests on the platform's top at -2 + 0.25 = -1.75, which puts
    // his centre at -1.15.
    EXPECT_NEAR(Position(replay->FindObject("drummerPlayer")).y, -4.0f, 1e-3f);
    // Duplicate names in the file get numbered copies: "Crate ( 2)" is the third crate, 1 unit
    // tall and resting at -4.0, and "Ball ( 1)" is the second ball, of radius 0.4, at -4.1.
    EXPECT_NEAR(Position(replay->FindObject("Crate ( 2)")).y, -4.0f, 1e-3f);
    EXPECT_NEAR(Position(replay->FindObject("Ball ( 1)")).y, -4.1f, 1e-3f);
    for (const SceneManagement::ObjectEntry& entry : replay->GetObjects()) {
        SCOPED_TRACE(entry.object->GetName());
        EXPECT_TRUE(IsFinite(Position(entry.object.get())));
        // The walls' centres stand at ±9.5 and their inner faces at ±9, so any object past 9.5
        // went through a wall.
        EXPECT_LE(std::abs(Position(entry.object.get()).x), 9.5f);
    }
    // The first run's scene is unloaded first, so the second run's lookup can only find the
    // freshly loaded one.
    SceneManagement::UnloadScene(replay);
    ResolveDeferredChanges();
    const std::vector<std::string> second = Replay();

    EXPECT_EQ(first, second);
}

}  // namespace
