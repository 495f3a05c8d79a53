#pragma once
// Records the first level played: the keys as the keyboard holds them, written down as a
// recorded run when the level is won or lost, or when the game closes before that. The
// game plays as usual throughout, paced at its usual speed on the fixed frame step.
//
// The mouse is not recorded: a run paused with Escape must be resumed with Escape.
#include <string>

#include "Engine/RecordedRun.h"
#include "Game/LevelRun.h"
#include "Game/LevelState.h"

namespace Game {

class RunRecorder : public LevelRun {
public:
    // Writes to `file` (a real path); reads the keys from `source` (the keyboard when null,
    // an array of kKeyboardStateSize keys the caller owns in tests). `written` is set when
    // the file has been written.
    RunRecorder(const std::string& file, bool* written, const uint8_t* source = nullptr);
    void Shutdown() override;

private:
    bool IsTheLevel(const SceneManagement::Scene& scene) const override;
    void BeforeLevel() override;
    unsigned Begin(const SceneManagement::Scene& level) override;
    bool OnState(int frame, const LevelState& state) override;
    bool PlayFrame(int frame) override;
    void End(Ending ending, bool cheated, int frames) override;
    void AfterEnd() override { BeforeLevel(); }

    const uint8_t* Source() const;

    std::string file;
    bool* written;
    const uint8_t* source;
    RecordedRun run;
    LevelState lastState;  // as the last check left it
};

}  // namespace Game
