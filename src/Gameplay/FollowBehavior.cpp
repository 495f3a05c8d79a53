/*
 * Each logic update finds the leader by name and places its own object at the leader's translation
 * plus followOffset. When the leader or either transform is missing, a problem is reported and the
 * follower is not moved.
 */
#include "Gameplay/FollowBehavior.h"

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"

namespace {
RTTI::TypeRegistrar<FollowBehavior> registrar(
    FollowBehavior::kTypeName, [](RTTI::TypeRegistrar<FollowBehavior>& r) {
        r.Component()
            .Member("followOffset", &FollowBehavior::followOffset, "glm::vec2")
            .Member("objectToFollow", &FollowBehavior::objectToFollow, "std::string");
    });
}  // namespace

FollowBehavior::~FollowBehavior() = default;

void FollowBehavior::OnInitialize() {
    GetOwner()->GetScene()->GetEventManager().Connect(this, &FollowBehavior::OnLogicUpdate);
}

void FollowBehavior::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    GameObject* owner = GetOwner();
    // Looking the leader up every update picks up an object that appears, or is replaced under the
    // same name, later in the scene.
    GameObject* leader = owner->GetScene()->FindObject(objectToFollow);
    if (!leader || leader->IsDestroyed()) {
        problem.Say(*owner,
                    "the object to follow, \"" + objectToFollow + "\", is not in the scene");
        return;
    }
    Components::Transform* self = owner->GetTransform();
    const Components::Transform* target = leader->GetTransform();
    if (!self || !target) {
        // The message tells whether the follower or the leader lacks the transform.
        problem.Say(*owner,
                    self ? "the object to follow, \"" + objectToFollow + "\", has no transform"
                         : std::string("a follower has no transform to move"));
        return;
    }
    // Only translation is copied, and the offset is not turned with the leader.
    self->SetTranslation(target->translation_ + followOffset);
}
