#include "Graphics/LoadingScreen.h"

#include <GL/glew.h>

#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat2x2.hpp>
#include <glm/mat4x4.hpp>

#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/Transform.h"
#include "Engine/WindowManagement.h"
#include "Graphics/Animation.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"
#include "Platform/Ticks.h"

namespace GraphicsSystem {

namespace {
const char* const kBackgroundPath = "Assets\\LoadingAssets\\splashscreen_Final.png";
const char* const kBackgroundName = "loadingScreen";
const char* const kIndicatorPath = "Assets\\LoadingAssets\\Loading.png";
const char* const kIndicatorName = "Loading";
const char* const kLoadingSceneName = "TEST";
const char* const kIndicatorObjectName = "LoadingObject";
const char* const kMainMenuFile = "MainMenu.json";
const char* const kMainMenuScene = "MainMenu";
const char* const kWindowSystemName = "Window";

constexpr int kIndicatorLayer = 3;
constexpr int kIndicatorRows = 1;
constexpr int kIndicatorColumns = 4;
constexpr float kIndicatorX = 6.8f;
constexpr float kIndicatorY = -1.0f;
constexpr float kIndicatorRotation = 1.5f;
constexpr float kIndicatorSize = 2.0f;
constexpr unsigned kIndicatorFrames = 4;
constexpr float kIndicatorFrameTime = 0.45f;

// Redrawing after every line read would make loading wait on the display: with vertical
// sync each swap takes a whole refresh of the screen. A few redraws a second keep the
// indicator moving at a fraction of that cost.
constexpr uint32_t kRedrawIntervalMs = 50;
// The indicator steps as the frame loop would step it, one update per 1/60 s that passed;
// a picture that takes ages to decode does not turn into a burst of updates after it.
constexpr float kIndicatorStepMs = 1000.0f / 60.0f;
constexpr float kSecondsPerMs = 0.001f;
constexpr int kMaxIndicatorSteps = 30;

// The unit square doubled and pushed to z = 1 covers the whole viewport with no camera.
constexpr float kBackgroundScale = 2.0f;

struct Indicator {
    std::unique_ptr<SceneManagement::Scene> scene;
    Components::Sprite* sprite = nullptr;
    Components::Animation* animation = nullptr;
    // Draws the indicator outside the frame loop's layer passes.
    EventSystem::GraphicsUpdateEvent drawEvent{kIndicatorLayer};
    // When the screen was last redrawn; nothing drawn yet when false.
    bool drawn = false;
    uint32_t lastRedraw = 0;
    // Time the indicator has not yet been stepped for.
    float unsteppedMs = 0.0f;
};

Indicator& State() {
    static Indicator* indicator = new Indicator();
    return *indicator;
}

// Null when no window is open (then there is nothing to clear or swap either).
WindowSystem::WindowManagement* OpenWindow() {
    if (!WindowSystem::IsWindowOpen()) {
        return nullptr;
    }
    return SystemManagement::GetSystemByName<WindowSystem::WindowManagement>(kWindowSystemName);
}

}  // namespace

void RunLoadingSequence() {
    GraphicsResources::LoadTexture(kBackgroundPath, 1, 1, kBackgroundName);
    CreateLoadingIndicator();
    DrawLoadingBackground();
    LoadAllAssets();
    SceneManagement::LoadScene(kMainMenuFile, kMainMenuScene);
    ReleaseLoadingIndicator();
}

void CreateLoadingIndicator() {
    Indicator& state = State();
    if (state.scene) {
        return;
    }
    auto scene = std::make_unique<SceneManagement::Scene>(kLoadingSceneName);
    // The default view; an assignment keeps the scene camera's own binding.
    scene->GetCamera() = Camera();

    auto* object = new GameObject(kIndicatorObjectName, scene.get());
    auto* sprite = object->AddComponent<Components::Sprite>(kIndicatorLayer);
    auto* transform = object->AddComponent<Components::Transform>();
    auto* animation = object->AddComponent<Components::Animation>();

    GraphicsResources::LoadTexture(kIndicatorPath, kIndicatorRows, kIndicatorColumns,
                                   kIndicatorName);
    sprite->SetMesh(GraphicsResources::kTexturedSquare);
    sprite->SetShader(GraphicsResources::kTextureShader);
    sprite->SetTexture(kIndicatorName);

    transform->SetTranslation(kIndicatorX, kIndicatorY);
    transform->SetRotation(kIndicatorRotation);
    transform->SetScale(kIndicatorSize, kIndicatorSize);

    animation->Play(kIndicatorFrames, kIndicatorFrameTime, true);

    state.sprite = sprite;
    state.animation = animation;
    state.scene = std::move(scene);
}

void DrawLoadingBackground() {
    const Texture* picture = GraphicsResources::GetTexture(kBackgroundName);
    Mesh* quad = GraphicsResources::GetMesh(GraphicsResources::kTexturedSquare);
    const Shader* program = GraphicsResources::GetShader(GraphicsResources::kTextureShader);
    if (!picture || !quad || !program) {
        return;
    }
    if (WindowSystem::WindowManagement* window = OpenWindow()) {
        window->ClearScreen();
    }

    program->Use();
    picture->Bind();
    program->SetInt(kSamplerUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture->glName);

    const glm::vec2 cell = picture->FrameScale();
    program->SetVec2(kCellOffsetUniform, picture->FrameOffset(0));
    program->SetMat2(kCellScaleUniform, glm::mat2(cell.x, 0.0f, 0.0f, cell.y));
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 1.0f)) *
        glm::scale(glm::mat4(1.0f), glm::vec3(kBackgroundScale, kBackgroundScale, 0.0f));
    program->SetMat4(kTransformUniform, placement);

    program->SetFloat(kRedUniform, 1.0f);
    program->SetFloat(kGreenUniform, 1.0f);
    program->SetFloat(kBlueUniform, 1.0f);
    program->SetFloat(kAlphaUniform, 1.0f);
    quad->Draw(program);
}

void RefreshLoadingScreen() {
    Indicator& state = State();
    if (!state.scene) {
        return;
    }
    const uint32_t now = Platform::GetTicks();
    const uint32_t sinceRedraw = now - state.lastRedraw;
    if (state.drawn && sinceRedraw < kRedrawIntervalMs) {
        return;
    }
    // Called by hand: the indicator's scene is not in the scene map, so no frame reaches it.
    if (state.drawn) {
        state.unsteppedMs += static_cast<float>(sinceRedraw);
        int steps = 0;
        for (; state.unsteppedMs >= kIndicatorStepMs && steps < kMaxIndicatorSteps; ++steps) {
            state.animation->Step(kIndicatorStepMs * kSecondsPerMs);
            state.unsteppedMs -= kIndicatorStepMs;
        }
        if (steps == kMaxIndicatorSteps) {
            state.unsteppedMs = 0.0f;
        }
    }
    state.drawn = true;
    state.lastRedraw = now;

    WindowSystem::WindowManagement* window = OpenWindow();
    if (window) {
        window->ClearScreen();
    }
    DrawLoadingBackground();
    state.sprite->Draw(&state.drawEvent);
    if (window) {
        window->SwapBuffers();
    }
}

SceneManagement::Scene* GetLoadingScene() {
    return State().scene.get();
}

void ReleaseLoadingIndicator() {
    Indicator& state = State();
    state.sprite = nullptr;
    state.animation = nullptr;
    state.scene.reset();
    state.drawn = false;
    state.unsteppedMs = 0.0f;
}

}  // namespace GraphicsSystem
