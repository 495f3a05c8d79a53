/*
 * Abilities share this base: it connects the logic update at construction and gives them the
 * scene's dt and a key check that goes quiet while their player has no controls.
 */
#include "Gameplay/GenericAbility.h"

#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/SceneManagement.h"
#include "Gameplay/GenericPlayerController.h"

// Connected once, at construction: the ability's OnInitialize only resets its timers.
GenericAbility::GenericAbility(GameObject* owner, const std::string& typeName)
    : ComponentTemplate(owner, typeName) {
    // Only a component its owner already holds, in a scene, is connected.
    if (owner && owner->GetScene() && owner->Holds(this)) {
        owner->GetScene()->GetEventManager().Connect(this, &GenericAbility::OnLogicUpdate);
    }
}

GenericAbility::~GenericAbility() = default;

float GenericAbility::DT() const {
    return GetOwner()->GetScene()->GetTimeManager().GetDT();
}

bool GenericAbility::KeyTriggered(int key) const {
    // TakesKeys is false when the object's controller has input disabled or the scene's clock is
    // stopped.
    return InputHandling::InputSystem::IsKeyTriggered(key) &&
           PlayerController::TakesKeys(GetOwner());
}
