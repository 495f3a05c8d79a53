#pragma once
// A block too heavy to keep sliding. Whenever the guitarist touches its side it loses its
// sideways speed, so his push always starts from rest while the drummer's builds on the
// speed it has. When it runs into something static it stops too, and a "Heavy" tag turns
// into "NotHeavy" for good: the guitarist no longer reacts to landing on it.
//
// This works in the collider's callback, which runs inside the collision pass before the
// pair is resolved, so the resolution of that same contact already uses the zeroed speed.
#include "Engine/Component.h"
#include "Engine/Events.h"
#include "Gameplay/SayProblem.h"
#include "Physics/Collider.h"

class HeavyObjectComponent : public Components::ComponentTemplate<HeavyObjectComponent> {
public:
    static constexpr const char* kTypeName = "HeavyObjectComponent";
    static constexpr const char* kHeavyTag = "Heavy";
    static constexpr const char* kStoppedTag = "NotHeavy";

    HeavyObjectComponent() = default;
    explicit HeavyObjectComponent(GameObject* owner) : ComponentTemplate(owner) {}
    ~HeavyObjectComponent() override;

    ComponentBase* Clone(GameObject* newOwner) override {
        return new HeavyObjectComponent(newOwner);
    }
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);
    // One contact from the heavy object's point of view.
    void OnContact(const Components::Collider::CollisionData& data);

private:
    // The collider whose callback is ours, to take it back when this component goes.
    EventSystem::ListenerRef<Components::Collider> hookedCollider;
    ProblemOnce problem;
};
