/*
 * Registers enabled and gravityAmount for scene files, with the body component as a dependency.
 * Each logic update then adds gravityAmount as a vertical force on the owner's body while enabled
 * is set.
 */
#include "Physics/GravityComponent.h"

#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Physics/Physics.h"

namespace {
RTTI::TypeRegistrar<GravityComponent> registrar(
    GravityComponent::kTypeName, [](RTTI::TypeRegistrar<GravityComponent>& r) {
        r.Component()
            .Member("enabled", &GravityComponent::enabled, "bool")
            .Member("gravityAmount", &GravityComponent::gravityAmount, "float")
            .Dependency(Components::Physics::kTypeName);
    });
}  // namespace

GravityComponent::~GravityComponent() = default;

Components::ComponentBase* GravityComponent::Clone(GameObject* newOwner) {
    // Only the owner is passed on, so the source's enabled and gravityAmount are not copied.
    return new GravityComponent(newOwner);
}

void GravityComponent::OnInitialize() {
    GetOwner()->GetScene()->GetEventManager().Connect(this, &GravityComponent::OnLogicUpdate);
}

void GravityComponent::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    // The force is not scaled by mass or time step here, unlike friction's.
    Components::Physics* body = Components::FindBody(GetOwner());
    if (body && enabled) {
        body->AddForce(0.0f, gravityAmount);
    }
}
