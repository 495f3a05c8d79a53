// What a button's actions do to their targets, and how a target that is missing or lacks
// the part an action works on is said: once, naming the button, with nothing else harmed.
#include "Gameplay/ButtonActions.h"

#include <gtest/gtest.h>

#include <functional>

#include "Engine/Tag.h"
#include "Graphics/Sprite.h"
#include "LevelProblems.h"
#include "Physics/PhysicsTestSupport.h"

namespace {

using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Box;

// Every test starts from the level scene of LevelTest with an object named "Button" to which the
// actions under test are attached; a problem line always names the object that owns the action.
class ButtonActionsTest : public PhysicsTestSupport::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        button = AddObject(scene, "Button", Body{{0, 0}, {}, 1, 1, false});
    }
    GameObject* button = nullptr;
};

// Perform is called directly, without an update, so each target is checked right after the call.
TEST_F(ButtonActionsTest, TheRailActionMakesItsTargetGrindableAndTheColliderActionSwitchesOne) {
    GameObject* rail = AddObject(scene, "Rail", Body{{0, 2}}, Box(6, 0.25f));
    // The tag starts as "Nothing" so the check below can only pass if the action actually wrote
    // "Grindable".
    rail->AddComponent<Tag>()->tag = "Nothing";
    GameObject* gate = AddObject(scene, "Gate", Body{{4, 1}}, Box(1, 3));

    auto* railAction = new ActivateRailButton(button);
    railAction->objectName = "Rail";
    auto* colliderAction = new DeactivateColliderButton(button);
    colliderAction->objectName = "Gate";
    railAction->Perform();
    colliderAction->Perform();

    EXPECT_EQ(rail->GetComponent<Tag>()->tag, "Grindable");
    EXPECT_FALSE(gate->GetCollider()->active_);
    // The rail has a collider of its own, so this shows that the collider action touches only the
    // object it names.
    EXPECT_TRUE(rail->GetCollider()->active_) << "only the named object";
}

// Each failing action is attached to a different button, so every expected line shows whose action
// failed.
TEST_F(ButtonActionsTest, AMissingTargetOrPartIsSaidOnceNamingTheButton) {
    // "Bare" has a body but no Tag, no sprite and no collider of its own, so one target covers
    // three of the missing-part cases.
    AddObject(scene, "Bare", Body{{0, 0}, {}, 1, 1, false});
    struct Case {
        const char* what;
        std::function<void()> perform;
        const char* expected;
    };
    auto* railToNowhere = new ActivateRailButton(button);
    railToNowhere->objectName = "NoSuchRail";
    // A second button is needed because the message names the action's owner; if two cases shared
    // "Button", they could not tell which action spoke.
    GameObject* second = AddObject(scene, "Button2", Body{{0, 0}, {}, 1, 1, false});
    auto* railWithoutTag = new ActivateRailButton(second);
    railWithoutTag->objectName = "Bare";
    GameObject* third = AddObject(scene, "Button3", Body{{0, 0}, {}, 1, 1, false});
    auto* colliderless = new DeactivateColliderButton(third);
    colliderless->objectName = "Bare";
    GameObject* fourth = AddObject(scene, "Button4", Body{{0, 0}, {}, 1, 1, false});
    auto* spriteless = new ChangeTextureButton(fourth);
    spriteless->objectName1 = "Bare";
    spriteless->textureToSet1 = "OpenDoor";

    for (const Case& c : {
             Case{"target missing", [&] { railToNowhere->Perform(); },
                  "Level object \"Button\" in scene \"Level\": a button's target \"NoSuchRail\" "
                  "is not in the scene\n"},
             Case{"no tag", [&] { railWithoutTag->Perform(); },
                  "Level object \"Button2\" in scene \"Level\": a button's target \"Bare\" has no "
                  "Tag to switch its rail on\n"},
             Case{"no collider", [&] { colliderless->Perform(); },
                  "Level object \"Button3\" in scene \"Level\": a button's target \"Bare\" has no "
                  "collider to switch off\n"},
             Case{"no sprite", [&] { spriteless->Perform(); },
                  "Level object \"Button4\" in scene \"Level\": a button's target \"Bare\" has no "
                  "sprite to change\n"},
         }) {
        // Capture is started again for each case, so each expected line is compared against only
        // that case's output.
        testing::internal::CaptureStdout();
        c.perform();
        // The second call must add nothing, since each expected text is one line; this is how
        // "said once" is tested.
        c.perform();
        // Only what LevelProblems keeps from the captured output is compared, and it must equal
        // the one expected line exactly.
        EXPECT_EQ(LevelProblems(testing::internal::GetCapturedStdout()), c.expected) << c.what;
    }
}

// A level that changes one texture leaves the second pair empty: that is not a problem.
TEST_F(ButtonActionsTest, AnEmptySecondTexturePairIsUnusedAndSilent) {
    // The target has a sprite, so a problem line here could come only from the unused second pair.
    GameObject* banner = AddObject(scene, "Banner", Body{{0, 0}, {}, 1, 1, false});
    banner->AddComponent<Components::Sprite>();
    auto* action = new ChangeTextureButton(button);
    action->objectName1 = "Banner";
    // The first pair sets kNoTexture, and the second pair is left at its defaults.
    action->textureToSet1 = Components::Sprite::kNoTexture;
    testing::internal::CaptureStdout();
    action->Perform();
    EXPECT_EQ(LevelProblems(testing::internal::GetCapturedStdout()), "");
}

}  // namespace
