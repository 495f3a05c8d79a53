// What drawing sprites through the engine's 17 layer passes costs, compared with a minimal
// loop that issues the same draws straight to OpenGL.
//
// A scene of 1000 sprites on screen (a 40 x 25 grid of tiles filling the camera's view),
// plus a number of sprites far outside the view, spread over the 17 layers. One engine
// iteration sends the 17 GraphicsUpdateEvents the frame sends; the scene forwards each to
// its sprites, every sprite compares layers, and those of the pass test their visibility
// and draw. The baseline knows in advance which sprites are visible, in which pass: per
// draw it builds the same model matrix, sets the same eight uniform values through
// locations looked up once, binds the same texture and draws the same mesh with the same
// program. BM_DirectDrawsByName is the baseline with the uniforms looked up by name on each
// call, as the shader's setters do. Both sides end each iteration with glFinish, so the
// rasteriser's work is counted alike.
//
// Needs a GL context: run it under scripts/with-display.sh (a virtual X display). On Mesa's
// llvmpipe, LP_NUM_THREADS=0 rasterises on the calling thread: the figures then hold
// still on a busy machine, where the rasteriser's worker threads would wait for cores.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat2x2.hpp>
#include <glm/mat4x4.hpp>

#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"
#include "Platform/Ticks.h"

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kOnScreen = kColumns * kRows;
constexpr float kFarAway = 1000.0f;
constexpr const char* kTileFile = "Assets/Tile.png";
constexpr const char* kTilePath = "Assets\\Tile.png";
constexpr const char* kTile = "Tile";

// A window needs an X display; the benchmark library's main gives no earlier hook.
const bool driversChosen = [] {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

// The engine with its window and graphics, in a scratch folder holding the shaders and
// one 2 x 2 tile picture; started once for the whole program.
class Engine {
public:
    Engine() {
        char pattern[] = "/tmp/loudmere-draw-bench-XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::copy(std::string(LOUDMERE_DATA_DIR) + "/Shaders", folder + "/Shaders");
        std::filesystem::create_directories(folder + "/Assets");
        if (chdir(folder.c_str()) != 0) {
            std::abort();
        }
        const std::array<unsigned char, 16> pixels = {200, 120, 40, 255, 180, 100, 30, 255,
                                                      160, 90,  20, 255, 220, 140, 60, 255};
        stbi_write_png(kTileFile, 2, 2, 4, pixels.data(), 8);

        Platform::SetTickSource(&clock);
        GameEngineInitialize();
        for (int frame = 0; frame < 3; ++frame) {
            clock.Advance(16);
            GameEngineUpdate();
        }
        GraphicsResources::LoadTexture(kTilePath, 1, 1, kTile);
    }

    ~Engine() {
        GameEngineShutdown();
        SceneManagement::DestroyAllScenes();
        ResolveConnects();
        ResolveDisconnects();
        Platform::SetTickSource(nullptr);
        std::filesystem::remove_all(folder);
    }

    std::string folder;
    Platform::ManualClock clock;
};

Engine& TheEngine() {
    static Engine engine;
    return engine;
}

struct Tile {
    Components::Transform* transform;
    Components::Sprite* sprite;
};

// The scene, and the visible sprites of each layer in the order the passes draw them.
class Level {
public:
    explicit Level(int offScreen) {
        TheEngine();
        scene = SceneManagement::CreateScene("Bench");
        const Camera& camera = scene->GetCamera();
        const float width = camera.GetWidth() / kColumns;
        const float height = camera.GetHeight() / kRows;
        for (int i = 0; i < kOnScreen + offScreen; ++i) {
            const bool visible = i < kOnScreen;
            const float x =
                visible ? -camera.GetWidth() / 2 + (i % kColumns + 0.5f) * width : kFarAway + i;
            const float y =
                visible ? -camera.GetHeight() / 2 + (i / kColumns + 0.5f) * height : kFarAway;
            const int layer = i % kLayerCount;
            Tile tile = Add(x, y, width, height, layer);
            if (visible) {
                byLayer[static_cast<size_t>(layer)].push_back(tile);
            }
        }
        ResolveConnects();
        SceneManagement::ResolveSceneLocalConnections();
    }

    ~Level() {
        SceneManagement::DestroyAllScenes();
        ResolveConnects();
        ResolveDisconnects();
    }

    SceneManagement::Scene* scene = nullptr;
    std::array<std::vector<Tile>, kLayerCount> byLayer;

private:
    Tile Add(float x, float y, float width, float height, int layer) {
        auto* object = new GameObject("Tile", scene);
        auto* transform = object->AddComponent<Components::Transform>();
        transform->SetTranslation(x, y);
        transform->SetScale(width, height);
        auto* sprite = object->AddComponent<Components::Sprite>(layer);
        sprite->SetShader(GraphicsResources::kTextureShader);
        sprite->SetMesh(GraphicsResources::kTexturedSquare);
        sprite->SetTexture(kTile);
        return {transform, sprite};
    }
};

void BM_EngineLayerPasses(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    const std::string source = "Engine";
    const std::string reason = "Graphics update for current frame";
    for (auto _ : state) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            EventSystem::GraphicsUpdateEvent event(layer);
            SendEventNOW(&event, source, reason);
        }
        glFinish();
    }
    state.counters["sprites"] = static_cast<double>(kOnScreen + state.range(0));
}

// The uniform locations of the texture shader.
struct Locations {
    explicit Locations(GLuint program)
        : sampler(glGetUniformLocation(program, GraphicsSystem::kSamplerUniform.c_str())),
          cellOffset(glGetUniformLocation(program, GraphicsSystem::kCellOffsetUniform.c_str())),
          cellScale(glGetUniformLocation(program, GraphicsSystem::kCellScaleUniform.c_str())),
          transform(glGetUniformLocation(program, GraphicsSystem::kTransformUniform.c_str())),
          red(glGetUniformLocation(program, GraphicsSystem::kRedUniform.c_str())),
          green(glGetUniformLocation(program, GraphicsSystem::kGreenUniform.c_str())),
          blue(glGetUniformLocation(program, GraphicsSystem::kBlueUniform.c_str())),
          alpha(glGetUniformLocation(program, GraphicsSystem::kAlphaUniform.c_str())) {}
    GLint sampler, cellOffset, cellScale, transform, red, green, blue, alpha;
};

void BM_DirectDraws(benchmark::State& state) {
    Level level(0);
    const GraphicsSystem::Shader* shader =
        GraphicsResources::GetShader(GraphicsResources::kTextureShader);
    GraphicsSystem::Mesh* mesh = GraphicsResources::GetMesh(GraphicsResources::kTexturedSquare);
    const GraphicsSystem::Texture* texture = GraphicsResources::GetTexture(kTile);
    const Locations at(shader->GetProgram());
    const Camera& camera = level.scene->GetCamera();
    for (auto _ : state) {
        const glm::mat4 projectionView = camera.GetProjection() * camera.GetView();
        for (const std::vector<Tile>& tiles : level.byLayer) {
            for (const Tile& tile : tiles) {
                const Components::Sprite& sprite = *tile.sprite;
                glUseProgram(shader->GetProgram());
                glUniform1i(at.sampler, 0);
                glBindTexture(GL_TEXTURE_2D, texture->glName);
                const glm::vec2 offset = texture->FrameOffset(sprite.frameIndex);
                glUniform2f(at.cellOffset, offset.x, offset.y);
                const glm::vec2 cell = texture->FrameScale();
                const glm::mat2 scale(cell.x, 0.0f, 0.0f, cell.y);
                glUniformMatrix2fv(at.cellScale, 1, GL_FALSE, glm::value_ptr(scale));
                const glm::mat4 model = projectionView * tile.transform->GetMatrix();
                glUniformMatrix4fv(at.transform, 1, GL_FALSE, glm::value_ptr(model));
                glUniform1f(at.red, sprite.shaderColors.r);
                glUniform1f(at.green, sprite.shaderColors.g);
                glUniform1f(at.blue, sprite.shaderColors.b);
                glUniform1f(at.alpha, sprite.shaderColors.a);
                glBindVertexArray(mesh->vao);
                glDrawElements(GL_TRIANGLES, GraphicsSystem::Mesh::kIndexCount, GL_UNSIGNED_INT,
                               nullptr);
            }
        }
        glFinish();
    }
    state.counters["sprites"] = kOnScreen;
}

void BM_DirectDrawsByName(benchmark::State& state) {
    Level level(0);
    const GraphicsSystem::Shader* shader =
        GraphicsResources::GetShader(GraphicsResources::kTextureShader);
    GraphicsSystem::Mesh* mesh = GraphicsResources::GetMesh(GraphicsResources::kTexturedSquare);
    const GraphicsSystem::Texture* texture = GraphicsResources::GetTexture(kTile);
    const Camera& camera = level.scene->GetCamera();
    using namespace GraphicsSystem;
    for (auto _ : state) {
        const glm::mat4 projectionView = camera.GetProjection() * camera.GetView();
        for (const std::vector<Tile>& tiles : level.byLayer) {
            for (const Tile& tile : tiles) {
                const Components::Sprite& sprite = *tile.sprite;
                shader->Use();
                shader->SetInt(kSamplerUniform, 0);
                glBindTexture(GL_TEXTURE_2D, texture->glName);
                shader->SetVec2(kCellOffsetUniform, texture->FrameOffset(sprite.frameIndex));
                const glm::vec2 cell = texture->FrameScale();
                shader->SetMat2(kCellScaleUniform, glm::mat2(cell.x, 0.0f, 0.0f, cell.y));
                shader->SetMat4(kTransformUniform, projectionView * tile.transform->GetMatrix());
                shader->SetFloat(kRedUniform, sprite.shaderColors.r);
                shader->SetFloat(kGreenUniform, sprite.shaderColors.g);
                shader->SetFloat(kBlueUniform, sprite.shaderColors.b);
                shader->SetFloat(kAlphaUniform, sprite.shaderColors.a);
                glBindVertexArray(mesh->vao);
                glDrawElements(GL_TRIANGLES, Mesh::kIndexCount, GL_UNSIGNED_INT, nullptr);
            }
        }
        glFinish();
    }
    state.counters["sprites"] = kOnScreen;
}

BENCHMARK(BM_EngineLayerPasses)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectDrawsByName)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
