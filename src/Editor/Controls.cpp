/*
 * Wraps Dear ImGui's controls so that each one records its place in the place record after it is
 * drawn. Plain controls call NotePlace with their label or a given name. Containers also enter a
 * place while open and leave it at their End, so the place calls nest exactly as ImGui's Begin and
 * End pairs do. Menus and combo boxes are noted at End when open, because only then is their own
 * control the last one drawn.
 */
#include "Editor/Controls.h"

#include <imgui.h>

#include <cstdint>
#include <cstring>

#include "Editor/Places.h"

namespace EditorGui::Controls {

namespace {
// Textures are uploaded upside down (v = 0 is the bottom), so pictures flip v.
const ImVec2 kPictureTop(0.0f, 1.0f);
// The pair (0,1) to (1,0) flips v only, so u still runs left to right.
const ImVec2 kPictureBottom(1.0f, 0.0f);
// Dear ImGui's own frame padding around a picture button.
constexpr int kDefaultPadding = -1;
const ImVec4 kNoBackground(0.0f, 0.0f, 0.0f, 0.0f);

ImTextureID TextureId(unsigned glName) {
    // The GL texture name is widened through intptr_t to ImTextureID, which is pointer-sized.
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(glName));
}

// Names a container its items then lie under.
bool Entered(bool open, const std::string& name) {
    if (open) {
        EnterPlace(name);
    }
    return open;
}

// A menu or a combo box is noted once its popup has ended: while the popup is open, the
// control drawn last is the popup window, and ending it gives the menu's own control back.
void LeaveAndNote(void (*end)()) {
    // LeavePlace gives back the name that was entered, which is noted only after end() has run.
    const std::string name = LeavePlace();
    end();
    NotePlace(name);
}
}  // namespace

bool BeginWindow(const char* title, int flags) {
    const bool shown = ImGui::Begin(title, nullptr, flags);
    // For example, "Crate##Chooser" names the place "Chooser"; a title without "##" is used whole.
    const char* hidden = std::strstr(title, "##");
    // The place is entered whether or not the window is shown, which is why EndWindow must follow
    // every BeginWindow.
    EnterWindowPlace(hidden ? hidden + 2 : title);
    return shown;
}

void EndWindow() {
    LeavePlace();
    ImGui::End();
}

bool BeginMenu(const char* label) {
    const bool open = ImGui::BeginMenu(label);
    // A closed menu is noted here, and an open one is noted by EndMenu.
    if (!open) {
        NotePlace(label);
    }
    return Entered(open, label);
}

void EndMenu() {
    LeaveAndNote(&ImGui::EndMenu);
}

bool BeginCombo(const char* label, const char* preview) {
    const bool open = ImGui::BeginCombo(label, preview);
    if (!open) {
        NotePlace(label);
    }
    return Entered(open, label);
}

void EndCombo() {
    LeaveAndNote(&ImGui::EndCombo);
}

bool BeginContextMenu(const char* id) {
    const bool open = ImGui::BeginPopupContextItem(id);
    // The items go under the control noted last, which is the control the menu was opened on.
    if (open) {
        EnterLastPlace();
    }
    return open;
}

void EndContextMenu() {
    LeavePlace();
    ImGui::EndPopup();
}

bool TreeNode(const std::string& label, const std::string& place) {
    const bool open = ImGui::TreeNode(label.c_str());
    // The node is noted whether or not it is open, and only then entered, so its children lie
    // under it.
    NotePlace(place);
    return Entered(open, place);
}

bool TreeNode(const char* id, const std::string& text, const std::string& place) {
    const bool open = ImGui::TreeNode(id, "%s", text.c_str());
    NotePlace(place);
    return Entered(open, place);
}

void TreePop() {
    LeavePlace();
    ImGui::TreePop();
}

bool MenuItem(const char* label, bool* selected, bool enabled) {
    const bool chosen = ImGui::MenuItem(label, nullptr, selected, enabled);
    NotePlace(label);
    return chosen;
}

bool Button(const char* label) {
    const bool pressed = ImGui::Button(label);
    NotePlace(label);
    return pressed;
}

bool Selectable(const std::string& text, const std::string& place, bool selected) {
    const bool clicked = ImGui::Selectable(text.c_str(), selected);
    NotePlace(place);
    return clicked;
}

void BulletText(const std::string& text, const std::string& place) {
    ImGui::BulletText("%s", text.c_str());
    NotePlace(place);
}

void WrappedText(const std::string& text) {
    ImGui::TextWrapped("%s", text.c_str());
    // The whole text is the place name, so two identical texts give the same name.
    NotePlace(text);
}

bool InputText(const char* label, char* buffer, size_t capacity, int flags) {
    const bool done = ImGui::InputText(label, buffer, capacity, flags);
    NotePlace(label);
    return done;
}

bool InputFloat(const char* label, float* value) {
    const bool done = ImGui::InputFloat(label, value);
    NotePlace(label);
    return done;
}

void Picture(unsigned glName, float side, const std::string& place) {
    ImGui::Image(TextureId(glName), ImVec2(side, side), kPictureTop, kPictureBottom);
    NotePlace(place);
}

bool PictureButton(unsigned glName, float side, const std::string& place) {
    const bool pressed = ImGui::ImageButton(TextureId(glName), ImVec2(side, side), kPictureTop,
                                            kPictureBottom, kDefaultPadding, kNoBackground);
    NotePlace(place);
    return pressed;
}

void Field(void (*field)(void* value, const std::string& label), void* value,
           const std::string& label) {
    // The label is noted after the field has drawn and named its own controls, so it is the last
    // place recorded.
    field(value, label);
    NotePlace(label);
}

}  // namespace EditorGui::Controls
