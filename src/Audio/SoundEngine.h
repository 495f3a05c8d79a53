#pragma once
// The sound system: the game's sounds, loaded once at start-up, played by name on five
// channel slots in two channel groups. The effects and cues are decoded whole as they load,
// so they start without delay; the level themes are streamed, decoded while they play,
// which keeps the start-up short and the decoded minutes out of memory. There is one
// stream, so a theme started cuts the theme before it whichever slot either plays on.
//
// Slot 0 is the music slot and plays in the music group; slots 1 to 4 play effects in
// the effects group. A slot plays one sound at a time: a new sound on a slot cuts the one
// before. A slot keeps the handle of the last sound started on it even after that sound
// has ended; the audio layer's handles make later calls on such a slot harmless.
//
// Every failure of the audio layer at start-up, per frame and at shutdown is printed on
// standard output with what failed, the layer's reason and what the game does without it,
// and the game carries on: without an audio device it runs silently.
//
// Gameplay, menus and the editor include this header but may not reach the device layer,
// so the device's types are only named here; the tests that look at channels, groups and
// sounds include Platform/Audio.h themselves.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Audio/SoundCatalogue.h"
#include "Engine/System.h"

namespace Platform::Audio {
class Channel;
class ChannelGroup;
class Sound;
class System;
}  // namespace Platform::Audio

// "Sounds//" + name + extension: the game's text for the file, resolved when opened.
std::string SoundFilePath(const SoundFile& file);

struct SoundParams {
    std::string name;
    int32_t slot = 0;
    // -1 repeats forever, 0 plays once, n repeats n more times.
    int32_t loopCount = 0;
    float volume = 1.0f;
};

class SoundSystem : public SystemManagement::System {
public:
    static constexpr int kSlotCount = 5;
    static constexpr int kMusicSlot = 0;
    static constexpr int kEffectsGroup = 0;
    static constexpr int kMusicGroup = 1;
    static constexpr int kGroupCount = 2;
    static constexpr int kMaxChannels = 8;
    static constexpr const char* kEffectsGroupName = "Sound_Effects";
    static constexpr const char* kMusicGroupName = "Background_Music";

    // `audible` false: a game without a window or device (a recorded run checked headless)
    // that plays nothing and opens nothing, as a game whose device failed does, but quietly.
    SoundSystem(const std::string& alias, const std::string& name, bool audible = true);
    ~SoundSystem() override;

    void Initialize() override;
    void Shutdown() override;
    void Update(SystemManagement::UpdateSystemsEvent* event);

    void PlaySound(SoundParams params);
    void StopChannel(int slot);
    void PauseChannel(bool paused, int slot);
    void SetChannelVolume(int slot, float volume);
    void SetGroupPaused(int group, bool paused);
    void SetGroupVolume(int group, float volume);
    // Whether the slot's sound is the one of that name and has not ended or been stopped.
    bool IsPlaying(int slot, const std::string& name) const;

    // What the system holds, for tests; using the answers takes Platform/Audio.h, which
    // only the audio layer and tests may include.
    Platform::Audio::Channel GetChannel(int slot) const;
    Platform::Audio::ChannelGroup* GetGroup(int group) const;
    const std::map<std::string, Platform::Audio::Sound*>& GetSounds() const { return sounds; }

private:
    // Report a slot or group outside its table (the note is only built then); true when
    // the index is usable.
    static bool CheckSlot(int slot, const char* function, const std::string* sound = nullptr);
    static bool CheckGroup(int group, const char* function);

    // A channel handle is a value whose type this header only names, so the table of the
    // slots' handles lives in the source file.
    struct Slots;

    // Null once Shutdown has released it (or if it was never made): every call then does
    // nothing.
    Platform::Audio::System* system = nullptr;
    std::unique_ptr<Slots> slots;
    std::array<Platform::Audio::ChannelGroup*, kGroupCount> groups{};
    // Only the sounds that loaded.
    std::map<std::string, Platform::Audio::Sound*> sounds;
};

// The engine's sound system, or null. Before the engine has created its systems (while
// the reflection registry builds its sample objects during static initialisation, or in
// a test without systems) it answers null without a report.
SoundSystem* FindSoundSystem();
