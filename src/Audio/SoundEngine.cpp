/*
 * Implements the sound system. The constructor creates the audio layer object. Initialize opens
 * the device, loads each catalogue sound and makes the two channel groups. Update pumps the layer
 * each frame, and Shutdown releases it. Sounds are kept in a map by name, holding only those that
 * loaded, and the five slots' channel handles live in a table behind a pointer. Slot and group
 * methods check the index, send out-of-range ones to the trace, and otherwise act on the stored
 * handles. Layer failures are printed through Report and never stop the game.
 */
#include "Audio/SoundEngine.h"

#include <iostream>

#include "Engine/EventManager.h"
#include "Engine/PlayerSettings.h"
#include "Engine/Trace.h"
#include "Platform/Audio.h"
#include "Platform/Paths.h"

namespace {
constexpr const char* kFile = "Engine\\SoundEngine";
constexpr const char* kSystemName = "SoundSystem";
constexpr const char* kSoundFolder = "Sounds//";
constexpr const char* kSlotOutOfRange = "Channel slot out of range, nothing done!";
constexpr const char* kGroupOutOfRange = "Channel group out of range, nothing done!";

// The sound system's problems go to standard output beside the window's and the shaders';
// a player who pastes them into a bug report needs to see which part of the game speaks,
// what failed and why, and what the game does about it.
constexpr const char* kReportPrefix = "Sound: ";
constexpr const char* kSystemNotMade = "the audio system was not made";
constexpr const char* kDeviceDidNotOpen = "the audio device did not open";
constexpr const char* kRunsSilent = "the game runs silent";
constexpr const char* kDidNotLoad = " did not load";
constexpr const char* kWillNotPlay = "it will not play";
constexpr const char* kGroupPrefix = "the channel group ";
constexpr const char* kGroupNotMade = " was not made";
constexpr const char* kGroupIgnored = "its sounds ignore the group's volume and pause";
constexpr const char* kUpdateFailed = "the audio update failed";
constexpr const char* kTriedNextFrame = "it is tried again next frame";
constexpr const char* kDidNotClose = "the audio device did not close cleanly";

// Indexed like `groups`.
constexpr const char* kGroupNames[SoundSystem::kGroupCount] = {SoundSystem::kEffectsGroupName,
                                                               SoundSystem::kMusicGroupName};
// kGroupNames is listed in the order of these indices; the assert keeps the names and the group
// constants from drifting apart.
static_assert(SoundSystem::kEffectsGroup == 0 && SoundSystem::kMusicGroup == 1);

using Platform::Audio::Channel;
using Platform::Audio::Result;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Prints "Sound: <failure> (<the audio layer's reason>)[; <consequence>]".
void Report(const std::string& failure, const char* consequence) {
    // The reason is not passed in; it is fetched from the audio layer when the report is printed.
    std::cout << kReportPrefix << failure << " (" << Platform::Audio::LastFailureReason() << ")";
    if (consequence) {
        std::cout << "; " << consequence;
    }
    std::cout << std::endl;
}

// True for Ok; otherwise reports the failure and returns false, and the game carries on.
bool CheckResult(Result result, const char* failure, const char* consequence) {
    if (result == Result::Ok) {
        return true;
    }
    Report(failure, consequence);
    return false;
}
}  // namespace

struct SoundSystem::Slots {
    // Value-initialised, so every slot starts with a default handle.
    std::array<Channel, kSlotCount> channels{};
};

std::string SoundFilePath(const SoundFile& file) {
    // For example, the Bounce entry gives "Sounds//Bounce.wav".
    return std::string(kSoundFolder) + file.name + file.extension;
}

SoundSystem::SoundSystem(const std::string& alias, const std::string& name, bool audible)
    : System(alias, name), slots(std::make_unique<Slots>()) {
    if (audible) {
        // With audible false nothing is created or reported, so `system` keeps its null
        // initialiser and Initialize returns early.
        CheckResult(Platform::Audio::System::Create(&system), kSystemNotMade, kRunsSilent);
    }
}

SoundSystem::~SoundSystem() {
    if (system) {
        system->Release();
    }
}

void SoundSystem::Initialize() {
    // This is connected before the device check, so Update runs every frame even in a silent game;
    // it does nothing while `system` is null.
    Connect(this, &SoundSystem::Update);
    // Without a device no sound or group can be made either: one report says it all.
    if (!system || !CheckResult(system->Initialize(kMaxChannels, Platform::Audio::kInitNormal),
                                kDeviceDidNotOpen, kRunsSilent)) {
        return;
    }
    for (const SoundFile& file : kSoundFiles) {
        Platform::Audio::Sound* sound = nullptr;
        const std::string path = SoundFilePath(file);
        // For example, the punk theme's extension is .ogg, so IsTheme is true and it is created as
        // a stream; Bounce is .wav and gets only the loop mode.
        const unsigned mode =
            file.IsTheme() ? Platform::Audio::kModeLoopNormal | Platform::Audio::kModeCreateStream
                           : Platform::Audio::kModeLoopNormal;
        // A sound that fails to load never enters `sounds`, so PlaySound traces it as not found
        // and IsPlaying answers false.
        if (system->CreateSound(Platform::ResolvePath(path), mode, &sound) == Result::Ok) {
            sounds[file.name] = sound;
        } else {
            Report(Quoted(path) + kDidNotLoad, kWillNotPlay);
        }
    }
    for (int group = 0; group < kGroupCount; ++group) {
        // SetGroupPaused and SetGroupVolume skip any group whose entry is null.
        if (system->CreateChannelGroup(kGroupNames[group], &groups[group]) != Result::Ok) {
            Report(kGroupPrefix + Quoted(kGroupNames[group]) + kGroupNotMade, kGroupIgnored);
        }
    }
    // The master volume the player chose last time, as the options menu would set it.
    const float volume = PlayerSettings::Current().volume;
    for (int group = 0; group < kGroupCount; ++group) {
        // Both groups get the same saved value, and SetGroupVolume clamps it to 0 through 1.
        SetGroupVolume(group, volume);
    }
    // Resets every slot to a default handle, so StopChannel and PauseChannel skip slots that have
    // not played since start-up.
    slots->channels.fill(Channel());
}

void SoundSystem::Shutdown() {
    if (!system) {
        return;
    }
    // No consequence is printed, since the game is already closing.
    CheckResult(system->Release(), kDidNotClose, nullptr);
    // Everything the audio layer handed out died with it.
    system = nullptr;
    // With the map and groups emptied as well, PlaySound finds no sound and the group methods skip
    // null groups after shutdown.
    sounds.clear();
    groups.fill(nullptr);
}

void SoundSystem::Update(SystemManagement::UpdateSystemsEvent* /*event*/) {
    if (system) {
        CheckResult(system->Update(), kUpdateFailed, kTriedNextFrame);
    }
}

void SoundSystem::PlaySound(SoundParams params) {
    // The sound's name is passed so that the trace entry names it.
    if (!CheckSlot(params.slot, "PlaySound", &params.name)) {
        return;
    }
    auto found = sounds.find(params.name);
    if (found == sounds.end()) {
        TraceDebug::LogDebug(kFile, "PlaySound", "Unable to find sound with name: " + params.name);
        return;
    }
    Platform::Audio::ChannelGroup* group =
        params.slot <= kMusicSlot ? groups[kMusicGroup] : groups[kEffectsGroup];
    Channel& slot = slots->channels[params.slot];
    // The slot's previous sound is stopped first, which keeps one sound per slot.
    if (!slot.IsNull()) {
        slot.Stop();
    }
    // Started paused, so the loop count and volume are in place before anything is heard.
    Channel channel;
    // The third argument starts the channel paused.
    system->PlaySound(found->second, group, true, &channel);
    channel.SetLoopCount(params.loopCount);
    channel.SetVolume(params.volume);
    channel.SetPaused(false);
    // The slot keeps this handle until the next PlaySound on it, even after the sound ends.
    slot = channel;
}

void SoundSystem::StopChannel(int slot) {
    if (CheckSlot(slot, "StopChannel") && !slots->channels[slot].IsNull()) {
        slots->channels[slot].Stop();
    }
}

void SoundSystem::PauseChannel(bool paused, int slot) {
    if (CheckSlot(slot, "PauseChannel") && !slots->channels[slot].IsNull()) {
        slots->channels[slot].SetPaused(paused);
    }
}

void SoundSystem::SetChannelVolume(int slot, float volume) {
    // An out-of-range slot is ignored here without a trace entry, unlike StopChannel and
    // PauseChannel.
    if (slot >= 0 && slot < kSlotCount) {
        slots->channels[slot].SetVolume(volume);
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
    // Clamps to 0 through 1: for example, 1.4 becomes 1.0 and -0.2 becomes 0.0.
    volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    groups[group]->SetVolume(volume);
}

bool SoundSystem::IsPlaying(int slot, const std::string& name) const {
    const auto sound = sounds.find(name);
    // With no system, an unloaded name or an out-of-range slot, the answer is false and nothing is
    // traced.
    if (!system || sound == sounds.end() || slot < 0 || slot >= kSlotCount) {
        return false;
    }
    const Channel& channel = slots->channels[slot];
    bool playing = false;
    Platform::Audio::Sound* current = nullptr;
    // Short-circuits: the channel must report that it is playing, and its current sound must be
    // the very Sound loaded under this name; a slot that has moved on to another sound answers
    // false.
    return channel.IsPlaying(&playing) == Result::Ok && playing &&
           channel.GetCurrentSound(&current) == Result::Ok && current == sound->second;
}

Channel SoundSystem::GetChannel(int slot) const {
    // An out-of-range slot gives a default handle rather than a trace entry.
    return slot >= 0 && slot < kSlotCount ? slots->channels[slot] : Channel();
}

Platform::Audio::ChannelGroup* SoundSystem::GetGroup(int group) const {
    return group >= 0 && group < kGroupCount ? groups[group] : nullptr;
}

bool SoundSystem::CheckSlot(int slot, const char* function, const std::string* sound) {
    if (slot >= 0 && slot < kSlotCount) {
        return true;
    }
    // The note is only built once the slot is known to be bad.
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
    if (SystemManagement::SystemList().empty()) {
        return nullptr;
    }
    return SystemManagement::GetSystemByName<SoundSystem>(kSystemName);
}
