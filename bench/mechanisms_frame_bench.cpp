// One whole frame of a level with 1 000 mechanisms and both players standing: what the
// mechanisms' own updates cost next to the same level without them, and what a steady frame
// with them allocates.
//
// The level is the mechanism stage the integration tests play (both players, the two
// shared button prompts, a button with its rail, banner and gate, a door, a heavy block, a
// crate, a sign and a lamp), with its floor stretched to a thousand units and 250 groups of
// four mechanisms made in code along it: a rail, a floor button that wakes it, a lamp that
// follows the rail and a tutorial sign. Each object has the transform, sprite and collider a
// level gives it (rails solid, signs reporting contacts, buttons and lamps without one).
// Every other rail is live from the start and sparks; the others wait for their button.
//
// The frame is the game's own GameEngineUpdate on a real window and GL context (so it runs
// under scripts/with-display.sh), with a ManualClock moved 16 ms a frame: the pacing never
// sleeps and every frame has the same step. The keyboard is an array of keys nobody
// presses, so the players stand where the stage puts them, between the door and the first
// button, and the mechanisms do what they do on most frames of a level: look for their
// players and partners and find them out of reach.
//
// The baseline is the same level, warmed up with its mechanisms, after every mechanism
// component (rails, buttons and their actions, followers, signs, the door, the heavy block,
// the crate's push marker) has been removed with MarkForDestruction and deleted by a frame's
// passes. The objects, transforms, sprites and colliders stay as the mechanisms left them (a
// waiting rail's collider switched off, a live one solid only from above), and so do the
// particle generators the mechanisms added, which keep spawning and fading on their own.
//
// AllocationCounter (the program's global operator new and delete replaced) counts calls
// only while a measured frame runs, after kWarmUpFrames have taken every path once.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/Transform.h"
#include "Gameplay/ButtonActions.h"
#include "Gameplay/ButtonUpdateComponent.h"
#include "Gameplay/DoorTrigger.h"
#include "Gameplay/FollowBehavior.h"
#include "Gameplay/GrindingRailComponent.h"
#include "Gameplay/HeavyObjectComponent.h"
#include "Gameplay/Popup.h"
#include "Gameplay/PushableComponent.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/ParticleEffects.h"
#include "Graphics/Sprite.h"
#include "Physics/Collider.h"
#include "Physics/Physics.h"
#include "Platform/Keyboard.h"
#include "Platform/Ticks.h"

namespace {

constexpr const char* kSceneFile = "MechanismStage.json";
constexpr const char* kSceneName = "MechanismStage";
constexpr const char* kFloor = "Floor";

// 250 groups of four: 1 000 mechanisms, one group every 4 units from just past the stage's
// own sign to about x = 1 056.
constexpr int kGroups = 250;
constexpr float kFirstGroupX = 60.0f;
constexpr float kGroupStep = 4.0f;
constexpr int kLiveRailEvery = 2;
// The floor reaches from the stage's left wall to past the last group.
constexpr float kFloorLeft = -13.0f;
constexpr float kFloorRight = kFirstGroupX + kGroups * kGroupStep + 10.0f;

// Where the pieces of a group sit, relative to the group's x, and how they look: the sizes,
// heights, layers and sheets of the stage's own rail, button, lamp and sign.
constexpr float kRailY = 2.375f;
constexpr float kRailLength = 3.0f;
constexpr float kRailThickness = 0.25f;
constexpr const char* kRailSheet = "Rail_Off";
constexpr int kRailLayer = 5;
constexpr int kLevelGroup = 1;
constexpr float kButtonOffsetX = 2.5f;
constexpr float kButtonY = 1.0f;
constexpr float kButtonSize = 1.0f;
constexpr const char* kButtonSheet = "ButtonON_prop_01";
constexpr int kButtonLayer = 6;
constexpr float kLampAboveRail = 1.5f;
constexpr float kLampSize = 0.5f;
constexpr const char* kLampSheet = "Prompt_F";
constexpr int kLampLayer = 9;
constexpr float kSignOffsetX = 3.5f;
constexpr float kSignY = 1.5f;
constexpr float kSignWidth = 1.0f;
constexpr float kSignHeight = 2.0f;
constexpr const char* kSignSheet = "Sign_Button";
constexpr int kSignLayer = 4;
constexpr int kSignGroup = 2;  // reports contacts with the players
constexpr float kHidden = 0.0f;

// Long enough for every live rail's sparks to fill their pool and for every sign to have
// been hidden once: the frames after it repeat one another.
constexpr int kWarmUpFrames = 180;
constexpr int kMeasuredFrames = 500;

// What the baseline takes off the level: every mechanism, and the button actions.
constexpr const char* kMechanismParts[] = {GrindingRailComponent::kTypeName,
                                           ButtonUpdateComponent::kTypeName,
                                           ActivateRailButton::kTypeName,
                                           ChangeTextureButton::kTypeName,
                                           DeactivateColliderButton::kTypeName,
                                           FollowBehavior::kTypeName,
                                           Popup::kTypeName,
                                           DoorTrigger::kTypeName,
                                           HeavyObjectComponent::kTypeName,
                                           PushableComponent::kTypeName};

BenchGame& TheGame() {
    static BenchGame game(LOUDMERE_TEST_FIXTURES "/scenes", {kSceneFile});
    return game;
}

enum class Kind { kMechanisms, kWithoutMechanisms };

// The loaded stage with the 1 000 mechanisms, warmed up.
class Level {
public:
    explicit Level(Kind kind) : kind(kind), game(TheGame()) {
        SceneManagement::LoadScene(kSceneFile, "");
        game.Frame();
        scene = SceneManagement::FindScene(kSceneName);
        if (!scene) {
            std::cerr << kSceneFile << " did not load" << std::endl;
            std::abort();
        }
        StretchFloor();
        for (int i = 0; i < kGroups; ++i) {
            AddGroup(i);
        }
        WarmUp();
        CheckMechanismsRan();
        // Taken off only after they ran: the rails' colliders, the lamps and the signs stay
        // as the mechanisms left them, and the collision pass sees the same colliders.
        if (kind == Kind::kWithoutMechanisms) {
            RemoveMechanisms();
            WarmUp();
            CheckMechanismsRan();
        }
    }

    ~Level() {
        SceneManagement::UnloadScene(scene);
        game.Frame();
    }

    void Step() { game.Frame(); }

    const Kind kind;

private:
    void StretchFloor() {
        GameObject* floor = scene->FindObject(kFloor);
        if (!floor || !floor->GetCollider()) {
            std::cerr << kSceneFile << " has no floor with a collider" << std::endl;
            std::abort();
        }
        Components::Transform* transform = floor->GetTransform();
        const float height = transform->scale_.y;
        transform->SetScale(kFloorRight - kFloorLeft, height);
        transform->SetTranslation((kFloorLeft + kFloorRight) / 2.0f, transform->translation_.y);
        floor->GetCollider()->myBox.dimensions_ = {kFloorRight - kFloorLeft, height};
    }

    GameObject* Make(const std::string& name, float x, float y, float width, float height,
                     int layer, const char* sheet) {
        auto* object = new GameObject(name, scene);
        auto* transform = object->AddComponent<Components::Transform>();
        transform->SetTranslation(x, y);
        transform->SetScale(width, height);
        auto* sprite = object->AddComponent<Components::Sprite>(layer);
        sprite->SetShader(GraphicsResources::kTextureShader);
        sprite->SetMesh(GraphicsResources::kTexturedSquare);
        sprite->SetTexture(sheet);
        return object;
    }

    static Components::Collider* AddCollider(GameObject* object, int group, bool kinematic) {
        auto* collider = object->AddComponent<Components::Collider>();
        collider->group = group;
        collider->static_ = true;
        collider->kinematic = kinematic;
        collider->myBox.dimensions_ = {object->GetTransform()->scale_.x,
                                       object->GetTransform()->scale_.y};
        return collider;
    }

    void AddGroup(int i) {
        const float x = kFirstGroupX + static_cast<float>(i) * kGroupStep;
        const std::string number = std::to_string(i);

        const std::string railName = "BenchRail" + number;
        GameObject* rail =
            Make(railName, x, kRailY, kRailLength, kRailThickness, kRailLayer, kRailSheet);
        rail->AddComponent<Components::Physics>()->mass_ = 0.0f;
        AddCollider(rail, kLevelGroup, true);
        Tag* tag = rail->AddComponent<Tag>();
        rail->AddComponent<GrindingRailComponent>();
        // The rail made its tag live as it started; a waiting rail is switched off again,
        // as a button's rail is in a saved level.
        if (i % kLiveRailEvery != 0) {
            tag->tag = GrindingRailComponent::kOffTag;
        }

        GameObject* button = Make("BenchButton" + number, x + kButtonOffsetX, kButtonY, kButtonSize,
                                  kButtonSize, kButtonLayer, kButtonSheet);
        button->AddComponent<ButtonUpdateComponent>();
        button->AddComponent<ActivateRailButton>()->objectName = railName;

        // On the floor until its first update lifts it above the rail.
        GameObject* lamp =
            Make("BenchLamp" + number, x, 0.0f, kLampSize, kLampSize, kLampLayer, kLampSheet);
        auto* follow = lamp->AddComponent<FollowBehavior>();
        follow->objectToFollow = railName;
        follow->followOffset = {0.0f, kLampAboveRail};

        GameObject* sign = Make("BenchSign" + number, x + kSignOffsetX, kSignY, kSignWidth,
                                kSignHeight, kSignLayer, kSignSheet);
        sign->GetComponent<Components::Sprite>()->SetAlpha(kHidden);
        AddCollider(sign, kSignGroup, false);
        sign->AddComponent<Popup>();
    }

    void WarmUp() {
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            game.Frame();
        }
    }

    GameObject* Find(const std::string& name) const {
        GameObject* object = scene->FindObject(name);
        if (!object) {
            std::cerr << "the level has no \"" << name << "\"" << std::endl;
            std::abort();
        }
        return object;
    }

    // A level whose mechanisms never ran would measure nothing: the lamps must have been
    // lifted to their rails, the live rails must spark and be solid, and the waiting ones
    // neither. The baseline must still be in that state once they are gone.
    void CheckMechanismsRan() const {
        for (int i = 0; i < kGroups; ++i) {
            const std::string number = std::to_string(i);
            GameObject* rail = Find("BenchRail" + number);
            const float lampY = Find("BenchLamp" + number)->GetTransform()->translation_.y;
            const auto* sparks = rail->GetComponent<RailSparkGenerator>();
            const bool live = i % kLiveRailEvery == 0;
            if (lampY != kRailY + kLampAboveRail || !sparks || (sparks->LiveCount() > 0) != live ||
                rail->GetCollider()->active_ != live) {
                std::cerr << "group " << i << " does not work as a level's would" << std::endl;
                std::abort();
            }
        }
    }

    void RemoveMechanisms() {
        for (SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
            for (const char* name : kMechanismParts) {
                if (Components::ComponentBase* part = entry.object->GetComponent(name)) {
                    part->MarkForDestruction();
                }
            }
        }
        game.Frame();
        for (SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
            for (const char* name : kMechanismParts) {
                if (entry.object->GetComponent(name)) {
                    std::cerr << name << " is still on " << entry.object->GetName() << std::endl;
                    std::abort();
                }
            }
        }
    }

    BenchGame& game;
    SceneManagement::Scene* scene = nullptr;
};

// The level of the wanted kind, kept loaded from one repetition to the next; made after the
// game, so it is unloaded before the game shuts down.
Level& TheLevel(Kind kind) {
    TheGame();
    static std::unique_ptr<Level> level;
    if (!level || level->kind != kind) {
        level.reset();
        level = std::make_unique<Level>(kind);
    }
    return *level;
}

void RunFrames(benchmark::State& state, Kind kind) {
    Level& level = TheLevel(kind);
    AllocationCounter::Reset();
    for (auto _ : state) {
        AllocationCounter::Start();
        level.Step();
        AllocationCounter::Stop();
    }
    AllocationCounter::Report(state);
}

void BM_FrameWith1000Mechanisms(benchmark::State& state) {
    RunFrames(state, Kind::kMechanisms);
}

void BM_FrameWithMechanismsRemoved(benchmark::State& state) {
    RunFrames(state, Kind::kWithoutMechanisms);
}

BENCHMARK(BM_FrameWith1000Mechanisms)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_FrameWithMechanismsRemoved)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kMeasuredFrames);

}  // namespace

BENCHMARK_MAIN();
