/*
 * Keeps a rail's collider and sparks in step with its Tag, and makes the rail solid only while the
 * guitarist is higher than it. OnInitialize sets the starting tag, adds a Tag or a spark generator
 * when either is missing, and reports a missing collider. Each logic update then reads the tag
 * into railActive and switches the sparks only when that value changes. It also sets the
 * collider's kinematic flag from the two heights.
 */
#include "Gameplay/GrindingRailComponent.h"

#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/Transform.h"
#include "Gameplay/GenericPlayerController.h"
#include "Gameplay/SayProblem.h"
#include "Graphics/ParticleEffects.h"
#include "Physics/Collider.h"

namespace {
RTTI::TypeRegistrar<GrindingRailComponent> registrar(
    GrindingRailComponent::kTypeName, [](RTTI::TypeRegistrar<GrindingRailComponent>& r) {
        r.Component()
            .Member("startInactive", &GrindingRailComponent::startInactive, "bool")
            .Dependency(Components::Collider::kTypeName);
    });
}  // namespace

GrindingRailComponent::~GrindingRailComponent() = default;

void GrindingRailComponent::OnInitialize() {
    GameObject* owner = GetOwner();
    owner->GetScene()->GetEventManager().Connect(this, &GrindingRailComponent::OnLogicUpdate);
    // A level restored from its checkpoint keeps each rail as it was then: live if a button
    // had brought it to life.
    if (Tag* tag = owner->GetComponent<Tag>()) {
        // A restored scene keeps the tag it was saved with; only a fresh load applies
        // startInactive.
        if (!owner->GetScene()->IsRestored()) {
            tag->tag = startInactive ? kOffTag : kLiveTag;
        }
    } else if (Tag* added = owner->AddComponent<Tag>()) {
        added->tag = kLiveTag;
        if (startInactive) {
            SayProblem(*owner,
                       "is a rail set to start switched off but has no Tag to switch; "
                       "it starts live");
        }
    }
    // Asked by type: the object's cached collider is set only after its scene file is read.
    if (!owner->GetComponent<Components::Collider>()) {
        SayProblem(*owner, "is a rail without a collider; nobody can grind it");
    }
    if (!owner->GetComponent<RailSparkGenerator>()) {
        owner->AddComponent<RailSparkGenerator>();
    }
}

void GrindingRailComponent::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    GameObject* owner = GetOwner();
    GameObject* guitarist =
        owner->GetScene()->FindObject(PlayerController::GenericPlayerController::kGuitaristObject);
    Components::Collider* collider = owner->GetCollider();
    if (!guitarist || !collider) {
        return;
    }
    // Without a Tag, railActive keeps its last value and the collider's active flag is left as it
    // is.
    if (const Tag* tag = owner->GetComponent<Tag>()) {
        railActive = PlayerController::TagIs(tag, {"Grindable", "grindable"});
        collider->active_ = railActive;
    }
    // Activate or Deactivate runs only on a change, and wasActive starts true like railActive, so
    // a rail that stays live never calls either.
    if (railActive != wasActive) {
        wasActive = railActive;
        if (auto* sparks = owner->GetComponent<RailSparkGenerator>()) {
            if (railActive) {
                sparks->Activate();
            } else {
                sparks->Deactivate();
            }
        }
    }
    const Components::Transform* rail = owner->GetTransform();
    const Components::Transform* player = guitarist->GetTransform();
    if (rail && player) {
        // The check compares the two translations: with the rail at y 2 and the guitarist at y 3,
        // kinematic is true, which the guitarist's grind reaction requires. With the guitarist
        // below the rail, it is false and the rail gives no ride.
        collider->kinematic = rail->translation_.y < player->translation_.y;
    }
}
