/*
 * Draws the GUI's per-frame triangle lists with OpenGL. CreateDeviceObjects loads the editor
 * shader, looks up its uniforms and attributes, builds a vertex array over one vertex and one
 * index buffer, and uploads the font atlas as a texture; DestroyDeviceObjects deletes what was
 * made. RenderDrawLists saves every piece of GL state it touches in a SavedState, sets blending,
 * scissor and projection through SetUpRenderState, re-uploads each draw list into the same two
 * buffers, and issues one indexed draw per command before restoring the saved state.
 * CreateDeviceObjects must run first: RenderDrawLists does nothing until the font texture exists.
 */
#include "Editor/GuiRenderer.h"

#include <GL/glew.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "Graphics/GraphicsResources.h"
#include "Graphics/Shader.h"

namespace EditorGui {

const char* const kVertexShaderFile = "Editor//editor.vs";
const char* const kFragmentShaderFile = "Editor//editor.fs";

namespace {
// The draw call passes GL_UNSIGNED_SHORT and turns an index offset into bytes at two per index, so
// a wider ImDrawIdx would stop the build here rather than draw garbage.
static_assert(sizeof(ImDrawIdx) == 2, "the index buffer is uploaded as 16-bit indices");
// The 20 bytes are two floats of pos (8), two floats of uv (8) and four bytes of col (4); the
// attribute stride and offsets in CreateDeviceObjects depend on this layout.
static_assert(sizeof(ImDrawVert) == 20, "the vertex layout below is 20 bytes a vertex");

// Reverses the cast made when the font's id was set: the GL name travels through the pointer-sized
// id as an integer and comes back unchanged.
GLuint TextureName(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<intptr_t>(id));
}

// Everything RenderDrawLists changes, as it was before.
struct SavedState {
    GLint activeTexture = 0;
    GLint program = 0;
    GLint texture = 0;
    GLint sampler = 0;
    GLint arrayBuffer = 0;
    GLint elementBuffer = 0;
    GLint vertexArray = 0;
    // GL_POLYGON_MODE yields two values, but Restore applies only the first one, to both faces.
    GLint polygonMode[2] = {0, 0};
    GLint viewport[4] = {0, 0, 0, 0};
    GLint scissorBox[4] = {0, 0, 0, 0};
    GLint blendSourceRgb = 0;
    GLint blendDestinationRgb = 0;
    GLint blendSourceAlpha = 0;
    GLint blendDestinationAlpha = 0;
    GLint blendEquationRgb = 0;
    GLint blendEquationAlpha = 0;
    GLboolean blend = GL_FALSE;
    GLboolean cullFace = GL_FALSE;
    GLboolean depthTest = GL_FALSE;
    GLboolean scissorTest = GL_FALSE;

    // Each value is read before anything changes, so Restore sees the state exactly as the caller
    // left it.
    void Save() {
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // Unit 0 is selected right after the active unit is read, so the texture and sampler
        // bindings read next are unit 0's, the unit the GUI draws with.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSourceRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDestinationRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSourceAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDestinationAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha);
        blend = glIsEnabled(GL_BLEND);
        cullFace = glIsEnabled(GL_CULL_FACE);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    }

    // Sets one capability back to its saved on or off value.
    static void Enable(GLenum capability, GLboolean on) {
        if (on) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }

    // The vertex array first: the element buffer binding belongs to it.
    void Restore() const {
        glUseProgram(static_cast<GLuint>(program));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glBindSampler(0, static_cast<GLuint>(sampler));
        // The texture and sampler above were rebound while unit 0 was still active, so the saved
        // unit becomes active only after them.
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
        glBlendEquationSeparate(static_cast<GLenum>(blendEquationRgb),
                                static_cast<GLenum>(blendEquationAlpha));
        glBlendFuncSeparate(
            static_cast<GLenum>(blendSourceRgb), static_cast<GLenum>(blendDestinationRgb),
            static_cast<GLenum>(blendSourceAlpha), static_cast<GLenum>(blendDestinationAlpha));
        Enable(GL_BLEND, blend);
        Enable(GL_CULL_FACE, cullFace);
        Enable(GL_DEPTH_TEST, depthTest);
        Enable(GL_SCISSOR_TEST, scissorTest);
        // Both faces take the value saved in polygonMode[0].
        glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    }
};
}  // namespace

void GuiRenderer::CreateDeviceObjects() {
    GLint savedTexture = 0;
    GLint savedArrayBuffer = 0;
    GLint savedVertexArray = 0;
    // The element buffer binding needs no saving: it is bound while the new vertex array is bound,
    // so it is stored in that array, and the caller's array keeps its own once rebound at the end.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &savedTexture);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &savedArrayBuffer);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &savedVertexArray);

    GraphicsSystem::Shader* shader = GraphicsResources::LoadShader(
        GraphicsResources::kEditorShader, kVertexShaderFile, kFragmentShaderFile);
    // A shader that fails to load leaves program at 0; its lookups then give -1, which the
    // attribute lambda skips, and RenderDrawLists refuses to draw with program 0.
    program = shader ? shader->GetProgram() : 0;
    textureLocation = glGetUniformLocation(program, "Texture");
    projectionLocation = glGetUniformLocation(program, "ProjMtx");
    positionLocation = glGetAttribLocation(program, "Position");
    uvLocation = glGetAttribLocation(program, "UV");
    colorLocation = glGetAttribLocation(program, "Color");

    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // Each attribute reads the currently bound array buffer at the 20-byte stride, so the vertex
    // array records vertexBuffer as its source; for example, colour takes four unsigned bytes at
    // offset 16, normalised so 255 reads as 1.0.
    const auto attribute = [](int location, GLint count, GLenum type, GLboolean normalised,
                              size_t offset) {
        if (location < 0) {
            return;  // a shader that did not build has no attributes to feed
        }
        const auto index = static_cast<GLuint>(location);
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, normalised, sizeof(ImDrawVert),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(positionLocation, 2, GL_FLOAT, GL_FALSE, offsetof(ImDrawVert, pos));
    attribute(uvLocation, 2, GL_FLOAT, GL_FALSE, offsetof(ImDrawVert, uv));
    attribute(colorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(ImDrawVert, col));

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Four bytes per pixel; the library builds the atlas if it is not yet built.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A row length of 0 means packed rows exactly width pixels long, whatever an earlier upload
    // left set.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Draw commands that use the font carry this id, which TextureName turns back into the GL
    // name.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture)));

    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(savedTexture));
    glBindVertexArray(static_cast<GLuint>(savedVertexArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(savedArrayBuffer));
}

// Each name is deleted only if it was made, so a second call or a call before CreateDeviceObjects
// does nothing; the program is only forgotten here, not deleted.
void GuiRenderer::DestroyDeviceObjects() {
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
    }
    if (vertexBuffer) {
        glDeleteBuffers(1, &vertexBuffer);
    }
    if (indexBuffer) {
        glDeleteBuffers(1, &indexBuffer);
    }
    if (fontTexture) {
        glDeleteTextures(1, &fontTexture);
        // GetIO needs a GUI context, so the atlas id is cleared only while one exists.
        if (ImGui::GetCurrentContext()) {
            ImGui::GetIO().Fonts->SetTexID(nullptr);
        }
    }
    vertexArray = vertexBuffer = indexBuffer = fontTexture = 0;
    program = 0;
}

// Display pixels onto clip space, y down: (0, 0) is the top-left corner of the window.
void GuiRenderer::SetUpRenderState(int framebufferWidth, int framebufferHeight, float displayWidth,
                                   float displayHeight) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    // For example, with displayWidth 1280, x = 640 gives 640 * 2 / 1280 - 1 = 0, the centre; y = 0
    // gives 1, the top edge.
    const float projection[4][4] = {
        {2.0f / displayWidth, 0.0f, 0.0f, 0.0f},
        {0.0f, -2.0f / displayHeight, 0.0f, 0.0f},
        {0.0f, 0.0f, -1.0f, 0.0f},
        {-1.0f, 1.0f, 0.0f, 1.0f},
    };
    glUseProgram(program);
    // The sampler uniform reads texture unit 0, the unit Save left active.
    glUniform1i(textureLocation, 0);
    glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, &projection[0][0]);
    glBindVertexArray(vertexArray);
    // Unbinding any sampler object from unit 0 lets the font texture's own linear filtering apply.
    glBindSampler(0, 0);
}

void GuiRenderer::RenderDrawLists(ImDrawData* drawData) {
    // These early returns come before Save, so an empty frame changes no GL state at all.
    if (!drawData || drawData->CmdListsCount == 0 || !Ready() || program == 0) {
        return;
    }
    const ImGuiIO& io = ImGui::GetIO();
    // Framebuffer pixels: a 1280x720 display at scale 2 gives 2560x1440, while a minimised window
    // has size 0 and draws nothing.
    const int framebufferWidth = static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x);
    const int framebufferHeight = static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y);
    if (framebufferWidth <= 0 || framebufferHeight <= 0) {
        return;
    }
    // Clip rectangles move from display units into framebuffer pixels, the units glScissor takes.
    drawData->ScaleClipRects(io.DisplayFramebufferScale);

    SavedState saved;
    saved.Save();
    SetUpRenderState(framebufferWidth, framebufferHeight, io.DisplaySize.x, io.DisplaySize.y);

    for (int n = 0; n < drawData->CmdListsCount; ++n) {
        const ImDrawList* list = drawData->CmdLists[n];
        // Each list replaces both buffers' whole contents, so a command only indexes its own list;
        // the element buffer needs no bind because the vertex array bound in SetUpRenderState
        // holds indexBuffer.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->VtxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list->CmdBuffer) {
            // The reset marker reapplies the GUI's own state for callbacks that may have changed
            // it.
            if (command.UserCallback == ImDrawCallback_ResetRenderState) {
                SetUpRenderState(framebufferWidth, framebufferHeight, io.DisplaySize.x,
                                 io.DisplaySize.y);
                continue;
            }
            // Other callbacks draw by themselves, and any state they leave stays in effect for the
            // commands that follow.
            if (command.UserCallback) {
                command.UserCallback(list, &command);
                continue;
            }
            const ImVec4& clip = command.ClipRect;
            // Rectangles lying wholly past the framebuffer's right or bottom edge, or with no
            // area, are skipped.
            if (clip.x >= static_cast<float>(framebufferWidth) ||
                clip.y >= static_cast<float>(framebufferHeight) || clip.z <= clip.x ||
                clip.w <= clip.y) {
                continue;
            }
            // GL's scissor origin is bottom-left but clip rectangles are top-left: with
            // framebufferHeight 720 and a clip from y 100 to 300, the box starts at 720 - 300 =
            // 420 and is 200 high.
            glScissor(static_cast<GLint>(clip.x), framebufferHeight - static_cast<GLint>(clip.w),
                      static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
            glBindTexture(GL_TEXTURE_2D, TextureName(command.TextureId));
            // Lists longer than 64k vertices come in pieces, each with its own base vertex.
            glDrawElementsBaseVertex(
                GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), GL_UNSIGNED_SHORT,
                reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)),
                static_cast<GLint>(command.VtxOffset));
        }
    }
    // Restored after every list, including any a callback drew, so the caller finds its state as
    // it was.
    saved.Restore();
}

}  // namespace EditorGui
