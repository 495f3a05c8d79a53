#pragma once
// Every scene's view of the 2D world: a centre, two axis vectors and a width and height in
// world units, stretched over the whole viewport.
//
// The camera remembers its centre at the start of each frame (UpdateCamPos comes before
// the physics and logic updates move it), so during the layer passes centre minus
// previous centre is this frame's movement, which sprites use for parallax.
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "Engine/Events.h"
#include "Engine/Listener.h"

namespace SceneManagement {
class Scene;
}

class Camera : public EventSystem::Listener {
public:
    static constexpr float kDefaultWidth = 20.0f;
    static constexpr float kDefaultHeight = 11.2482271f;

    Camera();
    Camera(const glm::vec4& center, const glm::vec4& up, const glm::vec4& right, float width,
           float height);
    Camera(const Camera& other);
    Camera& operator=(const Camera& other);
    virtual ~Camera();

    virtual void ResetShake();

    const glm::vec4& GetCenter() const { return centerPoint_; }
    const glm::vec4& GetRight() const { return rightVector_; }
    const glm::vec4& GetUp() const { return upVector_; }
    const glm::vec4& GetPreviousCenter() const { return previousCenter; }
    // For code that places the camera outright (a level start, a cut) and wants no
    // parallax drift from the jump.
    void SetPreviousCenter(const glm::vec4& center) { previousCenter = center; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    void SetCenterX(float x) { centerPoint_.x = x; }
    void SetCenterY(float y) { centerPoint_.y = y; }
    // Keeps the height and sets the width for a window of `aspect` = width / height.
    void SetAspectRatio(float aspect) { width_ = height_ * aspect; }
    // A factor above 1 shows more of the world.
    void Zoom(float factor);

    std::string BindToScene(SceneManagement::Scene* scene);
    void ConnectHandlers();
    void Unbind();
    void StartShake(SceneManagement::Scene* scene, float magnitude, float duration);
    float GetShakeTime() const { return shakeTime; }
    bool IsConnected() const;
    const std::string& GetSceneName() const { return sceneName; }

    glm::mat4 GetProjection() const;
    glm::mat4 GetCameraMatrix() const;
    glm::mat4 GetView() const;
    glm::mat4 GetInverseProjection() const;

    void OnUpdateCamPos(UpdateCamPos* event);
    void OnApplyScreenShake(ApplyCamScreenShake* event);

    std::string name = "NewCamera";
    glm::vec4 centerPoint_{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 rightVector_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 upVector_{0.0f, 1.0f, 0.0f, 0.0f};
    float width_ = kDefaultWidth;
    float height_ = kDefaultHeight;
    bool isActive = true;

private:
    void CopyView(const Camera& other);

    float shakeTime = 0.0f;
    float shakeMagnitude = 1.0f;
    glm::vec4 previousCenter{0.0f, 0.0f, 0.0f, 1.0f};
    std::string sceneName;
};
