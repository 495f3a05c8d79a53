/*
 * Finds and enters the game's data folder, turns game paths into native ones, and names the user's
 * config folder. EnterDataDirectory changes the process's working folder, so relative paths used
 * afterwards resolve against the folder it chose.
 */
#include "Platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace Platform {

namespace {
constexpr const char* kAssetsFolder = "Assets";

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

std::string ResolvePath(const std::string& gamePath) {
    std::string path;
    path.reserve(gamePath.size());
    for (char c : gamePath) {
        // Backslashes become slashes, and repeated separators collapse: "Assets\\\\Maps//a.txt"
        // becomes "Assets/Maps/a.txt".
        const char mapped = (c == '\\') ? '/' : c;
        if (mapped == '/' && !path.empty() && path.back() == '/') {
            continue;
        }
        path.push_back(mapped);
    }
    return path;
}

// The folder the running executable lies in, or empty.
std::string ExecutableDirectory() {
    char buffer[4096];
    // One byte is kept back from the buffer. The length is used as given, since readlink writes no
    // terminator.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) {
        return {};
    }
    const std::string path(buffer, static_cast<size_t>(length));
    // Cutting at the last slash drops the executable's own name.
    return path.substr(0, path.find_last_of('/'));
}

// An installed game keeps its data beside its executable's folder; a game run from its
// build folder uses the source tree's data.
std::vector<std::string> DataFolderCandidates() {
    return {ExecutableDirectory() + "/" + LOUDMERE_INSTALLED_DATA_DIR, LOUDMERE_DATA_DIR};
}

DataFolder EnterDataDirectory() {
    return EnterDataDirectory(DataFolderCandidates());
}

DataFolder EnterDataDirectory(const std::vector<std::string>& candidates) {
    // Assets in the current folder wins, and the folder is left as it is.
    if (IsDirectory(kAssetsFolder)) {
        return DataFolder::kWorkingFolder;
    }
    for (const std::string& dataDir : candidates) {
        // The first candidate holding Assets that can be entered is used. A candidate whose chdir
        // fails passes to the next.
        if (IsDirectory(dataDir + "/" + kAssetsFolder) && chdir(dataDir.c_str()) == 0) {
            return DataFolder::kFallback;
        }
    }
    for (const std::string& dataDir : candidates) {
        // With no Assets anywhere, the first candidate that exists is still entered, but the
        // result stays kNotFound. If none can be entered, the working folder does not change.
        if (IsDirectory(dataDir) && chdir(dataDir.c_str()) == 0) {
            return DataFolder::kNotFound;
        }
    }
    return DataFolder::kNotFound;
}

std::string UserConfigFolder() {
    constexpr const char* kGameFolder = "/loudmere";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The base directory rules ignore a relative XDG_CONFIG_HOME.
    if (config && config[0] == '/') {
        // For example, XDG_CONFIG_HOME=/data/cfg gives /data/cfg/loudmere.
        return std::string(config) + kGameFolder;
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        return std::string(home) + "/.config" + kGameFolder;
    }
    // Empty when neither variable is usable.
    return {};
}

std::string WorkingFolder() {
    char buffer[4096];
    // Empty when getcwd fails, for instance when the path does not fit the buffer.
    return getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string();
}

}  // namespace Platform
