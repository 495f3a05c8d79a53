// What the loading sequence costs beyond decoding and uploading its pictures.
//
// The benchmark writes a texture list of kTextureCount 128 x 128 PNGs, the two loading
// pictures and an empty animation list into a temporary folder, links the game's shaders
// in, and starts the engine there, so the loading screen draws exactly as in the game. It
// needs a GL context: run it under scripts/with-display.sh.
//
// BM_SoilAlone, the baseline, loads the same files with the same SOIL call and flags the
// textures use. BM_LoadAllAssets reads the lists into the registries with no loading screen
// (the indicator does not exist yet, so every refresh returns at once). BM_RunLoadingSequence
// is the whole sequence: the lists plus the loading screen, cleared, redrawn and swapped
// whenever 50 ms of real time have passed since its last redraw. Between iterations, untimed, the
// graphics system is shut down and started again, so every iteration loads every picture anew.
#include <GL/glew.h>
#include <SOIL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "Engine/Engine.h"
#include "Engine/System.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/Graphics.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/LoadingScreen.h"
#include "Graphics/Texture.h"
#include "Platform/Ticks.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTextureCount = 100;
constexpr int kTextureSize = 128;
constexpr int kLoadingPictureWidth = 512;
constexpr int kLoadingPictureHeight = 288;

std::vector<std::string> textureFiles;  // real paths, for the baseline

// A picture with some variety in it, so the PNG is not a trivial run of one colour.
void WritePicture(const fs::path& path, int width, int height, int seed) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<unsigned char>(x * 2 + seed);
            p[1] = static_cast<unsigned char>(y * 2 + seed * 3);
            p[2] = static_cast<unsigned char>((x ^ y) + seed * 7);
            p[3] = 255;
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        std::exit(1);
    }
}

// The game's folder layout in a fresh temporary folder, made the working directory.
void MakeDataFolder() {
    char pattern[] = "/tmp/loudmere-loading-bench-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    fs::create_directories(root / "Assets" / "Animations");
    fs::create_directories(root / "Assets" / "LoadingAssets");
    fs::create_directory_symlink(fs::path(LOUDMERE_DATA_DIR) / "Shaders", root / "Shaders");
    WritePicture(root / "Assets" / "LoadingAssets" / "splashscreen_Final.png", kLoadingPictureWidth,
                 kLoadingPictureHeight, 1);
    WritePicture(root / "Assets" / "LoadingAssets" / "Loading.png", 4 * 64, 64, 2);
    WritePicture(root / "Assets" / "HalvernLogo.png", 64, 64, 3);
    std::ofstream(root / "Assets" / "Animations" / "Animation_Asset_List");
    std::ofstream list(root / "Assets" / "Asset_List");
    for (int i = 0; i < kTextureCount; ++i) {
        const std::string file = "Texture" + std::to_string(i) + ".png";
        WritePicture(root / "Assets" / file, kTextureSize, kTextureSize, i);
        list << file << "\n";
        textureFiles.push_back((root / "Assets" / file).string());
    }
    fs::current_path(root);
    std::atexit([] {
        const fs::path folder = fs::current_path();
        fs::current_path("/");
        fs::remove_all(folder);
    });
}

// How many of the listed pictures are in the registry with an image, as a check that
// every iteration loaded them all.
int LoadedTextures() {
    int loaded = 0;
    for (int i = 0; i < kTextureCount; ++i) {
        const GraphicsSystem::Texture* texture =
            GraphicsResources::GetTexture("Texture" + std::to_string(i));
        loaded += texture && texture->glName != 0 ? 1 : 0;
    }
    return loaded;
}

void RestartGraphics() {
    auto* graphics = SystemManagement::GetSystemByName<GraphicsSystem::Graphics>("Graphics");
    graphics->Shutdown();
    graphics->Initialize();
    GraphicsSystem::assetsLoaded = false;
}

void BM_SoilAlone(benchmark::State& state) {
    std::vector<GLuint> names(textureFiles.size());
    for (auto _ : state) {
        for (size_t i = 0; i < textureFiles.size(); ++i) {
            names[i] = SOIL_load_OGL_texture(textureFiles[i].c_str(), SOIL_LOAD_RGBA,
                                             SOIL_CREATE_NEW_ID, SOIL_FLAG_INVERT_Y);
        }
        glFinish();
        state.PauseTiming();
        glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
        state.ResumeTiming();
    }
    state.counters["textures"] = static_cast<double>(textureFiles.size());
}

void BM_LoadAllAssets(benchmark::State& state) {
    for (auto _ : state) {
        GraphicsSystem::LoadAllAssets();
        glFinish();
        state.PauseTiming();
        state.counters["textures"] = LoadedTextures();
        RestartGraphics();
        state.ResumeTiming();
    }
}

void BM_RunLoadingSequence(benchmark::State& state) {
    for (auto _ : state) {
        GraphicsSystem::RunLoadingSequence();
        glFinish();
        state.PauseTiming();
        state.counters["textures"] = LoadedTextures();
        // The main menu's load request waits for a frame that never comes here.
        ResolveDeferredChanges();
        RestartGraphics();
        // The indicator outlives a restart; its sheet does not.
        GraphicsResources::LoadTexture("Assets\\LoadingAssets\\Loading.png", 1, 4, "Loading");
        state.ResumeTiming();
    }
}

// In this order: the indicator that RunLoadingSequence creates stays, and would turn the
// refreshes of BM_LoadAllAssets into real ones. Real time: llvmpipe rasterises on threads
// of its own, and the X server copies each swapped frame in its own process.
BENCHMARK(BM_SoilAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadAllAssets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunLoadingSequence)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MakeDataFolder();
    Platform::ManualClock clock(1000);
    Platform::SetTickSource(&clock);
    // Start-up reports (no icon, no logo) are not the benchmark's business.
    std::streambuf* const console = std::cout.rdbuf(nullptr);
    GameEngineInitialize();
    std::cout.rdbuf(console);
    // The loading screen redraws on real time, as in the game; the manual clock only kept
    // start-up's frame timing out of the way.
    Platform::SetTickSource(nullptr);
    benchmark::RunSpecifiedBenchmarks();
    GameEngineShutdown();
    benchmark::Shutdown();
    return 0;
}
