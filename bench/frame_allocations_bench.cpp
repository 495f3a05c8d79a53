// Heap allocations in one frame of a running level, counted by AllocationCounter (the
// program's global operator new and delete replaced).
//
// The frame is the window-free part of the engine's own frame: the phase events, the two
// callback resolutions, the 17 layer passes, the deferred-change passes, the pacing and
// the time managers' update. Only the system update (window, input, sound, editor, game
// states) is left out. A steady frame should allocate nothing once the first frame has
// grown every list to its working size.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <string>
#include <vector>

#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/TimeManagement.h"
#include "Engine/Transform.h"
#include "Physics/Physics.h"
#include "Platform/Ticks.h"

namespace {

constexpr int kObjectCount = 300;
constexpr uint32_t kFrameMs = TimeManagement::kFrameBudgetMs;
constexpr float kGravity = -9.8f;

// Stands in for the gravity that levels add to every body in the logic phase, so the
// bodies' force lists are used as they are in the game.
class Gravity {
public:
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
        for (Components::Physics* body : bodies) {
            body->AddForce(0.0f, kGravity * body->GetMass());
        }
    }
    std::vector<Components::Physics*> bodies;
};

void RunFrame(Platform::ManualClock& clock) {
    clock.Advance(kFrameMs);
    RunSimulationAndDrawing();
    AdvanceFrameClock();
}

void BuildLevel(Gravity& gravity) {
    SceneManagement::Scene* scene = SceneManagement::CreateScene("Level");
    for (int i = 0; i < kObjectCount; ++i) {
        auto* object = new GameObject("Crate", scene);
        object->AddComponent<Components::Transform>()->SetTranslation(i * 1.5f, 0.0f);
        gravity.bodies.push_back(object->AddComponent<Components::Physics>());
        object->AddComponent<Tag>()->tag = "Pushable";
    }
    scene->GetEventManager().Connect(&gravity, &Gravity::OnLogicUpdate);
    // What the frame after a load does before anything is sent.
    ResolveConnects();
    SceneManagement::ResolveSceneLocalConnections();
}

void BM_FrameAllocations(benchmark::State& state) {
    Platform::ManualClock clock;
    Platform::SetTickSource(&clock);
    TimeManagement::InitializeTime();
    Gravity gravity;
    BuildLevel(gravity);
    RunFrame(clock);

    AllocationCounter::Reset();
    for (auto _ : state) {
        AllocationCounter::Start();
        RunFrame(clock);
        AllocationCounter::Stop();
    }
    AllocationCounter::Report(state);

    SceneManagement::DestroyAllScenes();
    ResolveConnects();
    ResolveDisconnects();
    Platform::SetTickSource(nullptr);
}

BENCHMARK(BM_FrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
