/*
 * Lifecycle steps shared by every component: one process-wide counter hands out component type
 * ids, and the methods attach a component to its owner by name, run its initialisation once, and
 * queue its destruction with the owner's scene.
 */
#include "Engine/Component.h"

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"

namespace Components {

int NextComponentId() {
    static int counter = 0;
    return counter++;
}

void ComponentBase::AttachToOwner(const std::string& attachName) {
    owner->AttachNamed(this, attachName);
}

void ComponentBase::Initialize() {
    if (!initialized && owner) {
        initialized = true;
        OnInitialize();
    }
}

void ComponentBase::Initialize(GameObject* newOwner) {
    if (initialized) {
        return;
    }
    initialized = true;
    owner = newOwner;
    OnInitialize();
}

// OnDestroy runs once even if this is called again; a component with no owner, or whose owner has
// no scene, is flagged but never queued.
void ComponentBase::MarkForDestruction() {
    if (markedForDestruction) {
        return;
    }
    markedForDestruction = true;
    OnDestroy();
    if (owner && owner->GetScene()) {
        owner->GetScene()->QueueComponentDestruction(this);
    }
}

}  // namespace Components
