#pragma once
// "Show me": a level the players are stuck on plays its winning recorded run by itself, with
// its camera, sounds and signs as in play and a small label that says so, and is then
// handed back to them from its start.
//
// Asked by the pause menu (ShowMeEvent), the demonstration reloads the level and, from the
// top of its first frame, plays the run's keys as a replay does: the run's seed, every key
// up at the start, the keyboard the game reads set frame by frame, each change also sent as
// its key's event. The players' own keys reach nothing meanwhile; Escape ends the
// demonstration at once, and the window going to the background when it comes back. A run that ends
// (won, or its last frame) is left to show its ending for a moment, then the level is
// reloaded and the keyboard is the players' again. A demonstration changes nothing the
// player keeps: the level starts over afterwards as if it had just been chosen.
//
// The run was recorded on a fixed 16 ms step, so from the frame that reloads the level the
// clock moves by that step, paced to real time, as while recording: a slow or busy machine
// shows the demonstration slower, never a different one.
//
// The system sits right after the window in the frame, where a recorded run's would: the
// window has polled, and nothing has read this frame's keys yet.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Listener.h"
#include "Engine/RecordedRun.h"
#include "Engine/System.h"
#include "Platform/Keyboard.h"
#include "Platform/Ticks.h"

class ShowMeEvent;

namespace Game {

class Demonstration : public SystemManagement::System {
public:
    // The label's own scene, made over the level while the run plays, with a camera of its
    // own that holds it still at the top of the view.
    static constexpr const char* kLabelScene = "Demonstration";
    static constexpr const char* kLabelTexture = "Label_Demonstration";
    // How long the run's ending shows before the level is handed back: less than the
    // closing fade, so the result screen never opens.
    static constexpr int kEndingFrames = 40;

    Demonstration();
    ~Demonstration() override;
    void Initialize() override;
    void Shutdown() override;
    void Update(SystemManagement::UpdateSystemsEvent* event);
    void OnShowMe(ShowMeEvent* event);

    bool IsShowing() const { return stage != Stage::kIdle; }

private:
    enum class Stage { kIdle, kLoading, kPlaying, kEnding };

    void Start();
    static void ShowLabel();
    void PlayFrame();
    // Takes the keyboard and the clock for the run.
    void TakeControls();
    // Gives the keyboard and the clock back and, when `reload`, the level from its start.
    void HandBack(bool reload);

    Stage stage = Stage::kIdle;
    RecordedRun run;
    std::string levelName;
    // The level being shown; until it has loaded, the paused one it replaces.
    EventSystem::ListenerId shown;
    // Escape was pressed, or the window went to the background: the level goes back to the
    // players at the first frame that runs.
    bool takeBack = false;
    int frame = 0;
    size_t next = 0;  // the first key change not yet played
    int endingFrames = 0;
    std::array<uint8_t, Platform::kKeyboardStateSize> keys{};
    // What the game read as the keyboard before: SDL's (null), or a test's.
    const uint8_t* playersKeys = nullptr;
    // The step the run was recorded on, and the clock the game read before (SDL's: null).
    std::unique_ptr<Platform::FixedStepClock> runClock;
    Platform::TickSource* playersClock = nullptr;
};

}  // namespace Game
