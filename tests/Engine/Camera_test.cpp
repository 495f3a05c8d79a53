/*
 * These tests cover a 2D camera. They check how its view and projection map a world rectangle
 * around its centre onto the -1 to 1 screen square, and how zooming and a new aspect ratio resize
 * that rectangle. They also check how a camera bound to a scene answers UpdateCamPos and
 * ApplyCamScreenShake through the global event manager. Send dispatches an event at once.
 * Connections and disconnections wait until ResolveConnects or ResolveDisconnects, which the tests
 * call where a frame would. The shake uses up the scene time step set by SetFrameTime, and its
 * random walk is repeatable because the fixture seeds the random source.
 */
#include "Engine/Camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "Engine/EventManager.h"
#include "Engine/Random.h"
#include "Engine/SceneManagement.h"
#include "Engine/TimeManagement.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"

namespace {

using SceneManagement::Scene;
using ::testing::HasSubstr;
using ::testing::Not;

// This is the allowed error for floating point results from matrix products and shake time
// arithmetic.
constexpr float kTolerance = 1e-5f;

// A default event of type E goes straight to every handler connected for it.
template <typename E>
void Send() {
    E event;
    SendEventNOW(&event, "Test", "Camera frame");
}

// Where a world point (at the z = 1 every transformed vertex has) lands on the screen.
glm::vec4 ToScreen(const Camera& camera, float x, float y) {
    // With w = 1, an orthographic result needs no divide: x and y are already in screen units.
    return camera.GetProjection() * camera.GetView() * glm::vec4(x, y, 1.0f, 1.0f);
}

TEST(CameraTest, Defaults) {
    Camera camera;
    EXPECT_EQ(camera.name, "NewCamera");
    EXPECT_EQ(camera.GetCenter(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(camera.GetRight(), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(camera.GetUp(), glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(camera.GetWidth(), 20.0f);
    EXPECT_EQ(camera.GetHeight(), 11.2482271f);
    EXPECT_TRUE(camera.isActive);
    EXPECT_EQ(camera.GetShakeTime(), 0.0f);
    EXPECT_FALSE(camera.IsConnected());
    EXPECT_TRUE(camera.GetSceneName().empty());
}

// With the centre at (5, 2) and a width of 20, world x from -5 to 15 spans screen -1 to 1. x = 10
// lies halfway from the centre to the right edge, so it maps to 0.5.
TEST(CameraTest, ViewShowsTheRectangleAroundTheCentre) {
    Camera camera;
    camera.SetCenterX(5.0f);
    camera.SetCenterY(2.0f);
    const float halfHeight = camera.GetHeight() / 2.0f;
    struct Case {
        float x, y, screenX, screenY;
    };
    const Case cases[] = {
        {5.0f, 2.0f, 0.0f, 0.0f},
        {15.0f, 2.0f, 1.0f, 0.0f},
        {5.0f, 2.0f + halfHeight, 0.0f, 1.0f},
        {-5.0f, 2.0f - halfHeight, -1.0f, -1.0f},
        {10.0f, 2.0f + halfHeight / 2.0f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        const glm::vec4 screen = ToScreen(camera, c.x, c.y);
        EXPECT_NEAR(screen.x, c.screenX, kTolerance) << c.x << ", " << c.y;
        EXPECT_NEAR(screen.y, c.screenY, kTolerance) << c.x << ", " << c.y;
        EXPECT_NEAR(screen.w, 1.0f, kTolerance);
    }
    // The inverse projection's diagonal holds the half width and half height, undoing the scale
    // seen above.
    const glm::mat4 inverse = camera.GetInverseProjection();
    EXPECT_NEAR(inverse[0][0], camera.GetWidth() / 2.0f, kTolerance);
    EXPECT_NEAR(inverse[1][1], camera.GetHeight() / 2.0f, kTolerance);
}

TEST(CameraTest, ViewFollowsTheAxisVectors) {
    // Screen x along world +y, screen y along world -x.
    Camera camera(glm::vec4(1.0f, 1.0f, 0.0f, 1.0f), glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f),
                  glm::vec4(0.0f, 1.0f, 0.0f, 0.0f), 10.0f, 4.0f);
    EXPECT_EQ(camera.name, "NewCamera");
    // (1, 6) is 5 along +y from the centre (1, 1), which is the half width of 10, so it lands at
    // screen x 1.
    const glm::vec4 along = ToScreen(camera, 1.0f, 6.0f);
    EXPECT_NEAR(along.x, 1.0f, kTolerance);
    EXPECT_NEAR(along.y, 0.0f, kTolerance);
    // (-1, 1) is 2 along -x from the centre, which is the half height of 4, so it lands at screen
    // y 1.
    const glm::vec4 up = ToScreen(camera, -1.0f, 1.0f);
    EXPECT_NEAR(up.x, 0.0f, kTolerance);
    EXPECT_NEAR(up.y, 1.0f, kTolerance);
}

TEST(CameraTest, ZoomScalesBothSides) {
    Camera camera;
    camera.Zoom(2.0f);
    EXPECT_FLOAT_EQ(camera.GetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(camera.GetHeight(), 22.4964542f);
    // After zooming to a width of 40, world x 10 is a quarter of the width from the centre, so it
    // maps to 0.5.
    EXPECT_NEAR(ToScreen(camera, 10.0f, 0.0f).x, 0.5f, kTolerance);
}

// The window keeps each scene's camera on resize and only widens or narrows it.
TEST(CameraTest, AspectRatioKeepsTheHeight) {
    Camera camera;
    camera.SetAspectRatio(4.0f / 3.0f);
    EXPECT_FLOAT_EQ(camera.GetHeight(), 11.2482271f);
    EXPECT_FLOAT_EQ(camera.GetWidth(), 11.2482271f * 4.0f / 3.0f);
}

// Cameras bound to registered scenes, with the scene time step under the test's control.
class BoundCameraTest : public TestSupport::SteppedTest {
protected:
    void SetUp() override {
        SteppedTest::SetUp();
        // A fixed seed makes the shake's random walk the same on every run.
        SeedRandom(7);
        scene = SceneManagement::CreateScene("Level");
        // CreateScene binds the scene's camera, but its handlers are connected only here.
        ResolveConnects();
    }

    Scene* scene = nullptr;
};

// One 16 ms shake step uses 0.016 of the 0.1 s shake and leaves 0.084. A handler connected twice
// would leave 0.068.
TEST_F(BoundCameraTest, SceneCameraIsBoundWithEachHandlerOnce) {
    Camera& camera = scene->GetCamera();
    EXPECT_EQ(camera.GetSceneName(), "Level");
    EXPECT_TRUE(camera.IsConnected());

    SetFrameTime(16);
    camera.StartShake(scene, 0.05f, 0.1f);
    Send<ApplyCamScreenShake>();
    EXPECT_NEAR(camera.GetShakeTime(), 0.084f, kTolerance);
}

TEST_F(BoundCameraTest, RebindingKeepsOneConnectionOfEachHandler) {
    Scene* menu = SceneManagement::CreateScene("Menu");
    Camera& camera = scene->GetCamera();

    // BindToScene returns the name of the scene it bound to.
    EXPECT_EQ(camera.BindToScene(menu), "Menu");
    EXPECT_EQ(camera.GetSceneName(), "Menu");
    // A frame resolves connections before disconnections.
    ResolveConnects();
    ResolveDisconnects();

    SetFrameTime(16);
    camera.StartShake(menu, 0.05f, 0.1f);
    Send<ApplyCamScreenShake>();
    // Again 0.084: if the old connection had survived the rebind next to the new one, a single
    // event would have used 0.032.
    EXPECT_NEAR(camera.GetShakeTime(), 0.084f, kTolerance);
}

TEST_F(BoundCameraTest, PreviousCentreIsTakenOnUpdateCamPos) {
    Camera& camera = scene->GetCamera();
    camera.SetCenterX(3.0f);
    camera.SetCenterY(-1.0f);
    // The handler copies the current centre into the previous centre; moves made after it leave
    // that copy alone.
    Send<UpdateCamPos>();
    camera.SetCenterX(4.0f);

    EXPECT_EQ(camera.GetPreviousCenter(), glm::vec4(3.0f, -1.0f, 0.0f, 1.0f));
    EXPECT_EQ(camera.GetCenter(), glm::vec4(4.0f, -1.0f, 0.0f, 1.0f));
}

TEST_F(BoundCameraTest, UnbindStopsBothHandlers) {
    auto camera = std::make_unique<Camera>();
    EXPECT_EQ(camera->BindToScene(scene), "Level");
    ResolveConnects();

    camera->Unbind();
    EXPECT_FALSE(camera->IsConnected());
    EXPECT_TRUE(camera->GetSceneName().empty());
    ResolveDisconnects();

    // Once disconnected, UpdateCamPos no longer reaches this camera, so its previous centre keeps
    // its default x of 0.
    camera->SetCenterX(2.0f);
    Send<UpdateCamPos>();
    EXPECT_EQ(camera->GetPreviousCenter().x, 0.0f);

    // Neither a second Unbind nor the destructor asks to disconnect again.
    camera->Unbind();
    camera.reset();
    ResolveDisconnects();
    // An error naming ResolveDisconnects in the trace would mean a disconnection was requested
    // that could not be carried out.
    EXPECT_THAT(ErrorTrace(), Not(HasSubstr("ResolveDisconnects")));
}

// This asks the manager, by camera address, whether either of the camera's two handlers is still
// connected.
bool HasHandlers(const Camera& camera) {
    return GlobalEventManager().IsConnected(&camera, UpdateCamPos::id) ||
           GlobalEventManager().IsConnected(&camera, ApplyCamScreenShake::id);
}

// No handler may outlive the camera it calls, whatever happened to the camera before: a
// reset shake, a scene that unloaded under a shake, a copy.
TEST_F(BoundCameraTest, NoHandlerOutlivesItsCamera) {
    struct Case {
        const char* name;
        void (*before)(Camera& camera, Scene* scene);
    };
    const Case cases[] = {
        {"plain", [](Camera&, Scene*) {}},
        {"after ResetShake", [](Camera& camera, Scene*) { camera.ResetShake(); }},
        {"after its scene unloaded during a shake",
         [](Camera& camera, Scene* scene) {
             camera.StartShake(scene, 0.05f, 1.0f);
             // If the scene unloads while the camera is shaking, the next shake event drops the
             // camera's scene, as the empty name shows.
             scene->SetUnloading();
             Send<ApplyCamScreenShake>();
             EXPECT_TRUE(camera.GetSceneName().empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto camera = std::make_unique<Camera>();
        camera->BindToScene(scene);
        ResolveConnects();
        ASSERT_TRUE(HasHandlers(*camera));
        c.before(*camera, scene);
        // The address is kept so that the manager can be asked about it once the camera is
        // destroyed.
        const Camera* address = camera.get();
        camera.reset();
        // The destructor's disconnections take effect only here.
        ResolveDisconnects();
        EXPECT_FALSE(HasHandlers(*address));
        EXPECT_THAT(ErrorTrace(), Not(HasSubstr("ResolveDisconnects")));
    }
}

TEST_F(BoundCameraTest, CopiesAreUnboundAndAssignmentKeepsTheTargetsBinding) {
    Camera& bound = scene->GetCamera();
    bound.SetCenterX(4.0f);
    bound.StartShake(scene, 0.5f, 2.0f);

    // A copy takes the view and the remaining shake time, but it has no scene and no handlers.
    Camera copy(bound);
    EXPECT_FALSE(copy.IsConnected());
    EXPECT_TRUE(copy.GetSceneName().empty());
    EXPECT_EQ(copy.GetCenter().x, 4.0f);
    EXPECT_EQ(copy.GetShakeTime(), 2.0f);

    // The scene's camera takes a new view and keeps its own handlers, exactly once.
    bound = Camera(glm::vec4(1.0f, 2.0f, 0.0f, 1.0f), glm::vec4(0, 1, 0, 0), glm::vec4(1, 0, 0, 0),
                   8.0f, 4.5f);
    // Assignment replaces the view but keeps the target's own scene and connection.
    EXPECT_TRUE(bound.IsConnected());
    EXPECT_EQ(bound.GetSceneName(), "Level");
    EXPECT_EQ(bound.GetWidth(), 8.0f);
    // Assignment must not have queued a disconnection of the scene camera's handlers, and the copy
    // must own none.
    ResolveDisconnects();
    EXPECT_TRUE(HasHandlers(bound));
    EXPECT_FALSE(HasHandlers(copy));
}

TEST_F(BoundCameraTest, PreviousCentreCanBeSetForACut) {
    Camera& camera = scene->GetCamera();
    Send<UpdateCamPos>();
    camera.SetCenterX(30.0f);
    // Setting the previous centre to the current one makes the two agree right after a jump.
    camera.SetPreviousCenter(camera.GetCenter());
    EXPECT_EQ(camera.GetPreviousCenter(), glm::vec4(30.0f, 0.0f, 0.0f, 1.0f));
}

// The shake is a random walk of the centre, one step of at most the magnitude on each
// axis per frame, for as long as the scene's time step takes to use up the duration.
TEST_F(BoundCameraTest, ShakeWalksTheCentreForItsDuration) {
    struct Case {
        unsigned frameMilliseconds;
        int steps;
    };
    // 16 ms frames step six times (96 ms) and 30 ms frames step three times (90 ms). The 4 ms or
    // 10 ms left over brings no further step, yet the shake time still ends at 0.
    for (const Case& c : {Case{16, 6}, Case{30, 3}}) {
        Camera& camera = scene->GetCamera();
        camera.SetCenterX(1.0f);
        camera.SetCenterY(1.0f);
        SetFrameTime(c.frameMilliseconds);
        camera.StartShake(scene, 0.05f, 0.1f);

        int steps = 0;
        for (int frame = 0; frame < 20; ++frame) {
            const glm::vec4 before = camera.GetCenter();
            Send<ApplyCamScreenShake>();
            const glm::vec4 after = camera.GetCenter();
            EXPECT_LE(std::abs(after.x - before.x), 0.05f + kTolerance);
            EXPECT_LE(std::abs(after.y - before.y), 0.05f + kTolerance);
            // A moving frame must come straight after the moves before it, so steps equals the
            // frame index until the walk ends.
            if (after != before) {
                EXPECT_EQ(steps, frame) << "the walk stopped and started again";
                ++steps;
            }
        }
        EXPECT_EQ(steps, c.steps) << c.frameMilliseconds << " ms frames";
        EXPECT_EQ(camera.GetShakeTime(), 0.0f);
    }
}

TEST_F(BoundCameraTest, CameraOfAnUnregisteredSceneNeverShakes) {
    // A scene built directly, rather than through CreateScene, is not in the scene map.
    auto loading = std::make_unique<Scene>("Loading");
    ResolveConnects();
    SetFrameTime(16);
    Camera& camera = loading->GetCamera();
    camera.StartShake(loading.get(), 0.5f, 1.0f);

    Send<ApplyCamScreenShake>();

    // The shake event leaves this camera where it was and spends none of its shake time.
    EXPECT_EQ(camera.GetCenter(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(camera.GetShakeTime(), 1.0f);
    EXPECT_EQ(SceneManagement::GetSceneMap().count("Loading"), 0u);
    loading.reset();
    // The destroyed scene's queued disconnections are carried out before the fixture tears down.
    ResolveDisconnects();
}

}  // namespace
