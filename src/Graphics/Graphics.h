#pragma once
// The graphics system: sets up OpenGL state once, builds the four shaders and meshes and
// loads the logo at start-up, and releases every registry at shutdown. It draws nothing
// itself: sprites and particles answer the frame's 17 layer passes.
#include <string>

#include "Engine/System.h"

namespace GraphicsSystem {

extern const char* const kDefaultVertexShader;    // "Shaders\default.vs"
extern const char* const kDefaultFragmentShader;  // "Shaders\default.fs"
extern const char* const kTextureVertexShader;    // "Shaders\texture.vs"
extern const char* const kTextureFragmentShader;  // "Shaders\texture.fs"
extern const char* const kDebugVertexShader;      // "Shaders\debug.vs"
extern const char* const kDebugFragmentShader;    // "Shaders\debug.fs"
extern const char* const kTiledVertexShader;      // "Shaders\tiled.vs"
extern const char* const kTiledFragmentShader;    // "Shaders\tiled.fs"

// Why the game cannot draw its scenes: the first of the shaders every scene is drawn with
// (the default one, the texture one, then the tiled one that draws the levels' blocks) that
// did not build, with its reason; empty when all did. Asked once the graphics system has started.
// The collider outlines' shader is not among them: without it the game is still playable, only the
// outlines stay blank.
std::string DrawingProblem();

// True while a graphics system that draws nothing runs (a game without a window): the
// shaders and meshes sprites name are then never built, and naming one is no mistake.
bool DrawsNothing();

class Graphics : public SystemManagement::System {
public:
    // `drawing` false: a game without a window, which needs no shaders or meshes. The
    // pictures' registries are still released at shutdown: their grids are loaded without
    // pixels (Texture).
    Graphics(const std::string& alias, const std::string& name, bool drawing = true)
        : System(alias, name), drawing(drawing) {}
    ~Graphics() override = default;

    void Initialize() override;
    void Shutdown() override;

private:
    bool drawing;
};

}  // namespace GraphicsSystem
