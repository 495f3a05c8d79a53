#include "Platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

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
        const char mapped = (c == '\\') ? '/' : c;
        if (mapped == '/' && !path.empty() && path.back() == '/') {
            continue;
        }
        path.push_back(mapped);
    }
    return path;
}

bool EnterDataDirectory() {
    if (IsDirectory(kAssetsFolder)) {
        return true;
    }
#ifdef LOUDMERE_DATA_DIR
    const std::string dataDir = LOUDMERE_DATA_DIR;
    if (IsDirectory(dataDir) && chdir(dataDir.c_str()) == 0) {
        return true;
    }
#endif
    return false;
}

}  // namespace Platform
