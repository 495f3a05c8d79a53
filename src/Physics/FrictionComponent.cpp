/*
 * Registers the friction coefficient for scene files, with the body component as a dependency.
 * Once initialized, every logic update brakes the owner's body: a slow horizontal speed is zeroed
 * and a faster one gets an opposing force.
 */
#include "Physics/FrictionComponent.h"

#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Physics/Physics.h"

namespace {
RTTI::TypeRegistrar<FrictionComponent> registrar(
    FrictionComponent::kTypeName, [](RTTI::TypeRegistrar<FrictionComponent>& r) {
        r.Component()
            .Member("friction", &FrictionComponent::friction, "float")
            .Dependency(Components::Physics::kTypeName);
    });
}  // namespace

FrictionComponent::~FrictionComponent() = default;

Components::ComponentBase* FrictionComponent::Clone(GameObject* newOwner) {
    return new FrictionComponent(newOwner);
}

void FrictionComponent::OnInitialize() {
    GetOwner()->GetScene()->GetEventManager().Connect(this, &FrictionComponent::OnLogicUpdate);
}

void FrictionComponent::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    // Without a body the frame is skipped.
    Components::Physics* body = Components::FindBody(GetOwner());
    if (!body) {
        return;
    }
    const float vx = body->GetVelocity().x;
    if (vx == 0.0f) {
        return;
    }
    // With vx = 0.03, which is inside (-0.05, 0.05), the speed becomes 0 and no force is added.
    if (vx > -kStopSpeed && vx < kStopSpeed) {
        body->SetVelocityX(0.0f);
        return;
    }
    // Multiplied by the mass here and divided by it in the step, by this frame's time step
    // here and by the next one's there.
    const float dt = GetOwner()->GetScene()->GetTimeManager().GetDT();
    // With mass 2, friction 0.65 and dt 1/60, the force is 2 × 0.65 × 95 / 60 ≈ 2.06, applied
    // against vx's sign.
    const float force = body->GetMass() * friction * kForceScale * dt;
    body->AddForce(vx > 0.0f ? -force : force, 0.0f);
}
