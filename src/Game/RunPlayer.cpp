/*
 * Replays a recorded run through LevelRun's hooks: the level is the scene whose file name the
 * recording names, the seed is the recording's, and each frame's keys come from the recorded key
 * changes until the recorded frame count is reached. Without a rewrite path it compares the state
 * at each recorded check and stops with a message naming the first differing part. With one, it
 * instead collects fresh checks and writes the run back with them. The ending and whether cheats
 * acted reach the caller through the constructor's pointers, and End closes the game.
 */
#include "Game/RunPlayer.h"

#include <iomanip>
#include <iostream>
#include <sstream>
#include <utility>

#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/LevelOutcome.h"
#include "Graphics/AssetLoading.h"
#include "Platform/Files.h"

namespace Game {

namespace {}

// `ending` and `cheated` are written in End without a null check; `rewritten` may be null.
RunPlayer::RunPlayer(const RecordedRun& run, Ending* ending, bool* cheated,
                     const std::string& runName, const std::string& rewrite, bool* rewritten)
    : run(run),
      ending(ending),
      cheated(cheated),
      runName(runName),
      rewrite(rewrite),
      rewritten(rewritten) {}

// E.g. kWon, "a.json", 1200 frames, no cheats gives "replay: won a.json in 1200 frames".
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
    // Loaded once, however many frames pass before the level appears.
    if (!assetsLoaded) {
        GraphicsSystem::LoadAllAssets();
        assetsLoaded = true;
    }
}

unsigned RunPlayer::Begin(const SceneManagement::Scene& /*level*/) {
    // All keys start released, the cursors go back to the first key change and check, and the
    // expected state is empty, as the recording's first check was taken against an empty state.
    keys.fill(0);
    next = 0;
    nextCheck = 0;
    expected = LevelState();
    freshChecks.clear();
    lastState = LevelState();
    return run.seed;
}

bool RunPlayer::OnState(int frame, const LevelState& state) {
    if (!rewrite.empty()) {
        // A run that outlasts its level's end is seen once more at its last frame, which no
        // check may name.
        if (frame >= run.frames) {
            return true;
        }
        // Each fresh check lists the changes since the previous one, the way a recording writes
        // them.
        freshChecks.push_back(state.CheckSince(frame, lastState));
        lastState = state;
        return true;
    }
    // Checks at frames before this one are still applied, so the rebuilt state stays in step even
    // when a recorded frame is never checked here.
    for (; nextCheck < run.states.size() && run.states[nextCheck].frame < frame; ++nextCheck) {
        expected.Apply(run.states[nextCheck].changed);
    }
    // No check is recorded for this frame: nothing to compare.
    if (nextCheck == run.states.size() || run.states[nextCheck].frame != frame) {
        return true;
    }
    const RecordedRun::StateCheck& check = run.states[nextCheck++];
    expected.Apply(check.changed);
    // Whole ignores order, so a part that moved in the scene's order alone does not diverge.
    if (check.whole == state.Whole()) {
        return true;
    }
    // The rebuilt state only names the first difference; the verdict came from the whole hash.
    std::string first = expected.FirstDifference(state);
    if (first.empty()) {
        first = "the state's hash differs";  // a check written by hand, or damaged
    }
    divergence = "replay: diverged from " + runName + " at frame " + std::to_string(frame) + " (" +
                 first + " first)";
    return false;
}

bool RunPlayer::PlayFrame(int frame) {
    // A run of N frames plays frames 0 to N-1; at frame N it ends unfinished, after OnState has
    // seen that frame.
    if (frame >= run.frames) {
        return false;
    }
    // `next` carries where in the recording's key changes the next frame resumes.
    next = PlayKeyChanges(run, next, frame, keys.data());
    if (tracing && frame % kTraceInterval == 0) {
        Trace(frame);
    }
    return true;
}

void RunPlayer::Trace(int frame) const {
    std::ostringstream line;
    line << "trace " << frame << std::fixed << std::setprecision(2);
    for (const auto& [who, name] : {std::pair{"drummer", LevelOutcome::kDrummerName},
                                    std::pair{"guitarist", LevelOutcome::kGuitaristName}}) {
        // Each player is looked up by name every traced frame; one not found adds nothing to the
        // line.
        GameObject* player = Level() ? Level()->FindObject(name) : nullptr;
        auto* transform = player ? player->GetComponent<Components::Transform>() : nullptr;
        if (transform) {
            const glm::vec2& at = transform->GetTranslation();
            line << " " << who << " " << at.x << " " << at.y;
        }
    }
    std::cout << line.str() << std::endl;
}

void RunPlayer::End(Ending how, bool withCheats, int frames) {
    *ending = how;
    *cheated = withCheats;
    // A diverged run prints the message OnState built; any other ending prints the outcome line.
    std::cout << (how == Ending::kDiverged ? divergence
                                           : Outcome(how, run.level, frames, withCheats))
              << std::endl;
    // In rewrite mode OnState never diverges, so the file is written whatever the run now leads
    // to.
    if (!rewrite.empty()) {
        Rewrite();
    }
    CloseGame("Replay", "The recorded run is over");
}

// Only the checks are new: the keys and the length stay as they were, so the run plays as
// it did, whatever it now leads to.
void RunPlayer::Rewrite() {
    // A copy: the run being played stays as it was.
    RecordedRun again = run;
    again.states = freshChecks;
    std::string reason;
    // On failure the file is left to ReplaceFile and `rewritten` stays unset.
    if (!Platform::ReplaceFile(rewrite, WriteRecordedRun(again), &reason)) {
        std::cout << "verify: could not write " << runName << ": " << reason << std::endl;
        return;
    }
    if (rewritten) {
        *rewritten = true;
    }
    std::cout << "verify: wrote " << runName << " again with this game's state checks" << std::endl;
}

}  // namespace Game
