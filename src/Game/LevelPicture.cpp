#include "Game/LevelPicture.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "Engine/Camera.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/LevelOutcome.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/Screenshot.h"
#include "Physics/Collider.h"

namespace Game {

namespace {
// Past the fade-in (47 frames), with the players settled on the floor.
constexpr int kPictureFrame = 60;
// Each view is the camera's default, the view of the players side by side: the backdrops
// rise and drift as the camera zooms out, so a wider view would show them as no frame of
// play at rest does.
constexpr float kViewZoom = 1.0f;
constexpr unsigned kSeed = 1234;
// Room around the level: beyond the players' start and the goal, below the floor, above
// the highest block.
constexpr float kSideMargin = 3.0f;
constexpr float kBelowFeet = 1.6f;
constexpr float kAboveTop = 1.0f;
// The highest the picture reaches above the floor: the walls at a level's ends stand far
// higher than anything inside it.
constexpr float kHighestAboveFloor = 14.0f;
constexpr int kGeometryGroup = 1;

struct Span {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    void Take(float value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

glm::vec2 PlaceOf(SceneManagement::Scene& level, const char* name) {
    GameObject* object = level.FindObject(name);
    auto* transform = object ? object->GetComponent<Components::Transform>() : nullptr;
    return transform ? transform->GetTranslation() : glm::vec2(0.0f, 0.0f);
}
}  // namespace

LevelPicture::LevelPicture(const std::string& level, const std::string& path, bool* written)
    : level(level), path(path), written(written) {}

void LevelPicture::Initialize() {
    LevelRun::Initialize();
    // After every scene's logic has moved its camera, before the frame is drawn.
    Connect(this, &LevelPicture::OnFrameCamera);
    Connect(this, &LevelPicture::OnLateUpdate);
}

bool LevelPicture::IsTheLevel(const SceneManagement::Scene& scene) const {
    return scene.GetFileName() == level;
}

void LevelPicture::BeforeLevel() {
    if (!assetsLoaded) {
        GraphicsSystem::LoadAllAssets();
        assetsLoaded = true;
    }
}

unsigned LevelPicture::Begin(const SceneManagement::Scene& /*level*/) {
    keys.fill(0);
    return kSeed;
}

bool LevelPicture::PlayFrame(int frame) {
    view = frame - kPictureFrame;
    return !taken;
}

// From the players' start to the goal, from under the players' feet to the highest block
// over that stretch.
void LevelPicture::Frame(SceneManagement::Scene& scene) {
    const glm::vec2 drummer = PlaceOf(scene, LevelOutcome::kDrummerName);
    const glm::vec2 guitarist = PlaceOf(scene, LevelOutcome::kGuitaristName);
    const glm::vec2 goal = PlaceOf(scene, "goal");
    Span across;
    for (float x : {drummer.x, guitarist.x, goal.x}) {
        across.Take(x);
    }
    across.low -= kSideMargin;
    across.high += kSideMargin;
    bottom = std::min(drummer.y, guitarist.y) - kBelowFeet;
    float top = bottom;
    for (auto& entry : scene.GetObjects()) {
        auto* collider =
            entry.object ? entry.object->GetComponent<Components::Collider>() : nullptr;
        if (!collider) {
            continue;
        }
        const Components::Collider::Reach reach = collider->GetReach();
        if (reach.collides && reach.group == kGeometryGroup && reach.high.x > across.low &&
            reach.low.x < across.high) {
            top = std::max(top, std::min(reach.high.y, bottom + kHighestAboveFloor));
        }
    }
    top += kAboveTop;

    Camera& camera = scene.GetCamera();
    camera.Zoom(kViewZoom * Camera::kDefaultHeight / camera.GetHeight());
    left = across.low;
    views =
        std::max(1, static_cast<int>(std::ceil((across.high - across.low) / camera.GetWidth())));
    share = std::min(1.0f, (top - bottom) / camera.GetHeight());
}

void LevelPicture::OnFrameCamera(ApplyCamScreenShake* /*event*/) {
    SceneManagement::Scene* scene = view >= 0 && !taken ? Level() : nullptr;
    if (!scene) {
        return;
    }
    if (views == 0) {
        Frame(*scene);
    }
    Camera& camera = scene->GetCamera();
    camera.Zoom(kViewZoom * Camera::kDefaultHeight / camera.GetHeight());
    camera.SetCenterX(left + (static_cast<float>(view) + 0.5f) * camera.GetWidth());
    // The backdrops drift by how far the camera moved since the frame began, as in play.
    camera.SetCenterY(bottom + camera.GetHeight() * 0.5f);
}

void LevelPicture::OnLateUpdate(EventSystem::LateUpdateEvent* /*event*/) {
    if (view < 0 || views == 0 || taken) {
        return;
    }
    picture.Append(GraphicsSystem::ReadBackBuffer(share));
    if (view + 1 == views) {
        taken = true;
        Save();
    }
}

void LevelPicture::Save() {
    std::string problem;
    if (!GraphicsSystem::SavePicture(path, picture, &problem)) {
        std::cout << "picture: cannot write " << path << ": " << problem << std::endl;
        return;
    }
    *written = true;
    std::cout << "picture: wrote " << path << " (" << picture.width << " x " << picture.height
              << ")" << std::endl;
}

void LevelPicture::End(Ending /*ending*/, bool /*cheated*/, int /*frames*/) {
    CloseGame("Picture", "The level's picture is taken");
}

}  // namespace Game
