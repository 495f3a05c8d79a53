/*
 * Each square's constructor calls Build, which fills the vertices from one of two tables and the
 * indices from a shared list, then uploads both into new GL buffers. Draw binds them and the
 * shader and issues six indices.
 */
#include "Graphics/Mesh.h"

#include <GL/glew.h>

#include <cstdint>

#include "Graphics/Shader.h"

namespace GraphicsSystem {

namespace {
using Vertices = std::array<float, Mesh::kFloatsPerVertex * Mesh::kVertexCount>;

// Position, colour, texture coordinates. The plain square's u, v are present but unread.
constexpr Vertices kSquare = {
    -0.5f, 0.5f,  0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,  //
    -0.5f, -0.5f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f,  //
    0.5f,  -0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,  //
    0.5f,  0.5f,  0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f,
};
// Starts at the top-right corner; u and v follow x and y, so top-right gets (1, 1) and bottom-left
// gets (0, 0).
constexpr Vertices kTexturedSquare = {
    0.5f,  0.5f,  0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f,  //
    0.5f,  -0.5f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f,  //
    -0.5f, -0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,  //
    -0.5f, 0.5f,  0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f,
};
// Two triangles (0, 1, 3) and (1, 2, 3); as a line loop, the edges and one diagonal.
constexpr std::array<unsigned, Mesh::kIndexCount> kIndices = {0, 1, 3, 1, 2, 3};

// 8 floats of 4 bytes give 32 bytes per vertex; colour then starts 12 bytes in and texture
// coordinates 24.
constexpr GLsizei kStride = Mesh::kFloatsPerVertex * sizeof(float);
constexpr std::uintptr_t kColourOffset = 3 * sizeof(float);
constexpr std::uintptr_t kTexCoordOffset = 6 * sizeof(float);

void DescribeAttribute(GLuint location, GLint size, std::uintptr_t offset) {
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offset));
    glEnableVertexAttribArray(location);
}
}  // namespace

void Mesh::Build() {
    // The arrays must be filled before the upload copies them; otherwise the zero-initialised
    // arrays would be sent.
    BuildVertices();
    BuildIndices();
    SetupBuffers();
}

void Mesh::DrawIndexed(const Shader* shader, unsigned mode) {
    if (!shader) {
        return;
    }
    // The vertex array restores the attribute layout and element buffer, so the null index pointer
    // means offset 0 in that buffer.
    glBindVertexArray(vao);
    shader->Use();
    glDrawElements(mode, kIndexCount, GL_UNSIGNED_INT, nullptr);
}

void Mesh::Upload(bool textured) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices.data(), GL_STATIC_DRAW);
    DescribeAttribute(0, 3, 0);
    DescribeAttribute(1, 3, kColourOffset);
    if (textured) {
        DescribeAttribute(2, 2, kTexCoordOffset);
    }
}

SquareMesh::SquareMesh() {
    // Because Build is called from the constructor body, its virtual calls reach SquareMesh's
    // overrides.
    Build();
}
void SquareMesh::Draw(const Shader* shader) {
    DrawIndexed(shader, GL_TRIANGLES);
}
void SquareMesh::SetupBuffers() {
    Upload(false);
}
void SquareMesh::BuildVertices() {
    vertices = kSquare;
}
void SquareMesh::BuildIndices() {
    indices = kIndices;
}

TexturedSquare::TexturedSquare() {
    Build();
}
void TexturedSquare::Draw(const Shader* shader) {
    DrawIndexed(shader, GL_TRIANGLES);
}
void TexturedSquare::SetupBuffers() {
    Upload(true);
}
void TexturedSquare::BuildVertices() {
    vertices = kTexturedSquare;
}
void TexturedSquare::BuildIndices() {
    indices = kIndices;
}

DebugSquare::DebugSquare() {
    Build();
}
void DebugSquare::Draw(const Shader* shader) {
    // On kSquare's corners (0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right), the loop
    // draws the left edge, the diagonal twice, the bottom and right edges, then closes along the
    // top.
    DrawIndexed(shader, GL_LINE_LOOP);
}
void DebugSquare::SetupBuffers() {
    Upload(false);
}
void DebugSquare::BuildVertices() {
    vertices = kSquare;
}
void DebugSquare::BuildIndices() {
    indices = kIndices;
}

}  // namespace GraphicsSystem
