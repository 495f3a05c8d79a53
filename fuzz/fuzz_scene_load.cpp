// Feeds arbitrary bytes to the scene loader as a scene file, runs the end-of-frame passes
// over what it built, one physics and logic phase (bodies, the collision pass, gravity,
// friction, platforms and their queued messages), exports it again, and tears everything
// down, so the sanitizers see every path a hand-edited or damaged level file can take.
// Drawing is left out: it needs a GL context.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/Events.h"
#include "Engine/SceneManagement.h"

namespace {

std::string& ScratchFolder() {
    static std::string folder;
    return folder;
}

void RemoveScratch() {
    const std::string& folder = ScratchFolder();
    std::remove((folder + "/scene.json").c_str());
    rmdir(folder.c_str());
}

// One folder for the whole run: made on the first input, removed at exit. Memory-backed
// when the machine has /dev/shm: every input is written, read, exported and renamed, and
// on a disk those renames over an existing file wait for the data to reach it.
const std::string& SceneFile() {
    static const std::string path = [] {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string pattern = std::string(base) + "/loudmere-fuzz-XXXXXX";
            if (mkdtemp(&pattern[0])) {
                ScratchFolder() = pattern;
                std::atexit(RemoveScratch);
                return pattern + "/scene.json";
            }
        }
        std::perror("mkdtemp");
        std::abort();
    }();
    return path;
}

}  // namespace

// Most inputs are broken files, each of which the loader reports in a line on standard
// output; libFuzzer speaks on standard error, so nothing of its is lost.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    if (!std::freopen("/dev/null", "w", stdout)) {
        std::perror("freopen");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = SceneFile();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // No scene name requested: the file names the scene, as for the editor's loads.
    SceneManagement::HandleLoadRequest(SceneManagement::LoadRequest{"", path, true});
    ResolveDeferredChanges();

    EventSystem::PhysicsUpdateEvent physics;
    SendEventNOW(&physics, "Fuzz", "physics phase");
    EventSystem::LogicUpdateEvent logic;
    SendEventNOW(&logic, "Fuzz", "logic phase");
    SceneManagement::ResolveLocalCallbacks();
    ResolveCallbacks();
    ResolveDeferredChanges();

    std::vector<std::string> loaded;
    for (const auto& [name, scene] : SceneManagement::GetSceneMap()) {
        if (scene) {
            loaded.push_back(name);
        }
    }
    // Every loaded scene keeps the request's file name, so export writes back over the
    // scratch file and nowhere else.
    for (const std::string& name : loaded) {
        SceneManagement::ExportScene(name);
    }

    SceneManagement::DestroyAllScenes();
    ResolveConnects();
    ResolveCallbacks();
    ResolveDisconnects();
    return 0;
}
