#pragma once
// The players' controls switched off and on. Gameplay alone sends and hears them: a death
// or a closing fade takes the controls away, and a level's fade-in gives them back when it
// ends. Both are sent buffered on the sender's scene.
#include "Engine/Events.h"

namespace PlayerController {

class DisablePlayerInputEvent : public EventSystem::EventTemplate<DisablePlayerInputEvent> {};
class EnablePlayerInputEvent : public EventSystem::EventTemplate<EnablePlayerInputEvent> {};

}  // namespace PlayerController
