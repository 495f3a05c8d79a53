#pragma once
// Brakes its object's horizontal motion (pushed blocks slide to a stop). Each logic update
// adds a force against the motion, scaled by the mass so that every body loses the same
// speed; below a small speed the motion stops at once instead, because a braking force
// can overshoot zero and would otherwise rock the body back and forth for ever. Vertical
// motion is left alone.
#include "Engine/Component.h"
#include "Engine/Events.h"

class FrictionComponent : public Components::ComponentTemplate<FrictionComponent> {
public:
    static constexpr const char* kTypeName = "FrictionComponent";
    static constexpr float kDefaultFriction = 0.65f;
    // Horizontal speeds strictly inside (-kStopSpeed, kStopSpeed) are set to 0.
    static constexpr float kStopSpeed = 0.05f;
    // Scales the coefficient into a braking force per unit of mass and of time step.
    static constexpr float kForceScale = 95.0f;

    FrictionComponent() = default;
    explicit FrictionComponent(GameObject* owner) : ComponentTemplate(owner) {}
    ~FrictionComponent() override;

    // A copy starts from the defaults, whatever the source holds.
    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    float friction = kDefaultFriction;
};
