#pragma once
// Pictures and pixels for the tests that draw on a real GL context: tiny PNGs made on the
// spot, colours read back from the screen, and the game's shaders in the scratch folder.
#include <array>
#include <ostream>
#include <string>
#include <vector>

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

}  // namespace GraphicsTestSupport
