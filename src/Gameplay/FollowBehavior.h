#pragma once
// Keeps its object at a fixed offset from another object, found by name every update: a
// lamp carried along with a platform, a label over a character. It takes no rotation or
// scale from its leader. When the leader cannot be found (never there, renamed or
// destroyed) the follower stays where it was last placed.
#include <string>

#include <glm/vec2.hpp>

#include "Engine/Component.h"
#include "Engine/Events.h"
#include "Gameplay/SayProblem.h"

class FollowBehavior : public Components::ComponentTemplate<FollowBehavior> {
public:
    static constexpr const char* kTypeName = "FollowBehavior";

    FollowBehavior() = default;
    explicit FollowBehavior(GameObject* owner) : ComponentTemplate(owner) {}
    ~FollowBehavior() override;

    ComponentBase* Clone(GameObject* newOwner) override { return new FollowBehavior(newOwner); }
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    std::string objectToFollow;
    glm::vec2 followOffset{0.0f, 0.0f};

private:
    ProblemOnce problem;
};
