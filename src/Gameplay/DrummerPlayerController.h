#pragma once
// The drummer: one jump, a dash and a throw of the guitarist (its two abilities, added to
// its object when it starts), and it falls through rails.
#include <string>

#include "Gameplay/GenericPlayerController.h"

namespace PlayerController {

class DrummerPlayerController
    : public Components::DerivedComponent<DrummerPlayerController, GenericPlayerController> {
public:
    static constexpr const char* kTypeName = "PlayerController::DrummerPlayerController";
    static constexpr int kLeftKey = 4;   // A
    static constexpr int kRightKey = 7;  // D
    static constexpr int kJumpKey = 26;  // W
    static constexpr float kMinimumCameraHeight = -0.15f;

    DrummerPlayerController();
    explicit DrummerPlayerController(GameObject* owner);

    // A copy keeps the tuning values and is attached under the drummer's own name, so it
    // finds itself in its contact reaction.
    ComponentBase* Clone(GameObject* newOwner) override;

    void Update(EventSystem::LogicUpdateEvent* event) override;
    void EnterIdle() override;
    void EnterRun() override;
    void EnterJump() override;
    void EnterState() override;
    void UpdateState() override;
    void SetupParticles() override;
    void StartJump();
    // The dash ability's start and end: the dash state from the next update, then idle, from
    // which the state rules carry on.
    void BeginDash();
    void EndDash();
    // The throw ability's pose, from the next update.
    void BeginThrow();
    bool Dashing() const { return dashing; }

    // The object of the level where the throw is taught: the throw hint shows only with the
    // drummer at or to the right of it, so the earlier lessons' pictures stay clear. Empty:
    // everywhere.
    std::string throwHintFrom;

protected:
    void InitializeCharacter() override;
    void ReactToTag(const Components::Collider::CollisionData& data, const Tag* tag) override;
    void ReactToLanding(const Components::Collider::CollisionData& data) override;

private:
    // While it is set the drummer keeps its speed with no direction key held.
    bool dashing = false;
};

}  // namespace PlayerController
