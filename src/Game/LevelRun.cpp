/*
 * Steps a level run once per frame through three stages: waiting for the scene the subclass calls
 * its level, playing it, and over. While it waits, BeforeLevel runs each frame; once the level is
 * found, the generator is reseeded with Begin's seed and the keys are cleared. While it plays, a
 * decided outcome or a vanished scene ends the run; otherwise every kStateInterval frames OnState
 * sees the state, then PlayFrame sets this frame's keys and the count advances. Each End call
 * follows a switch from kPlaying to kOver, so End is called at most once, and AfterEnd runs every
 * frame after.
 */
#include "Game/LevelRun.h"

#include "Engine/EventManager.h"
#include "Engine/GameStateManager.h"
#include "Engine/InputSystem.h"
#include "Engine/Random.h"
#include "Engine/RecordedRun.h"
#include "Engine/SceneManagement.h"
#include "Engine/WindowManagement.h"
#include "Game/LevelState.h"
#include "Gameplay/CheatSystem.h"
#include "Gameplay/LevelOutcome.h"

namespace Game {

namespace {
const std::string kWindowName = "Window";
const std::string kGameStateManagerName = "GameStateManager";
constexpr const char* kWithCheats = " with cheats";

// kUnfinished breaks out to the shared fallback, so it and any value outside the enum read "did
// not finish".
const char* EndingWords(LevelRun::Ending ending) {
    switch (ending) {
        case LevelRun::Ending::kWon:
            return "won";
        case LevelRun::Ending::kLost:
            return "lost";
        case LevelRun::Ending::kDiverged:
            return "diverged";
        case LevelRun::Ending::kUnfinished:
            break;
    }
    return "did not finish";
}
}  // namespace

LevelRun::LevelRun() : System("Run", "LevelRun") {}

LevelRun::~LevelRun() {
    // The override points into this object's `keys`, so it is cleared before that array goes away
    // and the game reads the real keyboard again.
    Platform::SetKeyboardOverride(nullptr);
}

void LevelRun::Initialize() {
    // From here the game reads `keys`, which the subclass fills in PlayFrame.
    Platform::SetKeyboardOverride(keys.data());
    window = SystemManagement::GetSystemByName<WindowSystem::WindowManagement>(kWindowName);
    Connect(this, &LevelRun::Update);
}

void LevelRun::CloseGame(const std::string& source, const std::string& reason) {
    auto* manager = SystemManagement::GetSystemByName<GameStateManager::GameStateManager>(
        kGameStateManagerName);
    // Without a GameStateManager system nothing is shut down.
    if (manager) {
        manager->Shutdown(source, reason);
    }
}

std::string LevelRun::Describe(Ending ending, bool cheated) {
    return std::string(EndingWords(ending)) + (cheated ? kWithCheats : "");
}

SceneManagement::Scene* LevelRun::FindLevel() const {
    // The first scene of the map that IsTheLevel accepts; null while none is loaded.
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
        End(Ending::kUnfinished, cheatsUsed, frame);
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
            // The name is kept so that later frames can tell that FindScene no longer returns this
            // very scene: unloaded, or replaced by another of that name.
            levelName = level->GetName();
            stage = Stage::kPlaying;
            frame = 0;
            // Frame 0 is set before Begin, so the first state check and keys are frame 0's.
            SeedRandom(Begin(*level));
            InputHandling::InputSystem::ClearKeys();
            // Cheats used on the menus before are no part of this run.
            cheatsUsed = false;
            // Breaking, not returning: the frame the level is found in already checks state and
            // plays frame 0.
            break;
        case Stage::kPlaying: {
            const LevelOutcome::Outcome& outcome = LevelOutcome::Current();
            // Read before this frame's keys are set, so an outcome decided in frame N-1 ends the
            // run "in N frames".
            if (outcome.Decided() || SceneManagement::FindScene(levelName) != level) {
                stage = Stage::kOver;
                // Lost is asked before Won, so an outcome that says both ends the run as lost.
                End(outcome.Lost()  ? Ending::kLost
                    : outcome.Won() ? Ending::kWon
                                    : Ending::kUnfinished,
                    cheatsUsed, frame);
                AfterEnd();
                return;
            }
            break;
        }
        case Stage::kOver:
            AfterEnd();
            return;
    }
    // OnState runs before PlayFrame, so the state it sees is the one the previous frames left,
    // frame 0 included.
    if (frame % RecordedRun::kStateInterval == 0 && !OnState(frame, LevelState::Of(*level))) {
        stage = Stage::kOver;
        End(Ending::kDiverged, cheatsUsed, frame);
        AfterEnd();
        return;
    }
    // PlayFrame returning false (no keys left for this frame) ends the run without counting this
    // frame.
    if (!PlayFrame(frame)) {
        stage = Stage::kOver;
        End(Ending::kUnfinished, cheatsUsed, frame);
        AfterEnd();
        return;
    }
    ++frame;
}

}  // namespace Game
