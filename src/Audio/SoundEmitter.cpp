#include "Audio/SoundEmitter.h"

#include "Audio/SoundEngine.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"

namespace {
RTTI::TypeRegistrar<SoundEmitter> registrar(
    SoundEmitter::kTypeName, [](RTTI::TypeRegistrar<SoundEmitter>& r) {
        r.Component()
            .Member("SoundName", &SoundEmitter::SoundName, "std::string")
            .Member("groupName", &SoundEmitter::groupName, "int")
            .Member("volume", &SoundEmitter::volume, "float")
            .Member("loopCount", &SoundEmitter::loopCount, "int")
            .Member("isPlaying", &SoundEmitter::isPlaying, "bool");
    });
}  // namespace

SoundEmitter::SoundEmitter() : soundSystem(FindSoundSystem()) {}

SoundEmitter::SoundEmitter(GameObject* owner)
    : ComponentTemplate(owner), soundSystem(FindSoundSystem()) {}

SoundEmitter::~SoundEmitter() {
    if (isPlaying && IsSoundSystemAlive(soundSystem)) {
        soundSystem->StopChannel(SoundSystem::kMusicSlot);
    }
    if (connected) {
        GetOwner()->GetScene()->GetEventManager().Disconnect(this,
                                                             EventSystem::LogicUpdateEvent::id);
    }
}

Components::ComponentBase* SoundEmitter::Clone(GameObject* newOwner) {
    auto* copy = new SoundEmitter(newOwner);
    copy->SoundName = kNoSound;
    return copy;
}

void SoundEmitter::OnInitialize() {
    volume = kDefaultVolume;
    groupName = kDefaultSlot;
    loopCount = kLoopForever;
    isPlaying = false;
    GetOwner()->GetScene()->GetEventManager().Connect(this, &SoundEmitter::OnLogicUpdate);
    connected = true;
    if (soundSystem) {
        soundSystem->SetGroupPaused(SoundSystem::kMusicGroup, false);
    }
}

void SoundEmitter::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    if (SoundName == kNoSound || isPlaying) {
        return;
    }
    isPlaying = true;
    if (soundSystem) {
        soundSystem->PlaySound(SoundParams{SoundName, groupName, loopCount, volume});
    }
}
