/*
 * Draws a text component's string as quads from the shared glyph atlas, in one of the layer
 * passes. Layout lays the string out and caches the result. It redoes the layout only when the
 * text, height, alignment or atlas version changes, and then marks the mesh for a new upload. Draw
 * skips the text when it is hidden, empty or out of view, lays it out, uploads the vertices if
 * they changed, and draws them with the texture shader over the atlas picture. Code-built and
 * copied texts connect in their constructor and scene-read ones in OnInitialize. SetTextByKey lets
 * other code rewrite every text in a scene that carries a given key.
 */
#include "Graphics/Text.h"

#include <cmath>
#include <iostream>
#include <iterator>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat2x2.hpp>
#include <glm/mat4x4.hpp>

#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "Engine/Transform.h"
#include "Graphics/GlyphAtlas.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Shader.h"
#include "Graphics/TextMesh.h"
#include "Graphics/Texture.h"

namespace Components {

namespace {
using GraphicsSystem::GlyphAtlas;
using GraphicsSystem::TextAlignment;

constexpr float kHalf = 0.5f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// The scene file's words for the alignments, in the enum's order.
constexpr const char* kAlignmentWords[] = {"left", "centre", "right"};
constexpr const char* kNoAtlas = "The glyph atlas is not loaded: text is not drawn";

RTTI::TypeRegistrar<TextAlignment> alignmentType(
    Text::kAlignmentTypeName, [](RTTI::TypeRegistrar<TextAlignment>& r) {
        // Writes the enum's number as its word from the table, so centre, the value 1, is written
        // as "centre".
        r.type.toString = [](const void* value) {
            return std::string(
                kAlignmentWords[static_cast<int>(*static_cast<const TextAlignment*>(value))]);
        };
        // Only the exact lowercase words match: "center" or "Centre" returns false and leaves the
        // value as it was.
        r.type.fromString = [](void* value, const std::string& text) {
            for (int i = 0; i < static_cast<int>(std::size(kAlignmentWords)); ++i) {
                if (text == kAlignmentWords[i]) {
                    *static_cast<TextAlignment*>(value) = static_cast<TextAlignment>(i);
                    return true;
                }
            }
            return false;
        };
    });

// A height that reads well but cannot be drawn.
void CheckRead(const Text& text, const RTTI::ProblemSink& problems) {
    // The negated test also catches NaN, which fails every comparison, as well as 0 and negative
    // heights.
    if (!(text.height > 0.0f)) {
        problems("height", "a height that is not positive draws nothing");
    }
}

RTTI::TypeRegistrar<Text> registrar(Text::kTypeName, [](RTTI::TypeRegistrar<Text>& r) {
    r.Component()
        .Check(CheckRead)
        .Member("text", &Text::text, "std::string")
        .Member("height", &Text::height, "float")
        .Member("colour", &Text::colour, "glm::vec4")
        .Member("alignment", &Text::alignment, Text::kAlignmentTypeName)
        .Member("layer", &Text::layer, "int")
        .Member("key", &Text::key, "std::string")
        .Dependency(Transform::kTypeName);
});

// Said once for the whole run: every text on screen would say it every frame.
void ReportNoAtlas() {
    // A function-local static, so the line is printed once however many texts and frames ask.
    static bool reported = false;
    if (!reported) {
        reported = true;
        std::cout << kNoAtlas << std::endl;
    }
}

// The object's placing without its scale: `height` alone sizes a text.
glm::mat4 Placing(Transform& transform) {
    // The Transform's rotation is taken as degrees and turned into radians for glm::rotate, so 90
    // becomes about 1.5708.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(transform.GetTranslation(), 1.0f));
    return glm::rotate(model, transform.GetRotation() * kDegreesToRadians,
                       glm::vec3(0.0f, 0.0f, 1.0f));
}
}  // namespace

Text::Text() = default;

Text::Text(GameObject* owner, const std::string& text, float height)
    : ComponentTemplate(owner), text(text), height(height) {
    ConnectDraw();
}

Text::Text(GameObject* newOwner, const Text& source)
    : ComponentTemplate(newOwner),
      text(source.text),
      height(source.height),
      colour(source.colour),
      alignment(source.alignment),
      layer(source.layer),
      key(source.key) {
    ConnectDraw();
}

Text::~Text() = default;

ComponentBase* Text::Clone(GameObject* newOwner) {
    return new Text(newOwner, *this);
}

void Text::OnInitialize() {
    ConnectDraw();
}

// Code-built texts connect in their constructor and are then initialised as well: they
// keep to one connection, so one draw per pass.
void Text::ConnectDraw() {
    // Without an owner in a scene there is no event manager to join; OnInitialize tries again
    // later.
    if (!GetOwner() || !GetOwner()->GetScene()) {
        return;
    }
    EventManager& events = GetOwner()->GetScene()->GetEventManager();
    if (!IsConnectedTo(events, EventSystem::GraphicsUpdateEvent::id)) {
        events.Connect(this, &Text::Draw);
    }
}

Transform* Text::GetTransform() const {
    return GetOwner() ? GetOwner()->GetTransform() : nullptr;
}

int Text::SetTextByKey(SceneManagement::Scene& scene, const std::string& key,
                       const std::string& newText) {
    // An empty key matches nothing, so texts whose key is empty are never rewritten here.
    if (key.empty()) {
        return 0;
    }
    int set = 0;
    for (SceneManagement::ObjectEntry& entry : scene.GetObjects()) {
        // Walked by type, not by name: a text attached under another name is one too.
        for (auto& attached : entry.object->GetComponents()) {
            ComponentBase* component = attached.second.get();
            // The type id is checked before the static_cast, so only real Text components are
            // cast.
            if (component && component->GetTypeId() == Text::id) {
                auto* shown = static_cast<Text*>(component);
                if (shown->key == key) {
                    shown->text = newText;
                    ++set;
                }
            }
        }
    }
    // The number of texts changed; 0 when no text carries the key.
    return set;
}

const GraphicsSystem::TextLayout& Text::Layout() {
    const GlyphAtlas* atlas = GraphicsResources::GetGlyphAtlas();
    const unsigned atlasVersion = GraphicsResources::GlyphAtlasVersion();
    // Colour and layer are not part of the check: a colour change redraws the cached layout, while
    // a height change from 1 to 2 lays the text out again.
    if (laidOut && text == laidOutText && height == laidOutHeight &&
        alignment == laidOutAlignment && atlasVersion == laidOutAtlas) {
        return layout;
    }
    // Without an atlas the layout is empty, so it has no quads to draw.
    layout = atlas ? GraphicsSystem::LayOutText(text, *atlas, height, alignment)
                   : GraphicsSystem::TextLayout{};
    laidOut = true;
    laidOutText = text;
    laidOutHeight = height;
    laidOutAlignment = alignment;
    laidOutAtlas = atlasVersion;
    // Forces Draw to upload the new vertices, because the mesh still holds the old ones.
    uploaded = false;
    if (!layout.missing.empty()) {
        ReportMissing(layout.missing);
    }
    return layout;
}

void Text::ReportMissing(const std::u32string& missing) {
    // The flag is per component and is never reset, so a text reports missing glyphs only once,
    // even if its string changes later.
    if (reportedMissing) {
        return;
    }
    reportedMissing = true;
    const std::string object = GetOwner() ? GetOwner()->GetName() : std::string();
    const std::string characters = RTTI::Printable(GraphicsSystem::EncodeUtf8(missing));
    const std::string line = "Text \"" + RTTI::Printable(text) + "\" of object \"" + object +
                             "\" has no glyph for \"" + characters + "\": drawn as a box";
    TraceDebug::LogDebug("Text", "Text Layout", "No glyph for a character", line);
    std::cout << line << std::endl;
}

void Text::Draw(EventSystem::GraphicsUpdateEvent* event) {
    Transform* transform = GetTransform();
    // `!(colour.a > 0.0f)` also skips a NaN alpha.
    if (!transform || event->layer != layer || !(colour.a > 0.0f) || text.empty()) {
        return;
    }
    const GlyphAtlas* atlas = GraphicsResources::GetGlyphAtlas();
    if (!atlas) {
        ReportNoAtlas();
        return;
    }
    const GraphicsSystem::TextLayout& lines = Layout();
    if (lines.QuadCount() == 0) {
        return;
    }

    // Outside the view when the circle round every quad is: turning cannot bring it in.
    const Camera& camera = GetOwner()->GetScene()->GetCamera();
    const glm::mat4 model = Placing(*transform);
    // For low (0,-1) and high (4,1): the middle is (2,0), and the reach is half of length(4,2),
    // about 2.24. That half diagonal bounds the box at any rotation.
    const glm::vec2 middle = (lines.low + lines.high) * kHalf;
    const glm::vec2 centre(model * glm::vec4(middle, 0.0f, 1.0f));
    const float reach = glm::length(lines.high - lines.low) * kHalf;
    const glm::vec2 distance = glm::vec2(camera.GetCenter()) - centre;
    // The text is culled when its centre lies farther from the camera centre than half the view
    // plus the reach on either axis.
    if (std::abs(distance.x) >= camera.GetWidth() * kHalf + reach ||
        std::abs(distance.y) >= camera.GetHeight() * kHalf + reach) {
        return;
    }

    const GraphicsSystem::Texture* picture = GraphicsResources::FindTexture(atlas->Picture());
    // A glName of 0 marks a picture whose file did not load; the missing picture is reported and
    // the text is not drawn.
    if (!picture || picture->glName == 0) {
        GraphicsResources::ReportMissingTexture(atlas->Picture(),
                                                GraphicsResources::MissingTextureUser::kText);
        return;
    }
    GraphicsSystem::Shader* program =
        GraphicsResources::GetShader(GraphicsResources::kTextureShader);
    if (!program) {
        return;
    }
    // The mesh is created on the first draw that gets this far, so hidden or culled texts never
    // allocate one.
    if (!mesh) {
        mesh = std::make_unique<GraphicsSystem::TextMesh>();
    }
    // Vertices are sent again only after Layout has produced a new layout.
    if (!uploaded) {
        mesh->Upload(lines.vertices);
        uploaded = true;
    }

    program->Use();
    program->SetInt(GraphicsSystem::kSamplerUniform, 0);
    // The atlas picture is bound with smooth filtering.
    picture->Bind(GraphicsSystem::Texture::Filtering::kSmooth);
    // The layout's texture coordinates are the picture's own: no cell to pick.
    program->SetVec2(GraphicsSystem::kCellOffsetUniform, glm::vec2(0.0f, 0.0f));
    // An identity cell scale and zero offset leave the layout's coordinates unchanged.
    program->SetMat2(GraphicsSystem::kCellScaleUniform, glm::mat2(1.0f));
    program->SetMat4(GraphicsSystem::kTransformUniform,
                     camera.GetProjection() * camera.GetView() * model);
    program->SetFloat(GraphicsSystem::kRedUniform, colour.r);
    program->SetFloat(GraphicsSystem::kGreenUniform, colour.g);
    program->SetFloat(GraphicsSystem::kBlueUniform, colour.b);
    program->SetFloat(GraphicsSystem::kAlphaUniform, colour.a);
    mesh->Draw();
}

}  // namespace Components
