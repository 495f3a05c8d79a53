/*
 * Plays one catalogue sound per emitter and keeps a static list of live emitters so that music can
 * pass from one screen to the next. A constructor adds the emitter to that list. OnInitialize
 * resets the playback fields and connects the update handler. The first logic update marks the
 * emitter as played and starts the sound only if its slot is not already playing it. The
 * destructor removes the emitter from the list and stops the music slot unless another live
 * emitter has the same name and slot. A reflection check reports an empty or unknown name while a
 * scene file is read.
 */
#include "Audio/SoundEmitter.h"

#include <algorithm>
#include <vector>

#include "Audio/SoundCatalogue.h"
#include "Audio/SoundEngine.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"

namespace {
// A name the catalogue does not hold plays nothing, and only the trace would say so when
// the level starts: said as the file is read. kNoSound is a deliberate silence.
void CheckRead(const SoundEmitter& emitter, const RTTI::ProblemSink& problems) {
    const std::string& name = emitter.SoundName;
    // The empty name is tested first so it gets its own message rather than the quoted
    // unknown-name one.
    if (name.empty()) {
        problems("SoundName", "names no sound; nothing will play");
        return;
    }
    // kNoSound passes without being in the catalogue; any other name must exactly equal one of the
    // catalogue names (case-sensitive string compare).
    const bool known = name == SoundEmitter::kNoSound ||
                       std::any_of(kSoundFiles.begin(), kSoundFiles.end(),
                                   [&name](const SoundFile& file) { return name == file.name; });
    if (!known) {
        problems("SoundName",
                 "\"" + RTTI::Printable(name) + "\" is not a sound of the game; nothing will play");
    }
}

RTTI::TypeRegistrar<SoundEmitter> registrar(
    SoundEmitter::kTypeName, [](RTTI::TypeRegistrar<SoundEmitter>& r) {
        r.Component()
            .Check(CheckRead)
            .Member("SoundName", &SoundEmitter::SoundName, "std::string")
            .Member("groupName", &SoundEmitter::groupName, "int")
            .Member("volume", &SoundEmitter::volume, "float")
            .Member("loopCount", &SoundEmitter::loopCount, "int")
            .Member("isPlaying", &SoundEmitter::isPlaying, "bool");
    });

// Every emitter alive, the registry's samples included (they play nothing).
std::vector<const SoundEmitter*>& LiveEmitters() {
    // A function-local static is built on first use, so emitters made during static initialisation
    // can register whatever the translation-unit order is.
    static std::vector<const SoundEmitter*> emitters;
    return emitters;
}

bool AnotherEmitterPlays(const SoundEmitter* self) {
    const auto& live = LiveEmitters();
    // Both the name and the slot must match. For example, if the menu and its options screen each
    // hold an emitter of the same theme on slot 0, destroying one finds the other, and the slot
    // keeps playing.
    return std::any_of(live.begin(), live.end(), [self](const SoundEmitter* other) {
        return other != self && other->SoundName == self->SoundName &&
               other->groupName == self->groupName;
    });
}
}  // namespace

SoundEmitter::SoundEmitter() : soundSystem(FindSoundSystem()) {
    LiveEmitters().push_back(this);
}

SoundEmitter::SoundEmitter(GameObject* owner)
    : ComponentTemplate(owner), soundSystem(FindSoundSystem()) {
    LiveEmitters().push_back(this);
}

SoundEmitter::~SoundEmitter() {
    auto& live = LiveEmitters();
    // The emitter is removed before anything else, so the list never keeps a pointer to an emitter
    // that is being destroyed, and the search below cannot find this emitter.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    SoundSystem* sound = soundSystem.Get();
    // isPlaying becomes true only in the first logic update, so an emitter destroyed before its
    // scene ran stops nothing.
    if (isPlaying && sound && !AnotherEmitterPlays(this)) {
        sound->StopChannel(SoundSystem::kMusicSlot);
    }
}

Components::ComponentBase* SoundEmitter::Clone(GameObject* newOwner) {
    auto* copy = new SoundEmitter(newOwner);
    // With kNoSound, OnLogicUpdate returns at once, so the copy never starts a sound.
    copy->SoundName = kNoSound;
    return copy;
}

void SoundEmitter::OnInitialize() {
    volume = kDefaultVolume;
    groupName = kDefaultSlot;
    loopCount = kLoopForever;
    isPlaying = false;
    // This assumes the emitter has an owner and that the owner has a scene; the handler is
    // connected to that scene's event manager.
    GetOwner()->GetScene()->GetEventManager().Connect(this, &SoundEmitter::OnLogicUpdate);
    if (SoundSystem* sound = soundSystem.Get()) {
        // Clears any pause left on the music group, so the sound this emitter starts or takes over
        // is heard.
        sound->SetGroupPaused(SoundSystem::kMusicGroup, false);
    }
}

void SoundEmitter::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    if (SoundName == kNoSound || isPlaying) {
        return;
    }
    // This is set before the check, so a sound already playing on the slot counts as this
    // emitter's (and is stopped when it goes), and a frame without a sound system is not retried.
    isPlaying = true;
    SoundSystem* sound = soundSystem.Get();
    if (sound && !sound->IsPlaying(groupName, SoundName)) {
        sound->PlaySound(SoundParams{SoundName, groupName, loopCount, volume});
    }
}
