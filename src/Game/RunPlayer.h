#pragma once
// Plays a recorded run back: the game opens on the run's level instead of the splash, the
// recorded keys stand in for the keyboard, and when the level is won, lost, or has not
// ended by the run's last frame, one line says so and the game closes:
//
//     replay: won Tutorial.json in 2714 frames
//     replay: won with cheats Tutorial.json in 4 frames
//
// The clock moves by the fixed step as fast as frames are made (see Game::Run).
#include "Engine/RecordedRun.h"
#include "Game/LevelRun.h"

namespace Game {

class RunPlayer : public LevelRun {
public:
    // `ending` receives how the level ended once it has, `cheated` whether a cheat key
    // acted in the run.
    RunPlayer(const RecordedRun& run, Ending* ending, bool* cheated);

    // The line a replay ends with.
    static std::string Outcome(Ending ending, const std::string& level, int frames,
                               bool cheated = false);

private:
    bool IsTheLevel(const SceneManagement::Scene& scene) const override;
    void BeforeLevel() override;
    unsigned Begin(const SceneManagement::Scene& level) override;
    bool PlayFrame(int frame) override;
    void End(Ending ending, bool cheated, int frames) override;

    RecordedRun run;
    Ending* ending;
    bool* cheated;
    size_t next = 0;  // the first change not yet played
    bool assetsLoaded = false;
};

}  // namespace Game
