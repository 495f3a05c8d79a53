// A heavy block in real contacts, each pair resolved as the collision pass does it: the
// callback acts before the response, so the response already sees the zeroed speed.
#include "Gameplay/HeavyObjectComponent.h"

#include <gtest/gtest.h>

#include "Engine/Tag.h"
#include "LevelProblems.h"
#include "Physics/PhysicsTestSupport.h"

namespace {

using Components::Collider;
using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Box;
using PhysicsTestSupport::Shape;
using PhysicsTestSupport::Velocity;

// Layer numbers handed to Box for players and for blocks that both report and resolve contacts.
constexpr int kPlayers = 0;
constexpr int kReportAndResolve = 3;
// The block's starting velocity. Its x is checked after each contact, and its y only in the
// drummer test.
constexpr glm::vec2 kSliding{3.0f, -1.0f};

class HeavyObjectTest : public PhysicsTestSupport::LevelTest {
protected:
    // The block sits at the origin, 1 by 1, sliding at (3, -1). Its Tag is added before
    // HeavyObjectComponent.
    GameObject* AddHeavy(const char* tag) {
        GameObject* heavy =
            AddObject(scene, "Heavy", Body{{0, 0}, kSliding}, Box(1, 1, kReportAndResolve));
        heavy->AddComponent<Tag>()->tag = tag;
        heavy->AddComponent<HeavyObjectComponent>();
        return heavy;
    }
};

TEST_F(HeavyObjectTest, SideContactsWithTheGuitaristOrAStaticObstacleStopItsSlide) {
    struct Case {
        const char* other;
        glm::vec2 at;  // the other object's centre; the block is at the origin
        Shape shape;
        const char* tagBefore;
        bool stopped;
        const char* tagAfter;
    };
    // The player box has half sizes 0.3 by 0.875, the wall 0.5 by 1.5.
    const Shape player = Box(0.6f, 1.75f, kPlayers);
    Shape wall = Box(1, 3);
    wall.isStatic = true;
    // Side contacts overlap: the player at 0.75 against 0.5 + 0.3 = 0.8, the wall at 0.9 against
    // 1.0. Above and below, the player at 1.3 < 1.375 and the wall at -1.9 < 2.0 touch without
    // stopping it. A wall hit also turns "Heavy" into "NotHeavy", but a lowercase "heavy" tag is
    // left as it was.
    for (const Case& c : {
             Case{"player", {0.75f, 0}, player, "Heavy", true, "Heavy"},
             Case{"player", {-0.75f, 0}, player, "Heavy", true, "Heavy"},
             Case{"player", {0, 1.3f}, player, "Heavy", false, "Heavy"},  // standing on it
             Case{"Wall", {0.9f, 0}, wall, "Heavy", true, "NotHeavy"},
             Case{"Wall", {0.9f, 0}, wall, "heavy", true, "heavy"},
             Case{"Wall", {0, -1.9f}, wall, "Heavy", false, "Heavy"},  // resting on it
         }) {
        const std::string what = std::string(c.other) + " at (" + std::to_string(c.at.x) + ", " +
                                 std::to_string(c.at.y) + "), tag " + c.tagBefore;
        GameObject* heavy = AddHeavy(c.tagBefore);
        GameObject* other =
            AddObject(scene, c.other, Body{c.at, {}, 1, 0, !c.shape.isStatic}, c.shape);
        other->SetName(c.other);  // the scene numbers a second one
        // One pair is resolved through the heavy block's collider, the way the collision pass does
        // it.
        heavy->GetCollider()->Resolve(*other->GetCollider());
        if (c.stopped) {
            EXPECT_EQ(Velocity(heavy).x, 0.0f) << what;
        } else {
            EXPECT_EQ(Velocity(heavy).x, kSliding.x) << what;
        }
        EXPECT_EQ(heavy->GetComponent<Tag>()->tag, c.tagAfter) << what;
        // Renaming the finished pair frees "Heavy" and the other name for the next case.
        heavy->SetName("done");
        other->SetName("done");
    }
}

// The drummer's push builds on the speed the block has: only the response changes it.
TEST_F(HeavyObjectTest, TheDrummersSideContactLeavesTheSpeedToTheResponse) {
    GameObject* heavy = AddHeavy("Heavy");
    GameObject* drummer = AddObject(scene, "drummerPlayer", Body{{0.75f, 0}, {0, 0}, 1, 0},
                                    Box(0.7f, 1.5f, kPlayers));
    // Only the callback runs, fed the shape test, with no response. The velocity must still be (3,
    // -1) afterwards.
    heavy->GetCollider()->callback(heavy->GetCollider()->ShapeTest(*drummer->GetCollider()));
    EXPECT_EQ(Velocity(heavy).x, kSliding.x);
    EXPECT_EQ(Velocity(heavy).y, kSliding.y);
}

TEST_F(HeavyObjectTest, ABlockWithoutAColliderSaysSoOnceAndCarriesOn) {
    // "Lump" has a Tag and Physics but no collider.
    GameObject* heavy = AddObject(scene, "Lump", Body{{0, 0}, kSliding});
    heavy->AddComponent<Tag>()->tag = "Heavy";
    // Capture starts before the component is added, so a report written on adding or on a later
    // update is both caught.
    testing::internal::CaptureStdout();
    heavy->AddComponent<HeavyObjectComponent>();
    PhysicsTestSupport::Settle();
    PhysicsTestSupport::Send<EventSystem::LogicUpdateEvent>();
    PhysicsTestSupport::Send<EventSystem::LogicUpdateEvent>();
    EXPECT_EQ(LevelProblems(testing::internal::GetCapturedStdout()),
              "Level object \"Lump\" in scene \"Level\": a heavy object has no collider, so "
              "nothing slows it\n");
}

}  // namespace
