#pragma once
// What a floor button does when it is pressed. Each action sits on the button's own object
// beside its ButtonUpdateComponent, which performs them once, in a fixed order: rail, then
// textures, then collider. Targets are found by name in the button's scene at the moment of
// the press, so a level can rename or rebuild them before then.
#include <string>

#include "Engine/Component.h"
#include "Gameplay/SayProblem.h"

// Switches a rail on by giving its Tag the live value; the rail picks it up in its next
// update.
class ActivateRailButton : public Components::ComponentTemplate<ActivateRailButton> {
public:
    static constexpr const char* kTypeName = "ActivateRailButton";
    static constexpr const char* kLiveTag = "Grindable";

    ActivateRailButton() = default;
    explicit ActivateRailButton(GameObject* owner) : ComponentTemplate(owner) {}
    ComponentBase* Clone(GameObject* newOwner) override { return new ActivateRailButton(newOwner); }
    void Perform();

    std::string objectName;

private:
    ProblemOnce problem;
};

// Gives up to two objects' sprites new textures. A pair whose object name is empty is
// unused.
class ChangeTextureButton : public Components::ComponentTemplate<ChangeTextureButton> {
public:
    static constexpr const char* kTypeName = "ChangeTextureButton";

    ChangeTextureButton() = default;
    explicit ChangeTextureButton(GameObject* owner) : ComponentTemplate(owner) {}
    ComponentBase* Clone(GameObject* newOwner) override {
        return new ChangeTextureButton(newOwner);
    }
    void Perform();

    std::string objectName1;
    std::string textureToSet1;
    std::string objectName2;
    std::string textureToSet2;

private:
    void Change(const std::string& name, const std::string& texture);
    ProblemOnce problem;
};

// Takes an object's collider out of every collision: a wall that vanishes, a floor that
// drops.
class DeactivateColliderButton : public Components::ComponentTemplate<DeactivateColliderButton> {
public:
    static constexpr const char* kTypeName = "DeactivateColliderButton";

    DeactivateColliderButton() = default;
    explicit DeactivateColliderButton(GameObject* owner) : ComponentTemplate(owner) {}
    ComponentBase* Clone(GameObject* newOwner) override {
        return new DeactivateColliderButton(newOwner);
    }
    void Perform();

    std::string objectName;

private:
    ProblemOnce problem;
};
