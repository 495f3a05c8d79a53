#include "Graphics/Sprite.h"

#include <cmath>
#include <iostream>

#include <glm/mat2x2.hpp>
#include <glm/mat4x4.hpp>

#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "Engine/Transform.h"
#include "Graphics/Graphics.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"

namespace Components {

using GraphicsSystem::kAlphaUniform;
using GraphicsSystem::kBlueUniform;
using GraphicsSystem::kCellOffsetUniform;
using GraphicsSystem::kCellScaleUniform;
using GraphicsSystem::kGreenUniform;
using GraphicsSystem::kRedUniform;
using GraphicsSystem::kSamplerUniform;
using GraphicsSystem::kTransformUniform;

namespace {
constexpr const char* kTextureWrapperType = "Components::Sprite::TextureWrapper";
// Shader and mesh number of a sprite built in code before its builder chooses them.
constexpr int kUnset = -1;
constexpr float kHalf = 0.5f;

// Scene files keep only the texture's name; the back link is set when the sprite starts.
RTTI::TypeRegistrar<Sprite::TextureWrapper> textureWrapperType(
    kTextureWrapperType, [](RTTI::TypeRegistrar<Sprite::TextureWrapper>& r) {
        r.type.toString = [](const void* value) {
            return static_cast<const Sprite::TextureWrapper*>(value)->name;
        };
        r.type.fromString = [](void* value, const std::string& text) {
            static_cast<Sprite::TextureWrapper*>(value)->name = text;
            return true;
        };
    });

RTTI::TypeRegistrar<Sprite> registrar(Sprite::kTypeName, [](RTTI::TypeRegistrar<Sprite>& r) {
    r.Component()
        .Member("frameIndex", &Sprite::frameIndex, "unsigned")
        .Member("translationOffset", &Sprite::translationOffset, "glm::vec2")
        .Member("layer", &Sprite::layer, "int")
        .Member("shaderColors", &Sprite::shaderColors, "glm::vec4")
        .Member("texture", &Sprite::texture, kTextureWrapperType)
        .Member("paralaxRate", &Sprite::paralaxRate, "float")
        .Dependency(Transform::kTypeName);
});
}  // namespace

Sprite::Sprite(int layer) : layer(layer) {
    texture.sprite = this;
}

Sprite::Sprite(GameObject* owner, int layer)
    : ComponentTemplate(owner), layer(layer), shader(kUnset), mesh(kUnset) {
    texture.sprite = this;
    ConnectDraw();
}

Sprite::Sprite(GameObject* newOwner, const Sprite& source)
    : ComponentTemplate(newOwner),
      frameIndex(source.frameIndex),
      translationOffset(source.translationOffset),
      layer(source.layer),
      shaderColors(source.shaderColors),
      paralaxRate(source.paralaxRate),
      shader(source.shader),
      mesh(source.mesh) {
    texture.name = source.texture.name;
    texture.sprite = this;
    ConnectDraw();
}

Sprite::~Sprite() = default;

ComponentBase* Sprite::Clone(GameObject* newOwner) {
    return new Sprite(newOwner, *this);
}

void Sprite::OnInitialize() {
    ConnectDraw();
    texture.sprite = this;
}

Transform* Sprite::GetTransform() const {
    return GetOwner() ? GetOwner()->GetTransform() : nullptr;
}

// Built-in-code sprites connect in their constructor and are then initialised as well
// (AddComponent, Clone): they keep to one connection, so one draw per pass.
void Sprite::ConnectDraw() {
    if (!GetOwner() || !GetOwner()->GetScene()) {
        return;
    }
    EventManager& events = GetOwner()->GetScene()->GetEventManager();
    if (!IsConnectedTo(events, EventSystem::GraphicsUpdateEvent::id)) {
        events.Connect(this, &Sprite::Draw);
    }
}

void Sprite::SetTexture(const std::string& name) {
    if (GraphicsResources::GetTexture(name)) {
        texture.name = name;
        return;
    }
    TraceDebug::LogDebug("Sprite", "Sprite Set Texture", "No texture for given string",
                         "String given: " + name);
    std::cout << "Texture does not exist with given name: " << name << std::endl;
}

void Sprite::SetShader(int number) {
    if (GraphicsResources::GetShader(number) || GraphicsSystem::DrawsNothing()) {
        shader = number;
        return;
    }
    TraceDebug::LogDebug("Sprite", "Sprite Set Shader", "No shader for given string",
                         "Given: " + std::to_string(number));
    std::cout << "Shader does not exist for given type." << std::endl;
}

void Sprite::SetMesh(int number) {
    if (GraphicsResources::GetMesh(number) || GraphicsSystem::DrawsNothing()) {
        mesh = number;
        return;
    }
    TraceDebug::LogDebug("Mesh", "Sprite Set Mesh", "No mesh for given string",
                         "Mesh given: " + std::to_string(number));
    std::cout << "Mesh does not exist with given name." << std::endl;
}

void Sprite::SetFrame(unsigned index) {
    const GraphicsSystem::Texture* picture = GraphicsResources::GetTexture(texture.name);
    if (picture && index < picture->FrameCount()) {
        frameIndex = index;
    }
}

// A missing picture shows as the placeholder, whole, rather than whatever texture the
// previous draw left bound: a typo must be seen, not mistaken for other art.
void Sprite::BindPicture(GraphicsSystem::Shader& program) const {
    const GraphicsSystem::Texture* picture = GraphicsResources::GetTexture(texture.name);
    unsigned frame = frameIndex;
    if (!picture || picture->glName == 0) {
        GraphicsResources::ReportMissingTexture(texture.name,
                                                GraphicsResources::MissingTextureUser::kSprite);
        picture = &GraphicsResources::GetPlaceholderTexture();
        frame = 0;
    }
    program.SetInt(kSamplerUniform, 0);
    picture->Bind();
    program.SetVec2(kCellOffsetUniform, picture->FrameOffset(frame));
    const glm::vec2 cell = picture->FrameScale();
    program.SetMat2(kCellScaleUniform, glm::mat2(cell.x, 0.0f, 0.0f, cell.y));
}

void Sprite::SetColor(float red, float green, float blue) {
    shaderColors.r = red;
    shaderColors.g = green;
    shaderColors.b = blue;
}

void Sprite::Draw(EventSystem::GraphicsUpdateEvent* event) {
    Transform* transform = GetTransform();
    if (!transform || event->layer != layer) {
        return;
    }
    const Camera& camera = GetOwner()->GetScene()->GetCamera();
    const glm::vec2 center(camera.GetCenter());

    // In the sprite's own pass, so the drift happens once a frame: the camera's previous
    // centre is taken at the start of the frame, before anything moves it.
    if (paralaxRate != 0.0f) {
        const glm::vec2 moved = center - glm::vec2(camera.GetPreviousCenter());
        transform->SetTranslation(transform->GetTranslation() + paralaxRate * moved);
    }

    // Blending leaves the screen as it was under a sprite without alpha (a faded-out cover,
    // a hidden sign); on a software renderer such a full-view quad costs as much as a
    // visible one.
    if (shaderColors.a <= 0.0f) {
        return;
    }

    // The margin is the object's whole scale, not half of it: generous, but never wrong.
    const glm::vec2 distance = center - (transform->GetTranslation() + translationOffset);
    const glm::vec2& scale = transform->GetScale();
    if (std::abs(distance.x) >= camera.GetWidth() * kHalf + std::abs(scale.x) ||
        std::abs(distance.y) >= camera.GetHeight() * kHalf + std::abs(scale.y)) {
        return;
    }

    GraphicsSystem::Shader* program = GraphicsResources::GetShader(shader);
    GraphicsSystem::Mesh* quad = GraphicsResources::GetMesh(mesh);
    if (!program || !quad) {
        return;
    }

    program->Use();
    if (shader == GraphicsResources::kTextureShader) {
        BindPicture(*program);
    }

    // The offset goes straight into the translation column: world units, neither rotated
    // nor scaled with the object.
    glm::mat4 model = transform->GetMatrix();
    model[3][0] += translationOffset.x;
    model[3][1] += translationOffset.y;
    program->SetMat4(kTransformUniform, camera.GetProjection() * camera.GetView() * model);

    program->SetFloat(kRedUniform, shaderColors.r);
    program->SetFloat(kGreenUniform, shaderColors.g);
    program->SetFloat(kBlueUniform, shaderColors.b);
    program->SetFloat(kAlphaUniform, shaderColors.a);
    quad->Draw(program);
}

}  // namespace Components
