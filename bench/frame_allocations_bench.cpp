// Heap allocations in one frame of a running level, counted by replacing the global
// operator new and delete for this program.
//
// The frame is the window-free part of the engine's own frame: the phase events, the two
// callback resolutions, the 17 layer passes, the deferred-change passes, the pacing and
// the time managers' update. Only the system update (window, input, sound, editor, game
// states) is left out. A steady frame should allocate nothing once the first frame has
// grown every list to its working size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/TimeManagement.h"
#include "Physics/Physics.h"
#include "Engine/Transform.h"
#include "Platform/Ticks.h"

namespace {
bool counting = false;
size_t allocations = 0;
size_t allocatedBytes = 0;

void* Allocate(size_t size, size_t alignment) {
    if (counting) {
        ++allocations;
        allocatedBytes += size;
    }
    const size_t bytes = size == 0 ? 1 : size;
    // aligned_alloc wants a whole number of alignments.
    void* memory =
        alignment <= alignof(std::max_align_t)
            ? std::malloc(bytes)
            : std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}
}  // namespace

// libstdc++'s array and nothrow forms forward to these, so every C++ allocation is seen.
void* operator new(size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t, std::align_val_t) noexcept {
    std::free(memory);
}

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

    allocations = 0;
    allocatedBytes = 0;
    for (auto _ : state) {
        counting = true;
        RunFrame(clock);
        counting = false;
    }
    using benchmark::Counter;
    state.counters["allocs_per_frame"] = Counter(double(allocations), Counter::kAvgIterations);
    state.counters["bytes_per_frame"] = Counter(double(allocatedBytes), Counter::kAvgIterations);

    SceneManagement::DestroyAllScenes();
    ResolveConnects();
    ResolveDisconnects();
    Platform::SetTickSource(nullptr);
}

BENCHMARK(BM_FrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
