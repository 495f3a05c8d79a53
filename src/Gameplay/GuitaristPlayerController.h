#pragma once
// The guitarist: a double jump, grinding along rails, and the pause key. While its level is
// paused it tells the menus, every frame, which scene that level is.
#include "Gameplay/GenericPlayerController.h"

namespace PlayerController {

class GuitaristPlayerController
    : public Components::DerivedComponent<GuitaristPlayerController, GenericPlayerController> {
public:
    static constexpr const char* kTypeName = "PlayerController::GuitaristPlayerController";
    static constexpr int kLeftKey = 92;   // keypad 4
    static constexpr int kRightKey = 94;  // keypad 6
    static constexpr int kJumpKey = 96;   // keypad 8
    static constexpr int kPauseKey = 41;  // Escape
    static constexpr float kMinimumCameraHeight = 0.15f;
    static constexpr const char* kPauseMenuFile = "PauseMenu.json";
    static constexpr const char* kPauseMenuScene = "PauseMenu";
    static constexpr const char* kQuitConfirmationScene = "QuitToMenuConfirmation";

    GuitaristPlayerController();
    explicit GuitaristPlayerController(GameObject* owner);
    ~GuitaristPlayerController() override;

    // A copy keeps the tuning values and is attached under the guitarist's own name.
    ComponentBase* Clone(GameObject* newOwner) override;

    void Update(EventSystem::LogicUpdateEvent* event) override;
    void EnterIdle() override;
    void EnterRun() override;
    void EnterJump() override;
    void EnterState() override;
    void UpdateState() override;
    void ConnectEvents() override;
    void SetupParticles() override;
    void StartJump();
    // Opens the pause menu over the level and pauses the level.
    void Pause();
    void OnWindowPause(EventSystem::WindowPauseEvent* event);
    // Sent flying by the drummer's throw: it flies in its jump pose and lands with its dust
    // and sound, not frozen in the pose it had on the ground, and keeps its sideways speed
    // until it lands, as on a rail.
    void LaunchIntoJump();
    // Whether it rides a rail, or flies from a throw, keeping its sideways speed.
    bool Grinding() const { return grinding; }

    int jumpCount = 0;

protected:
    void InitializeCharacter() override;
    void OnLanded() override;
    void ReactToTag(const Components::Collider::CollisionData& data, const Tag* tag) override;
    void ReactToLanding(const Components::Collider::CollisionData& data) override;

private:
    void WhilePaused();
    void StartGrind();
    void RestoreSpriteOffset();
    void StopSparks();
    void LeaveGrindOrDoubleJump();

    bool grinding = false;
    glm::vec2 savedOffset{0.0f, 0.0f};
    bool offsetSaved = false;
};

}  // namespace PlayerController
