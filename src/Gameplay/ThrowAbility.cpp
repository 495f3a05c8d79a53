/*
 * Runs the throw from the drummer's object. Each logic update looks up the indicator by name.
 * While the players are close, it shows or hides the indicator through HintWanted, and a press of
 * the throw key calls UseAbility. UseAbility checks the cooldown, starts the drummer's throw
 * animation and sets the guitarist's velocity mirrored to the drummer's facing. It then puts the
 * guitarist into its jump and restarts the cooldown.
 */
#include "Gameplay/ThrowAbility.h"

#include <cmath>

#include <glm/common.hpp>

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/DrummerPlayerController.h"
#include "Gameplay/FollowBehavior.h"
#include "Gameplay/GuitaristPlayerController.h"
#include "Graphics/Sprite.h"
#include "Physics/Physics.h"

using PlayerController::DrummerPlayerController;
using PlayerController::GenericPlayerController;
using PlayerController::GuitaristPlayerController;

ThrowAbility::ThrowAbility(GameObject* owner) : DerivedComponent(owner, kTypeName) {}

void ThrowAbility::OnInitialize() {
    // cooldownLength is reset to the constant here, so a value set on the field before
    // initialising does not survive.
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
    // Reach is a square around the drummer, inclusive on each axis: dx 1.0 with dy 0.3 is close,
    // while dx 1.01 is not. A missing guitarist or transform counts as apart.
    return std::abs(own->translation_.x - other->translation_.x) <= kReach &&
           std::abs(own->translation_.y - other->translation_.y) <= kReach;
}

bool ThrowAbility::HintWanted(GameObject& indicator) {
    return PastTheLesson() && !OverASign(indicator);
}

bool ThrowAbility::PastTheLesson() {
    const auto* drummer = static_cast<const DrummerPlayerController*>(
        GetOwner()->GetComponent(DrummerPlayerController::kTypeName));
    const Components::Transform* own = GetOwner()->GetTransform();
    // With no drummer controller, no lesson named, or no own transform, the hint is allowed.
    if (!drummer || drummer->throwHintFrom.empty() || !own) {
        return true;
    }
    const GameObject* lesson = GetOwner()->GetScene()->FindObject(drummer->throwHintFrom);
    const Components::Transform* place = lesson ? lesson->GetTransform() : nullptr;
    if (!place) {
        // Better a hint too early than a throw never shown.
        problem.Say(*GetOwner(), "the throw's lesson, \"" + drummer->throwHintFrom +
                                     "\", is not in the scene with a transform");
        return true;
    }
    // Inclusive: a drummer standing exactly at the lesson's x, say 12 and 12, already gets the
    // hint.
    return own->translation_.x >= place->translation_.x;
}

// The follower is moved after this update: where it follows the drummer, judge it where it
// will be drawn, or it would show over a sign for the one frame it takes to catch up.
glm::vec2 ThrowAbility::IndicatorCentre(GameObject& indicator) const {
    const auto* follow = indicator.GetComponent<FollowBehavior>();
    const Components::Transform* own = GetOwner()->GetTransform();
    // This applies only when the follower follows this drummer by name. Otherwise the indicator's
    // own position is used, or the origin if it has no transform.
    if (follow && own && GetOwner()->HasName(follow->objectToFollow)) {
        return own->translation_ + follow->followOffset;
    }
    const Components::Transform* placed = indicator.GetTransform();
    return placed ? placed->translation_ : glm::vec2(0.0f);
}

bool ThrowAbility::OverASign(GameObject& indicator) const {
    const Components::Transform* hint = indicator.GetTransform();
    if (!hint) {
        return false;
    }
    const glm::vec2 centre = IndicatorCentre(indicator);
    // Half extents come from the scale's magnitude, so a mirrored, negative scale gives the same
    // box.
    const glm::vec2 half = glm::abs(hint->scale_) * 0.5f;
    const std::string prefix = kSignTexturePrefix;
    for (const SceneManagement::ObjectEntry& entry : GetOwner()->GetScene()->GetObjects()) {
        GameObject& object = *entry.object;
        const auto* sprite = object.GetComponent<Components::Sprite>();
        const Components::Transform* place = object.GetTransform();
        // Only visible sprites whose texture name starts with the sign prefix are tested; objects
        // without a sprite or transform are skipped.
        if (!sprite || !place || sprite->shaderColors.a <= 0.0f ||
            sprite->GetTextureName().compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const glm::vec2 reach = half + glm::abs(place->scale_) * 0.5f;
        const glm::vec2 apart = glm::abs(place->translation_ - centre);
        // Overlap is strict. With an indicator of scale (1,1) and a sign of scale (2,1), reach.x
        // is 1.5, so centres 1.5 apart in x only touch and do not count.
        if (apart.x < reach.x && apart.y < reach.y) {
            return true;
        }
    }
    return false;
}

void ThrowAbility::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    GameObject* indicator = GetOwner()->GetScene()->FindObject(indicatorName);
    Components::Sprite* sign = indicator ? indicator->GetComponent<Components::Sprite>() : nullptr;
    // The key is read only while the players are close; apart, the indicator is simply hidden.
    if (PlayersClose()) {
        if (sign) {
            sign->SetAlpha(HintWanted(*indicator) ? 1.0f : 0.0f);
        }
        if (KeyTriggered(kThrowKey)) {
            UseAbility();
        }
    } else if (sign) {
        sign->SetAlpha(0.0f);
    }
    // The cooldown runs down every update, close or not. It may end slightly below zero, which the
    // gate in UseAbility treats as ready.
    if (cooldownLeft > 0.0f) {
        cooldownLeft -= DT();
    }
}

void ThrowAbility::UseAbility() {
    if (cooldownLeft > 0.0f) {
        return;
    }
    // The drummer's throw starts even when no guitarist body is found.
    if (auto* drummer = static_cast<DrummerPlayerController*>(
            GetOwner()->GetComponent(DrummerPlayerController::kTypeName))) {
        drummer->BeginThrow();
    }
    GameObject* guitarist =
        GetOwner()->GetScene()->FindObject(GenericPlayerController::kGuitaristObject);
    Components::Physics* body = guitarist ? Components::FindBody(guitarist) : nullptr;
    if (body) {
        glm::vec2 velocity = kThrowVelocity;
        const Components::Transform* own = GetOwner()->GetTransform();
        // A negative x scale means the drummer faces left: (3, 18) becomes (-3, 18).
        if (own && own->scale_.x < 0.0f) {
            velocity.x = -velocity.x;
        }
        body->SetVelocity(velocity);
        if (auto* controller = static_cast<GuitaristPlayerController*>(
                guitarist->GetComponent(GuitaristPlayerController::kTypeName))) {
            // The velocity is set before the jump starts, so the sideways speed the guitarist
            // keeps is the thrown one.
            controller->LaunchIntoJump();
        }
    }
    // The cooldown restarts even if there was no guitarist to throw.
    cooldownLeft = cooldownLength;
}
