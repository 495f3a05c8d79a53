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

    bool dashing = false;
    // The object of the level where the throw is taught: the throw hint shows only with the
    // drummer at or to the right of it, so the earlier lessons' pictures stay clear. Empty:
    // everywhere.
    std::string throwHintFrom;

protected:
    void InitializeCharacter() override;
    void ReactToTag(const Components::Collider::CollisionData& data, const Tag* tag) override;
    void ReactToLanding(const Components::Collider::CollisionData& data) override;
};

}  // namespace PlayerController
