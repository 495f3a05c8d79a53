#include "Game/Demonstration.h"

#include <iostream>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/Random.h"
#include "Engine/SceneManagement.h"
#include "Engine/TimeManagement.h"
#include "Engine/Transform.h"
#include "Engine/WindowManagement.h"
#include "Gameplay/GuitaristPlayerController.h"
#include "Gameplay/LevelOutcome.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Sprite.h"
#include "UI/ShowMeEvent.h"

namespace Game {

namespace {
// The label: a picture of 384 x 96 pixels, at the top of the default 20 x 11.25 view, in
// the band of the layers drawn over a level.
constexpr float kLabelWidth = 3.84f;
constexpr float kLabelHeight = 0.96f;
constexpr float kLabelY = 4.75f;
constexpr int kLabelLayer = 13;
constexpr const char* kLabelObject = "Label";
// The key that pauses a level takes it back from a demonstration.
constexpr int kTakeBackKey = PlayerController::GuitaristPlayerController::kPauseKey;
}  // namespace

Demonstration::Demonstration() : System("Demo", "Demonstration") {}

Demonstration::~Demonstration() {
    if (stage != Stage::kIdle) {
        Platform::SetKeyboardOverride(playersKeys);
        Platform::SetTickSource(playersClock);
    }
}

void Demonstration::Initialize() {
    Connect(this, &Demonstration::Update);
    Connect(this, &Demonstration::OnShowMe);
}

void Demonstration::Shutdown() {
    if (stage != Stage::kIdle) {
        HandBack(false);
    }
}

void Demonstration::OnShowMe(ShowMeEvent* event) {
    SceneManagement::Scene* level = SceneManagement::FindScene(event->levelName);
    if (!level || stage != Stage::kIdle) {
        return;
    }
    std::string problem;
    if (!ReadWinningRun(level->GetFileName(), &run, &problem)) {
        std::cout << "Show me: " << problem << std::endl;
        return;
    }
    levelName = event->levelName;
    shown = level->GetListenerId();  // the paused level, which the reload replaces
    takeBack = false;
    stage = Stage::kLoading;
    TakeControls();
    SceneManagement::ReloadScene(levelName);
}

// From the frame that reloads the level: its step, measured at that frame's end, is the
// level's first. A test's own clock is followed unpaced, as fast as the test runs frames.
void Demonstration::TakeControls() {
    keys.fill(0);
    playersKeys = Platform::KeyboardOverride();
    Platform::SetKeyboardOverride(keys.data());
    playersClock = Platform::InstalledTickSource();
    runClock = std::make_unique<Platform::FixedStepClock>(playersClock == nullptr);
    Platform::SetTickSource(runClock.get());
    TimeManagement::SkipElapsedTime();
}

void Demonstration::Update(SystemManagement::UpdateSystemsEvent* /*event*/) {
    if (stage == Stage::kIdle) {
        return;
    }
    // What the players press meanwhile reaches no command; Escape takes the level back.
    for (int code : Platform::TakeKeyEvents()) {
        takeBack = takeBack || code == kTakeBackKey;
    }
    // A window in the background runs no frame, and the level opens its pause menu: the
    // players get the level back when they return.
    if (WindowSystem::IsPaused()) {
        takeBack = true;
        return;
    }
    SceneManagement::Scene* level = SceneManagement::FindScene(levelName);
    if (takeBack || (stage != Stage::kLoading && (!level || !(level->GetListenerId() == shown)))) {
        HandBack(level != nullptr);
        return;
    }
    switch (stage) {
        case Stage::kLoading:
            if (level && !(level->GetListenerId() == shown)) {
                shown = level->GetListenerId();
                Start();
                PlayFrame();
            }
            return;
        case Stage::kPlaying:
            if (LevelOutcome::Current().Decided() || frame >= run.frames) {
                stage = Stage::kEnding;
                endingFrames = 0;
                keys.fill(0);
                return;
            }
            PlayFrame();
            return;
        case Stage::kEnding:
            if (++endingFrames >= kEndingFrames) {
                HandBack(true);
            }
            return;
        case Stage::kIdle:
            return;
    }
}

// The level starts as a replay's does, so the run meets it in the state it was recorded in.
void Demonstration::Start() {
    stage = Stage::kPlaying;
    frame = 0;
    next = 0;
    keys.fill(0);
    SeedRandom(run.seed);
    InputHandling::InputSystem::ClearKeys();
    ShowLabel();
}

void Demonstration::ShowLabel() {
    auto* label = new GameObject(kLabelObject, SceneManagement::CreateScene(kLabelScene));
    label->exportable = false;
    auto* transform = label->AddComponent<Components::Transform>();
    auto* sprite = label->AddComponent<Components::Sprite>();
    if (!transform || !sprite) {
        return;
    }
    transform->SetTranslation(0.0f, kLabelY);
    transform->SetScale(kLabelWidth, kLabelHeight);
    sprite->SetTexture(kLabelTexture);
    sprite->layer = kLabelLayer;
    sprite->SetMesh(GraphicsResources::kTexturedSquare);
    sprite->SetShader(GraphicsResources::kTextureShader);
}

void Demonstration::PlayFrame() {
    next = PlayKeyChanges(run, next, frame, keys.data());
    ++frame;
}

void Demonstration::HandBack(bool reload) {
    stage = Stage::kIdle;
    Platform::SetKeyboardOverride(playersKeys);
    Platform::SetTickSource(playersClock);
    runClock.reset();
    TimeManagement::SkipElapsedTime();
    // The Escape that took the level back is still held: it must not pause the level too.
    InputHandling::InputSystem::ClearKeysKeepingHeld();
    if (SceneManagement::Scene* label = SceneManagement::FindScene(kLabelScene)) {
        SceneManagement::UnloadScene(label);
    }
    if (reload) {
        // The menu the level opened when the window went to the background, or the run's
        // own Escape opened, has no level left to resume.
        if (SceneManagement::Scene* menu = SceneManagement::FindScene(
                PlayerController::GuitaristPlayerController::kPauseMenuScene)) {
            SceneManagement::UnloadScene(menu);
        }
        SceneManagement::ReloadScene(levelName);
    }
}

}  // namespace Game
