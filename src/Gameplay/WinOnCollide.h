#pragma once
// The level's goal. Both players touching it in the same collision pass win the level: the
// closing fade darkens it and the win screen opens over it, told every frame from then on
// which level comes next.
//
// Touches arrive as collision messages after the logic update of their frame, so the
// update that sees both flags sees the contacts of one pass; a single player's touch is
// forgotten at the next update. While the level's time is stopped the flags wait.
#include <string>

#include "Engine/Component.h"
#include "Engine/Events.h"
#include "Physics/Collider.h"

class WinOnCollide : public Components::ComponentTemplate<WinOnCollide> {
public:
    static constexpr const char* kTypeName = "WinOnCollide";
    static constexpr const char* kWinScreenFile = "LevelWinScreen.json";

    WinOnCollide() = default;
    explicit WinOnCollide(GameObject* owner) : ComponentTemplate(owner) {}
    ~WinOnCollide() override;

    // A copy leads to the same level but names no players until it is set up.
    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;
    void OnCollision(Components::Collider::CollisionMessage* message);
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    std::string NameOfNextLevel;
    std::string p1Name;
    std::string p2Name;
    bool p1Touched = false;
    bool p2Touched = false;

private:
    bool CanStart() const;
    void SayProblems();
};
