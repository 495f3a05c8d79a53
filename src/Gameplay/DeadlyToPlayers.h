#pragma once
// A hazard: a player touching it loses the level for both. The scream plays once however
// many hazards are touched, the players' own sounds stop, their controls go, and the
// closing fade opens the lose screen over the level, told every frame from then on which
// scene was lost.
//
// A touch is remembered for good: while the level's time is stopped the loss waits for
// it to run again.
#include <string>

#include "Engine/Component.h"
#include "Engine/Events.h"
#include "Physics/Collider.h"

namespace SceneManagement {
class Scene;
}

class DeadlyToPlayers : public Components::ComponentTemplate<DeadlyToPlayers> {
public:
    static constexpr const char* kTypeName = "DeadlyToPlayers";
    static constexpr const char* kLoseScreenFile = "LoseScreen.json";

    DeadlyToPlayers() = default;
    explicit DeadlyToPlayers(GameObject* owner) : ComponentTemplate(owner) {}
    ~DeadlyToPlayers() override;

    // A copy starts from the defaults, whatever the source holds.
    ComponentBase* Clone(GameObject* newOwner) override { return new DeadlyToPlayers(newOwner); }
    void OnInitialize() override;
    void OnCollision(Components::Collider::CollisionMessage* message);
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    // Whether a player has touched any hazard of `scene` (its loss may not have started yet).
    static bool AnyTouched(SceneManagement::Scene& scene);

    std::string p1Name;
    std::string p2Name;
    bool p1Touched = false;
    bool p2Touched = false;

private:
    void StartLoss();
};
