/*
 * Implements the sound system declared in the header. The constructor creates the audio layer's
 * system. Initialize connects the per-frame update, loads every entry of kSoundFiles into a map
 * keyed by name, and creates the two channel groups. PlaySound looks a name up in that map and
 * starts the sound on one of the fixed slots. Slot and group indices are checked before any table
 * is read. After Shutdown has cleared the system pointer, the map and the groups, Update,
 * PlaySound and the group calls do nothing. The free functions let components find the system and
 * check that it still exists before calling it.
 */
#include "Engine/SoundEngine.h"

#include <iostream>

#include "Engine/EventManager.h"
#include "Engine/Trace.h"
#include "Platform/Paths.h"

namespace {
constexpr const char* kFile = "Engine\\SoundEngine";
constexpr const char* kSystemName = "SoundSystem";
constexpr const char* kSoundFolder = "Sounds//";
constexpr const char* kWav = ".wav";
constexpr const char* kOgg = ".ogg";
constexpr const char* kFailurePrefix = "FMOD broke: ";
constexpr const char* kSlotOutOfRange = "Channel slot out of range, nothing done!";
constexpr const char* kGroupOutOfRange = "Channel group out of range, nothing done!";

using Platform::Audio::Channel;
using Platform::Audio::Result;
}  // namespace

const std::array<SoundFile, kSoundCount> kSoundFiles = {{
    {SoundNames::kSkyFootsteps, kWav},   {SoundNames::kSkyPush, kWav},
    {SoundNames::kSkyJump, kWav},        {SoundNames::kSkyLand, kWav},
    {SoundNames::kSkyDash, kWav},        {SoundNames::kJayFootsteps, kWav},
    {SoundNames::kJaySlide, kWav},       {SoundNames::kJayPush, kWav},
    {SoundNames::kJayJump, kWav},        {SoundNames::kJayLand, kWav},
    {SoundNames::kButtonPress, kWav},    {SoundNames::kUIBack, kWav},
    {SoundNames::kUISelect1, kWav},      {SoundNames::kUISelect2, kWav},
    {SoundNames::kUIConfirm, kWav},      {SoundNames::kObjectSlide, kWav},
    {SoundNames::kBounce, kWav},         {SoundNames::kSprayCan, kWav},
    {SoundNames::kVarnokScream, kWav},   {SoundNames::kMusicStartGame, kWav},
    {SoundNames::kMusicFanfare, kWav},   {SoundNames::kMusicSkaThemeLoop, kOgg},
    {SoundNames::kMusicPunkTheme, kOgg}, {SoundNames::kMusicFunkTheme, kOgg},
}};

std::string SoundFilePath(const SoundFile& file) {
    return std::string(kSoundFolder) + file.name + file.extension;
}

// Creation happens here, before Initialize, and a failure is only printed. Initialize, Update and
// Shutdown each test the pointer before using it.
SoundSystem::SoundSystem(const std::string& alias, const std::string& name) : System(alias, name) {
    CheckResult(Platform::Audio::System::Create(&system));
}

SoundSystem::~SoundSystem() {
    // Shutdown nulls the pointer after releasing it, so a system that was shut down is not
    // released a second time here.
    if (system) {
        system->Release();
    }
    // Only Initialize sets this flag, so a system that was never initialised disconnects nothing.
    if (connected) {
        Disconnect(this, SystemManagement::UpdateSystemsEvent::id);
    }
}

void SoundSystem::Initialize() {
    // The update is connected before the null check, so it stays registered even when creation
    // failed; Update then does nothing.
    Connect(this, &SoundSystem::Update);
    connected = true;
    if (!system) {
        return;
    }
    CheckResult(system->Initialize(kMaxChannels, Platform::Audio::kInitNormal));
    // A sound that fails to load is reported and kept out of the map. A later PlaySound of its
    // name then logs "not found" instead of playing a null sound.
    for (const SoundFile& file : kSoundFiles) {
        Platform::Audio::Sound* sound = nullptr;
        const Result result = system->CreateSound(Platform::ResolvePath(SoundFilePath(file)),
                                                  Platform::Audio::kModeLoopNormal, &sound);
        if (CheckResult(result)) {
            sounds[file.name] = sound;
        }
    }
    CheckResult(system->CreateChannelGroup(kEffectsGroupName, &groups[kEffectsGroup]));
    CheckResult(system->CreateChannelGroup(kMusicGroupName, &groups[kMusicGroup]));
    // Every slot starts with an empty handle, so StopChannel and PauseChannel skip it until a
    // sound has been played there.
    channels.fill(Channel());
}

void SoundSystem::Shutdown() {
    if (!system) {
        return;
    }
    CheckResult(system->Release());
    // Everything the audio layer handed out died with it.
    system = nullptr;
    sounds.clear();
    groups.fill(nullptr);
}

void SoundSystem::Update(SystemManagement::UpdateSystemsEvent* /*event*/) {
    if (system) {
        CheckResult(system->Update());
    }
}

void SoundSystem::PlaySound(SoundParams params) {
    if (!CheckSlot(params.slot, "PlaySound", &params.name)) {
        return;
    }
    auto found = sounds.find(params.name);
    if (found == sounds.end()) {
        TraceDebug::LogDebug(kFile, "PlaySound", "Unable to find sound with name: " + params.name);
        return;
    }
    // Only slot 0 (kMusicSlot) passes CheckSlot and is not above kMusicSlot, so it alone plays in
    // the music group. For example, slot 3 gets groups[kEffectsGroup].
    Platform::Audio::ChannelGroup* group =
        params.slot <= kMusicSlot ? groups[kMusicGroup] : groups[kEffectsGroup];
    Channel& slot = channels[params.slot];
    // The slot's previous sound is stopped first, so one slot never plays two sounds at once.
    if (!slot.IsNull()) {
        slot.Stop();
    }
    // Started paused, so the loop count and volume are in place before anything is heard.
    Channel channel;
    system->PlaySound(found->second, group, true, &channel);
    channel.SetLoopCount(params.loopCount);
    channel.SetVolume(params.volume);
    channel.SetPaused(false);
    // The handle is stored only after its loop count and volume are set, replacing the stopped
    // one.
    slot = channel;
}

void SoundSystem::StopChannel(int slot) {
    if (CheckSlot(slot, "StopChannel") && !channels[slot].IsNull()) {
        channels[slot].Stop();
    }
}

void SoundSystem::PauseChannel(bool paused, int slot) {
    if (CheckSlot(slot, "PauseChannel") && !channels[slot].IsNull()) {
        channels[slot].SetPaused(paused);
    }
}

void SoundSystem::SetChannelVolume(int slot, float volume) {
    // Unlike the other slot calls, an out-of-range slot is ignored here without a report.
    if (slot >= 0 && slot < kSlotCount) {
        channels[slot].SetVolume(volume);
    }
}

void SoundSystem::SetGroupPaused(int group, bool paused) {
    if (CheckGroup(group, "SetGroupPaused") && groups[group]) {
        groups[group]->SetPaused(paused);
    }
}

void SoundSystem::SetGroupVolume(int group, float volume) {
    if (!CheckGroup(group, "SetGroupVolume") || !groups[group]) {
        return;
    }
    // Only group volume is clamped to 0..1: 1.5 becomes 1.0 and -0.2 becomes 0.0.
    volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    groups[group]->SetVolume(volume);
}

bool SoundSystem::CheckResult(Result result) {
    if (result == Result::Ok) {
        return true;
    }
    std::cout << kFailurePrefix << static_cast<int>(result) << std::endl;
    return false;
}

Channel SoundSystem::GetChannel(int slot) const {
    // An out-of-range slot gives an empty handle, with no report.
    return slot >= 0 && slot < kSlotCount ? channels[slot] : Channel();
}

Platform::Audio::ChannelGroup* SoundSystem::GetGroup(int group) const {
    return group >= 0 && group < kGroupCount ? groups[group] : nullptr;
}

// The note is built only on failure. For example, slot 7 in PlaySound of "Bounce" reports "Slot:
// 7, Sound: Bounce".
bool SoundSystem::CheckSlot(int slot, const char* function, const std::string* sound) {
    if (slot >= 0 && slot < kSlotCount) {
        return true;
    }
    std::string note = "Slot: " + std::to_string(slot);
    if (sound) {
        note += ", Sound: " + *sound;
    }
    TraceDebug::ExceptionData(kFile, function, kSlotOutOfRange, note, TRACE_LINE);
    return false;
}

bool SoundSystem::CheckGroup(int group, const char* function) {
    if (group >= 0 && group < kGroupCount) {
        return true;
    }
    TraceDebug::ExceptionData(kFile, function, kGroupOutOfRange, "Group: " + std::to_string(group),
                              TRACE_LINE);
    return false;
}

SoundSystem* FindSoundSystem() {
    // The empty list is checked first because GetSystemByName reports an empty list, and calls
    // made before the systems exist should stay silent.
    if (SystemManagement::SystemList().empty()) {
        return nullptr;
    }
    return SystemManagement::GetSystemByName<SoundSystem>(kSystemName);
}

bool IsSoundSystemAlive(const SoundSystem* system) {
    // Only pointers are compared and `system` is never dereferenced, so a deleted system may be
    // passed. A null `system` is never alive, and the null slots left by DestroySystems match
    // nothing.
    for (const SystemManagement::System* entry : SystemManagement::SystemList()) {
        if (system && entry == system) {
            return true;
        }
    }
    return false;
}
