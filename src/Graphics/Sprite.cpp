#include "Graphics/Sprite.h"

#include <cmath>
#include <iostream>

#include <glm/common.hpp>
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
using GraphicsSystem::kHasTopUniform;
using GraphicsSystem::kRedUniform;
using GraphicsSystem::kSamplerUniform;
using GraphicsSystem::kSizeUniform;
using GraphicsSystem::kTopCellOffsetUniform;
using GraphicsSystem::kTopCellScaleUniform;
using GraphicsSystem::kTopSamplerUniform;
using GraphicsSystem::kTransformUniform;

namespace {
constexpr const char* kTextureWrapperType = "Components::Sprite::TextureWrapper";
// Shader and mesh number of a sprite built in code before its builder chooses them.
constexpr int kUnset = -1;
constexpr float kHalf = 0.5f;
// Texture units of a tiled sprite's two pictures.
constexpr unsigned kFillUnit = 0;
constexpr unsigned kTopUnit = 1;

// The picture to draw for `name` and the cell of it: the placeholder, whole, when the name
// has no loaded picture (said once), rather than whatever texture the previous draw left
// bound; a typo must be seen, not mistaken for other art.
const GraphicsSystem::Texture& PictureFor(const std::string& name, unsigned* frame) {
    const GraphicsSystem::Texture* picture = GraphicsResources::GetTexture(name);
    if (!picture || picture->glName == 0) {
        GraphicsResources::ReportMissingTexture(name,
                                                GraphicsResources::MissingTextureUser::kSprite);
        *frame = 0;
        return GraphicsResources::GetPlaceholderTexture();
    }
    return *picture;
}

void SetCell(GraphicsSystem::Shader& program, const GraphicsSystem::Texture& picture,
             unsigned frame, const std::string& offsetUniform, const std::string& scaleUniform) {
    program.SetVec2(offsetUniform, picture.FrameOffset(frame));
    const glm::vec2 cell = picture.FrameScale();
    program.SetMat2(scaleUniform, glm::mat2(cell.x, 0.0f, 0.0f, cell.y));
}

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
        .Member("tiled", &Sprite::tiled, "bool")
        .Member("topTexture", &Sprite::topTexture, kTextureWrapperType)
        .Dependency(Transform::kTypeName);
});
}  // namespace

Sprite::Sprite(int layer) : layer(layer) {
    texture.sprite = this;
    topTexture.sprite = this;
}

Sprite::Sprite(GameObject* owner, int layer)
    : ComponentTemplate(owner), layer(layer), shader(kUnset), mesh(kUnset) {
    texture.sprite = this;
    topTexture.sprite = this;
    ConnectDraw();
}

Sprite::Sprite(GameObject* newOwner, const Sprite& source)
    : ComponentTemplate(newOwner),
      frameIndex(source.frameIndex),
      translationOffset(source.translationOffset),
      layer(source.layer),
      shaderColors(source.shaderColors),
      paralaxRate(source.paralaxRate),
      tiled(source.tiled),
      shader(source.shader),
      mesh(source.mesh) {
    texture.name = source.texture.name;
    texture.sprite = this;
    topTexture.name = source.topTexture.name;
    topTexture.sprite = this;
    ConnectDraw();
}

Sprite::~Sprite() = default;

ComponentBase* Sprite::Clone(GameObject* newOwner) {
    return new Sprite(newOwner, *this);
}

void Sprite::OnInitialize() {
    ConnectDraw();
    texture.sprite = this;
    topTexture.sprite = this;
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

// A name without a loaded picture is refused and said: the sprite keeps what it showed.
bool Sprite::SetPictureName(TextureWrapper& picture, const std::string& name,
                            const char* function) {
    if (GraphicsResources::GetTexture(name)) {
        picture.name = name;
        return true;
    }
    TraceDebug::LogDebug("Sprite", function, "No texture for given string",
                         "String given: " + name);
    std::cout << "Texture does not exist with given name: " << name << std::endl;
    return false;
}

void Sprite::SetTexture(const std::string& name) {
    SetPictureName(texture, name, "Sprite Set Texture");
}

// An empty name takes the top row away: the fill covers every row.
void Sprite::SetTopTexture(const std::string& name) {
    if (name.empty()) {
        topTexture.name.clear();
        return;
    }
    SetPictureName(topTexture, name, "Sprite Set Top Texture");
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

void Sprite::BindPicture(GraphicsSystem::Shader& program) const {
    unsigned frame = frameIndex;
    const GraphicsSystem::Texture& picture = PictureFor(texture.name, &frame);
    program.SetInt(kSamplerUniform, 0);
    picture.Bind();
    SetCell(program, picture, frame, kCellOffsetUniform, kCellScaleUniform);
}

// The top row shows the same frame as the fill when its picture has that frame.
void Sprite::BindTiles(GraphicsSystem::Shader& program, const glm::vec2& size) const {
    program.SetVec2(kSizeUniform, size);
    unsigned frame = frameIndex;
    const GraphicsSystem::Texture& fill = PictureFor(texture.name, &frame);
    program.SetInt(kSamplerUniform, static_cast<int>(kFillUnit));
    fill.BindToUnit(kFillUnit);
    SetCell(program, fill, frame, kCellOffsetUniform, kCellScaleUniform);

    const bool hasTop = !topTexture.name.empty();
    program.SetInt(kHasTopUniform, hasTop ? 1 : 0);
    program.SetInt(kTopSamplerUniform, static_cast<int>(kTopUnit));
    unsigned topFrame = frameIndex;
    const GraphicsSystem::Texture& top = hasTop ? PictureFor(topTexture.name, &topFrame) : fill;
    if (topFrame >= top.FrameCount()) {
        topFrame = 0;
    }
    top.BindToUnit(kTopUnit);
    SetCell(program, top, hasTop ? topFrame : frame, kTopCellOffsetUniform, kTopCellScaleUniform);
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

    // A tiled sprite draws with the tiled form of the texture shader.
    const bool tiles = tiled && shader == GraphicsResources::kTextureShader;
    GraphicsSystem::Shader* program =
        GraphicsResources::GetShader(tiles ? GraphicsResources::kTiledShader : shader);
    GraphicsSystem::Mesh* quad = GraphicsResources::GetMesh(mesh);
    if (!program || !quad) {
        return;
    }

    program->Use();
    if (tiles) {
        BindTiles(*program, glm::abs(scale));
    } else if (shader == GraphicsResources::kTextureShader) {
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
