/*
 * Holds an object's rotation, translation and scale and registers them with RTTI by member name.
 * From OnInitialize until destruction, the component serves as its owner's cached transform.
 */
#include "Engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/GameObject.h"
#include "Engine/RTTI.h"

namespace Components {

namespace {
// Degrees times this give radians, so 90 becomes about 1.5708.
constexpr float kDegreesToRadians = 0.0174532924f;

RTTI::TypeRegistrar<Transform> registrar(
    Transform::kTypeName, [](RTTI::TypeRegistrar<Transform>& r) {
        r.Component()
            .Member("rotation_", &Transform::rotation_, "float")
            .Member("scale_", &Transform::scale_, "glm::vec2")
            .Member("translation_", &Transform::translation_, "glm::vec2");
    });
}  // namespace

ComponentBase* Transform::Clone(GameObject* newOwner) {
    auto* copy = new Transform(newOwner);
    copy->rotation_ = rotation_;
    copy->translation_ = translation_;
    copy->scale_ = scale_;
    return copy;
}

// Clears the owner's cache only while it still points here, so destroying another transform leaves
// the active one in place.
Transform::~Transform() {
    if (GetOwner() && GetOwner()->GetTransform() == this) {
        GetOwner()->SetTransform(nullptr);
    }
}

void Transform::OnInitialize() {
    GetOwner()->SetTransform(this);
}

void Transform::SetRotation(float degrees) {
    rotation_ = degrees;
    changed = true;
}

void Transform::SetTranslation(const glm::vec2& translation) {
    translation_ = translation;
    changed = true;
}

void Transform::SetScale(const glm::vec2& scale) {
    scale_ = scale;
    changed = true;
}

// Rebuilt on every call, whatever changed holds. Points are scaled, then rotated, then moved: a
// scale of (2,1), a rotation of 90 and a translation of (3,0) take (1,0) to (3,2).
glm::mat4 Transform::GetMatrix() {
    matrix = glm::translate(glm::mat4(1.0f), glm::vec3(translation_, 1.0f));
    matrix = glm::rotate(matrix, rotation_ * kDegreesToRadians, glm::vec3(0.0f, 0.0f, 1.0f));
    matrix = glm::scale(matrix, glm::vec3(scale_, 0.0f));
    changed = false;
    return matrix;
}

}  // namespace Components
