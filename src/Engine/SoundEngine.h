#pragma once
// The sound system: the game's 24 sounds, loaded once at start-up, played by name on five
// channel slots in two channel groups.
//
// Slot 0 is the music slot and plays in the music group; slots 1 to 4 play effects in
// the effects group. A slot plays one sound at a time: a new sound on a slot cuts the one
// before. A slot keeps the handle of the last sound started on it even after that sound
// has ended; the audio layer's handles make later calls on such a slot harmless.
//
// Every result of the audio layer at start-up, per frame and at shutdown goes through
// CheckResult, which prints failures and lets the game carry on: without an audio device
// the game runs silently.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "Engine/System.h"
#include "Platform/Audio.h"

// The sound names gameplay and menus play by.
namespace SoundNames {
inline constexpr const char* kSkyFootsteps = "Sky_Footsteps";
inline constexpr const char* kSkyPush = "Sky_Push";
inline constexpr const char* kSkyJump = "Sky_Jump";
inline constexpr const char* kSkyLand = "Sky_Land";
inline constexpr const char* kSkyDash = "Sky_Dash";
inline constexpr const char* kJayFootsteps = "Jay_Footsteps";
inline constexpr const char* kJaySlide = "Jay_Slide";
inline constexpr const char* kJayPush = "Jay_Push";
inline constexpr const char* kJayJump = "Jay_Jump";
inline constexpr const char* kJayLand = "Jay_Land";
inline constexpr const char* kButtonPress = "Button_Press";
inline constexpr const char* kUIBack = "UI_Back";
inline constexpr const char* kUISelect1 = "UI_Select1";
inline constexpr const char* kUISelect2 = "UI_Select2";
inline constexpr const char* kUIConfirm = "UI_Confirm";
inline constexpr const char* kObjectSlide = "Object_Slide";
inline constexpr const char* kBounce = "Bounce";
inline constexpr const char* kSprayCan = "Spray_Can";
inline constexpr const char* kVarnokScream = "Varnok_Scream";
inline constexpr const char* kMusicStartGame = "QV_Music_StartGame";
inline constexpr const char* kMusicFanfare = "QV_Music_Fanfare";
inline constexpr const char* kMusicSkaThemeLoop = "QV_Music_SkaThemeLoop";
inline constexpr const char* kMusicPunkTheme = "QV_Music_PunkTheme";
inline constexpr const char* kMusicFunkTheme = "QV_Music_FunkTheme";
}  // namespace SoundNames

struct SoundFile {
    const char* name;
    const char* extension;
};

constexpr int kSoundCount = 24;
// In load order; the three themes are Ogg Vorbis, everything else WAV.
extern const std::array<SoundFile, kSoundCount> kSoundFiles;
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

    SoundSystem(const std::string& alias, const std::string& name);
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

    // True for Ok; otherwise prints "FMOD broke: " and the code, and returns false.
    static bool CheckResult(Platform::Audio::Result result);

    // What the system holds, for the options menu's read-outs and for tests.
    Platform::Audio::Channel GetChannel(int slot) const;
    Platform::Audio::ChannelGroup* GetGroup(int group) const;
    const std::map<std::string, Platform::Audio::Sound*>& GetSounds() const { return sounds; }

private:
    // Report a slot or group outside its table (the note is only built then); true when
    // the index is usable.
    static bool CheckSlot(int slot, const char* function, const std::string* sound = nullptr);
    static bool CheckGroup(int group, const char* function);

    // Null once Shutdown has released it: every call then does nothing.
    Platform::Audio::System* system = nullptr;
    std::array<Platform::Audio::Channel, kSlotCount> channels{};
    std::array<Platform::Audio::ChannelGroup*, kGroupCount> groups{};
    // Only the sounds that loaded.
    std::map<std::string, Platform::Audio::Sound*> sounds;
    bool connected = false;
};

// The engine's sound system, or null. Before the engine has created its systems (while
// the reflection registry builds its sample objects during static initialisation, or in
// a test without systems) it answers null without a report.
SoundSystem* FindSoundSystem();
// Whether `system` is still one of the engine's systems. Scenes can outlive the systems
// (a test or tool tearing down after shutdown): their components must not call a
// destroyed system on the way out.
bool IsSoundSystemAlive(const SoundSystem* system);
