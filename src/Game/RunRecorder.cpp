#include "Game/RunRecorder.h"

#include <algorithm>
#include <iostream>
#include <random>

#include "Editor/Editor.h"
#include "Engine/SceneManagement.h"
#include "Engine/TimeManagement.h"
#include "Gameplay/LevelOutcome.h"
#include "Platform/Files.h"

namespace Game {

RunRecorder::RunRecorder(const std::string& file, bool* written, const uint8_t* source)
    : file(file), written(written), source(source) {}

const uint8_t* RunRecorder::Source() const {
    return source ? source : Platform::GetDeviceKeyboardState();
}

bool RunRecorder::IsTheLevel(const SceneManagement::Scene& scene) const {
    return scene.FindObject(LevelOutcome::kDrummerName) &&
           scene.FindObject(LevelOutcome::kGuitaristName);
}

void RunRecorder::BeforeLevel() {
    const uint8_t* device = Source();
    std::copy(device, device + keys.size(), keys.begin());
}

unsigned RunRecorder::Begin(const SceneManagement::Scene& level) {
    run.level = level.GetFileName();
    std::string reason;
    if (!HashLevelFile(run.level, &run.levelHash, &reason)) {
        run.levelHash = LevelHash("");
        std::cout << "record: could not read " << run.level << " to note its hash: " << reason
                  << std::endl;
    }
    run.seed = std::random_device()();
    run.stepMs = static_cast<int>(TimeManagement::kFrameBudgetMs);
    // Every key counts as up when the level starts: one held through the start is written
    // as going down in frame 0, as the input system then sees it.
    keys.fill(0);
    lastState = LevelState();
    return run.seed;
}

bool RunRecorder::OnState(int frame, const LevelState& state) {
    run.states.push_back(state.CheckSince(frame, lastState));
    lastState = state;
    return true;
}

// A key without a name could not be written, so the game does not see it either: what the
// game saw is what the file holds. The editor's key reaches the editor but is not written:
// a replay plays the level, not the editing.
bool RunRecorder::PlayFrame(int frame) {
    const uint8_t* device = Source();
    for (int key = 0; key < static_cast<int>(keys.size()); ++key) {
        const uint8_t now = device[key] ? 1 : 0;
        if (key == Editor::kToggleScancode) {
            keys[key] = now;
        } else if (now != keys[key] && !Platform::KeyName(key).empty()) {
            run.changes.push_back({frame, key, now != 0});
            keys[key] = now;
        }
    }
    return true;
}

void RunRecorder::End(Ending ending, bool cheated, int frames) {
    run.frames = std::max(frames, 1);  // a file always holds at least one frame
    std::string reason;
    if (!Platform::ReplaceFile(file, WriteRecordedRun(run), &reason)) {
        std::cout << "record: could not write " << file << ": " << reason << std::endl;
        return;
    }
    *written = true;
    std::cout << "record: " << Describe(ending, cheated) << " " << run.level << " in " << frames
              << " frames, written to " << file << std::endl;
}

void RunRecorder::Shutdown() {
    EndNow();
}

}  // namespace Game
