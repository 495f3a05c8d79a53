// A door without a window: where the guitarist must stand for its key hint, what a toggle
// changes, what a door missing a part does, and that its hint is never saved with the level.
#include "Gameplay/DoorTrigger.h"

#include <gtest/gtest.h>

#include "Graphics/Sprite.h"
#include "LevelProblems.h"
#include "Physics/PhysicsTestSupport.h"

namespace {

using PhysicsTestSupport::AddCollider;
using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Box;
using PhysicsTestSupport::Send;
using PhysicsTestSupport::Settle;

int CountHints(SceneManagement::Scene* scene) {
    int hints = 0;
    for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        hints += entry.baseName == DoorTrigger::kPromptName;
    }
    return hints;
}

class DoorTriggerTest : public PhysicsTestSupport::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        guitarist = AddObject(scene, "player", Body{{10, 1}, {}, 1, 1, false});
    }
    // A door at x = 0 with the parts asked for.
    DoorTrigger* AddDoor(bool transform = true, bool collider = true, bool sprite = true) {
        GameObject* door = transform ? AddObject(scene, "Door", Body{{0, 2}, {}, 1, 1, false})
                                     : new GameObject("Door", scene);
        if (collider) {
            AddCollider(door, Box(1, 3));
        }
        if (sprite) {
            door->AddComponent<Components::Sprite>();
        }
        auto* trigger = new DoorTrigger(door);
        trigger->Initialize();
        Settle();
        return trigger;
    }
    void Update() { Send<EventSystem::LogicUpdateEvent>(); }
    float HintAlpha(const DoorTrigger* door) {
        return door->promptObject->GetComponent<Components::Sprite>()->shaderColors.a;
    }
    GameObject* guitarist = nullptr;
};

// A level restored from its checkpoint keeps each door as it was then: its collider says
// whether it is open, and one toggle changes it.
TEST_F(DoorTriggerTest, ARestoredLevelKeepsEachDoorOpenOrClosedAsItWas) {
    scene->SetRestored();
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "closed");
        GameObject* door = AddObject(scene, "Door", Body{{0, 2}, {}, 1, 1, false});
        AddCollider(door, Box(1, 3))->kinematic = !open;
        door->AddComponent<Components::Sprite>();
        auto* trigger = new DoorTrigger(door);
        trigger->Initialize();
        Settle();
        EXPECT_EQ(trigger->closed, !open);
        trigger->Toggle();
        EXPECT_EQ(trigger->closed, open);
        EXPECT_EQ(door->GetCollider()->kinematic, open);
    }
}

TEST_F(DoorTriggerTest, TheHintIsBuiltAboveTheDoorAndShowsInTheBandToItsRight) {
    DoorTrigger* door = AddDoor();
    ASSERT_NE(door->promptObject, nullptr);
    EXPECT_EQ(door->promptObject->GetName(), DoorTrigger::kPromptName);
    const Components::Transform* at = door->promptObject->GetTransform();
    EXPECT_VEC2_NEAR(at->translation_, glm::vec2(0.0f, 3.5f));
    EXPECT_VEC2_NEAR(at->scale_, glm::vec2(1.45f, 0.65f));
    const auto* sprite = door->promptObject->GetComponent<Components::Sprite>();
    EXPECT_EQ(sprite->layer, DoorTrigger::kPromptLayer);
    EXPECT_EQ(sprite->shaderColors.a, 0.0f);

    struct Case {
        float x;  // the guitarist's, the door being at 0
        float y;
        bool shown;
    };
    for (const Case& c :
         {Case{0.65f, 1, true}, Case{1.0f, 1, true}, Case{1.49f, 9, true}, Case{1.5f, 1, false},
          Case{0.64f, 1, false}, Case{0.0f, 1, false}, Case{-1.0f, 1, false}}) {
        guitarist->GetTransform()->SetTranslation(c.x, c.y);
        Update();
        EXPECT_EQ(HintAlpha(door), c.shown ? 1.0f : 0.0f) << "guitarist at x = " << c.x;
    }
}

TEST_F(DoorTriggerTest, ToggleOpensFirstThenCloses) {
    DoorTrigger* door = AddDoor();
    Components::Collider* collider = door->GetOwner()->GetCollider();
    EXPECT_TRUE(door->closed);
    door->Toggle();
    EXPECT_FALSE(door->closed);
    EXPECT_FALSE(collider->kinematic);
    door->Toggle();
    EXPECT_TRUE(door->closed);
    EXPECT_TRUE(collider->kinematic);
}

// A door missing a part says so once and keeps the level running.
TEST_F(DoorTriggerTest, ADoorMissingAPartSaysItOnce) {
    struct Case {
        bool transform, collider, sprite;
        const char* said;
        bool opens;
    };
    for (const Case& c : {
             Case{false, true, true,
                  "a door has no transform, so it has no key hint and cannot be opened", true},
             Case{true, false, true, "a door has no collider, so it cannot be opened", false},
             Case{true, true, false, "a door has no sprite, so it opens without showing it", true},
         }) {
        testing::internal::CaptureStdout();
        DoorTrigger* door = AddDoor(c.transform, c.collider, c.sprite);
        for (int i = 0; i < 3; ++i) {
            door->Toggle();
            Update();
        }
        const std::string said = LevelProblems(testing::internal::GetCapturedStdout());
        const std::string line = "Level object \"" + door->GetOwner()->GetName() +
                                 "\" in scene \"Level\": " + c.said + "\n";
        EXPECT_EQ(said, line);
        EXPECT_EQ(door->closed, !c.opens) << c.said;
        door->GetOwner()->SetName("Checked");
    }
}

// The hint is built by the door each time the level starts: a saved level must not carry
// it, or every save and load would add one more.
TEST_F(DoorTriggerTest, AnExportedLevelLoadsBackWithOneHint) {
    AddDoor();
    EXPECT_EQ(CountHints(scene), 1);
    ASSERT_TRUE(SceneManagement::ExportScene("Level"));
    EXPECT_EQ(TestSupport::ReadFile("Level.json").find(DoorTrigger::kPromptName),
              std::string::npos);

    SceneManagement::HandleLoadRequest({"Reloaded", "Level.json", true});
    SceneManagement::Scene* reloaded = SceneManagement::FindScene("Reloaded");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(CountHints(reloaded), 1);
    EXPECT_NE(reloaded->FindObject(DoorTrigger::kPromptName), nullptr);
}

TEST_F(DoorTriggerTest, ACopyStartsClosedWithAHintOfItsOwn) {
    DoorTrigger* door = AddDoor();
    door->Toggle();
    GameObject* copy = door->GetOwner()->Clone(scene);
    Settle();
    auto* copied = static_cast<DoorTrigger*>(copy->GetComponent(DoorTrigger::kTypeName));
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->closed);
    ASSERT_NE(copied->promptObject, nullptr);
    EXPECT_NE(copied->promptObject, door->promptObject);
    EXPECT_EQ(CountHints(scene), 2);
}

}  // namespace
