// What the in-game editor costs a frame.
//
// Hidden: the stage the integration tests play (both players, a rail, a pad, blocks) with
// the editor in the system list but not shown, against the same stage with no editor
// system at all (Game::Install(false)). Hidden, the editor still starts and ends a GUI
// frame every frame and tells the input system it wants nothing; the goal is a ratio of
// at most 1.05.
//
// Shown: the same stage beside a scene of 2 000 objects (a transform and a sprite each),
// with the editor shown and its object inspector listing that scene, every object's node
// folded, as a designer sees it when opening a big level.
//
// Each run starts the whole game on the virtual display (so it runs under
// scripts/with-display.sh), loads the assets, lets 60 frames pass and then measures whole
// GameEngineUpdate calls on a clock moved 16 ms a frame, which never sleeps. Whole frames
// on llvmpipe vary by a tenth or more from one started game to the next, more than the
// hidden editor costs, so the runs are best compared over many repetitions taken in random
// order (--benchmark_enable_random_interleaving=true); the hidden editor's own share is
// also measured alone: its start and end of the GUI frame, and the delivery of the event
// that tells the input system it wants nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "Editor/Editor.h"
#include "Editor/EditorInterface.h"
#include "Engine/EventManager.h"
#include "Engine/Events.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/Transform.h"
#include "Game/Game.h"
#include "Graphics/Sprite.h"

namespace {

constexpr const char* kStageFile = "Stage.json";
constexpr const char* kCrowdScene = "Crowd";
constexpr int kCrowdSize = 2000;
constexpr int kColumns = 50;
constexpr int kWarmUpFrames = 60;

enum class EditorMode { kNone, kHidden, kShownOnCrowd };

void BuildCrowd() {
    SceneManagement::Scene* crowd = SceneManagement::CreateScene(kCrowdScene);
    for (int i = 0; i < kCrowdSize; ++i) {
        auto* object = new GameObject("Crate", crowd);
        auto* transform = object->AddComponent<Components::Transform>();
        transform->SetTranslation(static_cast<float>(i % kColumns) * 1.5f,
                                  static_cast<float>(i / kColumns) * 1.5f);
        object->AddComponent<Components::Sprite>()->SetTexture("Crate");
    }
}

void Frames(benchmark::State& state, EditorMode mode) {
    Game::Install(mode != EditorMode::kNone);
    {
        BenchGame game(LOUDMERE_TEST_FIXTURES "/scenes", {kStageFile});
        SceneManagement::LoadScene(kStageFile, "");
        game.Frame();
        if (mode == EditorMode::kShownOnCrowd) {
            BuildCrowd();
            auto* editor = SystemManagement::GetSystemByName<Editor>("Editor");
            editor->SetShown(true);
            editor->showObjectInspector = true;
            editor->Windows().Inspect(kCrowdScene);
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            game.Frame();
        }
        for (auto _ : state) {
            game.Frame();
        }
    }
    Game::Install(true);
}

void BM_HiddenEditorOwnWork(benchmark::State& state) {
    Game::Install(true);
    BenchGame game(LOUDMERE_TEST_FIXTURES "/scenes", {kStageFile});
    SceneManagement::LoadScene(kStageFile, "");
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        game.Frame();
    }
    auto* editor = SystemManagement::GetSystemByName<Editor>("Editor");
    SystemManagement::UpdateSystemsEvent start;
    EventSystem::LateUpdateEvent end;
    for (auto _ : state) {
        editor->NewFrame(&start);
        ResolveCallbacks();
        editor->Render(&end);
    }
}

void BM_FrameWithoutEditor(benchmark::State& state) {
    Frames(state, EditorMode::kNone);
}
void BM_FrameEditorHidden(benchmark::State& state) {
    Frames(state, EditorMode::kHidden);
}
void BM_FrameEditorShownOn2000Objects(benchmark::State& state) {
    Frames(state, EditorMode::kShownOnCrowd);
}

// Each run starts a whole game, so the count of frames is fixed rather than searched for.
BENCHMARK(BM_FrameWithoutEditor)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_FrameEditorHidden)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_HiddenEditorOwnWork)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEditorShownOn2000Objects)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
