#pragma once
// Pulls its object's body down with a constant force, added in every logic update and so
// integrated by the next frame's physics step. The force is divided by the body's mass
// like any other: a heavier body falls more slowly.
#include "Engine/Component.h"
#include "Engine/Events.h"

class GravityComponent : public Components::ComponentTemplate<GravityComponent> {
public:
    static constexpr const char* kTypeName = "GravityComponent";
    static constexpr float kDefaultGravity = -9.5f;

    GravityComponent() = default;
    explicit GravityComponent(GameObject* owner) : ComponentTemplate(owner) {}
    ~GravityComponent() override;

    // A copy starts from the defaults, whatever the source holds.
    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    bool enabled = false;
    // Vertical force per update; negative is down.
    float gravityAmount = kDefaultGravity;
};
