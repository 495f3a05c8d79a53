/*
 * Marks its owner as pushable when it initialises. It gives the owner a Tag if it has none and
 * sets that tag's value to "Pushable".
 */
#include "Gameplay/PushableComponent.h"

#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/Tag.h"
#include "Physics/Collider.h"

namespace {
RTTI::TypeRegistrar<PushableComponent> registrar(PushableComponent::kTypeName,
                                                 [](RTTI::TypeRegistrar<PushableComponent>& r) {
                                                     r.Component().Dependency(
                                                         Components::Collider::kTypeName);
                                                 });
}  // namespace

void PushableComponent::OnInitialize() {
    GameObject* owner = GetOwner();
    Tag* tag = owner->GetComponent<Tag>();
    // The tag is added only when missing; an existing tag is reused and its previous value is
    // overwritten.
    if (!tag) {
        tag = owner->AddComponent<Tag>();
    }
    // AddComponent may return null, in which case the object stays unmarked.
    if (tag) {
        tag->tag = kPushableTag;
    }
}
