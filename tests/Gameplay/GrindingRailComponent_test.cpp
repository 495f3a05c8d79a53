// A rail: switched by its tag, solid only while the guitarist is above its centre.
#include "Gameplay/GrindingRailComponent.h"

#include <gtest/gtest.h>

#include "Engine/Tag.h"
#include "Graphics/ParticleEffects.h"
#include "LevelProblems.h"
#include "Physics/PhysicsTestSupport.h"

namespace {

using PhysicsTestSupport::AddCollider;
using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Box;
using PhysicsTestSupport::Send;
using PhysicsTestSupport::Settle;

class GrindingRailTest : public PhysicsTestSupport::LevelTest {
protected:
    // Builds a 6 by 0.25 rail at (0, 2). A null tag leaves it with no Tag component at all.
    GameObject* AddRail(const char* tag, bool startInactive) {
        GameObject* rail = AddObject(scene, "Rail", Body{{0.0f, 2.0f}});  // renamed if taken
        AddCollider(rail, Box(6.0f, 0.25f));
        if (tag) {
            rail->AddComponent<Tag>()->tag = tag;
        }
        // The component is constructed by hand so startInactive can be set before Initialize runs.
        auto* component = new GrindingRailComponent(rail);
        component->startInactive = startInactive;
        component->Initialize();
        Settle();
        return rail;
    }
    void SetUp() override {
        LevelTest::SetUp();
        SetFrameTime(16);
        // The guitarist, named "player", starts at (0, 5), above the rail's centre height of 2.
        guitarist = AddObject(scene, "player", Body{{0.0f, 5.0f}});
    }
    void Update() { Send<EventSystem::LogicUpdateEvent>(); }
    GameObject* guitarist = nullptr;
};

// A level restored from its checkpoint keeps each rail as it was then: one a button brought
// to life stays live, one that was off stays off, whatever it was set to start as.
TEST_F(GrindingRailTest, ARestoredLevelKeepsEachRailAsItWas) {
    // The scene is marked restored before any rail is added, so each rail starts as a restored
    // one.
    scene->SetRestored();
    struct Case {
        const char* tag;
        bool startInactive;
        bool live;
    };
    // Restored, the tag alone decides. "Grindable" is live even with startInactive true, "Nothing"
    // is off even with it false, and neither tag is rewritten.
    for (const Case& c : {Case{"Grindable", true, true}, Case{"Nothing", false, false}}) {
        GameObject* rail = AddRail(c.tag, c.startInactive);
        Update();
        EXPECT_EQ(rail->GetComponent<Tag>()->tag, c.tag);
        EXPECT_EQ(rail->GetCollider()->active_, c.live) << c.tag;
    }
}

TEST_F(GrindingRailTest, StartsByItsTagAndAddsOneWhenItHasNone) {
    struct Case {
        const char* tag;
        bool startInactive;
        const char* tagAfter;
        bool live;
    };
    // In a fresh level a rail with no tag gets "Grindable" and goes live. "Nothing" with
    // startInactive false is retagged "Grindable" and goes live. "Pushable" with startInactive
    // true is retagged "Nothing" and stays off.
    for (const Case& c :
         {Case{nullptr, true, "Grindable", true}, Case{"Nothing", false, "Grindable", true},
          Case{"Pushable", true, "Nothing", false}}) {
        GameObject* rail = AddRail(c.tag, c.startInactive);
        Update();
        EXPECT_EQ(rail->GetComponent<Tag>()->tag, c.tagAfter);
        EXPECT_EQ(rail->GetCollider()->active_, c.live) << c.tagAfter;
        // The rail's spark generator is switched on exactly when its collider is.
        EXPECT_EQ(rail->GetComponent<RailSparkGenerator>()->active, c.live) << c.tagAfter;
    }
}

// A rail that cannot do what its file asks says so once, when it starts.
TEST_F(GrindingRailTest, ARailWithoutItsTagOrColliderSaysSo) {
    testing::internal::CaptureStdout();
    AddRail(nullptr, true);
    for (int i = 0; i < 3; ++i) {
        Update();
    }
    const std::string withoutTag = LevelProblems(testing::internal::GetCapturedStdout());
    // The report must mention the missing Tag.
    EXPECT_NE(withoutTag.find("no Tag"), std::string::npos) << withoutTag;
    // The first line break being the last character means exactly one report line across the three
    // updates.
    EXPECT_EQ(withoutTag.find('\n'), withoutTag.size() - 1) << "one line: " << withoutTag;

    testing::internal::CaptureStdout();
    // "BareRail" gets no collider and no Tag, only the component.
    GameObject* bare = AddObject(scene, "BareRail", Body{{0.0f, 2.0f}});
    (new GrindingRailComponent(bare))->Initialize();
    Settle();
    for (int i = 0; i < 3; ++i) {
        Update();
    }
    const std::string withoutCollider = LevelProblems(testing::internal::GetCapturedStdout());
    // The report names the object in quotes.
    EXPECT_NE(withoutCollider.find("\"BareRail\""), std::string::npos) << withoutCollider;
    EXPECT_NE(withoutCollider.find("without a collider"), std::string::npos) << withoutCollider;
    EXPECT_EQ(withoutCollider.find('\n'), withoutCollider.size() - 1) << withoutCollider;
}

TEST_F(GrindingRailTest, ATagChangeSwitchesItOnceAndTheGuitaristsHeightMakesItSolid) {
    GameObject* rail = AddRail("Nothing", true);
    Update();
    auto* sparks = rail->GetComponent<RailSparkGenerator>();
    EXPECT_FALSE(sparks->active);
    // A lowercase "grindable" written after startup is still enough to switch the rail on at the
    // next update.
    rail->GetComponent<Tag>()->tag = "grindable";
    Update();
    EXPECT_TRUE(rail->GetCollider()->active_);
    EXPECT_TRUE(sparks->active);
    // The sparks are switched off by hand. A further update with the tag unchanged leaves them
    // off, so the switch acts on a tag change and not on every update.
    sparks->Deactivate();
    Update();
    EXPECT_FALSE(sparks->active) << "switched on once, not every update";

    // With the guitarist at 2.0, level with the centre, the collider is not kinematic. At 2.01,
    // just above, it is. At 1.0, below, it is not again.
    for (const auto& [height, solid] : {std::pair{2.0f, false}, {2.01f, true}, {1.0f, false}}) {
        guitarist->GetTransform()->SetTranslation(0.0f, height);
        Update();
        EXPECT_EQ(rail->GetCollider()->kinematic, solid) << height;
    }
}

}  // namespace
