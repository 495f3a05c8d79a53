#include "Game/RunPlayer.h"

#include <iostream>

#include "Engine/GameStateManager.h"
#include "Engine/SceneManagement.h"
#include "Graphics/AssetLoading.h"

namespace Game {

namespace {
const std::string kGameStateManagerName = "GameStateManager";
}

RunPlayer::RunPlayer(const RecordedRun& run, Ending* ending, bool* cheated)
    : run(run), ending(ending), cheated(cheated) {}

std::string RunPlayer::Outcome(Ending ending, const std::string& level, int frames, bool cheated) {
    return "replay: " + Describe(ending, cheated) + " " + level + " in " + std::to_string(frames) +
           " frames";
}

bool RunPlayer::IsTheLevel(const SceneManagement::Scene& scene) const {
    return scene.GetFileName() == run.level;
}

// The splash, which loads the pictures in the game, is skipped: they are loaded here
// before the level's first frame needs them.
void RunPlayer::BeforeLevel() {
    if (!assetsLoaded) {
        GraphicsSystem::LoadAllAssets();
        assetsLoaded = true;
    }
}

unsigned RunPlayer::Begin(const SceneManagement::Scene& /*level*/) {
    keys.fill(0);
    next = 0;
    return run.seed;
}

bool RunPlayer::PlayFrame(int frame) {
    if (frame >= run.frames) {
        return false;
    }
    for (; next < run.changes.size() && run.changes[next].frame == frame; ++next) {
        const RecordedRun::KeyChange& change = run.changes[next];
        keys[change.key] = change.down ? 1 : 0;
        Platform::PushKeyEvent(change.key, change.down);
    }
    return true;
}

void RunPlayer::End(Ending how, bool withCheats, int frames) {
    *ending = how;
    *cheated = withCheats;
    std::cout << Outcome(how, run.level, frames, withCheats) << std::endl;
    auto* manager = SystemManagement::GetSystemByName<GameStateManager::GameStateManager>(
        kGameStateManagerName);
    if (manager) {
        manager->Shutdown("Replay", "The recorded run is over");
    }
}

}  // namespace Game
