#pragma once
// A one-way platform: the two players stand on it when they come from above and pass
// through it from below and from the side; everything else ignores it.
//
// The platform clears its own collider's kinematic switch when it starts, so the ordinary
// collision response never touches it. It answers the collision messages addressed to its
// object instead, which arrive after the logic phase: a player landing on it is lifted
// out by the whole overlap and given the impulse of an ordinary contact, after that
// player's own logic update of the same frame. The platform itself never moves.
#include <string>

#include "Engine/Component.h"
#include "Physics/Collider.h"

class PassablePlatform : public Components::ComponentTemplate<PassablePlatform> {
public:
    static constexpr const char* kTypeName = "PassablePlatform";
    static constexpr const char* kDefaultPlayerToLetPass = "player";

    PassablePlatform() = default;
    explicit PassablePlatform(GameObject* owner) : ComponentTemplate(owner) {}
    ~PassablePlatform() override;

    // A copy starts from the defaults, whatever the source holds.
    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;
    void OnCollision(Components::Collider::CollisionMessage* message);

    // Kept in scene files; nothing depends on it.
    std::string playerToLetPass = kDefaultPlayerToLetPass;
};
