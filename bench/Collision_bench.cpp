// What a scene's collision pass costs, with its broad phase and with every pair handed to
// the pair routine, compared with a bare loop over the same pairs.
//
// Two scenes of N colliders. The scatter: N unit boxes scattered over a square whose side
// is sqrt(2N), so that about N pairs overlap whatever N is, all in group 3, which meets
// itself; no bodies, so contacts are reported but nothing moves. The level: platforms of
// static tiles in the level geometry's group (four in five colliders), with crates resting
// on them and on each other, sunk a little into what carries them, and two players whose
// colliders have callbacks, like the game's controllers. Every contact of a body pushes it
// out, so the pass moves objects as it goes; each iteration puts the bodies back first
// (not timed) and so sees the same level.
//
// Contacts are reported with two messages each, delivered and freed inside the timed loop,
// as a frame delivers them. The baseline tests the same N(N-1)/2 pairs with the same box
// rule on a flat array of boxes, the least any pass over every pair could do. "contacts" is
// the number of overlapping boxes at the start, "callback_contacts" the players' contacts of
// one pass.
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
#include "Physics/CollisionPass.h"
#include "Physics/Physics.h"

namespace {

using Components::Collider;

constexpr int kScatterGroup = 3;
constexpr int kTileGroup = 1;
constexpr int kCrateGroup = 3;
constexpr int kPlayerGroup = 0;
constexpr float kHalf = 0.5f;
constexpr uint32_t kSeed = 2024;
// One collider in five is a body; the rest are the level's tiles.
constexpr int kCollidersPerBody = 5;
constexpr int kPlayers = 2;
// Platforms are this far apart, and the level about four times as wide as it is tall.
constexpr float kPlatformSpacing = 4.0f;
constexpr float kWidthPerHeight = 4.0f;
// One tile in this many is left out of a platform, as a gap.
constexpr int kTilesPerGap = 9;
constexpr float kCrateSize = 0.8f;
constexpr glm::vec2 kPlayerSize{0.8f, 1.6f};
// How far a body is sunk into what carries it, so that it is pushed out every frame.
constexpr float kSink = 0.05f;
// One crate in this many stands on the crate before it instead of on a tile.
constexpr uint32_t kCratesPerStack = 4;

struct Box {
    glm::vec2 centre;
    glm::vec2 size;
};

struct BodyStart {
    Components::Transform* transform;
    Components::Physics* body;
    glm::vec2 position;
    glm::vec2 velocity;
};

// The raw generator, not a distribution: the same scene with every standard library.
float Uniform(std::mt19937& random, float low, float high) {
    return low + (high - low) * static_cast<float>(random() >> 8) / 16777216.0f;
}

std::vector<Box> Scatter(int count) {
    std::mt19937 random(kSeed);
    const float side = std::sqrt(2.0f * static_cast<float>(count));
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) {
        const float x = Uniform(random, 0, side);
        const float y = Uniform(random, 0, side);
        boxes.push_back({{x, y}, {1, 1}});
    }
    return boxes;
}

SceneManagement::Scene* BuildScatter(const std::vector<Box>& boxes) {
    SceneManagement::Scene* scene = SceneManagement::CreateScene("Bench");
    for (const Box& box : boxes) {
        auto* object = new GameObject("Box", scene);
        object->AddComponent<Components::Transform>()->SetTranslation(box.centre);
        object->AddComponent<Components::Collider>()->group = kScatterGroup;
    }
    return scene;
}

class Level {
public:
    explicit Level(int count) : random(kSeed) {
        const int bodies = count / kCollidersPerBody;
        const int tiles = count - bodies;
        width = static_cast<int>(
            std::ceil(std::sqrt(static_cast<float>(tiles) * kPlatformSpacing * kWidthPerHeight)));
        const int tilesPerRow = width - (width + kTilesPerGap - 1) / kTilesPerGap;
        rows = (tiles + tilesPerRow - 1) / tilesPerRow;
        scene = SceneManagement::CreateScene("Bench");
        // The players come first, as a level file lists them.
        for (int i = 0; i < kPlayers; ++i) {
            AddBody(kPlayerSize, kPlayerGroup)->callback = [this](Collider::CollisionData) {
                ++playerContacts;
            };
        }
        for (int i = 0, cell = 0; i < tiles; ++cell) {
            if (cell % width % kTilesPerGap != 0) {
                AddTile({static_cast<float>(cell % width),
                         static_cast<float>(cell / width) * kPlatformSpacing});
                ++i;
            }
        }
        for (int i = kPlayers; i < bodies; ++i) {
            AddBody({kCrateSize, kCrateSize}, kCrateGroup);
        }
    }

    ~Level() {
        SceneManagement::DestroyAllScenes();
        ResolveConnects();
        ResolveDisconnects();
    }

    void PutBodiesBack() {
        for (const BodyStart& start : starts) {
            start.transform->SetTranslation(start.position);
            start.body->velocity_ = start.velocity;
        }
    }

    const std::vector<Box>& Boxes() const { return boxes; }
    SceneManagement::Scene* GetScene() const { return scene; }
    // Each of these makes the broad phase look at every later collider again.
    int64_t PlayerContacts() const { return playerContacts; }

private:
    void AddTile(const glm::vec2& at) {
        auto* object = new GameObject("Tile", scene);
        object->AddComponent<Components::Transform>()->SetTranslation(at);
        object->AddComponent<Components::Physics>()->mass_ = 0;
        auto* collider = object->AddComponent<Components::Collider>();
        collider->group = kTileGroup;
        collider->static_ = true;
        boxes.push_back({at, {1, 1}});
    }

    // A body on a platform, or on the crate before it, sunk a little into what carries it.
    Collider* AddBody(const glm::vec2& size, int group) {
        glm::vec2 at;
        if (!boxes.empty() && boxes.back().size == glm::vec2(kCrateSize) &&
            random() % kCratesPerStack == 0) {
            const Box& below = boxes.back();
            at = below.centre + glm::vec2(Uniform(random, -kHalf, kHalf) * size.x,
                                          (below.size.y + size.y) * kHalf - kSink);
        } else {
            const auto row = static_cast<float>(random() % static_cast<uint32_t>(rows));
            at = {Uniform(random, 0, static_cast<float>(width)),
                  row * kPlatformSpacing + (1 + size.y) * kHalf - kSink};
        }
        auto* object = new GameObject("Body", scene);
        auto* transform = object->AddComponent<Components::Transform>();
        transform->SetTranslation(at);
        auto* body = object->AddComponent<Components::Physics>();
        body->bounce_ = 0;
        const glm::vec2 velocity{Uniform(random, -1, 1), -1};
        body->velocity_ = velocity;
        auto* collider = object->AddComponent<Components::Collider>();
        collider->group = group;
        collider->myBox.dimensions_ = size;
        boxes.push_back({at, size});
        starts.push_back({transform, body, at, velocity});
        return collider;
    }

    std::mt19937 random;
    int width = 0;
    int rows = 0;
    SceneManagement::Scene* scene = nullptr;
    std::vector<Box> boxes;
    std::vector<BodyStart> starts;
    int64_t playerContacts = 0;
};

// Boxes overlap unless they are at least their half sizes apart on an axis; touching does
// not count.
[[gnu::noinline]] int CountOverlaps(const std::vector<Box>& boxes) {
    int overlaps = 0;
    const size_t count = boxes.size();
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            const glm::vec2 reach = (boxes[i].size + boxes[j].size) * kHalf;
            const float dx = std::abs(boxes[i].centre.x - boxes[j].centre.x);
            const float dy = std::abs(boxes[i].centre.y - boxes[j].centre.y);
            overlaps += (dx < reach.x && dy < reach.y) ? 1 : 0;
        }
    }
    return overlaps;
}

void SetCounters(benchmark::State& state, int contacts) {
    const double count = static_cast<double>(state.range(0));
    state.counters["pairs"] = count * (count - 1) / 2;
    state.counters["contacts"] = contacts;
}

// One frame's pass and the delivery of its messages.
void RunPass(SceneManagement::Scene* scene, void (*pass)(SceneManagement::Scene&)) {
    pass(*scene);
    scene->GetEventManager().ResolveCallbacks();
}

void ScatterPass(benchmark::State& state, void (*pass)(SceneManagement::Scene&)) {
    const std::vector<Box> boxes = Scatter(static_cast<int>(state.range(0)));
    SceneManagement::Scene* scene = BuildScatter(boxes);
    for (auto _ : state) {
        RunPass(scene, pass);
    }
    SetCounters(state, CountOverlaps(boxes));
    SceneManagement::DestroyAllScenes();
    ResolveConnects();
    ResolveDisconnects();
}

void LevelPass(benchmark::State& state, void (*pass)(SceneManagement::Scene&)) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        level.PutBodiesBack();
        state.ResumeTiming();
        RunPass(level.GetScene(), pass);
    }
    SetCounters(state, CountOverlaps(level.Boxes()));
    state.counters["callback_contacts"] =
        static_cast<double>(level.PlayerContacts()) / static_cast<double>(state.iterations());
}

void BM_CollisionPass(benchmark::State& state) {
    ScatterPass(state, &Components::PairSceneColliders);
}

void BM_AllPairsPass(benchmark::State& state) {
    ScatterPass(state, &Components::PairSceneCollidersAllPairs);
}

void BM_BareOverlapLoop(benchmark::State& state) {
    const std::vector<Box> boxes = Scatter(static_cast<int>(state.range(0)));
    int overlaps = 0;
    for (auto _ : state) {
        overlaps = CountOverlaps(boxes);
        benchmark::DoNotOptimize(overlaps);
    }
    SetCounters(state, overlaps);
}

void BM_LevelCollisionPass(benchmark::State& state) {
    LevelPass(state, &Components::PairSceneColliders);
}

void BM_LevelAllPairsPass(benchmark::State& state) {
    LevelPass(state, &Components::PairSceneCollidersAllPairs);
}

void BM_LevelBareOverlapLoop(benchmark::State& state) {
    const Level level(static_cast<int>(state.range(0)));
    int overlaps = 0;
    for (auto _ : state) {
        overlaps = CountOverlaps(level.Boxes());
        benchmark::DoNotOptimize(overlaps);
    }
    SetCounters(state, overlaps);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CollisionPass)->Apply(Sizes);
BENCHMARK(BM_AllPairsPass)->Apply(Sizes);
BENCHMARK(BM_BareOverlapLoop)->Apply(Sizes);
BENCHMARK(BM_LevelCollisionPass)->Apply(Sizes);
BENCHMARK(BM_LevelAllPairsPass)->Apply(Sizes);
BENCHMARK(BM_LevelBareOverlapLoop)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
