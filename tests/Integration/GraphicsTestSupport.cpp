/*
 * Helpers for tests that run the game on a real GL context: they write small PNG fixtures, link
 * the game's shaders into the working directory, step the engine on a manual clock and read
 * colours back from the back buffer. FrameProbe hooks three engine events so that a primitives
 * query brackets the layer passes and the back buffer is copied out after the debug pass.
 * GameOnScreenTest maps a world point through a camera and the saved viewport to a pixel and looks
 * it up in that copy. StartGame must run first, since it records the back buffer size and
 * viewport.
 */
#include "GraphicsTestSupport.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include <GL/glew.h>
#include <glm/vec4.hpp>

#include "Engine/Camera.h"
#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/InputSystem.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "Engine/WindowManagement.h"
#include "Platform/Mouse.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

// Last: Xlib's macros would clash with the headers above.
#include <GL/glx.h>

namespace GraphicsTestSupport {

std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool WritePng(const std::string& file, int width, int height,
              const std::vector<unsigned char>& rgba) {
    // Four channels with no row padding, so the stride is width * 4; stbi_write_png returns 0 on
    // failure.
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool WriteCells(const std::string& file, const std::vector<Colour>& cells, int cell) {
    // For example, three cells of 4 pixels make a 12 by 4 picture, and pixel x = 9 takes cell 9 /
    // 4 = 2; every row is the same.
    const int width = cell * static_cast<int>(cells.size());
    std::vector<unsigned char> rgba;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour& c = cells[x / cell];
            rgba.insert(rgba.end(),
                        {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                         static_cast<unsigned char>(c.b), 255});
        }
    }
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // An empty parent means the file goes in the current directory, which needs no creating.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder);
    }
    return WritePng(file, width, cell, rgba);
}

bool LinkGameShaders() {
    // symlink fails if "Shaders" already exists in the working directory.
    return symlink(LOUDMERE_DATA_DIR "/Shaders", "Shaders") == 0;
}

std::array<int, 2> BackBufferSize() {
    unsigned width = 0;
    unsigned height = 0;
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_WIDTH, &width);
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_HEIGHT, &height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

void FrameProbe::ConnectAll() {
    Connect(this, &FrameProbe::OnLogic);
    Connect(this, &FrameProbe::OnBeforeLayers);
    Connect(this, &FrameProbe::OnAfterLayers);
}

void FrameProbe::OnLogic(EventSystem::LogicUpdateEvent* /*event*/) {
    if (onLogic) {
        onLogic();
    }
}

void FrameProbe::OnBeforeLayers(ApplyCamScreenShake* /*event*/) {
    if (!query) {
        // Made on the first frame and reused after that; 0 means no query yet.
        glGenQueries(1, &query);
    }
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
}

void FrameProbe::OnAfterLayers(EventSystem::DebugGraphicsUpdateEvent* /*event*/) {
    glEndQuery(GL_PRIMITIVES_GENERATED);
    // GL_QUERY_RESULT waits until the count is ready.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    // Zero width or height gives an empty read, so both must match the back buffer.
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

void GameOnScreenTest::StartGame(const std::function<void()>& connect) {
    constexpr int kStartUpFrames = 3;
    Platform::SetTickSource(&clock);
    // Start-up's output is kept in startUpOutput for tests to check.
    testing::internal::CaptureStdout();
    GameEngineInitialize();
    startUpOutput = testing::internal::GetCapturedStdout();
    if (connect) {
        connect();
    }
    for (int frame = 0; frame < kStartUpFrames; ++frame) {
        Frame();
    }
    // A failed ASSERT here returns only from StartGame, not from the calling test.
    ASSERT_FALSE(WindowSystem::IsPaused());
    backBuffer = BackBufferSize();
    ASSERT_GT(backBuffer[0], 0);
    // Read after the start-up frames, once the window system has set the viewport.
    glGetIntegerv(GL_VIEWPORT, viewport.data());
}

void GameOnScreenTest::StopGame() {
    GameEngineShutdown();
    TestSupport::ResetEngineState();
    InputHandling::InputSystem::ResetState();
    Platform::ClearMouseOverride();
    Platform::SetTickSource(nullptr);
    TraceDebug::Initialize(0);
}

void GameOnScreenTest::Frame() {
    // The clock moves before the update, so each frame sees exactly kFrameMs.
    clock.Advance(kFrameMs);
    ASSERT_FALSE(GameEngineUpdate());
}

void GameOnScreenTest::Settle() {
    ResolveConnects();
    SceneManagement::ResolveSceneLocalConnections();
}

std::array<int, 2> GameOnScreenTest::ToPixel(const Camera& camera, float x, float y) const {
    const glm::vec4 ndc = camera.GetProjection() * camera.GetView() * glm::vec4(x, y, 1.0f, 1.0f);
    // With viewport {0, 0, 800, 600}, ndc.x = 0 gives pixel 400; ndc.x = 1 gives 800, which
    // InBackBuffer rejects.
    return {viewport[0] + static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * viewport[2])),
            viewport[1] + static_cast<int>(std::floor((ndc.y + 1.0f) * 0.5f * viewport[3]))};
}

bool GameOnScreenTest::InBackBuffer(const std::array<int, 2>& p) const {
    return p[0] >= 0 && p[0] < backBuffer[0] && p[1] >= 0 && p[1] < backBuffer[1];
}

Colour GameOnScreenTest::PixelOf(const std::vector<unsigned char>& rgba,
                                 const std::array<int, 2>& p) const {
    // The size check catches a probe read with a width or height other than the back buffer's.
    if (!InBackBuffer(p) || rgba.size() < static_cast<size_t>(backBuffer[0]) * backBuffer[1] * 4) {
        ADD_FAILURE() << "pixel (" << p[0] << ", " << p[1] << ") is not in the back buffer";
        // -1 matches no real colour, so an equality check against it fails.
        return {-1, -1, -1};
    }
    const unsigned char* px =
        &rgba[(static_cast<size_t>(p[1]) * backBuffer[0] + static_cast<size_t>(p[0])) * 4];
    return {px[0], px[1], px[2]};
}

Colour GameOnScreenTest::ColourAt(const FrameProbe& probe, const Camera& camera, float x,
                                  float y) const {
    const std::array<int, 2> p = ToPixel(camera, x, y);
    EXPECT_TRUE(InBackBuffer(p)) << "world (" << x << ", " << y << ") is not in the back buffer";
    // Checking first means an off-screen point reports a single failure.
    return InBackBuffer(p) ? PixelOf(probe.pixels, p) : Colour{-1, -1, -1};
}

}  // namespace GraphicsTestSupport
