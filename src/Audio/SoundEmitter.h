#pragma once
// Plays one named sound once its scene runs, mostly a level's music.
//
// Whatever a scene file says, initialisation puts the music defaults back (slot 0,
// looping forever, volume 0.1): only the sound's name comes from the file. The sound
// starts in the emitter's first logic update, which comes after the frame that connected
// it, and only once. An emitter that played stops the music slot when it goes, so a level's
// music ends with the level.
//
// Music carries on across a change of screens that play the same theme (the main menu and
// its options screen, the splash's theme into the menu): an emitter that finds its sound
// already playing on its slot takes it over instead of starting it again, and one that
// goes while another emitter of the same sound lives leaves the slot playing. The new
// screen's emitter is made before the old screen's is destroyed, in the same frame.
#include <string>

#include "Engine/Component.h"
#include "Engine/Events.h"

class SoundSystem;

class SoundEmitter : public Components::ComponentTemplate<SoundEmitter> {
public:
    static constexpr const char* kTypeName = "SoundEmitter";
    static constexpr const char* kNoSound = "No_Sound";
    static constexpr float kDefaultVolume = 0.1f;
    static constexpr int kDefaultSlot = 0;
    static constexpr int kLoopForever = -1;

    SoundEmitter();
    explicit SoundEmitter(GameObject* owner);
    ~SoundEmitter() override;

    // A copy plays nothing: two emitters would fight over the music slot.
    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    std::string SoundName;
    // The channel slot the sound plays on.
    int groupName = kDefaultSlot;
    float volume = kDefaultVolume;
    int loopCount = kLoopForever;
    bool isPlaying = false;

private:
    // Components can outlive the systems (a test or tool tearing down after shutdown).
    EventSystem::ListenerRef<SoundSystem> soundSystem;
};
