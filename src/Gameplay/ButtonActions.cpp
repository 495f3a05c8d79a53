/*
 * Registers the three button actions with the loader, each with its string members and a
 * dependency on a Sprite and a ButtonUpdateComponent on the same object, and carries out each
 * action when pressed. Each Perform looks up its target by name in the owner's scene. When the
 * target or the part it needs is missing, the action reports this through its ProblemOnce and
 * changes nothing.
 */
#include "Gameplay/ButtonActions.h"

#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Gameplay/ButtonUpdateComponent.h"
#include "Graphics/Sprite.h"
#include "Physics/Collider.h"

namespace {
// The type name given to the loader for each std::string member below.
constexpr const char* kString = "std::string";

RTTI::TypeRegistrar<ActivateRailButton> railRegistrar(
    ActivateRailButton::kTypeName, [](RTTI::TypeRegistrar<ActivateRailButton>& r) {
        r.Component()
            .Member("objectName", &ActivateRailButton::objectName, kString)
            .Dependency(Components::Sprite::kTypeName)
            .Dependency(ButtonUpdateComponent::kTypeName);
    });

RTTI::TypeRegistrar<ChangeTextureButton> textureRegistrar(
    ChangeTextureButton::kTypeName, [](RTTI::TypeRegistrar<ChangeTextureButton>& r) {
        r.Component()
            .Member("objectName1", &ChangeTextureButton::objectName1, kString)
            .Member("objectName2", &ChangeTextureButton::objectName2, kString)
            .Member("textureToSet1", &ChangeTextureButton::textureToSet1, kString)
            .Member("textureToSet2", &ChangeTextureButton::textureToSet2, kString)
            .Dependency(Components::Sprite::kTypeName)
            .Dependency(ButtonUpdateComponent::kTypeName);
    });

RTTI::TypeRegistrar<DeactivateColliderButton> colliderRegistrar(
    DeactivateColliderButton::kTypeName, [](RTTI::TypeRegistrar<DeactivateColliderButton>& r) {
        r.Component()
            .Member("objectName", &DeactivateColliderButton::objectName, kString)
            .Dependency(Components::Sprite::kTypeName)
            .Dependency(ButtonUpdateComponent::kTypeName);
    });

// Looks only in the action owner's own scene; an owner without a scene finds nothing, which is
// reported like a missing target.
GameObject* FindTarget(const Components::ComponentBase& action, const std::string& name) {
    SceneManagement::Scene* scene = action.GetOwner()->GetScene();
    return scene ? scene->FindObject(name) : nullptr;
}

std::string Missing(const std::string& name) {
    return "a button's target \"" + name + "\" is not in the scene";
}

// For example, Lacks("Wall", "collider to switch off") reads: a button's target "Wall" has no
// collider to switch off.
std::string Lacks(const std::string& name, const char* what) {
    return "a button's target \"" + name + "\" has no " + what;
}
}  // namespace

void ActivateRailButton::Perform() {
    GameObject* target = FindTarget(*this, objectName);
    if (!target) {
        problem.Say(*GetOwner(), Missing(objectName));
        return;
    }
    Tag* tag = target->GetComponent<Tag>();
    if (!tag) {
        problem.Say(*GetOwner(), Lacks(objectName, "Tag to switch its rail on"));
        return;
    }
    tag->tag = kLiveTag;
}

void ChangeTextureButton::Perform() {
    // The two pairs are tried separately: when the first target is missing, the second still
    // changes.
    Change(objectName1, textureToSet1);
    Change(objectName2, textureToSet2);
}

void ChangeTextureButton::Change(const std::string& name, const std::string& texture) {
    // An empty name marks an unused pair and is not reported; a named pair with an empty texture
    // still passes that empty name to SetTexture.
    if (name.empty()) {
        return;
    }
    GameObject* target = FindTarget(*this, name);
    if (!target) {
        problem.Say(*GetOwner(), Missing(name));
        return;
    }
    auto* sprite = target->GetComponent<Components::Sprite>();
    if (!sprite) {
        problem.Say(*GetOwner(), Lacks(name, "sprite to change"));
        return;
    }
    sprite->SetTexture(texture);
}

void DeactivateColliderButton::Perform() {
    GameObject* target = FindTarget(*this, objectName);
    if (!target) {
        problem.Say(*GetOwner(), Missing(objectName));
        return;
    }
    Components::Collider* collider = target->GetCollider();
    if (!collider) {
        problem.Say(*GetOwner(), Lacks(objectName, "collider to switch off"));
        return;
    }
    // The collider is switched off but stays on the object, so the target keeps its sprite and
    // position.
    collider->SetActive(false);
}
