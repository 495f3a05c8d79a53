/*
 * Draws debug outlines of colliders. Initialize connects OnDebugGraphicsUpdate, which does nothing
 * while debugDrawEnabled is off. When it is on, it passes each object's collider in every non-null
 * scene of the scene map to DrawCollider. DrawCollider outlines only box colliders.
 */
#include "Graphics/DebugDraw.h"

#include <GL/glew.h>

#include <iostream>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Physics/Collider.h"

bool debugDrawEnabled = false;

namespace {
constexpr const char* kNoCollider = "Collider given to Draw Collider function was NULL.\n";
constexpr const char* kInvalidType = "Invalid collider type given in Draw Collider.\n";
constexpr const char* kNoTransform = "Collider given to Draw Collider does not have transform.\n";

void DrawBoxOutline(Components::Collider& collider) {
    GameObject* owner = collider.GetOwner();
    Components::Transform* transform = collider.GetTransform();
    // A missing owner or scene also prints the missing-transform message.
    if (!owner || !owner->GetScene() || !transform) {
        std::cout << kNoTransform;
        return;
    }
    GraphicsSystem::Shader* shader = GraphicsResources::GetShader(GraphicsResources::kDebugShader);
    GraphicsSystem::Mesh* outline = GraphicsResources::GetMesh(GraphicsResources::kDebugSquare);
    // Returns without a message.
    if (!shader || !outline) {
        return;  // nothing to draw with before the graphics system has started
    }
    shader->Use();

    // The object's position and rotation with the box's size: the sprite's scale is
    // borrowed for one matrix and given back.
    const glm::vec2 scale = transform->GetScale();
    // The box's dimensions replace the scale only while the matrix is taken. The original scale
    // must be restored before anything else reads the transform.
    transform->SetScale(collider.myBox.dimensions_);
    const glm::mat4 model = transform->GetMatrix();
    transform->SetScale(scale);

    const Camera& camera = owner->GetScene()->GetCamera();
    shader->SetMat4(GraphicsSystem::kTransformUniform,
                    camera.GetProjection() * camera.GetView() * model);
    outline->Draw(shader);
}
}  // namespace

void DrawCollider(Components::Collider* collider) {
    // Blending is turned off before any check, and every path reaches the glEnable below.
    glDisable(GL_BLEND);
    if (!collider) {
        std::cout << kNoCollider;
    } else if (collider->colliderType_ == Components::Collider::kBox) {
        DrawBoxOutline(*collider);
    } else if (collider->colliderType_ != Components::Collider::kCircle) {
        std::cout << kInvalidType;
    }
    glEnable(GL_BLEND);
}

DebugDraw::~DebugDraw() = default;

void DebugDraw::Initialize() {
    Connect(this, &DebugDraw::OnDebugGraphicsUpdate);
}

void DebugDraw::OnDebugGraphicsUpdate(EventSystem::DebugGraphicsUpdateEvent* /*event*/) {
    if (!debugDrawEnabled) {
        return;
    }
    for (auto& [name, scene] : SceneManagement::GetSceneMap()) {
        if (!scene) {
            continue;
        }
        for (SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
            if (entry.object && entry.object->GetCollider()) {
                DrawCollider(entry.object->GetCollider());
            }
        }
    }
}
