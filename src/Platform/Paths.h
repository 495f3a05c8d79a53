#pragma once
// File names in the game keep the texts their callers use ("Assets\Asset_List",
// "Sounds//Jump.wav", "Editor//editor.vs"): they double as registry keys and appear in
// messages. Only at the moment a file is opened is such a text turned into a real path.
#include <string>
#include <vector>

namespace Platform {

// Maps a game path text to a path this machine can open: backslashes become slashes and
// runs of separators collapse to one. An absolute path stays absolute.
std::string ResolvePath(const std::string& gamePath);

enum class DataFolder {
    kWorkingFolder,  // the working directory holds the game's data
    kFallback,       // it did not: the working directory is now the built-in data folder
    kNotFound,       // neither has it
};

// The folders the game looks in, after the working directory, for its data: beside an
// installed executable, then the source tree's data folder.
std::vector<std::string> DataFolderCandidates();

// Makes the data folder the working directory when the current one holds no "Assets"
// folder, so the game runs from wherever it is started.
DataFolder EnterDataDirectory();
// The same over the given candidates, in order.
DataFolder EnterDataDirectory(const std::vector<std::string>& candidates);

// Where this game keeps the player's own files: $XDG_CONFIG_HOME/loudmere when that is an
// absolute path, else $HOME/.config/loudmere; empty when neither is set.
std::string UserConfigFolder();

// The working directory as an absolute path, or empty.
std::string WorkingFolder();

}  // namespace Platform
