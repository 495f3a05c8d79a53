// What loading a level costs beyond reading its JSON, at two sizes: a load whose cost
// grows faster than its file shows as a ratio to the parse that grows with the size.
//
// Each scene file is built once by the engine's own export, so it has exactly the layout
// the game reads. The load side runs what a frame runs for a requested load: the load
// pass, the activation pass that the next frame starts with, and the connection passes
// that make the new components' callbacks live. Unloading the scene afterwards is not
// timed. The baseline reads the same file the way the loader does and parses it with the
// loader's parse flags.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <rapidjson/document.h>

#include "Engine/EventManager.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/Trace.h"
#include "Engine/Transform.h"
#include "Physics/Physics.h"

namespace {

constexpr int kSmallLevel = 2000;
constexpr int kLargeLevel = 8000;
constexpr int kLevelSizes[] = {kSmallLevel, kLargeLevel};
constexpr const char* kSceneName = "BenchLevel";

// Object count -> the file of a level that size.
std::map<int, std::string> sceneFiles;

// Writes a level of `objectCount` objects through ExportScene and leaves no scene behind.
void WriteSceneFile(const std::string& path, int objectCount) {
    SceneManagement::Scene* scene = SceneManagement::CreateScene(kSceneName);
    scene->SetFileName(path);
    for (int i = 0; i < objectCount; ++i) {
        auto* object = new GameObject("Crate", scene);
        object->AddComponent<Components::Transform>()->SetTranslation(i * 1.5f, i % 7 * 0.5f);
        object->AddComponent<Components::Physics>()->mass_ = 1.0f + i % 3;
        object->AddComponent<Tag>()->tag = i % 2 ? "Pushable" : "Heavy";
    }
    SceneManagement::ExportScene(kSceneName);
    SceneManagement::DestroyAllScenes();
    ResolveConnects();
    ResolveDisconnects();
}

void UnloadBenchScene() {
    SceneManagement::UnloadScene(SceneManagement::FindScene(kSceneName));
    SceneManagement::RemoveUnloadedScenes();
    ResolveDisconnects();
}

void BM_LoadScene(benchmark::State& state) {
    const std::string& sceneFile = sceneFiles.at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SceneManagement::LoadScene(sceneFile, kSceneName);
        SceneManagement::HandleLoadRequests();
        SceneManagement::ResolveSceneActivations();
        ResolveConnects();
        SceneManagement::ResolveSceneLocalConnections();

        state.PauseTiming();
        UnloadBenchScene();
        state.ResumeTiming();
    }
}

// Read in one call into a string of the file's size, as the loader does.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::in | std::ios::binary);
    std::string text(std::filesystem::file_size(path), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

void Parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    benchmark::DoNotOptimize(document.MemberCount());
}

void BM_ParseSceneFile(benchmark::State& state) {
    const std::string& sceneFile = sceneFiles.at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Parse(ReadFile(sceneFile));
    }
}

BENCHMARK(BM_LoadScene)->Arg(kSmallLevel)->Arg(kLargeLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSceneFile)->Arg(kSmallLevel)->Arg(kLargeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TraceDebug::Initialize(0);

    char folder[] = "/tmp/loudmere-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        return 1;
    }
    for (int objectCount : kLevelSizes) {
        const std::string path =
            std::string(folder) + "/BenchLevel" + std::to_string(objectCount) + ".json";
        WriteSceneFile(path, objectCount);
        sceneFiles[objectCount] = path;
        benchmark::AddCustomContext("scene_file_bytes_" + std::to_string(objectCount),
                                    std::to_string(std::filesystem::file_size(path)));
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
