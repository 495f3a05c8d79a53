#pragma once
// The player's own choices that outlive a run: the master volume and fullscreen.
//
// They live in a small text file under the user's configuration folder
// ($XDG_CONFIG_HOME/loudmere/settings, else ~/.config/loudmere/settings), written whole
// and atomically on every change. A missing or damaged file means the defaults and one
// line on standard output. Nothing here ever stops the game.
#include <string>

namespace PlayerSettings {

struct Choices {
    // 0 to 1, for both channel groups.
    float volume = 1.0f;
    // The game opens fullscreen until the player chooses a window.
    bool fullscreen = true;
};

// The choices in use: the defaults until Load reads the file.
const Choices& Current();

// Reads the settings file into Current; without a usable one, the defaults and a line.
void Load();

// Change one choice and write the file at once. The volume is clamped to 0..1.
void SetVolume(float volume);
void SetFullscreen(bool fullscreen);

// Back to the defaults, without touching the file (tests).
void Reset();

// The file the choices are kept in; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string SettingsFilePath();

}  // namespace PlayerSettings
