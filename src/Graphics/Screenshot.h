#pragma once
// What frames drew, saved as a picture: the game's own pictures of its levels for the
// designer's notes are made this way, on the same renderer as play.
#include <string>
#include <vector>

namespace GraphicsSystem {

// Pixels, RGB, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // `other` put to the right of this picture, both cut to the lower height.
    void Append(const Picture& other);
};

// The lowest `share` (0 to 1) of the back buffer's height, the whole width, the frame's
// drawing done and before the swap. Empty without a window.
Picture ReadBackBuffer(float share);

// Writes `picture` to `path` as a 24-bit BMP. False, with the reason, when there is nothing
// to write or the file cannot be written.
bool SavePicture(const std::string& path, const Picture& picture, std::string* problem);

}  // namespace GraphicsSystem
