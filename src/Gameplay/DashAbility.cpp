/*
 * The drummer's dash, driven by each logic update. A triggered key calls UseAbility, which only
 * acts when the cooldown is exactly 0. It saves the x velocity, starts both timers, tells the
 * controller BeginDash and sets the dash speed in the facing direction. When the dash timer runs
 * out, the controller gets EndDash and the saved x velocity comes back. The cooldown keeps
 * counting on its own.
 */
#include "Gameplay/DashAbility.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Gameplay/DrummerPlayerController.h"
#include "Physics/Physics.h"

using PlayerController::DrummerPlayerController;

namespace {
// Looked up by type name; the callers check for null.
DrummerPlayerController* ControllerOf(GameObject* owner) {
    return static_cast<DrummerPlayerController*>(
        owner->GetComponent(DrummerPlayerController::kTypeName));
}
}  // namespace

DashAbility::DashAbility(GameObject* owner) : DerivedComponent(owner, kTypeName) {}

void DashAbility::OnInitialize() {
    cooldownLeft = 0.0f;
    dashLeft = 0.0f;
    cooldownLength = kCooldownLength;
    dashLength = kDashLength;
}

void DashAbility::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    const float dt = DT();
    // The key is read before the timers count, so a dash started this frame already loses this
    // frame's dt: at dt 0.016, 0.334 of 0.35 is left.
    if (KeyTriggered(kDashKey)) {
        UseAbility();
    }
    if (dashLeft > 0.0f) {
        dashLeft -= dt;
        if (dashLeft <= 0.0f) {
            dashLeft = 0.0f;
            if (DrummerPlayerController* controller = ControllerOf(GetOwner())) {
                controller->EndDash();
            }
            if (Components::Physics* body = Components::FindBody(GetOwner())) {
                // Only x is put back: whatever y velocity the dash gathered is kept.
                body->SetVelocityX(savedVelocityX);
            }
        }
    }
    // Set to exactly 0 when it runs out: the dash only starts on an exact 0.
    if (cooldownLeft > 0.0f) {
        cooldownLeft -= dt;
        if (cooldownLeft <= 0.0f) {
            cooldownLeft = 0.0f;
        }
    }
}

void DashAbility::UseAbility() {
    if (cooldownLeft != 0.0f) {
        return;
    }
    Components::Physics* body = Components::FindBody(GetOwner());
    DrummerPlayerController* controller = ControllerOf(GetOwner());
    Components::Transform* transform = GetOwner()->GetTransform();
    // Without a body the saved speed is 0. The timers and the controller's dash still run.
    savedVelocityX = body ? body->GetVelocity().x : 0.0f;
    dashLeft = dashLength;
    cooldownLeft = cooldownLength;
    if (controller) {
        controller->BeginDash();
    }
    if (body) {
        // The sign of the x scale gives the facing: a positive scale goes right, and a zero or
        // negative scale, or no transform, goes left.
        const bool facingRight = transform && transform->GetScale().x > 0.0f;
        body->SetVelocityX(facingRight ? kDashSpeed : -kDashSpeed);
    }
}
