// One whole frame of the playground with both players running and jumping, every particle
// effect emitting and 500 more level objects: how much it allocates, and what it costs next
// to the same frame without the players' controllers.
//
// The frame is the game's own GameEngineUpdate on a real window and GL context (so it runs
// under scripts/with-display.sh): the system update polls the window and reads the keys the
// controllers ask about, the sprites and particles draw through the layer passes, and the
// buffers swap. The clock is a ManualClock moved 16 ms a frame, so the pacing never sleeps
// and every frame has the same step.
//
// The keys come from an array installed as the keyboard: the drummer holds D and the
// guitarist keypad 6, the drummer jumps every 45 frames and dashes once a cycle, and the
// guitarist jumps twice in a row every 45 frames. Every kCycle frames the players and the
// crate are put back where the level starts them, so they keep running over the step, the
// platform and the rail instead of coming to rest against the far wall.
//
// Every effect emits every frame: the bench switches the players' dust and sparks on before
// each frame and keeps the dust's timer running (the controller stops the dust when that
// timer runs out, before the generator's own update could spawn), the rail's sparks run by
// themselves, and the crate is given a sliding speed each frame so its PushingDust raises
// dust as it would behind a push.
//
// The baseline is the same level after the two controller components, and the dash and
// throw abilities the drummer's controller added, have been removed with MarkForDestruction
// and deleted by a frame's passes. The generators the controllers made stay on the players
// and are driven the same way, and the keys are pressed the same way, but nobody reads
// them. Drawing is most of a frame, and what it costs depends on what is in view, so the
// baseline replays, frame by frame of the cycle, where the players' run had the two players
// and the camera: the same sprites and particles are drawn in the same places, and only
// what moves them differs. BM_FrameWithoutControllersStanding replays nothing: the players
// stand where the level starts them and the camera stays there, to show how much the view
// alone moves the figure.
//
// AllocationCounter (the program's global operator new and delete replaced) counts calls
// only while a measured frame runs, after kCycle warm-up frames have taken every path once.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "Engine/Camera.h"
#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/DashAbility.h"
#include "Gameplay/DrummerPlayerController.h"
#include "Gameplay/GuitaristPlayerController.h"
#include "Gameplay/ThrowAbility.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/ParticleEffects.h"
#include "Graphics/Sprite.h"
#include "Physics/Collider.h"
#include "Physics/Physics.h"
#include "Platform/Keyboard.h"
#include "Platform/Ticks.h"

namespace {

using PlayerController::DrummerPlayerController;
using PlayerController::GenericPlayerController;
using PlayerController::GuitaristPlayerController;

constexpr const char* kSceneFile = "Playground.json";
constexpr const char* kCrate = "Crate";

// The keys, as SDL scancodes.
constexpr int kDrummerRight = DrummerPlayerController::kRightKey;
constexpr int kDrummerJump = DrummerPlayerController::kJumpKey;
constexpr int kDrummerDash = DashAbility::kDashKey;
constexpr int kGuitaristRight = GuitaristPlayerController::kRightKey;
constexpr int kGuitaristJump = GuitaristPlayerController::kJumpKey;

// At 4.5 units a second the players cover about 20 units in a cycle: over the step, across
// the platform and along the rail, short of the crate.
constexpr int kCycle = 270;
// The playground's fade-in lasts 0.75 s.
constexpr int kFadeInFrames = 48;
constexpr int kJumpEvery = 45;
constexpr int kGuitaristFirstJump = 20;
constexpr int kGuitaristSecondJump = 30;  // in the air still: the double jump
constexpr int kDashAt = 100;
// Above PushingDust's sliding threshold, slow enough that the crate stays clear of the
// bounce pad within a cycle.
constexpr float kCrateSpeed = 1.0f;
// Longer than a frame: the dust's timer never runs out between two frames.
constexpr float kDustKeptOn = 1.0f;

// 500 tiles in a grid above the stage, about fifty of them in view of the players' camera;
// every fifth has a static box collider like the level's own geometry, 100 in all.
constexpr int kTileColumns = 50;
constexpr int kTileRows = 10;
constexpr int kColliderEvery = 5;
constexpr float kTileLeft = -11.0f;
constexpr float kTileBottom = 9.0f;
constexpr float kTileStepX = 1.2f;
constexpr float kTileStepY = 1.0f;
constexpr int kTileLayer = 5;
constexpr const char* kTileTexture = "Tile_GroundFill";

// What the baseline takes off the players: the controllers and what the drummer's added.
constexpr const char* kControllerParts[] = {DrummerPlayerController::kTypeName,
                                            GuitaristPlayerController::kTypeName,
                                            DashAbility::kTypeName, ThrowAbility::kTypeName};

BenchGame& TheGame() {
    // The playground's goal leads to the end screen.
    static BenchGame game(LOUDMERE_DATA_DIR, {kSceneFile, "WinScreen.json"});
    return game;
}

// Where an object starts, so a cycle can put it back.
struct Start {
    GameObject* object;
    glm::vec2 at;
};

// Where the players' run had the players and the camera at one frame of the cycle.
struct Scenery {
    glm::vec2 drummer{0.0f, 0.0f};
    glm::vec2 guitarist{0.0f, 0.0f};
    glm::vec2 center{0.0f, 0.0f};
    glm::vec2 view{Camera::kDefaultWidth, Camera::kDefaultHeight};
};

enum class Kind { kPlayers, kWithoutControllers, kWithoutControllersStanding };

// Connected to the level's logic update after the controllers: the players have moved for
// the frame (bodies move in the physics update, before it) and the camera has followed
// them, and the layer passes will draw both as they are when it returns.
class Replay {
public:
    enum class Mode { kRecord, kReplay, kOff };

    void OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
        if (mode == Mode::kOff) {
            return;
        }
        Scenery& at = Recorded()[static_cast<size_t>(index)];
        if (mode == Mode::kRecord) {
            at = {Where(drummer),
                  Where(guitarist),
                  glm::vec2(camera->centerPoint_),
                  {camera->width_, camera->height_}};
            recorded = std::max(recorded, index + 1);
            return;
        }
        Place(drummer, at.drummer);
        Place(guitarist, at.guitarist);
        camera->centerPoint_.x = at.center.x;
        camera->centerPoint_.y = at.center.y;
        camera->width_ = at.view.x;
        camera->height_ = at.view.y;
    }

    Mode mode = Mode::kOff;
    GameObject* drummer = nullptr;
    GameObject* guitarist = nullptr;
    Camera* camera = nullptr;
    int index = 0;  // the frame of the cycle
    // Frames of the cycle recorded so far, over all playgrounds of the program.
    static inline int recorded = 0;

private:
    static glm::vec2 Where(GameObject* player) { return player->GetTransform()->GetTranslation(); }
    // Still, so the fall that gravity adds does not pile up between two placings.
    static void Place(GameObject* player, const glm::vec2& at) {
        player->GetTransform()->SetTranslation(at.x, at.y);
        Components::FindBody(player)->SetVelocity({0.0f, 0.0f});
    }
    static std::vector<Scenery>& Recorded() {
        static std::vector<Scenery> scenery(kCycle);
        return scenery;
    }
};

// The loaded playground, the extra tiles and the handles the frames drive.
class Playground {
public:
    explicit Playground(Kind kind) : kind(kind), game(TheGame()) {
        SceneManagement::LoadScene(kSceneFile, "");
        game.Frame();
        scene = SceneManagement::FindScene("Playground");
        if (!scene) {
            std::cerr << kSceneFile << " did not load" << std::endl;
            std::abort();
        }
        // The level comes up out of the dark with the players' controls off.
        for (int frame = 0; frame < kFadeInFrames; ++frame) {
            game.Frame();
        }
        AddTiles();
        drummer = Find(GenericPlayerController::kDrummerObject);
        guitarist = Find(GenericPlayerController::kGuitaristObject);
        GameObject* crateObject = Find(kCrate);
        crate = Components::FindBody(crateObject);
        starts = {{drummer, Position(drummer)},
                  {guitarist, Position(guitarist)},
                  {crateObject, Position(crateObject)}};
        drummerDust = drummer->GetComponent<JumpLandGenerator>();
        guitaristDust = guitarist->GetComponent<JumpLandGenerator>();
        sparks = guitarist->GetComponent<GrindingSparkGenerator>();
        replay.drummer = drummer;
        replay.guitarist = guitarist;
        replay.camera = &scene->GetCamera();
        scene->GetEventManager().Connect(&replay, &Replay::OnLogicUpdate);
        if (kind == Kind::kPlayers) {
            replay.mode = Replay::Mode::kRecord;
            drummerController = static_cast<GenericPlayerController*>(
                drummer->GetComponent(DrummerPlayerController::kTypeName));
            guitaristController = static_cast<GenericPlayerController*>(
                guitarist->GetComponent(GuitaristPlayerController::kTypeName));
        } else {
            replay.mode =
                kind == Kind::kWithoutControllers ? Replay::Mode::kReplay : Replay::Mode::kOff;
            RemoveControllers();
        }
        for (int frame = 0; frame < kCycle; ++frame) {
            Step();
        }
    }

    ~Playground() {
        SceneManagement::UnloadScene(scene);
        game.Frame();
    }

    // One frame: this frame's keys, every effect switched on, the crate slid, then the
    // game's frame.
    void Step() {
        const int f = frame % kCycle;
        if (f == 0) {
            PutBack();
        }
        auto& keys = game.keys;
        keys[kDrummerRight] = 1;
        keys[kGuitaristRight] = 1;
        keys[kDrummerJump] = f % kJumpEvery == 0;
        keys[kGuitaristJump] =
            f % kJumpEvery == kGuitaristFirstJump || f % kJumpEvery == kGuitaristSecondJump;
        keys[kDrummerDash] = f == kDashAt;
        for (SimpleParticleGenerator* generator : {drummerDust, guitaristDust, sparks}) {
            generator->Activate();
            generator->StartEmitting();
        }
        for (GenericPlayerController* controller : {drummerController, guitaristController}) {
            if (controller) {
                controller->emitTimers[GenericPlayerController::kJumpDust] = kDustKeptOn;
            }
        }
        crate->SetVelocityX(kCrateSpeed);
        replay.index = f;
        game.Frame();
        ++frame;
    }

    const Kind kind;

private:
    GameObject* Find(const char* name) const {
        GameObject* object = scene->FindObject(name);
        if (!object) {
            std::cerr << kSceneFile << " has no \"" << name << "\"" << std::endl;
            std::abort();
        }
        return object;
    }

    static glm::vec2 Position(GameObject* object) {
        return object->GetTransform()->GetTranslation();
    }

    void AddTiles() {
        for (int i = 0; i < kTileColumns * kTileRows; ++i) {
            auto* tile = new GameObject("BenchTile", scene);
            auto* transform = tile->AddComponent<Components::Transform>();
            transform->SetTranslation(
                kTileLeft + static_cast<float>(i % kTileColumns) * kTileStepX,
                kTileBottom + static_cast<float>(i / kTileColumns) * kTileStepY);
            auto* sprite = tile->AddComponent<Components::Sprite>(kTileLayer);
            sprite->SetShader(GraphicsResources::kTextureShader);
            sprite->SetMesh(GraphicsResources::kTexturedSquare);
            sprite->SetTexture(kTileTexture);
            if (i % kColliderEvery == 0) {
                auto* body = tile->AddComponent<Components::Physics>();
                body->mass_ = 0.0f;
                auto* collider = tile->AddComponent<Components::Collider>();
                collider->static_ = true;
                collider->kinematic = true;
            }
        }
    }

    // The controllers' collider callbacks go with them; the generators they made stay.
    void RemoveControllers() {
        for (GameObject* player : {drummer, guitarist}) {
            for (const char* name : kControllerParts) {
                if (Components::ComponentBase* component = player->GetComponent(name)) {
                    component->MarkForDestruction();
                }
            }
        }
        game.Frame();
        for (GameObject* player : {drummer, guitarist}) {
            for (const char* name : kControllerParts) {
                if (player->GetComponent(name)) {
                    std::cerr << name << " is still on " << player->GetName() << std::endl;
                    std::abort();
                }
            }
        }
    }

    void PutBack() {
        for (const Start& start : starts) {
            start.object->GetTransform()->SetTranslation(start.at.x, start.at.y);
            if (Components::Physics* body = Components::FindBody(start.object)) {
                body->SetVelocity({0.0f, 0.0f});
            }
        }
    }

    BenchGame& game;
    Replay replay;
    SceneManagement::Scene* scene = nullptr;
    GameObject* drummer = nullptr;
    GameObject* guitarist = nullptr;
    Components::Physics* crate = nullptr;
    std::vector<Start> starts;
    SimpleParticleGenerator* drummerDust = nullptr;
    SimpleParticleGenerator* guitaristDust = nullptr;
    SimpleParticleGenerator* sparks = nullptr;
    GenericPlayerController* drummerController = nullptr;
    GenericPlayerController* guitaristController = nullptr;
    int frame = 0;
};

// The playground of the wanted kind, kept loaded from one benchmark run to the next; made
// after the game, so it is unloaded before the game shuts down. The replaying baseline
// needs a recorded cycle: when the players' run has not made one yet, it is made first.
Playground& ThePlayground(Kind kind) {
    TheGame();
    static std::unique_ptr<Playground> playground;
    if (kind == Kind::kWithoutControllers && Replay::recorded < kCycle) {
        playground.reset();
        playground = std::make_unique<Playground>(Kind::kPlayers);
    }
    if (!playground || playground->kind != kind) {
        playground.reset();
        playground = std::make_unique<Playground>(kind);
    }
    return *playground;
}

void RunFrames(benchmark::State& state, Kind kind) {
    Playground& playground = ThePlayground(kind);
    AllocationCounter::Reset();
    for (auto _ : state) {
        AllocationCounter::Start();
        playground.Step();
        AllocationCounter::Stop();
    }
    AllocationCounter::Report(state);
}

void BM_PlayersFrame(benchmark::State& state) {
    RunFrames(state, Kind::kPlayers);
}

void BM_FrameWithoutControllers(benchmark::State& state) {
    RunFrames(state, Kind::kWithoutControllers);
}

void BM_FrameWithoutControllersStanding(benchmark::State& state) {
    RunFrames(state, Kind::kWithoutControllersStanding);
}

// A whole cycle a run, whatever frame it starts on: the views, and so the cost of
// drawing, change along the cycle, and each side of a ratio must see all of them.
BENCHMARK(BM_PlayersFrame)->Unit(benchmark::kMillisecond)->Iterations(kCycle);
BENCHMARK(BM_FrameWithoutControllers)->Unit(benchmark::kMillisecond)->Iterations(kCycle);
BENCHMARK(BM_FrameWithoutControllersStanding)->Unit(benchmark::kMillisecond)->Iterations(kCycle);

}  // namespace

BENCHMARK_MAIN();
