#include "Gameplay/ThrowAbility.h"

#include <cmath>

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/DrummerPlayerController.h"
#include "Gameplay/GuitaristPlayerController.h"
#include "Graphics/Sprite.h"
#include "Physics/Physics.h"

using PlayerController::DrummerPlayerController;
using PlayerController::GenericPlayerController;
using PlayerController::GuitaristPlayerController;

ThrowAbility::ThrowAbility(GameObject* owner) : DerivedComponent(owner, kTypeName) {}

void ThrowAbility::OnInitialize() {
    cooldownLeft = 0.0f;
    cooldownLength = kCooldownLength;
}

bool ThrowAbility::PlayersClose() const {
    GameObject* guitarist =
        GetOwner()->GetScene()->FindObject(GenericPlayerController::kGuitaristObject);
    const Components::Transform* own = GetOwner()->GetTransform();
    const Components::Transform* other = guitarist ? guitarist->GetTransform() : nullptr;
    if (!own || !other) {
        return false;
    }
    return std::abs(own->translation_.x - other->translation_.x) <= kReach &&
           std::abs(own->translation_.y - other->translation_.y) <= kReach;
}

void ThrowAbility::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    GameObject* indicator = GetOwner()->GetScene()->FindObject(indicatorName);
    Components::Sprite* sign = indicator ? indicator->GetComponent<Components::Sprite>() : nullptr;
    if (PlayersClose()) {
        if (sign) {
            sign->SetAlpha(1.0f);
        }
        if (KeyTriggered(kThrowKey)) {
            UseAbility();
        }
    } else if (sign) {
        sign->SetAlpha(0.0f);
    }
    if (cooldownLeft > 0.0f) {
        cooldownLeft -= DT();
    }
}

void ThrowAbility::UseAbility() {
    if (cooldownLeft > 0.0f) {
        return;
    }
    if (auto* drummer = static_cast<DrummerPlayerController*>(
            GetOwner()->GetComponent(DrummerPlayerController::kTypeName))) {
        drummer->nextState = PlayerController::kThrow;
    }
    GameObject* guitarist =
        GetOwner()->GetScene()->FindObject(GenericPlayerController::kGuitaristObject);
    Components::Physics* body = guitarist ? Components::FindBody(guitarist) : nullptr;
    if (body) {
        glm::vec2 velocity = kThrowVelocity;
        const Components::Transform* own = GetOwner()->GetTransform();
        if (own && own->scale_.x < 0.0f) {
            velocity.x = -velocity.x;
        }
        body->SetVelocity(velocity);
        if (auto* controller = static_cast<GuitaristPlayerController*>(
                guitarist->GetComponent(GuitaristPlayerController::kTypeName))) {
            controller->grinding = true;
            // It flies in its jump pose and lands with its dust and sound, not frozen in
            // the pose it had on the ground.
            controller->nextState = PlayerController::kJump;
            controller->airborne = true;
        }
    }
    cooldownLeft = cooldownLength;
}
