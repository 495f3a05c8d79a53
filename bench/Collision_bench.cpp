// What a scene's collision pass costs compared with a bare loop over the same pairs.
//
// N unit boxes are scattered over a square whose side is sqrt(2N), so that about N pairs
// overlap whatever N is. All are in group 3, which is tested against itself, so the pass
// hands every one of the N(N-1)/2 pairs to the pair routine. The objects have no physics
// bodies: contacts are reported (two messages each, delivered and freed inside the timed
// loop, as a frame delivers them) but nothing moves, so every iteration sees the same
// scene. The baseline tests the same pairs with the same box rule on a flat array of
// centres, the least any pass could do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Physics/Collider.h"

namespace {

constexpr int kGroup = 3;
constexpr float kHalf = 0.5f;
constexpr uint32_t kSeed = 2024;

std::vector<glm::vec2> Scatter(int count) {
    std::mt19937 random(kSeed);
    const float side = std::sqrt(2.0f * static_cast<float>(count));
    std::vector<glm::vec2> centres;
    for (int i = 0; i < count; ++i) {
        // The raw generator, not a distribution: the same scene with every standard library.
        const float x = static_cast<float>(random()) / 4294967296.0f * side;
        const float y = static_cast<float>(random()) / 4294967296.0f * side;
        centres.emplace_back(x, y);
    }
    return centres;
}

SceneManagement::Scene* BuildScene(const std::vector<glm::vec2>& centres) {
    SceneManagement::Scene* scene = SceneManagement::CreateScene("Bench");
    for (const glm::vec2& centre : centres) {
        auto* object = new GameObject("Box", scene);
        object->AddComponent<Components::Transform>()->SetTranslation(centre);
        object->AddComponent<Components::Collider>()->group = kGroup;
    }
    return scene;
}

// Unit boxes overlap unless they are at least a whole width apart on an axis; touching
// does not count.
[[gnu::noinline]] int CountOverlaps(const std::vector<glm::vec2>& centres) {
    int overlaps = 0;
    const size_t count = centres.size();
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            const float dx = std::abs(centres[i].x - centres[j].x);
            const float dy = std::abs(centres[i].y - centres[j].y);
            overlaps += (dx < 2 * kHalf && dy < 2 * kHalf) ? 1 : 0;
        }
    }
    return overlaps;
}

void SetCounters(benchmark::State& state, int contacts) {
    const double count = static_cast<double>(state.range(0));
    state.counters["pairs"] = count * (count - 1) / 2;
    state.counters["contacts"] = contacts;
}

void BM_CollisionPass(benchmark::State& state) {
    const std::vector<glm::vec2> centres = Scatter(static_cast<int>(state.range(0)));
    SceneManagement::Scene* scene = BuildScene(centres);
    EventSystem::PhysicsUpdateEvent event;
    for (auto _ : state) {
        scene->OnPhysicsUpdate(&event);
        scene->GetEventManager().ResolveCallbacks();
    }
    SetCounters(state, CountOverlaps(centres));
    SceneManagement::DestroyAllScenes();
    ResolveConnects();
    ResolveDisconnects();
}

void BM_BareOverlapLoop(benchmark::State& state) {
    const std::vector<glm::vec2> centres = Scatter(static_cast<int>(state.range(0)));
    int overlaps = 0;
    for (auto _ : state) {
        overlaps = CountOverlaps(centres);
        benchmark::DoNotOptimize(overlaps);
    }
    SetCounters(state, overlaps);
}

BENCHMARK(BM_CollisionPass)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareOverlapLoop)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
