#include "GraphicsTestSupport.h"

#include <unistd.h>

#include <filesystem>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

// Last: Xlib's macros would clash with the headers above.
#include <GL/glx.h>

namespace GraphicsTestSupport {

std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool WritePng(const std::string& file, int width, int height,
              const std::vector<unsigned char>& rgba) {
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool WriteCells(const std::string& file, const std::vector<Colour>& cells, int cell) {
    const int width = cell * static_cast<int>(cells.size());
    std::vector<unsigned char> rgba;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour& c = cells[x / cell];
            rgba.insert(rgba.end(),
                        {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                         static_cast<unsigned char>(c.b), 255});
        }
    }
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder);
    }
    return WritePng(file, width, cell, rgba);
}

bool LinkGameShaders() {
    return symlink(LOUDMERE_DATA_DIR "/Shaders", "Shaders") == 0;
}

std::array<int, 2> BackBufferSize() {
    unsigned width = 0;
    unsigned height = 0;
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_WIDTH, &width);
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_HEIGHT, &height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace GraphicsTestSupport
