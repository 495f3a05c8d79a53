#include "Game/LevelRun.h"

#include "Engine/EventManager.h"
#include "Engine/InputSystem.h"
#include "Engine/Random.h"
#include "Engine/SceneManagement.h"
#include "Engine/WindowManagement.h"
#include "Gameplay/LevelOutcome.h"

namespace Game {

namespace {
const std::string kWindowName = "Window";
}

LevelRun::LevelRun() : System("Run", "LevelRun") {}

LevelRun::~LevelRun() {
    if (connected) {
        Disconnect(this);
    }
    Platform::SetKeyboardOverride(nullptr);
}

void LevelRun::Initialize() {
    Platform::SetKeyboardOverride(keys.data());
    window = SystemManagement::GetSystemByName<WindowSystem::WindowManagement>(kWindowName);
    Connect(this, &LevelRun::Update);
    connected = true;
}

const char* LevelRun::Describe(Ending ending) {
    switch (ending) {
        case Ending::kWon:
            return "won";
        case Ending::kLost:
            return "lost";
        case Ending::kUnfinished:
            break;
    }
    return "did not finish";
}

SceneManagement::Scene* LevelRun::FindLevel() const {
    for (auto& [name, scene] : SceneManagement::GetSceneMap()) {
        if (scene && IsTheLevel(*scene)) {
            return scene;
        }
    }
    return nullptr;
}

void LevelRun::EndNow() {
    if (stage == Stage::kPlaying) {
        stage = Stage::kOver;
        End(Ending::kUnfinished, frame);
    }
}

void LevelRun::Update(SystemManagement::UpdateSystemsEvent* /*event*/) {
    // A frame the window holds (the game is in the background) runs no level: it is no
    // frame of the run.
    if (window && window->IsPaused()) {
        return;
    }
    switch (stage) {
        case Stage::kWaiting:
            level = FindLevel();
            if (!level) {
                BeforeLevel();
                return;
            }
            levelName = level->GetName();
            stage = Stage::kPlaying;
            frame = 0;
            SeedRandom(Begin(*level));
            InputHandling::InputSystem::ClearKeys();
            break;
        case Stage::kPlaying:
            if (levelWon || levelLost || SceneManagement::FindScene(levelName) != level) {
                stage = Stage::kOver;
                End(levelLost  ? Ending::kLost
                    : levelWon ? Ending::kWon
                               : Ending::kUnfinished,
                    frame);
                AfterEnd();
                return;
            }
            break;
        case Stage::kOver:
            AfterEnd();
            return;
    }
    if (!PlayFrame(frame)) {
        stage = Stage::kOver;
        End(Ending::kUnfinished, frame);
        AfterEnd();
        return;
    }
    ++frame;
}

}  // namespace Game
