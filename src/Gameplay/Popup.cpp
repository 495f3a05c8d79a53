/*
 * Shows the sign's sprite while players touch it. Collision messages addressed to the owner set a
 * touched flag. Each logic update turns that flag into full or zero alpha and then clears it, so a
 * touch counts for one update only.
 */
#include "Gameplay/Popup.h"

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Gameplay/GenericPlayerController.h"
#include "Graphics/Sprite.h"

namespace {
constexpr float kShown = 1.0f;
constexpr float kHidden = 0.0f;

RTTI::TypeRegistrar<Popup> registrar(Popup::kTypeName, [](RTTI::TypeRegistrar<Popup>& r) {
    r.Component().Dependency(Components::Sprite::kTypeName);
});
}  // namespace

Popup::~Popup() = default;

void Popup::OnInitialize() {
    EventManager& events = GetOwner()->GetScene()->GetEventManager();
    events.Connect(this, &Popup::OnLogicUpdate);
    // Only messages addressed to this sign's own object arrive here.
    events.ConnectMessage(this, GetOwner(), &Popup::OnCollision);
}

void Popup::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    auto* sprite = GetOwner()->GetComponent<Components::Sprite>();
    if (!sprite) {
        problem.Say(*GetOwner(), "a sign has no sprite to show");
        // The flag is cleared even without a sprite, so a touch cannot carry over to a later
        // frame.
        touched = false;
        return;
    }
    // Alpha is written every update, not only when it changes, so the sign shows only while
    // messages keep arriving between updates.
    sprite->SetAlpha(touched ? kShown : kHidden);
    touched = false;
}

// Any other object touching the sign in the same frame hides it again: the last message
// of the frame decides.
void Popup::OnCollision(Components::Collider::CollisionMessage* message) {
    using PlayerController::GenericPlayerController;
    const GameObject* other = message->otherObject;
    // A null object, or one named neither player, leaves the flag false.
    touched = other && (other->HasName(GenericPlayerController::kGuitaristObject) ||
                        other->HasName(GenericPlayerController::kDrummerObject));
}
