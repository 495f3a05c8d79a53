#pragma once
// A tutorial sign that shows only while a player touches it. Contacts arrive as collision
// messages after the logic update, so the sign shows from the frame after the first touch
// and hides in the second frame after the last one. Its collider must be active and in a
// group that reports contacts with the players (2 or 3).
#include "Engine/Component.h"
#include "Engine/Events.h"
#include "Gameplay/SayProblem.h"
#include "Physics/Collider.h"

class Popup : public Components::ComponentTemplate<Popup> {
public:
    static constexpr const char* kTypeName = "Popup";

    Popup() = default;
    explicit Popup(GameObject* owner) : ComponentTemplate(owner) {}
    ~Popup() override;

    ComponentBase* Clone(GameObject* newOwner) override { return new Popup(newOwner); }
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);
    void OnCollision(Components::Collider::CollisionMessage* message);

    // A player touched the sign since the last logic update.
    bool touched = false;

private:
    ProblemOnce problem;
};
