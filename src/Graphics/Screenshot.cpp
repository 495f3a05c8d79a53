/*
 * Captures what frames drew as tightly packed, top-down RGB pictures, joins several of them side
 * by side, and writes the result as a BMP through SOIL. ReadBackBuffer fills a Picture from the
 * current viewport, Append widens one picture with another, and SavePicture writes whatever
 * picture the caller has built, refusing an empty one.
 */
#include "Graphics/Screenshot.h"

#include <GL/glew.h>
#include <SOIL.h>

#include <algorithm>
#include <cmath>

#include "Graphics/Graphics.h"

namespace GraphicsSystem {

namespace {
constexpr int kChannels = 3;
}

void Picture::Append(const Picture& other) {
    // An empty picture simply takes the other whole, so a caller can start from a default Picture
    // and Append every frame to it.
    if (width == 0) {
        *this = other;
        return;
    }
    const int rows = std::min(height, other.height);
    const size_t left = static_cast<size_t>(width) * kChannels;
    const size_t right = static_cast<size_t>(other.width) * kChannels;
    std::vector<unsigned char> joined;
    joined.reserve((left + right) * rows);
    // Both are cut from their top: the rows at the bottom, the level's floor, line up.
    for (int row = 0; row < rows; ++row) {
        // Each row is taken `height - rows` rows down, which drops the top rows of the taller
        // picture: a 100-row picture joined to a 60-row one keeps its rows 40 to 99.
        const auto mine = rgb.begin() + (height - rows + row) * left;
        const auto theirs = other.rgb.begin() + (other.height - rows + row) * right;
        joined.insert(joined.end(), mine, mine + left);
        joined.insert(joined.end(), theirs, theirs + right);
    }
    rgb = std::move(joined);
    width += other.width;
    height = rows;
}

Picture ReadBackBuffer(float share) {
    Picture picture;
    if (DrawsNothing()) {
        return picture;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    // Rounding up keeps any positive share at least one row high: a share of 0.01 of 720 rows
    // gives 8.
    const int height = std::min(
        static_cast<int>(std::ceil(std::clamp(share, 0.0f, 1.0f) * viewport[3])), viewport[3]);
    if (width <= 0 || height <= 0) {
        return picture;
    }
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * kChannels);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // Rows are packed with no padding to match the buffer's size; at 3 bytes a pixel a width of
    // 101 would otherwise pad each row to 304 bytes and overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGB, GL_UNSIGNED_BYTE,
                 picture.rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    // OpenGL counts rows from the bottom, pictures from the top.
    const size_t stride = static_cast<size_t>(width) * kChannels;
    for (int row = 0; row < height / 2; ++row) {
        std::swap_ranges(picture.rgb.begin() + row * stride,
                         picture.rgb.begin() + (row + 1) * stride,
                         picture.rgb.begin() + (height - 1 - row) * stride);
    }
    return picture;
}

bool SavePicture(const std::string& path, const Picture& picture, std::string* problem) {
    if (picture.width <= 0 || picture.height <= 0) {
        *problem = "nothing was drawn";
        return false;
    }
    if (!SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_BMP, picture.width, picture.height, kChannels,
                         picture.rgb.data())) {
        *problem = "it could not be written";
        return false;
    }
    return true;
}

}  // namespace GraphicsSystem
