// A follower keeps its offset from its leader, found by name each update; without one it
// stays where it was and says so once.
#include "Gameplay/FollowBehavior.h"

#include <gtest/gtest.h>

#include "LevelProblems.h"
#include "Physics/PhysicsTestSupport.h"

namespace {

using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Position;

constexpr glm::vec2 kOffset{0.5f, 1.5f};

// Each test adds its own leader, or none. The follower "Lamp" starts at (7, 7) and is told to
// follow "Leader", which no test has created when SetUp runs.
class FollowBehaviorTest : public PhysicsTestSupport::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        follower = AddObject(scene, "Lamp", Body{{7, 7}, {}, 1, 1, false});
        // A half scale on the follower lets the last check show that the leader's scale of 3 was
        // not copied over.
        follower->GetTransform()->SetScale(0.5f, 0.5f);
        auto* follow = follower->AddComponent<FollowBehavior>();
        follow->objectToFollow = "Leader";
        follow->followOffset = kOffset;
        // Settled only after both FollowBehavior members are set, so the component starts with its
        // leader's name and offset in place.
        PhysicsTestSupport::Settle();
    }
    // One logic update event, in which the follower looks up its leader by name.
    void Update() { PhysicsTestSupport::Send<EventSystem::LogicUpdateEvent>(); }
    GameObject* follower = nullptr;
};

TEST_F(FollowBehaviorTest, KeepsItsOffsetButNotTheLeadersTurnOrSize) {
    // The leader is turned 45 degrees and scaled by 3, yet the follower must take only its
    // position plus the offset.
    GameObject* leader = AddObject(scene, "Leader", Body{{1, 2}, {}, 1, 1, false});
    leader->GetTransform()->SetRotation(45.0f);
    leader->GetTransform()->SetScale(3.0f, 3.0f);
    // After each move and update the follower sits at the leader plus (0.5, 1.5). For example (-4,
    // 0.25) gives (-3.5, 1.75), and negative coordinates are covered too.
    for (const glm::vec2& at : {glm::vec2(1, 2), glm::vec2(-4, 0.25f), glm::vec2(10, -3)}) {
        leader->GetTransform()->SetTranslation(at);
        Update();
        EXPECT_VEC2_NEAR(Position(follower), at + kOffset);
    }
    EXPECT_VEC2_NEAR(follower->GetTransform()->scale_, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(follower->GetTransform()->rotation_, 0.0f);
}

TEST_F(FollowBehaviorTest, ALeaderMissingFromTheStartIsSaidOnce) {
    testing::internal::CaptureStdout();
    Update();
    Update();
    EXPECT_EQ(LevelProblems(testing::internal::GetCapturedStdout()),
              "Level object \"Lamp\" in scene \"Level\": the object to follow, \"Leader\", is "
              "not in the scene\n");
    // With no leader the follower keeps its SetUp position.
    EXPECT_VEC2_NEAR(Position(follower), glm::vec2(7, 7));
}

TEST_F(FollowBehaviorTest, ALeaderRenamedOrDestroyedLeavesItWhereItWas) {
    // The same follower lives through both runs: first the leader is renamed, then a new leader is
    // destroyed.
    for (const bool destroy : {false, true}) {
        GameObject* leader = AddObject(scene, "Leader", Body{{1, 2}, {}, 1, 1, false});
        leader->SetName("Leader");  // the scene numbers a second one
        Update();
        EXPECT_VEC2_NEAR(Position(follower), glm::vec2(1, 2) + kOffset);
        testing::internal::CaptureStdout();
        if (destroy) {
            leader->MarkForDestruction();
        } else {
            leader->SetName("Renamed");
        }
        // Moving the lost leader afterwards shows the follower no longer reads its transform.
        leader->GetTransform()->SetTranslation(5, 5);
        Update();
        Update();
        const std::string said = LevelProblems(testing::internal::GetCapturedStdout());
        // The rename run comes first and produces the single report. By the destroy run the
        // follower has already spoken, so that capture is empty.
        EXPECT_EQ(said.empty(), destroy) << "said once, the first time only";
        // In both runs the follower stays at (1.5, 3.5), the last spot it followed, not at (5, 5)
        // plus the offset.
        EXPECT_VEC2_NEAR(Position(follower), glm::vec2(1, 2) + kOffset);
    }
}

}  // namespace
