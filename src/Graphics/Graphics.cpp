/*
 * Records in a file-wide flag whether the game draws. When it does, Initialize turns on alpha
 * blending, builds four shaders and three meshes into the registries and loads the logo. Shutdown
 * clears the flag, drops the loading indicator and empties the registries. DrawingProblem inspects
 * three of those shaders through the registry.
 */
#include "Graphics/Graphics.h"

#include <GL/glew.h>

#include <memory>

#include "Graphics/GraphicsResources.h"
#include "Graphics/LoadingScreen.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"

namespace GraphicsSystem {

const char* const kDefaultVertexShader = "Shaders\\default.vs";
const char* const kDefaultFragmentShader = "Shaders\\default.fs";
const char* const kTextureVertexShader = "Shaders\\texture.vs";
const char* const kTextureFragmentShader = "Shaders\\texture.fs";
const char* const kDebugVertexShader = "Shaders\\debug.vs";
const char* const kDebugFragmentShader = "Shaders\\debug.fs";
const char* const kTiledVertexShader = "Shaders\\tiled.vs";
const char* const kTiledFragmentShader = "Shaders\\tiled.fs";

namespace {
bool drawsNothing = false;
const char* const kLogoPath = "Assets\\HalvernLogo.png";
const char* const kLogoName = "HalvernLogo";
}  // namespace

std::string DrawingProblem() {
    // Checked in this order, and the first failure wins: if both the texture and tiled shaders
    // failed, only the texture shader's problem is returned.
    for (const int number : {GraphicsResources::kDefaultShader, GraphicsResources::kTextureShader,
                             GraphicsResources::kTiledShader}) {
        const Shader* shader = GraphicsResources::GetShader(number);
        if (!shader) {
            // The message names the registry number, e.g. "shader 3 was never built" for the tiled
            // one, which is the case in a windowless game.
            return "shader " + std::to_string(number) + " was never built";
        }
        if (!shader->problem.empty()) {
            return shader->problem;
        }
    }
    return {};
}

bool DrawsNothing() {
    return drawsNothing;
}

void Graphics::Initialize() {
    // Set before the early return, so a windowless game reports drawing nothing from Initialize
    // until Shutdown.
    drawsNothing = !drawing;
    if (!drawing) {
        return;
    }
    // Blending stays on for the whole run; only the collider outlines switch it off.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    using namespace GraphicsResources;
    LoadShader(kDefaultShader, kDefaultVertexShader, kDefaultFragmentShader);
    LoadShader(kTextureShader, kTextureVertexShader, kTextureFragmentShader);
    LoadShader(kDebugShader, kDebugVertexShader, kDebugFragmentShader);
    LoadShader(kTiledShader, kTiledVertexShader, kTiledFragmentShader);

    AddMesh(kSquareMesh, std::make_unique<SquareMesh>());
    AddMesh(kTexturedSquare, std::make_unique<TexturedSquare>());
    AddMesh(kDebugSquare, std::make_unique<DebugSquare>());

    // One row and one column: the whole picture is a single cell.
    LoadTexture(kLogoPath, 1, 1, kLogoName);
}

void Graphics::Shutdown() {
    drawsNothing = false;
    // A game closed while it was still loading.
    ReleaseLoadingIndicator();
    GraphicsResources::ReleaseAll();
}

}  // namespace GraphicsSystem
