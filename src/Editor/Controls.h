#pragma once
// The controls the editor's windows are drawn with: Dear ImGui's own, each telling the place
// record (Places.h) where it was drawn and what it lies under, so that tests can point the
// mouse at it. This is the record's one seam: the windows draw every control a test may
// reach through these, and never deal with places themselves.
//
// A control's place is named by its label unless it is given a name. A window, an open
// menu, combo box or tree node holds what is drawn in it under its own place; a context
// menu holds its items under the control it was opened on.
#include <cstddef>
#include <string>

namespace EditorGui::Controls {

// Paired like Dear ImGui's Begin and End: EndWindow whatever BeginWindow returned. A title
// with a hidden part ("Crate##Chooser") names its place by that part.
bool BeginWindow(const char* title, int flags);
void EndWindow();

// The End of each of these follows only a Begin that returned true.
bool BeginMenu(const char* label);
void EndMenu();
bool BeginCombo(const char* label, const char* preview);
void EndCombo();
// The menu a right click opens on the control drawn last; `id` as Dear ImGui's.
bool BeginContextMenu(const char* id);
void EndContextMenu();

// A tree node identified by its label, or by `id` and showing `text`; named `place`. TreePop
// follows one that returned true.
bool TreeNode(const std::string& label, const std::string& place);
bool TreeNode(const char* id, const std::string& text, const std::string& place);
void TreePop();

bool MenuItem(const char* label, bool* selected = nullptr, bool enabled = true);
bool Button(const char* label);
// A row showing `text`, named `place`; true when clicked.
bool Selectable(const std::string& text, const std::string& place, bool selected = false);
void BulletText(const std::string& text, const std::string& place);
// Text wrapped at the window's edge, named by itself.
void WrappedText(const std::string& text);
bool InputText(const char* label, char* buffer, size_t capacity, int flags = 0);
bool InputFloat(const char* label, float* value);
// A texture `side` units square, the right way up; the button version is true when pressed.
void Picture(unsigned glName, float side, const std::string& place);
bool PictureButton(unsigned glName, float side, const std::string& place);

// One inspector field, drawn by `field` (the controls it draws name their own places) and
// named `label` as a whole.
void Field(void (*field)(void* value, const std::string& label), void* value,
           const std::string& label);

}  // namespace EditorGui::Controls
