#include "Engine/Camera.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "Engine/EventManager.h"
#include "Engine/Random.h"
#include "Engine/SceneManagement.h"

namespace {
constexpr size_t kNameCapacity = 256;
}

Camera::Camera() {
    name.reserve(kNameCapacity);
}

Camera::Camera(const glm::vec4& center, const glm::vec4& up, const glm::vec4& right, float width,
               float height)
    : centerPoint_(center), rightVector_(right), upVector_(up), width_(width), height_(height) {
    name.reserve(kNameCapacity);
}

// The binding (scene name and handlers) belongs to one camera object: a copy is a new
// listener, unbound, and an assignment keeps the target's own binding.
Camera::Camera(const Camera& other) : EventSystem::Listener() {
    CopyView(other);
}

Camera& Camera::operator=(const Camera& other) {
    if (this != &other) {
        CopyView(other);
    }
    return *this;
}

void Camera::CopyView(const Camera& other) {
    name = other.name;
    centerPoint_ = other.centerPoint_;
    rightVector_ = other.rightVector_;
    upVector_ = other.upVector_;
    width_ = other.width_;
    height_ = other.height_;
    isActive = other.isActive;
    shakeTime = other.shakeTime;
    shakeMagnitude = other.shakeMagnitude;
    previousCenter = other.previousCenter;
}

Camera::~Camera() = default;

// Only the shake: the handlers stay as they are.
void Camera::ResetShake() {
    shakeTime = 0.0f;
    shakeMagnitude = 1.0f;
}

void Camera::Zoom(float factor) {
    width_ *= factor;
    height_ *= factor;
}

std::string Camera::BindToScene(SceneManagement::Scene* scene) {
    // The handlers do not depend on the scene, so a bound camera keeps them: dropping and
    // reconnecting them would lose both, because a frame resolves its disconnections after
    // its connections.
    if (!IsConnected()) {
        ConnectHandlers();
    }
    sceneName = scene->GetName();
    return sceneName;
}

void Camera::ConnectHandlers() {
    Connect(this, &Camera::OnApplyScreenShake);
    Connect(this, &Camera::OnUpdateCamPos);
}

bool Camera::IsConnected() const {
    return IsConnectedTo(GlobalEventManager(), UpdateCamPos::id);
}

// Whatever happened to the scene name (a shake clears it when its scene unloads), connected
// handlers are disconnected.
void Camera::Unbind() {
    sceneName.clear();
    if (!IsConnected()) {
        return;
    }
    Disconnect(this, ApplyCamScreenShake::id);
    Disconnect(this, UpdateCamPos::id);
}

void Camera::StartShake(SceneManagement::Scene* scene, float magnitude, float duration) {
    shakeTime = duration;
    shakeMagnitude = magnitude;
    sceneName = scene->GetName();
}

glm::mat4 Camera::GetProjection() const {
    glm::mat4 projection(1.0f);
    projection[0][0] = 2.0f / width_;
    projection[1][1] = 2.0f / height_;
    return projection;
}

glm::mat4 Camera::GetCameraMatrix() const {
    // z plays the part of the homogeneous 1: every transformed vertex sits at z = 1.
    glm::mat4 camera(1.0f);
    camera[0] = glm::vec4(rightVector_.x, rightVector_.y, 0.0f, 0.0f);
    camera[1] = glm::vec4(upVector_.x, upVector_.y, 0.0f, 0.0f);
    camera[2] = glm::vec4(centerPoint_.x, centerPoint_.y, 1.0f, 0.0f);
    return camera;
}

glm::mat4 Camera::GetView() const {
    return glm::inverse(GetCameraMatrix());
}

glm::mat4 Camera::GetInverseProjection() const {
    return glm::inverse(GetProjection());
}

void Camera::OnUpdateCamPos(UpdateCamPos* /*event*/) {
    previousCenter = centerPoint_;
}

void Camera::OnApplyScreenShake(ApplyCamScreenShake* /*event*/) {
    SceneManagement::Scene* scene = SceneManagement::FindScene(sceneName);
    if (!scene || shakeTime <= 0.0f) {
        return;
    }
    shakeTime -= scene->GetTimeManager().GetDT();
    if (shakeTime < 0.0f) {
        shakeTime = 0.0f;
    } else {
        centerPoint_.x += RandomFloat(-shakeMagnitude, shakeMagnitude);
        centerPoint_.y += RandomFloat(-shakeMagnitude, shakeMagnitude);
    }
    if (scene->IsUnloading()) {
        sceneName.clear();
    }
}
