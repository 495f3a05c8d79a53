#pragma once
// The three unit squares everything is drawn with, centred on the origin so that a
// transform's scale is the drawn size in world units. Each is uploaded once as static data.
//
// Vertex layout: 8 floats per vertex (stride 32 bytes): position at location 0, colour at
// location 1, texture coordinates at location 2 (enabled for TexturedSquare only).
#include <array>

namespace GraphicsSystem {

class Shader;

class Mesh {
public:
    static constexpr int kFloatsPerVertex = 8;
    static constexpr int kVertexCount = 4;
    static constexpr int kIndexCount = 6;

    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    virtual ~Mesh() = default;

    // Does nothing without a shader.
    virtual void Draw(const Shader* shader) = 0;
    virtual void SetupBuffers() = 0;
    virtual void BuildVertices() = 0;
    virtual void BuildIndices() = 0;

    unsigned vbo = 0;
    unsigned vao = 0;
    unsigned ebo = 0;
    std::array<float, kFloatsPerVertex * kVertexCount> vertices{};
    std::array<unsigned, kIndexCount> indices{};

protected:
    // Builds vertices and indices, then uploads them; subclasses call it from their
    // constructors, once their own overrides are in place.
    void Build();
    // Binds the vertex array and issues the 6-index draw with `mode`.
    void DrawIndexed(const Shader* shader, unsigned mode);
    // Uploads both arrays and describes attributes 0, 1 and, if `textured`, 2.
    void Upload(bool textured);
};

// Mesh 0: a plain coloured square, drawn as triangles.
class SquareMesh : public Mesh {
public:
    SquareMesh();
    void Draw(const Shader* shader) override;
    void SetupBuffers() override;
    void BuildVertices() override;
    void BuildIndices() override;
};

// Mesh 1: a textured square whose top edge carries v = 1, the top of an image loaded
// upside down (as SOIL's invert-Y flag leaves it).
class TexturedSquare : public Mesh {
public:
    TexturedSquare();
    void Draw(const Shader* shader) override;
    void SetupBuffers() override;
    void BuildVertices() override;
    void BuildIndices() override;
};

// Mesh 2: the square's outline plus its bottom-left to top-right diagonal: the shared
// index list drawn as a line loop.
class DebugSquare : public Mesh {
public:
    DebugSquare();
    void Draw(const Shader* shader) override;
    void SetupBuffers() override;
    void BuildVertices() override;
    void BuildIndices() override;
};

}  // namespace GraphicsSystem
