#include "Physics/PassablePlatform.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Physics/Physics.h"

namespace {
constexpr const char* kGuitaristName = "player";
constexpr const char* kDrummerName = "drummerPlayer";
// What a side without a body contributes: it neither moves nor softens the bounce.
constexpr float kBounceWithoutBody = 1.0f;

RTTI::TypeRegistrar<PassablePlatform> registrar(
    PassablePlatform::kTypeName, [](RTTI::TypeRegistrar<PassablePlatform>& r) {
        r.Component()
            .Member("playerToLetPass", &PassablePlatform::playerToLetPass, "std::string")
            .Dependency(Components::Collider::kTypeName);
    });

// A static collider, and an object without a body, take no impulse.
float InverseMass(const Components::Collider* collider, const Components::Physics* body) {
    if ((collider && collider->static_) || !body) {
        return 0.0f;
    }
    return body->GetInverseMass();
}

glm::vec2 Velocity(Components::Physics* body) {
    return body ? body->GetVelocity() : glm::vec2(0.0f, 0.0f);
}

float Bounce(const Components::Physics* body) {
    return body ? body->GetBounce() : kBounceWithoutBody;
}
}  // namespace

PassablePlatform::~PassablePlatform() = default;

Components::ComponentBase* PassablePlatform::Clone(GameObject* newOwner) {
    return new PassablePlatform(newOwner);
}

void PassablePlatform::OnInitialize() {
    GetOwner()->GetScene()->GetEventManager().ConnectMessage(this, GetOwner(),
                                                             &PassablePlatform::OnCollision);
    if (Components::Collider* collider = GetOwner()->GetCollider()) {
        collider->kinematic = false;
    }
}

// The data is the platform's view: the separation points from the other object towards
// the platform, so a player standing above it pushes the platform down (y < 0).
void PassablePlatform::OnCollision(Components::Collider::CollisionMessage* message) {
    GameObject* other = message->otherObject;
    if (!other || !(other->HasName(kGuitaristName) || other->HasName(kDrummerName))) {
        return;
    }
    using Components::Collider;
    using Components::Physics;
    const Collider::CollisionData& data = message->data;
    Physics* platformBody = Components::FindBody(GetOwner());
    Physics* playerBody = Components::FindBody(other);
    const float inversePlatform = InverseMass(GetOwner()->GetCollider(), platformBody);
    const float inversePlayer = InverseMass(other->GetCollider(), playerBody);
    const glm::vec2 platformVelocity = Velocity(platformBody);
    const glm::vec2 playerVelocity = Velocity(playerBody);
    const float bounce = std::min(Bounce(platformBody), Bounce(playerBody));

    const glm::vec2 normal = Collider::ContactNormal(data.separation);
    const float approach = glm::dot(playerVelocity - platformVelocity, normal);
    if (approach < 0.0f) {
        return;
    }
    const float impulse =
        Collider::ContactImpulse(bounce, approach, inversePlatform + inversePlayer);
    if (data.separation.y >= 0.0f) {
        return;  // from below or from the side: the player passes through
    }
    if (Components::Transform* transform = other->GetTransform()) {
        transform->SetTranslation(transform->GetTranslation() - data.separation);
    }
    if (playerBody) {
        playerBody->SetVelocity(playerVelocity + inversePlayer * impulse * normal);
    }
}
