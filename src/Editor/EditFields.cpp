#include "Editor/EditFields.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "Editor/Controls.h"
#include "Engine/RTTI.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Graphics/Texture.h"

namespace EditFields {

namespace {
using Components::Sprite;
using Components::Text;

constexpr int kStep = 1;
constexpr int kFastStep = 100;
// The longest text a string field holds; a longer string is cut only once it is edited.
constexpr size_t kStringCapacity = 31;
// Room to type a few characters in a char field; only the first one is kept.
constexpr size_t kCharCapacity = 8;
constexpr float kTexturePreviewSide = 150.0f;
constexpr const char* kChangeTextureButton = "Change my texture";
// A tiled sprite's second picture: its own label, so that each button is told apart.
constexpr const char* kChangeTopTextureButton = "Change my top texture";
constexpr const char* kTreeLabelGap = "   ";

// Typed numbers and characters commit on Enter, so a half-typed entry never reaches the
// live value; an integer's step buttons still act at once.
constexpr ImGuiInputTextFlags kCommitOnEnter = ImGuiInputTextFlags_EnterReturnsTrue;

// The engine's "long" is a 32-bit integer whatever the platform's long is.
static_assert(std::is_same<int32_t, int>::value, "\"long\" fields edit an int32_t as an int");

TextureChooserOpener textureChooserOpener = nullptr;

// Edits a copy wide enough that any entry, a negative one or one past the range, can be
// clamped instead of wrapping round.
template <typename T>
void ClampedIntegerField(void* value, const std::string& label) {
    auto* target = static_cast<T*>(value);
    long long wide = *target;
    const long long step = kStep;
    const long long fastStep = kFastStep;
    if (ImGui::InputScalar(label.c_str(), ImGuiDataType_S64, &wide, &step, &fastStep, nullptr,
                           kCommitOnEnter)) {
        const long long low = std::numeric_limits<T>::min();
        const long long high = std::numeric_limits<T>::max();
        *target = static_cast<T>(std::clamp(wide, low, high));
    }
}

void IntField(void* value, const std::string& label) {
    ImGui::InputInt(label.c_str(), static_cast<int*>(value), kStep, kFastStep, kCommitOnEnter);
}

void FloatField(void* value, const std::string& label) {
    ImGui::InputFloat(label.c_str(), static_cast<float*>(value));
}

// The GUI edits floats only: the double goes through a float copy and is written back
// only when an edit is committed, so showing it never costs precision.
void DoubleField(void* value, const std::string& label) {
    auto* target = static_cast<double*>(value);
    auto copy = static_cast<float>(*target);
    if (ImGui::InputFloat(label.c_str(), &copy, 0.0f, 0.0f, "%.3f", kCommitOnEnter)) {
        *target = copy;
    }
}

void BoolField(void* value, const std::string& label) {
    ImGui::Checkbox(label.c_str(), static_cast<bool*>(value));
}

void CharField(void* value, const std::string& label) {
    auto* target = static_cast<char*>(value);
    char buffer[kCharCapacity + 1] = {*target, '\0'};
    if (ImGui::InputText(label.c_str(), buffer, sizeof(buffer), kCommitOnEnter) &&
        buffer[0] != '\0') {
        *target = buffer[0];
    }
}

// The GUI writes into a fixed buffer; the string is replaced only when the user changes
// the text, so a field that is merely shown leaves the value exactly as it was.
void StringField(void* value, const std::string& label) {
    auto* target = static_cast<std::string*>(value);
    char buffer[kStringCapacity + 1] = {};
    target->copy(buffer, kStringCapacity);
    if (ImGui::InputText(label.c_str(), buffer, sizeof(buffer))) {
        *target = buffer;
    }
}

void TextureField(void* value, const std::string& label) {
    auto* wrapper = static_cast<Sprite::TextureWrapper*>(value);
    ImGui::TextUnformatted(label.c_str());
    ImGui::SameLine();
    ImGui::TextUnformatted(wrapper->name.c_str());
    const GraphicsSystem::Texture* texture = GraphicsResources::FindTexture(wrapper->name);
    if (texture && texture->glName != 0) {
        // Pictures are uploaded upside down (v = 0 is the bottom), so the preview flips v.
        ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture->glName)),
                     ImVec2(kTexturePreviewSide, kTexturePreviewSide), ImVec2(0.0f, 1.0f),
                     ImVec2(1.0f, 0.0f));
    }
    const bool topRow = wrapper->sprite && wrapper == &wrapper->sprite->topTexture;
    const bool pressed =
        EditorGui::Controls::Button(topRow ? kChangeTopTextureButton : kChangeTextureButton);
    if (pressed && textureChooserOpener && wrapper->sprite) {
        textureChooserOpener(*wrapper->sprite, topRow);
    }
}

// Chosen from the three by the words a scene file uses for them.
void AlignmentField(void* value, const std::string& label) {
    auto* alignment = static_cast<Text::Alignment*>(value);
    const RTTI::TypeData* type = RTTI::FindType(Text::kAlignmentTypeName);
    if (!EditorGui::Controls::BeginCombo(label.c_str(), type->toString(value).c_str())) {
        return;
    }
    for (Text::Alignment choice :
         {Text::Alignment::kLeft, Text::Alignment::kCentre, Text::Alignment::kRight}) {
        const std::string word = type->toString(&choice);
        if (EditorGui::Controls::Selectable(word, word, choice == *alignment)) {
            *alignment = choice;
        }
    }
    EditorGui::Controls::EndCombo();
}

struct LeafField {
    const char* typeName;
    void (*field)(void* value, const std::string& label);
};

const LeafField kLeafFields[] = {
    {"int", IntField},
    {"short", ClampedIntegerField<short>},
    {"unsigned", ClampedIntegerField<unsigned>},
    {"long", IntField},
    {"float", FloatField},
    {"double", DoubleField},
    {"bool", BoolField},
    {"char", CharField},
    {"std::string", StringField},
    {"Components::Sprite::TextureWrapper", TextureField},
    {Text::kAlignmentTypeName, AlignmentField},
};

void DrawMembers(const RTTI::TypeData& type, void* value) {
    auto* bytes = static_cast<char*>(value);
    for (const auto& entry : type.members) {
        const RTTI::MemberData& member = entry.second;
        if (member.type) {
            DrawValue(member.type->name, bytes + member.offset, member.name);
        }
    }
}
}  // namespace

void InstallEditFields() {
    for (const LeafField& leaf : kLeafFields) {
        // Looked up first so that a type this build lacks gets no empty entry.
        if (RTTI::FindType(leaf.typeName)) {
            RTTI::GetType(leaf.typeName)->editField = leaf.field;
        }
    }
}

void SetTextureChooserOpener(TextureChooserOpener opener) {
    textureChooserOpener = opener;
}

// Every value pushes its address on the ID stack: two components of one object may both
// have a member "x", and each field must still answer only for its own value.
void DrawComponent(const std::string& typeName, void* value) {
    const RTTI::TypeData* type = RTTI::FindType(typeName);
    if (!type || !type->registered) {
        return;
    }
    ImGui::PushID(value);
    if (type->editField) {
        type->editField(value, typeName);
    } else if (EditorGui::Controls::TreeNode(typeName, typeName)) {
        DrawMembers(*type, value);
        EditorGui::Controls::TreePop();
    }
    ImGui::PopID();
}

void DrawValue(const std::string& typeName, void* value, const std::string& label) {
    const RTTI::TypeData* type = RTTI::FindType(typeName);
    if (!type || !type->registered) {
        return;
    }
    ImGui::PushID(value);
    if (type->IsLeaf() && type->editField) {
        EditorGui::Controls::Field(type->editField, value, label);
    } else if (!type->members.empty() &&
               EditorGui::Controls::TreeNode(typeName + kTreeLabelGap + label, label)) {
        DrawMembers(*type, value);
        EditorGui::Controls::TreePop();
    }
    ImGui::PopID();
}

}  // namespace EditFields
