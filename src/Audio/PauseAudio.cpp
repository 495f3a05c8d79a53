/*
 * Pauses effect slots 1 to 3 as soon as the component is built and stops them when it is
 * destroyed, so those sounds end instead of resuming. Both constructors look up the sound system
 * once, and every method does nothing when that lookup gives null.
 */
#include "Audio/PauseAudio.h"

#include "Audio/SoundEngine.h"
#include "Engine/RTTI.h"

namespace {
constexpr int kFirstPausedSlot = 1;
constexpr int kLastPausedSlot = 3;

RTTI::TypeRegistrar<PauseAudio> registrar(PauseAudio::kTypeName,
                                          [](RTTI::TypeRegistrar<PauseAudio>& r) {
                                              r.Component();
                                          });
}  // namespace

PauseAudio::PauseAudio() : soundSystem(FindSoundSystem()) {
    PauseEffects();
}

PauseAudio::PauseAudio(GameObject* owner)
    : ComponentTemplate(owner), soundSystem(FindSoundSystem()) {
    PauseEffects();
}

PauseAudio::~PauseAudio() {
    SoundSystem* sound = soundSystem.Get();
    if (!sound) {
        return;
    }
    // Each slot in the range is stopped, whether or not it was playing when the component was
    // made; StopChannel itself skips a slot that never held a sound.
    for (int slot = kFirstPausedSlot; slot <= kLastPausedSlot; ++slot) {
        sound->StopChannel(slot);
    }
}

void PauseAudio::PauseEffects() {
    SoundSystem* sound = soundSystem.Get();
    if (!sound) {
        return;
    }
    for (int slot = kFirstPausedSlot; slot <= kLastPausedSlot; ++slot) {
        sound->PauseChannel(true, slot);
    }
}
