#pragma once
// The drummer's dash: left Shift sends it at dash speed in its facing direction for a short
// time, after which it gets back the speed it had; a cooldown counts from the start.
#include "Gameplay/GenericAbility.h"

class DashAbility : public Components::DerivedComponent<DashAbility, GenericAbility> {
public:
    static constexpr const char* kTypeName = "DashAbility";
    static constexpr int kDashKey = 225;  // left Shift
    static constexpr float kCooldownLength = 2.0f;
    static constexpr float kDashLength = 0.35f;
    static constexpr float kDashSpeed = 20.0f;

    explicit DashAbility(GameObject* owner);

    ComponentBase* Clone(GameObject* newOwner) override { return new DashAbility(newOwner); }
    void OnInitialize() override;
    void UseAbility() override;
    std::string QualifiedName() const override { return "PlayerController::DashAbility"; }
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event) override;

    float cooldownLeft = 0.0f;
    float dashLeft = 0.0f;
    float cooldownLength = kCooldownLength;
    float dashLength = kDashLength;
    float savedVelocityX = 0.0f;
};
