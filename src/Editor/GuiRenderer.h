#pragma once
// Draws the GUI's triangle lists with OpenGL over the finished game frame.
//
// The game's own drawing assumes the GL state it set up at start-up (its blend mode, its
// viewport, no scissor), so every piece of state this touches is saved before and put
// back after: the game's sprites draw the same with the editor shown or not.
struct ImDrawData;

namespace EditorGui {

extern const char* const kVertexShaderFile;    // "Editor//editor.vs"
extern const char* const kFragmentShaderFile;  // "Editor//editor.fs"

class GuiRenderer {
public:
    GuiRenderer() = default;
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;

    // The device objects: the shader (program number 4 of the shader registry), the
    // vertex and index buffers, the vertex array and the font atlas texture. The GUI's
    // context must exist.
    void CreateDeviceObjects();
    // Only while the GL context lives; with it gone, its objects went with it.
    void DestroyDeviceObjects();
    // Whether the device objects exist (the font texture is made last).
    bool Ready() const { return fontTexture != 0; }
    // Nothing at all, GL state included, for a window without pixels or a frame that drew
    // no window.
    void RenderDrawLists(ImDrawData* drawData);

    unsigned FontTexture() const { return fontTexture; }

private:
    void SetUpRenderState(int framebufferWidth, int framebufferHeight, float displayWidth,
                          float displayHeight);

    int positionLocation = -1;
    int textureLocation = -1;
    int colorLocation = -1;
    int uvLocation = -1;
    int projectionLocation = -1;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned fontTexture = 0;
    unsigned program = 0;
};

}  // namespace EditorGui
