#pragma once
// A line of words drawn at run time from the glyph atlas: the one way the game writes text
// that is not painted into a picture (key names, settings, best times).
//
// The object's Transform places and turns the line; its scale is not used, `height` alone
// sizes it (the band from the font's descent to its ascent, in world units, centred on the
// object). `alignment` puts the object at the line's left end, middle or right end. Like a
// sprite it draws in exactly one of the 17 layer passes, tinted by `colour` (the atlas is
// white, its glyphs' shapes in alpha).
//
// The quads of a line are laid out again only when its text, height or alignment (or the
// atlas) changed since the last layout, and the whole line is one draw call. A character
// the atlas has no glyph for is drawn as a box and said once per text.
//
// Screens that show data (a level's best time) carry a `key`: code fills every text of a
// scene that has the key through SetTextByKey.
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "Engine/Component.h"
#include "Engine/Events.h"
#include "Graphics/TextLayout.h"

namespace GraphicsSystem {
class TextMesh;
}

namespace SceneManagement {
class Scene;
}

namespace Components {

class Transform;

class Text : public ComponentTemplate<Text> {
public:
    static constexpr const char* kTypeName = "Components::Text";
    static constexpr const char* kAlignmentTypeName = "Components::Text::Alignment";
    static constexpr int kDefaultLayer = 9;
    static constexpr float kDefaultHeight = 0.5f;
    using Alignment = GraphicsSystem::TextAlignment;

    // Empty text for the scene reader, unconnected until it starts.
    Text();
    // For code that builds objects: connected at once.
    Text(GameObject* owner, const std::string& text, float height = kDefaultHeight);
    Text(GameObject* newOwner, const Text& source);
    ~Text() override;

    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;

    // Sets the text of every Text in `scene` whose key is `key` (an empty key matches none)
    // and returns how many it set. They show it from the next layer pass.
    static int SetTextByKey(SceneManagement::Scene& scene, const std::string& key,
                            const std::string& newText);

    // The line as it is drawn now, laid out again first if it changed; empty while there is
    // no glyph atlas. Characters without a glyph are said here, once per text.
    const GraphicsSystem::TextLayout& Layout();
    void Draw(EventSystem::GraphicsUpdateEvent* event);
    Transform* GetTransform() const;

    std::string text;
    float height = kDefaultHeight;
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    Alignment alignment = Alignment::kLeft;
    int layer = kDefaultLayer;
    // Names the data code fills in; empty for a text that stays as placed.
    std::string key;

private:
    void ConnectDraw();
    void ReportMissing(const std::u32string& missing);

    GraphicsSystem::TextLayout layout;
    // What the layout was made from; a layout is made again when any of it differs.
    bool laidOut = false;
    std::string laidOutText;
    float laidOutHeight = 0.0f;
    Alignment laidOutAlignment = Alignment::kLeft;
    unsigned laidOutAtlas = 0;
    // Whether the mesh holds the current layout.
    bool uploaded = false;
    bool reportedMissing = false;
    std::unique_ptr<GraphicsSystem::TextMesh> mesh;
};

}  // namespace Components
