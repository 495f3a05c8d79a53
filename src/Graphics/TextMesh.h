#pragma once
// The vertex array of one text: the quads of every glyph of its line, uploaded when the
// layout changes and drawn in one call whatever the line's length.
//
// Vertex layout (TextLayout's): 4 floats per vertex, position x, y at location 0 and texture
// coordinates at location 2, as the texture shader reads them; location 1 (colour) is not
// given and the shader does not read it.
#include <vector>

namespace GraphicsSystem {

class TextMesh {
public:
    TextMesh() = default;
    TextMesh(const TextMesh&) = delete;
    TextMesh& operator=(const TextMesh&) = delete;
    ~TextMesh();

    // Replaces the vertices; the buffers are made on first use and need the GL context.
    void Upload(const std::vector<float>& vertices);
    // The bound shader draws every uploaded glyph; nothing when there are none.
    void Draw() const;

private:
    unsigned vao = 0;
    unsigned vbo = 0;
    int vertexCount = 0;
};

}  // namespace GraphicsSystem
