#pragma once
// Pictures and pixels for the tests that draw on a real GL context: tiny PNGs made on the
// spot, colours read back from the screen, and the game's shaders in the scratch folder.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Events.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"

class Camera;

namespace GraphicsTestSupport {

struct Colour {
    int r, g, b;
    bool operator==(const Colour& other) const {
        return r == other.r && g == other.g && b == other.b;
    }
};
std::ostream& operator<<(std::ostream& out, const Colour& c);

// An RGBA picture given row by row from the top; false if it could not be written.
bool WritePng(const std::string& file, int width, int height,
              const std::vector<unsigned char>& rgba);
// A picture of equal square cells side by side, `cell` pixels each, in a folder made for
// it if need be.
bool WriteCells(const std::string& file, const std::vector<Colour>& cells, int cell);
// Links the game's shader folder into the working directory, where start-up reads it.
bool LinkGameShaders();
// Width and height of the current GL drawable. Under Xvfb it keeps the window's first
// size while SDL reports the desktop's.
std::array<int, 2> BackBufferSize();

// Reads the back buffer after the debug pass and counts the primitives the 17 layer passes
// send to OpenGL (culled drawers send none). `onLogic`, when set, runs in every logic
// update. Set `width` and `height` to the back buffer's size before the first frame.
class FrameProbe {
public:
    void ConnectAll();
    void OnLogic(EventSystem::LogicUpdateEvent* event);
    void OnBeforeLayers(ApplyCamScreenShake* event);
    void OnAfterLayers(EventSystem::DebugGraphicsUpdateEvent* event);

    std::function<void()> onLogic;
    unsigned query = 0;
    unsigned primitives = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// The game running on the virtual display on a stepped clock, in a scratch folder, for the
// tests that check what frames draw. StartGame leaves the window unpaused (three start-up
// frames); StopGame shuts the engine down and clears every process-wide override.
class GameOnScreenTest : public ::testing::Test {
protected:
    static constexpr uint32_t kFrameMs = 16;

    // `connect` runs after start-up and before the first frame: the place for a test's
    // listeners, which then see every frame.
    void StartGame(const std::function<void()>& connect = {});
    void StopGame();
    // One whole frame, 16 ms later on the clock.
    void Frame();
    // Lets new objects' connections take effect before the next frame, as the end of a
    // frame would.
    static void Settle();
    // The window pixel (origin bottom-left) that shows world point (x, y) through `camera`.
    std::array<int, 2> ToPixel(const Camera& camera, float x, float y) const;
    bool InBackBuffer(const std::array<int, 2>& pixel) const;
    // The colour at a pixel of a back buffer read with glReadPixels (RGBA, whole buffer).
    Colour PixelOf(const std::vector<unsigned char>& rgba, const std::array<int, 2>& pixel) const;
    // The colour `probe` read at world point (x, y) through `camera`; a point outside the
    // back buffer fails the test and reads as (-1, -1, -1).
    Colour ColourAt(const FrameProbe& probe, const Camera& camera, float x, float y) const;

    TestSupport::ScopedWorkingDirectory directory;
    Platform::ManualClock clock{1000};
    std::string startUpOutput;  // what start-up wrote to the standard output
    std::array<int, 2> backBuffer{};
    std::array<int, 4> viewport{};
};

}  // namespace GraphicsTestSupport
