#include "Engine/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "Platform/Files.h"
#include "Platform/Paths.h"

namespace PlayerSettings {

namespace {
constexpr const char* kFileName = "/settings";
constexpr const char* kVolumeKey = "volume";
constexpr const char* kFullscreenKey = "fullscreen";
// A settings file is a few dozen bytes; anything much larger is not ours.
constexpr uint64_t kMaxFileBytes = 4096;
// Past this a file is refused unread, so a huge one costs no memory. The reader states
// its limit in megabytes, and this is a whole one.
constexpr uint64_t kLargestRead = 1024 * 1024;
// Enough of a damaged line to recognise it, little enough to keep the report on one line.
constexpr size_t kShownCharacters = 60;
constexpr const char* kCut = "...";

Choices& Stored() {
    static Choices choices;
    return choices;
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Text(const Choices& choices) {
    char volume[32];
    std::snprintf(volume, sizeof(volume), "%.4f", choices.volume);
    return std::string(kVolumeKey) + "=" + volume + "\n" + kFullscreenKey + "=" +
           (choices.fullscreen ? "1" : "0") + "\n";
}

// A piece of the file as a terminal can safely show it, in quotes: printable ASCII as it
// is (a quote or backslash escaped), every other byte as \xNN, so junk can neither ring,
// recolour or clear the terminal nor hide what it is; cut short after kShownCharacters.
std::string Quoted(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        char piece[8];
        if (c == '"' || c == '\\') {
            std::snprintf(piece, sizeof(piece), "\\%c", c);
        } else if (byte >= 0x20 && byte < 0x7f) {
            std::snprintf(piece, sizeof(piece), "%c", c);
        } else {
            std::snprintf(piece, sizeof(piece), "\\x%02x", byte);
        }
        if (shown.size() + std::strlen(piece) > kShownCharacters) {
            return "\"" + shown + "\"" + kCut;
        }
        shown += piece;
    }
    return "\"" + shown + "\"";
}

// Every line must be one of the two keys with a value that makes sense; anything else
// makes the whole file suspect, and the defaults are safer than half of it.
bool Parse(const std::string& text, Choices* choices, std::string* problem) {
    Choices read;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A file saved by a Windows editor ends its lines in CR LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        if (key == kVolumeKey) {
            char* end = nullptr;
            const float volume = std::strtof(value.c_str(), &end);
            if (value.empty() || *end != '\0' || !std::isfinite(volume) || volume < 0.0f ||
                volume > 1.0f) {
                *problem = "the volume " + Quoted(value) + " is not a number from 0 to 1";
                return false;
            }
            read.volume = volume;
        } else if (key == kFullscreenKey && (value == "0" || value == "1")) {
            read.fullscreen = value == "1";
        } else {
            *problem = "the line " + Quoted(line) + " is not a setting";
            return false;
        }
    }
    *choices = read;
    return true;
}

void Save() {
    const std::string folder = Platform::UserConfigFolder();
    if (folder.empty()) {
        return;
    }
    std::string reason;
    if (!Platform::MakeFolders(folder, &reason) ||
        !Platform::ReplaceFile(folder + kFileName, Text(Stored()), &reason)) {
        Say("Settings could not be saved to " + folder + kFileName + " (" + reason +
            "); they last until the game ends");
    }
}
}  // namespace

const Choices& Current() {
    return Stored();
}

std::string SettingsFilePath() {
    const std::string folder = Platform::UserConfigFolder();
    return folder.empty() ? std::string() : folder + kFileName;
}

void Load() {
    Stored() = Choices();
    const std::string path = SettingsFilePath();
    if (path.empty()) {
        return;
    }
    std::string text;
    std::string reason;
    if (!Platform::ReadTextFile(path, kLargestRead, &text, &reason)) {
        // A first start says so too, so a player who expected saved choices knows where
        // the game looked.
        Say(reason == Platform::kNoSuchFile
                ? "No settings file at " + path + " yet; using the default volume and fullscreen"
                : "Settings file " + path + " cannot be read (" + reason +
                      "); using the default volume and fullscreen");
        return;
    }
    Choices read;
    std::string problem;
    if (text.size() > kMaxFileBytes) {
        problem = "it is " + std::to_string(text.size()) + " bytes, more than the " +
                  std::to_string(kMaxFileBytes) + " a settings file can hold";
    }
    if (!problem.empty() || !Parse(text, &read, &problem)) {
        Say("Settings file " + path + " is damaged (" + problem +
            "); using the default volume and fullscreen");
        return;
    }
    Stored() = read;
}

void SetVolume(float volume) {
    Stored().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    Save();
}

void SetFullscreen(bool fullscreen) {
    Stored().fullscreen = fullscreen;
    Save();
}

void Reset() {
    Stored() = Choices();
}

}  // namespace PlayerSettings
