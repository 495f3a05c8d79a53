// A pushable block marks itself for the guitarist's push state, whatever tag it came with.
#include "Gameplay/PushableComponent.h"

#include <gtest/gtest.h>

#include "Engine/Tag.h"
#include "Physics/PhysicsTestSupport.h"

namespace {

using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Box;

class PushableComponentTest : public PhysicsTestSupport::LevelTest {};

TEST_F(PushableComponentTest, TagsItsBlockPushableAddingATagWhenThereIsNone) {
    // The cast lets the braced list hold a null next to the strings. The three starts are no Tag,
    // "Nothing" and the "Heavy" that heavy blocks use.
    for (const char* before : {static_cast<const char*>(nullptr), "Nothing", "Heavy"}) {
        GameObject* block = AddObject(scene, "Crate", Body{}, Box(1, 1, 3));
        if (before) {
            block->AddComponent<Tag>()->tag = before;
        }
        block->AddComponent<PushableComponent>();
        // Checked before its tag is read: PushableComponent must have added a Tag where none was.
        ASSERT_NE(block->GetComponent<Tag>(), nullptr);
        EXPECT_EQ(block->GetComponent<Tag>()->tag, "Pushable") << (before ? before : "no tag");
    }
}

}  // namespace
