#pragma once
// An uploaded image divided into a grid of equal frame cells, numbered row by row from the
// top-left cell. Images are uploaded upside down, so v = 0 is the bottom of the picture.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace GraphicsSystem {

class Texture {
public:
    // Loads `path` unless a texture is already registered under the path itself, or there is
    // no OpenGL context to load it into (then `glName` stays 0 and only the grid is kept). A grid
    // has at least one row and one column: smaller counts are taken as 1, so no cell arithmetic
    // divides by zero.
    Texture(const std::string& path, int rows, int columns);
    // The placeholder for missing pictures (GraphicsResources::GetPlaceholderTexture).
    static std::unique_ptr<Texture> Checkerboard();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    unsigned FrameCount() const;
    // Size of one cell in texture coordinates.
    glm::vec2 FrameScale() const;
    // Lower-left corner of cell `frame` in texture coordinates.
    glm::vec2 FrameOffset(unsigned frame) const;
    // Nearest keeps pixel art crisp; smooth suits pictures drawn at other sizes than their
    // own, as glyphs are, whose edges would otherwise step.
    enum class Filtering { kNearest, kSmooth };

    // Binds to the 2D target with clamp-to-border wrapping and the given filtering.
    void Bind(Filtering filtering = Filtering::kNearest) const;
    // Binds as Bind does, on texture unit `unit`, and leaves unit 0 active again: every
    // other drawer binds on unit 0 without choosing it.
    void BindToUnit(unsigned unit) const;

    int rows = 1;
    int columns = 1;
    int height = 0;
    int width = 0;
    // 0 when the image failed to load.
    unsigned glName = 0;

private:
    Texture() = default;
};

}  // namespace GraphicsSystem
