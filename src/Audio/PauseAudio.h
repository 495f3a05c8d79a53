#pragma once
// Holds the effect slots 1 to 3 paused while it exists (pause menus carry one); when it
// goes, those sounds are stopped rather than resumed, so a level does not pick up a
// half-played jump after the menu closes. The music slot and slot 4 (the menus' own
// clicks) are left alone.
#include "Engine/Component.h"

class SoundSystem;

class PauseAudio : public Components::ComponentTemplate<PauseAudio> {
public:
    static constexpr const char* kTypeName = "PauseAudio";

    PauseAudio();
    explicit PauseAudio(GameObject* owner);
    ~PauseAudio() override;

    ComponentBase* Clone(GameObject* newOwner) override { return new PauseAudio(newOwner); }

private:
    void PauseEffects();

    // Components can outlive the systems (a test or tool tearing down after shutdown).
    EventSystem::ListenerRef<SoundSystem> soundSystem;
};
