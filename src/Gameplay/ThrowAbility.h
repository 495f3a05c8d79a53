#pragma once
// The drummer's throw: when the two players stand together, the indicator object shows it,
// and F launches the guitarist up and forwards. The guitarist then keeps its sideways speed
// until it lands, as if grinding.
//
// The indicator is help, and help that covers a sign's text or shows before the throw is
// taught gets in the way: it stays hidden while it would overlap a visible sign, and, when
// the drummer's controller names the throw's lesson (throwHintFrom), until the drummer
// reaches it. The throw itself works everywhere.
#include <string>

#include <glm/vec2.hpp>

#include "Gameplay/GenericAbility.h"
#include "Gameplay/SayProblem.h"

class ThrowAbility : public Components::DerivedComponent<ThrowAbility, GenericAbility> {
public:
    static constexpr const char* kTypeName = "ThrowAbility";
    static constexpr const char* kIndicatorName = "ThrowObject";
    static constexpr int kThrowKey = 9;  // F
    static constexpr float kCooldownLength = 1.25f;
    // How close the players must stand, on each axis.
    static constexpr float kReach = 1.0f;
    static constexpr glm::vec2 kThrowVelocity{3.0f, 18.0f};
    // Every sign's picture is named so (the art's own naming).
    static constexpr const char* kSignTexturePrefix = "Sign_";

    explicit ThrowAbility(GameObject* owner);

    ComponentBase* Clone(GameObject* newOwner) override { return new ThrowAbility(newOwner); }
    void OnInitialize() override;
    void UseAbility() override;
    std::string QualifiedName() const override { return "PlayerController::ThrowAbility"; }
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event) override;
    // Whether both players are there and within reach of each other.
    bool PlayersClose() const;
    // Whether the indicator may show now, given where it is drawn this frame.
    bool HintWanted(GameObject& indicator);

    std::string indicatorName = kIndicatorName;
    float cooldownLeft = 0.0f;
    float cooldownLength = kCooldownLength;

private:
    bool PastTheLesson();
    glm::vec2 IndicatorCentre(GameObject& indicator) const;
    bool OverASign(GameObject& indicator) const;

    ProblemOnce problem;
};
