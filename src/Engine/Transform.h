#pragma once
// Position, rotation (degrees, counter-clockwise) and scale of an object; the scale is the
// size of its drawn quad in world units, a negative x mirroring it.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "Engine/Component.h"

namespace Components {

class Transform : public ComponentTemplate<Transform> {
public:
    static constexpr const char* kTypeName = "Components::Transform";

    Transform() = default;
    explicit Transform(GameObject* owner) : ComponentTemplate(owner) {}

    ~Transform() override;

    ComponentBase* Clone(GameObject* newOwner) override;
    // Becomes its owner's cached transform.
    void OnInitialize() override;

    float GetRotation() const { return rotation_; }
    void SetRotation(float degrees);
    glm::vec2& GetTranslation() { return translation_; }
    void SetTranslation(const glm::vec2& translation);
    void SetTranslation(float x, float y) { SetTranslation(glm::vec2(x, y)); }
    glm::vec2& GetScale() { return scale_; }
    void SetScale(const glm::vec2& scale);
    void SetScale(float x, float y) { SetScale(glm::vec2(x, y)); }
    // Translate (z = 1), rotate about z, scale (z dropped): every drawn point lies at z = 1.
    glm::mat4 GetMatrix();

    float rotation_ = 0.0f;
    glm::vec2 translation_{0.0f, 0.0f};
    glm::vec2 scale_{1.0f, 1.0f};

private:
    glm::mat4 matrix{1.0f};
    bool changed = true;
};

}  // namespace Components
