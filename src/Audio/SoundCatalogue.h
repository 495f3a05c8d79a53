#pragma once
// The game's 25 sounds: the names gameplay and menus play them by, and the file each one
// loads from. This is the only list of them. The engine loads from it, the sound generator
// (tools/sound) writes exactly these files, and the tests check both against it; so the
// header needs nothing but the language, and the generator builds without the engine.
#include <array>
#include <string_view>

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
inline constexpr const char* kMusicRoofThemeLoop = "QV_Music_RoofThemeLoop";
}  // namespace SoundNames

// A sound's file is its name plus its extension.
struct SoundFile {
    // The level themes are long, so they ship as Ogg Vorbis; everything else,
    // including the two short music cues, is WAV.
    static constexpr const char* kWav = ".wav";
    static constexpr const char* kOgg = ".ogg";

    const char* name;
    const char* extension;

    // The themes are what the Ogg files are for, so the extension says which sounds they are.
    constexpr bool IsTheme() const { return std::string_view(extension) == kOgg; }
};

constexpr int kSoundCount = 25;

// In load order, which is also the order the generator writes and lists them in.
inline constexpr std::array<SoundFile, kSoundCount> kSoundFiles = {{
    {SoundNames::kSkyFootsteps, SoundFile::kWav},
    {SoundNames::kSkyPush, SoundFile::kWav},
    {SoundNames::kSkyJump, SoundFile::kWav},
    {SoundNames::kSkyLand, SoundFile::kWav},
    {SoundNames::kSkyDash, SoundFile::kWav},
    {SoundNames::kJayFootsteps, SoundFile::kWav},
    {SoundNames::kJaySlide, SoundFile::kWav},
    {SoundNames::kJayPush, SoundFile::kWav},
    {SoundNames::kJayJump, SoundFile::kWav},
    {SoundNames::kJayLand, SoundFile::kWav},
    {SoundNames::kButtonPress, SoundFile::kWav},
    {SoundNames::kUIBack, SoundFile::kWav},
    {SoundNames::kUISelect1, SoundFile::kWav},
    {SoundNames::kUISelect2, SoundFile::kWav},
    {SoundNames::kUIConfirm, SoundFile::kWav},
    {SoundNames::kObjectSlide, SoundFile::kWav},
    {SoundNames::kBounce, SoundFile::kWav},
    {SoundNames::kSprayCan, SoundFile::kWav},
    {SoundNames::kVarnokScream, SoundFile::kWav},
    {SoundNames::kMusicStartGame, SoundFile::kWav},
    {SoundNames::kMusicFanfare, SoundFile::kWav},
    {SoundNames::kMusicSkaThemeLoop, SoundFile::kOgg},
    {SoundNames::kMusicPunkTheme, SoundFile::kOgg},
    {SoundNames::kMusicFunkTheme, SoundFile::kOgg},
    {SoundNames::kMusicRoofThemeLoop, SoundFile::kOgg},
}};
