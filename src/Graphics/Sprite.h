#pragma once
// Draws its object as one unit square, placed by the object's Transform and seen through
// its scene's camera, in exactly one of the 17 layer passes.
//
// A sprite read from a scene file is built empty and connects in OnInitialize; a sprite
// built in code for an owner, or copied, connects in its constructor. Either way it holds
// one draw connection while it lives.
//
// A texture name with no loaded picture (a typo in a scene file) draws a magenta and black
// checker and is said once on standard output.
//
// A tiled sprite (a block of level geometry) repeats its texture over the object at one
// tile per world unit, the Transform's scale being the block's size in units, with the
// top row in `topTexture` when that names one. It is still one quad and one draw.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/Component.h"
#include "Engine/Events.h"

namespace GraphicsSystem {
class Shader;
}

namespace Components {

class Transform;
class Sprite;

class Sprite : public ComponentTemplate<Sprite> {
public:
    static constexpr const char* kTypeName = "Components::Sprite";
    static constexpr const char* kNoTexture = "NO TEXTURE";
    static constexpr int kDefaultLayer = 9;

    // The texture's registry name, with a link back to the sprite for the editor.
    class TextureWrapper {
    public:
        std::string name = kNoTexture;
        Sprite* sprite = nullptr;
    };

    // Empty sprite for the scene reader: texture shader and textured square, unconnected.
    explicit Sprite(int layer = kDefaultLayer);
    // For code that builds objects: no shader or mesh (-1) until set, connected at once.
    Sprite(GameObject* owner, int layer = kDefaultLayer);
    Sprite(GameObject* newOwner, const Sprite& source);
    ~Sprite() override;

    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;
    virtual void ConnectDraw();

    // Each setter keeps the old value and reports when the registry lacks the new one.
    void SetTexture(const std::string& name);
    void SetTopTexture(const std::string& name);
    void SetShader(int number);
    void SetMesh(int number);
    // Ignored unless the current texture has that many frames.
    void SetFrame(unsigned index);
    void SetAlpha(float alpha) { shaderColors.a = alpha; }
    void SetColor(float red, float green, float blue);

    void Draw(EventSystem::GraphicsUpdateEvent* event);

    const std::string& GetTextureName() const { return texture.name; }
    int GetShader() const { return shader; }
    int GetMesh() const { return mesh; }
    // The owner's Transform, read through the owner every time, so a removed one is never
    // drawn through.
    Transform* GetTransform() const;

    TextureWrapper texture;
    unsigned frameIndex = 0;
    glm::vec2 translationOffset{0.0f, 0.0f};
    int layer = kDefaultLayer;
    glm::vec4 shaderColors{1.0f, 1.0f, 1.0f, 1.0f};
    // Share of the camera's movement the object follows each frame.
    float paralaxRate = 0.0f;
    // Repeat `texture` at one tile per world unit instead of stretching it over the object.
    bool tiled = false;
    // A tiled sprite's top row; empty for none (the whole block in `texture`).
    TextureWrapper topTexture{"", nullptr};

private:
    static bool SetPictureName(TextureWrapper& picture, const std::string& name,
                               const char* function);
    void BindPicture(GraphicsSystem::Shader& program) const;
    void BindTiles(GraphicsSystem::Shader& program, const glm::vec2& size) const;

    int shader = 0;
    int mesh = 1;
};

}  // namespace Components
