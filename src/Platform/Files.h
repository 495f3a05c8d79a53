#pragma once
// Whole-file reads and writes for the game's own text files (scene files), with the
// failures said in words a player or designer can act on.
#include <cstdint>
#include <string>

namespace Platform {

// The reason the readers give for a file that is not there, so callers can tell "none yet"
// from a real failure.
constexpr const char* kNoSuchFile = "no such file";

// Reads the regular file at `path` (a real path, see ResolvePath) into `text`. Refuses a
// folder, a file whose size cannot be read and a file over `maxBytes` without reading it;
// on failure `reason` says why ("no such file", "it is a folder, not a file", "larger
// than 4 KB", ...).
bool ReadTextFile(const std::string& path, uint64_t maxBytes, std::string* text,
                  std::string* reason);

// Whether a regular file (or a link to one) is at `path`.
bool IsRegularFile(const std::string& path);

// Replaces the contents of the file at `path` with `text` so that at every moment, power
// loss included, the file holds either its old text or the whole new one: the text goes
// to a fresh temporary beside the file, is flushed to disk, and is renamed over it. A
// symbolic link is written through (the file it points to is replaced, the link stays),
// and an existing file keeps its permissions. Anything else already there (a folder, a
// device, a pipe, directly or behind a link) is refused and nothing is written. A write
// over the process's file-size limit is reported as a full disk (see Signals.h). On
// failure the old file is untouched, no temporary is left behind, and `reason` says why.
bool ReplaceFile(const std::string& path, const std::string& text, std::string* reason);

// Makes the folder at `path` and every missing folder above it. True when it exists
// afterwards.
bool MakeFolders(const std::string& path, std::string* reason);

// The absolute folder `path` lies in, for messages that must say where the game looked.
std::string FolderOf(const std::string& path);

}  // namespace Platform
