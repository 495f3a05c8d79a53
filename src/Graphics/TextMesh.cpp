/*
 * Keeps a text's quads in one vertex buffer behind a vertex array. Upload makes both on its first
 * call and replaces the data each time. Draw issues one triangle draw with whatever shader and
 * texture are bound.
 */
#include "Graphics/TextMesh.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdint>

#include "Graphics/TextLayout.h"

namespace GraphicsSystem {

namespace {
constexpr GLuint kPositionLocation = 0;
constexpr GLuint kTexCoordLocation = 2;
constexpr GLint kComponents = 2;
// Each vertex is 16 bytes, and its texture coordinates start 8 bytes in, after x and y.
constexpr GLsizei kStride = TextLayout::kFloatsPerVertex * sizeof(float);
constexpr std::uintptr_t kTexCoordOffset = 2 * sizeof(float);
}  // namespace

TextMesh::~TextMesh() {
    // The window, which may go first at shutdown, takes the context and every buffer with
    // it; GL calls without a context are undefined.
    if (vao != 0 && SDL_GL_GetCurrentContext()) {
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
    }
}

void TextMesh::Upload(const std::vector<float>& vertices) {
    // The attribute layout is recorded in the vertex array once, with the buffer bound, so later
    // uploads only refill the buffer.
    if (vao == 0) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glVertexAttribPointer(kPositionLocation, kComponents, GL_FLOAT, GL_FALSE, kStride, nullptr);
        glEnableVertexAttribArray(kPositionLocation);
        glVertexAttribPointer(kTexCoordLocation, kComponents, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(kTexCoordOffset));
        glEnableVertexAttribArray(kTexCoordLocation);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_DYNAMIC_DRAW);
    // Two inked glyphs give 48 floats and 12 vertices. An empty layout gives 0, which Draw skips.
    vertexCount = static_cast<int>(vertices.size() / TextLayout::kFloatsPerVertex);
}

void TextMesh::Draw() const {
    if (vao == 0 || vertexCount == 0) {
        return;
    }
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount);
}

}  // namespace GraphicsSystem
