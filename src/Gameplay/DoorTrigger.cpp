#include "Gameplay/DoorTrigger.h"

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/GenericPlayerController.h"
#include "Graphics/Sprite.h"
#include "Physics/Collider.h"

namespace {
constexpr float kShown = 1.0f;
constexpr float kHidden = 0.0f;

// The hint is an ordinary object of the scene and can be destroyed without the door
// knowing: it is used only while the scene still holds it.
bool StillInScene(SceneManagement::Scene* scene, const GameObject* object) {
    for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        if (entry.object.get() == object) {
            return !object->IsDestroyed();
        }
    }
    return false;
}

RTTI::TypeRegistrar<DoorTrigger> registrar(DoorTrigger::kTypeName,
                                           [](RTTI::TypeRegistrar<DoorTrigger>& r) {
                                               r.Component().Dependency(
                                                   Components::Collider::kTypeName);
                                           });
}  // namespace

DoorTrigger::~DoorTrigger() = default;

// A level restored from its checkpoint keeps each door as it was then, open or closed: its
// collider and picture come back as kept, and the door takes its state from the collider.
void DoorTrigger::OnInitialize() {
    GameObject* owner = GetOwner();
    owner->GetScene()->GetEventManager().Connect(this, &DoorTrigger::OnLogicUpdate);
    // Asked by type: the object's cached collider is set only after its scene file is read.
    const auto* collider = owner->GetComponent<Components::Collider>();
    if (owner->GetScene()->IsRestored() && collider) {
        closed = collider->kinematic;
    }
    BuildPrompt();
}

// The hint stays where it was built: a door that moves later leaves it behind.
void DoorTrigger::BuildPrompt() {
    GameObject* owner = GetOwner();
    const Components::Transform* door = owner->GetTransform();
    if (!door) {
        problem.Say(*owner, "a door has no transform, so it has no key hint and cannot be opened");
        return;
    }
    const glm::vec2 at = door->translation_;
    promptObject = new GameObject(kPromptName, owner->GetScene());
    promptObject->exportable = false;
    auto* transform = promptObject->AddComponent<Components::Transform>();
    transform->SetTranslation(at.x, at.y + kPromptHeight);
    transform->SetScale(kPromptWidth, kPromptTall);
    auto* sprite = promptObject->AddComponent<Components::Sprite>(kPromptLayer);
    sprite->SetShader(kPromptShader);
    sprite->SetMesh(kPromptMesh);
    sprite->SetTexture(kPromptTexture);
    sprite->SetAlpha(kHidden);
}

void DoorTrigger::SetPromptAlpha(float alpha) {
    if (!promptObject || !StillInScene(GetOwner()->GetScene(), promptObject)) {
        return;
    }
    if (auto* sprite = promptObject->GetComponent<Components::Sprite>()) {
        sprite->SetAlpha(alpha);
    }
}

void DoorTrigger::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    GameObject* owner = GetOwner();
    GameObject* guitarist =
        owner->GetScene()->FindObject(PlayerController::GenericPlayerController::kGuitaristObject);
    const Components::Transform* door = owner->GetTransform();
    if (!guitarist || !guitarist->GetTransform() || !door) {
        return;
    }
    const float dx = door->translation_.x - guitarist->GetTransform()->translation_.x;
    if (-kFarthest < dx && dx <= -kNearest) {
        SetPromptAlpha(kShown);
        if (InputHandling::InputSystem::IsKeyTriggered(kToggleKey) &&
            PlayerController::TakesKeys(guitarist)) {
            Toggle();
        }
    } else {
        SetPromptAlpha(kHidden);
    }
}

void DoorTrigger::Toggle() {
    GameObject* owner = GetOwner();
    Components::Collider* collider = owner->GetCollider();
    if (!collider) {
        problem.Say(*owner, "a door has no collider, so it cannot be opened");
        return;
    }
    auto* sprite = owner->GetComponent<Components::Sprite>();
    if (!sprite) {
        problem.Say(*owner, "a door has no sprite, so it opens without showing it");
    }
    collider->kinematic = !closed;
    if (sprite) {
        sprite->SetTexture(closed ? kOpenTexture : kClosedTexture);
    }
    closed = !closed;
}
