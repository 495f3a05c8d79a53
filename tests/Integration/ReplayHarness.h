#pragma once
// Plays scene files the way a player would: the real engine on the virtual display, every
// asset loaded, the keyboard driven from a timeline of presses and releases by frame, and
// the clock moved 16 ms per frame. Tests read any object's state after any frame.
//
// The effects group is held paused, so the sound a slot last started stays on it for the
// test to read, however fast or slow the machine mixes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"
#include "GraphicsTestSupport.h"
#include "Platform/Keyboard.h"

namespace SceneManagement {
class Scene;
}

namespace Replay {

// SDL scancodes of the players' keys.
namespace Keys {
constexpr int kA = 4, kD = 7, kE = 8, kF = 9, kG = 10, kW = 26, kEscape = 41;
constexpr int kLeftShift = 225;
constexpr int kPad4 = 92, kPad6 = 94, kPad8 = 96, kPadPlus = 87;
}  // namespace Keys

struct KeyChange {
    int frame;
    int key;
    bool down;
};
using Timeline = std::vector<KeyChange>;

// `key` held from frame `from` until it is released at frame `to`.
Timeline Hold(int key, int from, int to);
// A press of one frame at `at`.
Timeline Tap(int key, int at);
Timeline operator+(Timeline a, const Timeline& b);

class ReplayTest : public GraphicsTestSupport::GameOnScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Puts the game's Assets, Shaders, Sounds and Editor in the scratch folder before start-up.
    virtual void LinkGameData();

    // Makes a scene file of tests/fixtures/scenes (or, failing that, of the game's data)
    // readable under its own name.
    static void UseSceneFile(const std::string& file);
    // Loads the scene and runs the frame that loads it; frame numbers count from here.
    SceneManagement::Scene* Load(const std::string& file);
    // Runs `frames` frames. The timeline's frames count from the first frame of this run:
    // the key changes of a frame are made before it runs, and `watch` sees the state after
    // each frame, with that frame's number.
    void Run(int frames, const Timeline& timeline = {},
             const std::function<void(int frame)>& watch = {});
    // Runs frames until `done` holds (true) or `limit` frames have passed (false).
    bool RunUntil(const std::function<bool()>& done, int limit, const Timeline& timeline = {});
    void SetKey(int key, bool down) { keys[key] = down ? 1 : 0; }
    // Queues the key event the keyboard would send, for the next frame's polling (bound
    // commands run on these events, not on the key state), and sets the key's state with
    // it. `repeat`: one of the key-downs a held key repeats.
    void PushKey(int key, bool down, bool repeat = false);

    // The pointer over the middle of an object of a loaded scene, as that scene's camera
    // shows it.
    void PointAt(const std::string& sceneName, const std::string& object);
    // The left button pressed over the object in one frame and let go in the next.
    void Click(const std::string& sceneName, const std::string& object);
    // The names of the loaded scenes, in the scene map's order.
    static std::vector<std::string> SceneNames();
    GameObject* Object(const std::string& name) const;
    template <typename T>
    T* Get(const std::string& name) const {
        GameObject* object = Object(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    glm::vec2 Position(const std::string& name) const;
    glm::vec2 Velocity(const std::string& name) const;
    // The texture the object's sprite shows; empty without a sprite.
    std::string Sheet(const std::string& name) const;
    // The name of the sound a slot last started and still holds; empty when none.
    std::string SoundOn(int slot) const;
    // Puts the object at (x, y), standing still.
    void Place(const std::string& name, float x, float y);
    // The next frame's whole view, as RGBA rows from the bottom. Bare Xvfb keeps the window
    // smaller than the viewport SDL sets, so the frame is drawn into the part it keeps (set
    // after the window's own update, which may set the viewport again).
    std::vector<unsigned char> WholeView();
    // Empty when every pixel of `view` is drawn; otherwise how many show the window's clear
    // colour, the first of them, and where the scene's camera looks.
    std::string BarePixels(const std::vector<unsigned char>& view) const;

    SceneManagement::Scene* scene = nullptr;
    int frame = 0;  // frames run since the scene loaded
    std::array<uint8_t, Platform::kKeyboardStateSize> keys{};

private:
    void Step(int step, const Timeline& changes);

    GraphicsTestSupport::FrameProbe probe;
};

}  // namespace Replay
