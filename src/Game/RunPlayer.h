#pragma once
// Plays a recorded run back: the game opens on the run's level instead of the splash, the
// recorded keys stand in for the keyboard, and when the level is won, lost, or has not
// ended by the run's last frame, one line says so and the game closes:
//
//     replay: won Tutorial.json in 2714 frames
//     replay: won with cheats Tutorial.json in 4 frames
//
// The clock moves by the fixed step as fast as frames are made (see Game::Run).
//
// Where the run holds state checks, the level's state is compared with each: the first
// that differs ends the replay there, named by the part that differs first:
//
//     replay: diverged from Tutorial-won.run at frame 1260 (position of "Crate" differs first)
//
// Rewriting plays the run the same way, checks nothing, and writes it again with the
// state checks of this game's play, for after a deliberate change of behaviour.
//
// Tracing says where the two players stand every kTraceInterval frames, for a designer
// timing a run's keys against a level:
//
//     trace 1260 drummer 13.50 2.25 guitarist 15.01 2.38
#include "Engine/RecordedRun.h"
#include "Game/LevelRun.h"
#include "Game/LevelState.h"

namespace Game {

class RunPlayer : public LevelRun {
public:
    // `ending` receives how the level ended once it has, `cheated` whether a cheat key
    // acted in the run. `runName` is the file as the command line named it. `rewrite`, when
    // not empty, is the real path the run is written to again once it is over; `rewritten`
    // is then set when it has been.
    RunPlayer(const RecordedRun& run, Ending* ending, bool* cheated,
              const std::string& runName = {}, const std::string& rewrite = {},
              bool* rewritten = nullptr);

    static constexpr int kTraceInterval = 10;

    // Says where the players stand as the run plays (see above).
    void TracePlayers() { tracing = true; }

    // The line a replay ends with.
    static std::string Outcome(Ending ending, const std::string& level, int frames,
                               bool cheated = false);

private:
    bool IsTheLevel(const SceneManagement::Scene& scene) const override;
    void BeforeLevel() override;
    unsigned Begin(const SceneManagement::Scene& level) override;
    bool OnState(int frame, const LevelState& state) override;
    bool PlayFrame(int frame) override;
    void Trace(int frame) const;
    void End(Ending ending, bool cheated, int frames) override;
    void Rewrite();

    RecordedRun run;
    Ending* ending;
    bool* cheated;
    std::string runName;
    std::string rewrite;
    bool* rewritten;
    size_t next = 0;       // the first change not yet played
    size_t nextCheck = 0;  // the first state check not yet reached
    LevelState expected;   // the recorded state as of the last check reached
    std::string divergence;
    std::vector<RecordedRun::StateCheck> freshChecks;  // when rewriting
    LevelState lastState;
    bool assetsLoaded = false;
    bool tracing = false;
};

}  // namespace Game
