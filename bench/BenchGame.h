#pragma once
// The game started once for a whole benchmark program, in a scratch folder that links the
// game's assets and its scene files, with every asset loaded, the keyboard read from `keys`
// and a clock moved a fixed 16 ms per frame. Frames are whole GameEngineUpdate calls on the
// virtual display, as the game runs them.
#include <SDL.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <string>

#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/Random.h"
#include "Engine/SceneManagement.h"
#include "Graphics/AssetLoading.h"
#include "Platform/Keyboard.h"
#include "Platform/Ticks.h"

// A window needs an X display; the benchmark library's main gives no earlier hook.
inline const bool benchDriversChosen = [] {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

class BenchGame {
public:
    static constexpr uint32_t kFrameMs = 16;
    static constexpr int kStartUpFrames = 3;
    static constexpr unsigned kSeed = 1;

    // `sceneFolder` holds the scene files, which are linked into the scratch folder under
    // their names.
    BenchGame(const std::string& sceneFolder, std::initializer_list<const char*> sceneFiles) {
        char pattern[] = "/tmp/loudmere-bench-XXXXXX";
        folder = mkdtemp(pattern);
        if (chdir(folder.c_str()) != 0) {
            std::abort();
        }
        for (const char* name : {"Assets", "Shaders", "Sounds", "Editor"}) {
            std::filesystem::create_symlink(std::string(LOUDMERE_DATA_DIR "/") + name, name);
        }
        for (const char* file : sceneFiles) {
            std::filesystem::create_symlink(sceneFolder + "/" + file, file);
        }
        Platform::SetKeyboardOverride(keys.data());
        Platform::SetTickSource(&clock);
        GameEngineInitialize();
        for (int frame = 0; frame < kStartUpFrames; ++frame) {
            Frame();
        }
        GraphicsSystem::LoadAllAssets();
        // The key queries read the keyboard once an event has been polled.
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
        Frame();
        SeedRandom(kSeed);
    }

    ~BenchGame() {
        GameEngineShutdown();
        SceneManagement::DestroyAllScenes();
        ResolveConnects();
        ResolveDisconnects();
        Platform::SetTickSource(nullptr);
        Platform::SetKeyboardOverride(nullptr);
        std::filesystem::remove_all(folder);
    }

    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    void Frame() {
        clock.Advance(kFrameMs);
        if (GameEngineUpdate()) {
            std::cerr << "The game asked to quit" << std::endl;
            std::abort();
        }
    }

    std::array<uint8_t, Platform::kKeyboardStateSize> keys{};

private:
    std::string folder;
    Platform::ManualClock clock{1000};
};
