#include "Graphics/Texture.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SOIL.h>

#include <algorithm>
#include <iostream>

#include "Graphics/GraphicsResources.h"
#include "Platform/Paths.h"

namespace GraphicsSystem {

Texture::Texture(const std::string& path, int rows, int columns)
    : rows(std::max(rows, 1)), columns(std::max(columns, 1)) {
    // A texture registered under the file path itself would be loaded twice; the lookup
    // also leaves the path's empty entry that the texture list shows.
    if (GraphicsResources::GetTexture(path)) {
        return;
    }
    // Without a window (a recorded run checked headless) only the grid counts: sprites and
    // animations step through its cells whether or not anything is drawn.
    if (!SDL_GL_GetCurrentContext()) {
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glName = SOIL_load_OGL_texture(Platform::ResolvePath(path).c_str(), SOIL_LOAD_RGBA,
                                   SOIL_CREATE_NEW_ID, SOIL_FLAG_INVERT_Y);
    if (glName == 0) {
        std::cout << "Error while loading texture: " << path << std::endl;
        return;
    }
    glBindTexture(GL_TEXTURE_2D, glName);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    Bind();
}

std::unique_ptr<Texture> Texture::Checkerboard() {
    constexpr int kSquares = 8;
    constexpr unsigned char kMagenta[4] = {255, 0, 255, 255};
    constexpr unsigned char kBlack[4] = {0, 0, 0, 255};
    unsigned char pixels[kSquares * kSquares * 4];
    for (int y = 0; y < kSquares; ++y) {
        for (int x = 0; x < kSquares; ++x) {
            const unsigned char* colour = ((x + y) % 2 == 0) ? kMagenta : kBlack;
            std::copy(colour, colour + 4, pixels + (y * kSquares + x) * 4);
        }
    }
    std::unique_ptr<Texture> texture(new Texture());
    texture->width = kSquares;
    texture->height = kSquares;
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &texture->glName);
    texture->Bind();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSquares, kSquares, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
    return texture;
}

Texture::~Texture() {
    // At shutdown the window, which goes first, has already taken the context and every
    // texture with it; GL calls without a context are undefined.
    if (glName != 0 && SDL_GL_GetCurrentContext()) {
        glDeleteTextures(1, &glName);
    }
}

unsigned Texture::FrameCount() const {
    return static_cast<unsigned>(rows) * static_cast<unsigned>(columns);
}

glm::vec2 Texture::FrameScale() const {
    return glm::vec2(1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows));
}

glm::vec2 Texture::FrameOffset(unsigned frame) const {
    const unsigned cols = static_cast<unsigned>(columns);
    const glm::vec2 cell = FrameScale();
    return glm::vec2(static_cast<float>(frame % cols) * cell.x,
                     1.0f - cell.y - static_cast<float>(frame / cols) * cell.y);
}

void Texture::Bind(Filtering filtering) const {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const GLint filter = filtering == Filtering::kSmooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture::BindToUnit(unsigned unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    Bind();
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace GraphicsSystem
