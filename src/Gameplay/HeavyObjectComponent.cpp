/*
 * Slows a heavy block on side contacts through a callback installed on its own collider.
 * Initialising connects a per-frame update and hooks the owner's collider, remembering it. The
 * destructor unhooks that collider. Each contact zeroes the block's sideways speed when the other
 * object is the guitarist or is static, and a static contact also swaps its tag.
 */
#include "Gameplay/HeavyObjectComponent.h"

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Gameplay/GenericPlayerController.h"
#include "Physics/Physics.h"

namespace {
RTTI::TypeRegistrar<HeavyObjectComponent> registrar(
    HeavyObjectComponent::kTypeName, [](RTTI::TypeRegistrar<HeavyObjectComponent>& r) {
        r.Component()
            .Dependency(Components::Physics::kTypeName)
            .Dependency(Components::Collider::kTypeName)
            .Dependency(Tag::kTypeName);
    });
}  // namespace

// The callback calls into this component: it must not outlive it.
HeavyObjectComponent::~HeavyObjectComponent() {
    GameObject* owner = GetOwner();
    Components::Collider* collider = hookedCollider.Get();
    // The callback is cleared only while the owner still holds the very collider that was hooked,
    // so a collider swapped in later keeps its own callback.
    if (collider && owner && owner->GetCollider() == collider) {
        collider->callback = nullptr;
    }
}

void HeavyObjectComponent::OnInitialize() {
    GameObject* owner = GetOwner();
    owner->GetScene()->GetEventManager().Connect(this, &HeavyObjectComponent::OnLogicUpdate);
    Components::Collider* collider = owner->GetCollider();
    // The update stays connected, but with no collider there are no contacts: the problem is
    // reported once and nothing else happens.
    if (!collider) {
        problem.Say(*owner, "a heavy object has no collider, so nothing slows it");
        return;
    }
    collider->callback = [this](Components::Collider::CollisionData data) { OnContact(data); };
    hookedCollider = collider;
}

// Nothing to do each frame: the weight acts only on contact.
void HeavyObjectComponent::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {}

void HeavyObjectComponent::OnContact(const Components::Collider::CollisionData& data) {
    // A side contact separates only along x: a separation of (0.2, 0) counts, while (0, 0.3), a
    // landing, or (0.2, 0.1) does not.
    const bool sideContact = data.separation.x != 0.0f && data.separation.y == 0.0f;
    if (!sideContact || !data.otherCollider) {
        return;
    }
    GameObject* owner = GetOwner();
    Components::Physics* body = Components::FindBody(owner);
    const GameObject* other = data.otherCollider->GetOwner();
    if (other && other->HasName(PlayerController::GenericPlayerController::kGuitaristObject) &&
        body) {
        body->velocity_.x = 0.0f;
    }
    // Both branches can apply to one contact. The tag changes only from exactly "Heavy", so
    // "NotHeavy" never turns back and any other tag is left as it is.
    if (data.otherCollider->static_) {
        if (body) {
            body->velocity_.x = 0.0f;
        }
        Tag* tag = owner->GetComponent<Tag>();
        if (tag && tag->tag == kHeavyTag) {
            tag->tag = kStoppedTag;
        }
    }
}
