#pragma once
// What recording a level and playing it back share: the keyboard the game reads while a
// run is on, the moment the level starts, the count of its frames and how it ended.
//
// The system sits right after the window in the frame: the window has polled, so the
// keys of this frame are known, and nothing else has read them yet. At the top of each
// frame it first looks at how the previous frame left the level (won, lost, gone) and
// then sets this frame's keys, so a level that ended in frame N-1 is said to have ended
// "in N frames" by both sides alike.
//
// The level starts at the top of the first frame after its scene loaded: the random
// generator is reseeded and the input system forgets every key, so the same keys from
// here meet the same level in the same state, whatever the menus did before.
//
// Every RecordedRun::kStateInterval frames from the start (frame 0 included), before the
// frame's keys, the level's state is handed to OnState: a recording writes it down, a
// replay compares it with what was written and may stop the run there as diverged.
//
// A cheat key that acts while the level is on (switching the cheats on alone does not)
// marks the run as played with cheats: its ending is said with "with cheats", since the
// keys no longer show that the level can be played to that end.
#include <array>
#include <cstdint>
#include <string>

#include "Engine/System.h"
#include "Platform/Keyboard.h"

namespace SceneManagement {
class Scene;
}
namespace WindowSystem {
class WindowManagement;
}

namespace Game {

class LevelState;

class LevelRun : public SystemManagement::System {
public:
    // kDiverged: a replay's level stood otherwise than the recording says it did.
    enum class Ending { kWon, kLost, kUnfinished, kDiverged };

    LevelRun();
    ~LevelRun() override;
    void Initialize() override;
    void Update(SystemManagement::UpdateSystemsEvent* event);

    // "won", "lost" or "did not finish", followed by " with cheats" for a run in which a
    // cheat key acted.
    static std::string Describe(Ending ending, bool cheated = false);

protected:
    using Keys = std::array<uint8_t, Platform::kKeyboardStateSize>;

    // Whether `scene` is the level this run is about.
    virtual bool IsTheLevel(const SceneManagement::Scene& scene) const = 0;
    // Every frame before the level starts.
    virtual void BeforeLevel() {}
    // The level starts; returns the seed the random generator takes.
    virtual unsigned Begin(const SceneManagement::Scene& level) = 0;
    // The level's state at the top of `frame`, before its keys; false ends the run as
    // diverged.
    virtual bool OnState(int /*frame*/, const LevelState& /*state*/) { return true; }
    // Sets `keys` for frame `frame` of the level (from 0); false ends the run unfinished.
    virtual bool PlayFrame(int frame) = 0;
    // The run is over after `frames` frames; called once. `cheated`: a cheat key acted.
    virtual void End(Ending ending, bool cheated, int frames) = 0;
    // Every frame after the run ended.
    virtual void AfterEnd() {}

    // Ends a run still under way as unfinished (the game is closing).
    void EndNow();
    // The level while it is played; null before it starts.
    SceneManagement::Scene* Level() const { return level; }
    // Closes the game, the run's work done; `source` and `reason` are said in the trace.
    static void CloseGame(const std::string& source, const std::string& reason);

    // What the game reads as the keyboard while the run is installed.
    Keys keys{};

private:
    SceneManagement::Scene* FindLevel() const;

    // Found once: the window is made before this system and outlives it.
    const WindowSystem::WindowManagement* window = nullptr;

    enum class Stage { kWaiting, kPlaying, kOver };
    Stage stage = Stage::kWaiting;
    SceneManagement::Scene* level = nullptr;
    std::string levelName;
    int frame = 0;
};

}  // namespace Game
