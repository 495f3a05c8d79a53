/*
 * Builds the editor's windows once per GUI frame through Draw: the main menu, the scene list, the
 * object inspector, the asset viewer and any open dialogs. Dialogs sit in `dialogs`, keyed by
 * window name, each with a draw member pointer and an optional init pointer that OpenDialog runs
 * every time it opens the dialog. Shared state links the windows across frames. One status message
 * is routed by Say to a single window. A row's context menu only records a pending rename, export
 * or delete, which the scene list carries out when it next draws. The inspected scene is followed
 * by name and by index. Two confirm strings turn a warned export into a second press. Every
 * designer change to objects and components goes through PlacedEdits before or after it happens.
 */
#include "Editor/EditorInterface.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "Editor/Controls.h"
#include "Editor/EditFields.h"
#include "Editor/Editor.h"
#include "Editor/PlacedEdits.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"

namespace EditorGui {

// Each key names an entry in `dialogs` and is also the window tag given to Say, so a message shows
// inside the dialog that caused it.
const char* const kNewSceneWindow = "NewSceneWindow";
const char* const kLoadSceneWindow = "LoadSceneWindow";
const char* const kExportSceneWindow = "ExportSceneWindow";
const char* const kEditSceneCameraWindow = "EditSceneCameraWindow";
const char* const kChangeTextureWindow = "DisplayChangeTextureWindow";
const char* const kCheckLevelWindow = "CheckLevelWindow";
const char* const kNoLevelProblems = "No problems found.";

namespace {
// Source tag for the debug log lines this file writes.
constexpr const char* kInterfaceFile = "Editor\\EditorInterface";
// What the Load Scene dialog's scene name means when it asks for the file's own name.
constexpr const char* kFileSceneName = "YourOptionalSceneNameHere";
// Text fields hold at most this many characters; the object name field five more.
constexpr int kFieldLength = 250;
constexpr int kObjectNameLength = 255;
constexpr const char* kExportButton = "Export Scene";
constexpr const char* kReloadButton = "Reload From File";
constexpr const char* kCheckLevelItem = "Check level";

// The windows' places are given for a display of this size. On a smaller one the right
// column keeps to the right edge and every height shrinks with the display, so that all
// of them stay on screen at the game's 1200 x 675 window; on a larger one the right column
// still keeps to the right edge.
constexpr float kLayoutWidth = 1600.0f;
constexpr float kLayoutHeight = 900.0f;

// PlaceNextWindow sets position and size before every Begin, so a moved or resized window would be
// put back the next frame anyway.
constexpr ImGuiWindowFlags kFixedWindow = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize;
constexpr ImGuiWindowFlags kFixedWithMenu = kFixedWindow | ImGuiWindowFlags_MenuBar;

constexpr float kCellSide = 150.0f;
// 500 wide holds three 150-pixel cells plus spacing; kCellsPerRow and kCellSide must stay in step
// with this width.
const ImVec2 kScrollingTexturesSize(500.0f, 320.0f);
constexpr int kCellsPerRow = 3;
const ImVec4 kProblemColour(1.0f, 0.45f, 0.35f, 1.0f);

// Worked example at 1200 x 675: shrink = 675 / 900 = 0.75. The inspector's x = 1075 is in the
// right half, so left = 1200 - (1600 - 1075) = 675. Its y goes from 510 to 382.5 and its height
// from 380 to 285, while its width stays 520. On a 1920 x 1080 display shrink is capped at 1 and
// left = 1395. max(0, ...) keeps a right-column window from starting off the left edge of a very
// narrow display.
void PlaceNextWindow(float x, float y, float width, float height) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float shrink = std::min(1.0f, display.y / kLayoutHeight);
    const float left = x >= kLayoutWidth / 2.0f ? display.x - (kLayoutWidth - x) : x;
    ImGui::SetNextWindowPos(ImVec2(std::max(0.0f, left), y * shrink));
    ImGui::SetNextWindowSize(ImVec2(width, height * shrink));
}

using Controls::Button;
using Controls::MenuItem;

// Leaves the label room beside the control, which the default width pushes off a narrow
// window.
void FitNextItemWithLabel(const char* label) {
    // Available width minus the label's text width minus the gap between control and label.
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize(label).x -
                            ImGui::GetStyle().ItemInnerSpacing.x);
}

// Same order of arguments as the GUI's own text field, but takes the field's character count
// rather than a byte size.
bool InputText(const char* label, EditorInterface::TextBuffer& buffer, int length,
               ImGuiInputTextFlags flags = 0) {
    FitNextItemWithLabel(label);
    return Controls::InputText(label, buffer.data(), static_cast<size_t>(length) + 1, flags);
}

// Keeps the buffer's room: texts longer than the field are cut, never written past it.
void Assign(EditorInterface::TextBuffer& buffer, const std::string& text) {
    // Zeroing first leaves no old characters behind a shorter text. Copying at most size - 1 bytes
    // keeps the last byte zero, so a text of buffer.size() or more characters keeps only its first
    // buffer.size() - 1.
    buffer.fill('\0');
    std::memcpy(buffer.data(), text.data(), std::min(text.size(), buffer.size() - 1));
}

std::string Text(const EditorInterface::TextBuffer& buffer) {
    // strnlen is bounded by the buffer's size, so even a buffer with no zero byte yields at most
    // that many characters.
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

// The file an export of `scene` writes unless told another: its own, or its name's.
std::string SceneFileName(const SceneManagement::Scene& scene) {
    // Worked example: a scene named "Forest" with no file gives "Forest" followed by the scene
    // file extension.
    return scene.GetFileName().empty() ? scene.GetName() + SceneManagement::kSceneFileExtension
                                       : scene.GetFileName();
}

// Whether every component `type` needs is on the object and started.
bool DependenciesMet(GameObject& object, const RTTI::TypeData& type) {
    // A type with no dependencies always passes. A needed component that is still uninitialised or
    // already marked for destruction counts as absent.
    for (const std::string& dependency : type.dependencies) {
        Components::ComponentBase* needed = object.GetComponent(dependency);
        if (!needed || !needed->IsInitialized() || needed->IsMarkedForDestruction()) {
            return false;
        }
    }
    return true;
}

void AddComponent(GameObject& object, const RTTI::TypeData& type) {
    // Refused without a factory, when the object already has this type, or when a dependency is
    // not ready, so a menu click can never give an object two components of one type.
    if (!type.create || object.GetComponent(type.name) || !DependenciesMet(object, type)) {
        return;
    }
    Components::ComponentBase* component = type.create();
    // Attaching can be refused. Holds tells whether the object took the component, and one it did
    // not take is deleted here because nothing else owns it.
    object.AttachNamed(component, component->GetTypeName());
    if (!object.Holds(component)) {
        delete component;
        return;
    }
    // Recorded as added before Initialize runs on it.
    PlacedEdits::ComponentAdded(object, *component);
    component->Initialize(&object);
}

// Draws the component's fields and records what the designer changed in them. Nothing
// else runs while they are drawn, so whatever differs afterwards is the designer's edit.
void DrawFields(GameObject& object, Components::ComponentBase& component,
                const RTTI::TypeData& type) {
    // Text snapshot of the component's placed members, taken before any field is drawn and
    // compared with the one taken after.
    const std::string before = SceneManagement::PlacedMembers(component);
    // dynamic_cast to void* gives the start of the most-derived object, which is what the
    // registry's member offsets are measured from; a plain static_cast of a base pointer could
    // point elsewhere under multiple inheritance.
    auto* base = static_cast<unsigned char*>(dynamic_cast<void*>(&component));
    for (const auto& [memberName, member] : type.members) {
        if (member.type) {
            EditFields::DrawValue(member.type->name, base + member.offset, memberName);
        }
    }
    const std::string after = SceneManagement::PlacedMembers(component);
    // Only a changed snapshot is recorded, so a frame in which the fields are merely shown adds
    // nothing, and neither does an edit that leaves the text exactly as it was.
    if (after != before) {
        PlacedEdits::FieldsEdited(object, type.name, before, after);
    }
}
}  // namespace

EditorInterface::EditorInterface(Editor& editor) : editor(editor) {
    Assign(objectName, "DefaultObjectName");
}

// The first open creates the map entry, and a later open overwrites both pointers. Because init
// runs on every open, a dialog's fields start from their defaults each time it is opened rather
// than from what was last typed.
void EditorInterface::OpenDialog(const char* key, void (EditorInterface::*draw)(),
                                 void (EditorInterface::*init)()) {
    DialogEntry& entry = dialogs[key];
    entry.draw = draw;
    entry.init = init;
    entry.open = true;
    // A message left from the dialog's last opening would otherwise reappear in the fresh dialog.
    if (messageWindow == key) {
        message.clear();
    }
    if (init) {
        (this->*init)();
    }
}

void EditorInterface::CloseDialog(const char* key) {
    // Only the flag is cleared: the entry keeps its pointers until the next OpenDialog.
    dialogs[key].open = false;
}

bool EditorInterface::IsOpen(const char* key) const {
    // find rather than operator[], so asking about a dialog never opened adds no entry.
    const auto entry = dialogs.find(key);
    return entry != dialogs.end() && entry->second.open;
}

// Holds one message at a time: a later Say replaces it, whichever window it was for. An empty
// window tag routes it to the main menu.
void EditorInterface::Say(const std::string& text, const char* window) {
    message = text;
    messageWindow = window;
}

void EditorInterface::ShowMessageFor(const char* window) {
    // Shown in the problem colour, and only in the window the message was routed to.
    if (!message.empty() && messageWindow == window) {
        ImGui::PushStyleColor(ImGuiCol_Text, kProblemColour);
        ImGui::TextWrapped("%s", message.c_str());
        ImGui::PopStyleColor();
    }
}

void EditorInterface::Draw() {
    PlaceNextWindow(1075.0f, 10.0f, 520.0f, 100.0f);
    // When BeginWindow returns false the method stops here, so no other window or dialog is drawn
    // this frame.
    const bool expanded = Controls::BeginWindow("Main Menu", kFixedWithMenu);
    if (!expanded) {
        Controls::EndWindow();
        return;
    }
    DrawMainMenu();
    Controls::EndWindow();
    if (editor.showAssetViewer) {
        DrawAssetViewer();
    }
    if (editor.showObjectInspector) {
        DrawObjectInspector();
    }
    // A dialog may open another: the map's iterators survive the insertion.
    for (auto& [key, entry] : dialogs) {
        // Closed entries stay in the map and are skipped; an entry without a draw pointer is never
        // drawn.
        if (entry.open && entry.draw) {
            (this->*entry.draw)();
        }
    }
    // Drawn last, after every dialog, so a row's pending action is carried out after the dialogs
    // have had their turn this frame.
    DrawSceneManagement();
}

void EditorInterface::DrawMainMenu() {
    if (ImGui::BeginMenuBar()) {
        if (Controls::BeginMenu("File")) {
            if (MenuItem("Save")) {
                SaveInspectedScene();
            }
            // With no level check set, CheckInspectedScene returns at once, so this item then does
            // nothing.
            if (MenuItem(kCheckLevelItem, nullptr, static_cast<bool>(editor.GetLevelCheck()))) {
                CheckInspectedScene();
            }
            Controls::EndMenu();
        }
        if (Controls::BeginMenu("Windows")) {
            MenuItem("Asset Viewer", &editor.showAssetViewer);
            MenuItem("Object Inspector", &editor.showObjectInspector);
            Controls::EndMenu();
        }
        ImGui::EndMenuBar();
    }
    // The main menu shows every message, whatever window it was routed to, without the problem
    // colour; with none it shows the hint.
    if (message.empty()) {
        ImGui::TextDisabled("F1 hides the editor; the game runs on beneath it.");
    } else {
        ImGui::TextWrapped("%s", message.c_str());
    }
    // The reload button appears here only when the no-record warning came from Save, which routes
    // to the main menu.
    DrawReloadOffer("");
}

SceneManagement::Scene* EditorInterface::InspectedScene() const {
    // Depends on the inspector being shown: with it hidden there is no inspected scene, even if a
    // name is still selected.
    return editor.showObjectInspector ? SceneManagement::FindScene(selectedName) : nullptr;
}

void EditorInterface::SaveInspectedScene() {
    SceneManagement::Scene* scene = InspectedScene();
    if (!scene) {
        Say("Choose a scene in the Object Inspector to save it.", "");
        return;
    }
    // Saves to the scene's own file, or its name's when it has none; "Save" is the word the
    // designer presses again after a warning.
    ExportTo(*scene, SceneFileName(*scene), "", "Save");
}

// What is checked is the text an export would write, so the check sees the level as the
// designer has it now, edits not yet saved included, and nothing that play has moved.
void EditorInterface::CheckInspectedScene() {
    const Editor::LevelCheck& check = editor.GetLevelCheck();
    SceneManagement::Scene* scene = InspectedScene();
    // Without a check there is nothing to run and nothing is said.
    if (!check) {
        return;
    }
    if (!scene) {
        Say("Choose a scene in the Object Inspector to check it.", "");
        return;
    }
    // Kept for the result window's heading, which can be drawn after the scene has been renamed or
    // closed.
    checkedFile = SceneFileName(*scene);
    levelProblems = check(checkedFile, SceneManagement::SceneFileText(*scene));
    // No init: the problems were filled in just above, and reopening an already open dialog only
    // resets its pointers.
    OpenDialog(kCheckLevelWindow, &EditorInterface::DrawCheckLevel);
}

void EditorInterface::DrawCheckLevel() {
    PlaceNextWindow(320.0f, 640.0f, 470.0f, 250.0f);
    if (Controls::BeginWindow(kCheckLevelItem, kFixedWindow)) {
        ImGui::TextDisabled("%s, as it stands in the editor:", checkedFile.c_str());
        // The heading and the button row are always drawn; only the body changes between the
        // success line and the list of problems.
        if (levelProblems.empty()) {
            Controls::WrappedText(kNoLevelProblems);
        }
        ImGui::PushStyleColor(ImGuiCol_Text, kProblemColour);
        for (const std::string& problem : levelProblems) {
            Controls::WrappedText(problem);
        }
        ImGui::PopStyleColor();
        if (Button("Check Again")) {
            // Runs the check again on whatever scene is inspected now, which may differ from the
            // one named in the heading.
            CheckInspectedScene();
        }
        ImGui::SameLine();
        if (Button("Close")) {
            CloseDialog(kCheckLevelWindow);
        }
    }
    Controls::EndWindow();
}

// ---- Scene management ----

void EditorInterface::DrawSceneManagement() {
    PlaceNextWindow(10.0f, 10.0f, 300.0f, 200.0f);
    if (!Controls::BeginWindow("Scene Management", kFixedWithMenu)) {
        Controls::EndWindow();
        return;
    }
    if (ImGui::BeginMenuBar()) {
        if (Controls::BeginMenu("New Scene")) {
            // BeginMenu is true every frame the menu stays open; without the guard, init would
            // reset the typed text each of those frames.
            if (!IsOpen(kNewSceneWindow)) {
                OpenDialog(kNewSceneWindow, &EditorInterface::DrawNewScene,
                           &EditorInterface::InitNewScene);
            }
            Controls::EndMenu();
        }
        if (Controls::BeginMenu("Load Scene")) {
            if (!IsOpen(kLoadSceneWindow)) {
                OpenDialog(kLoadSceneWindow, &EditorInterface::DrawLoadScene,
                           &EditorInterface::InitLoadScene);
            }
            Controls::EndMenu();
        }
        ImGui::EndMenuBar();
    }
    ImGui::BeginChild("Scene List");
    // No increment in the header: a row that ActOnChosenRows deleted leaves the index where it is.
    for (int index = 0; index < static_cast<int>(editor.sceneNames.size());) {
        const size_t before = editor.sceneNames.size();
        ActOnChosenRows(index);
        if (editor.sceneNames.size() != before) {
            continue;  // the row was deleted: the next one now has this index
        }
        DrawSceneRow(index);
        ++index;
    }
    ImGui::EndChild();
    ShowMessageFor("Scene Management");
    Controls::EndWindow();
}

// What the rows' menus chose in an earlier frame is carried out as the list is drawn.
void EditorInterface::ActOnChosenRows(int index) {
    // A copy, because the erase below would leave a reference into the list dangling.
    const std::string name = editor.sceneNames[static_cast<size_t>(index)];
    if (index == exportRow) {
        // Cleared whether or not the dialog opens, so a request made while an export dialog is
        // already open is dropped.
        exportRow = -1;
        SceneManagement::Scene* scene = SceneManagement::FindScene(name);
        if (!IsOpen(kExportSceneWindow) && scene) {
            Assign(exportFileName, scene->GetFileName());
            Assign(exportSceneName, name);
            // A new export starts with no earlier "press again" pending, so a warning given for
            // another scene or file cannot be skipped.
            confirmOverwrite.clear();
            confirmUnrecorded.clear();
            OpenDialog(kExportSceneWindow, &EditorInterface::DrawExportScene);
        }
    }
    if (index == deleteRow) {
        deleteRow = -1;
        if (SceneManagement::Scene* scene = SceneManagement::FindScene(name)) {
            SceneManagement::UnloadScene(scene);
        }
        editor.sceneNames.erase(editor.sceneNames.begin() + index);
        // Left for RepairSelection, which adjusts the inspector's index by it.
        deletedScene = index;
        // The rename row follows the deletion. Example: renaming row 3 while row 1 is deleted
        // leaves renameRow at 2, and deleting the row being renamed ends the rename.
        if (renameRow == index) {
            renameRow = -1;
        } else if (renameRow > index) {
            --renameRow;
        }
    }
}

void EditorInterface::DrawSceneRow(int index) {
    // A reference into the list, so a successful rename shows at once, before the next frame
    // rebuilds the names.
    std::string& name = editor.sceneNames[static_cast<size_t>(index)];
    // Rows are told apart by index, so two rows whose widgets share labels still have separate
    // IDs.
    ImGui::PushID(index);
    if (index == renameRow) {
        if (focusRename) {
            // Focus is asked for once, on the frame the rename starts or fails, not every frame.
            ImGui::SetKeyboardFocusHere();
            focusRename = false;
        }
        const bool entered =
            InputText(name.c_str(), renameText, kFieldLength, ImGuiInputTextFlags_EnterReturnsTrue);
        // Escape, or a click elsewhere, leaves the name as it was.
        if (!entered && ImGui::IsItemDeactivated()) {
            renameRow = -1;
        }
        if (entered) {
            const std::string newName = Text(renameText);
            // Checked in order: the scene still exists, the new name passes the naming rules, and
            // no other scene has it. The same name as before passes the last check because newName
            // equals name.
            SceneManagement::Scene* scene = SceneManagement::FindScene(name);
            const std::string problem = SceneManagement::SceneNameProblem(newName);
            if (!scene) {
                TraceDebug::LogDebug(kInterfaceFile, "SceneIO",
                                     "Scene not found by name! Index: " + name);
                renameRow = -1;
            } else if (!problem.empty()) {
                Say(problem, "Scene Management");
                // The row stays in rename mode with the typed text kept, so only the fault has to
                // be mended.
                focusRename = true;  // still renaming: the name can be mended at once
            } else if (newName != name && SceneManagement::FindScene(newName)) {
                Say("There is already a scene named \"" + newName + "\".", "Scene Management");
                focusRename = true;
            } else {
                SceneManagement::RequestRename(scene, newName);
                // The inspector follows scenes by name, so its selection is moved to the new name
                // with the scene.
                if (selectedName == name) {
                    selectedName = newName;
                }
                Say("Renamed \"" + name + "\" to \"" + newName + "\".", "Scene Management");
                name = newName;
                renameRow = -1;
            }
        }
    } else {
        SceneManagement::Scene* scene = SceneManagement::FindScene(name);
        const bool paused = scene && !scene->IsActive();
        // The row's ID is the plain name, so the paused marker does not change its identity.
        Controls::Selectable(paused ? name + "  (paused)" : name, name);
    }
    if (Controls::BeginContextMenu("Scene IO")) {
        if (MenuItem("- Rename")) {
            // Rename, export and delete only record the row here. Rename takes effect on the next
            // draw of the row; export and delete are carried out by ActOnChosenRows before the row
            // is drawn again.
            renameRow = index;
            focusRename = true;
            Assign(renameText, name);
        }
        if (MenuItem("- Export")) {
            exportRow = index;
        }
        if (MenuItem("- Delete")) {
            deleteRow = index;
        }
        if (MenuItem("- Manage Camera") && !IsOpen(kEditSceneCameraWindow)) {
            Assign(cameraSceneName, name);
            // Each opening of the camera dialog starts from a zoom factor of 1.
            zoomFactor = 1.0f;
            OpenDialog(kEditSceneCameraWindow, &EditorInterface::DrawEditSceneCamera);
        }
        if (SceneManagement::Scene* scene = SceneManagement::FindScene(name)) {
            // Only the switch that applies to the scene's present state is offered.
            if (scene->IsActive()) {
                if (MenuItem("- Pause/Deactivate")) {
                    SceneManagement::RequestDeactivate(scene);
                }
            } else if (MenuItem("- Unpause/Activate")) {
                SceneManagement::RequestActivate(scene);
            }
        }
        Controls::EndContextMenu();
    }
    ImGui::PopID();
}

// ---- Object inspector ----

// A scene deleted from the list moves or clears the selection; a selection past the end
// of a shorter list keeps to its last entry.
bool EditorInterface::RepairSelection() {
    if (deletedScene >= 0) {
        // Example: with scene 4 selected, deleting scene 2 moves the selection to 3, while
        // deleting scene 4 itself clears it and draws no inspector this frame.
        if (deletedScene == selectedScene) {
            selectedScene = -1;
            deletedScene = -1;
            selectedName.clear();
            return false;
        }
        if (deletedScene < selectedScene) {
            --selectedScene;
        }
        deletedScene = -1;
    }
    const int count = static_cast<int>(editor.sceneNames.size());
    // An empty list makes count - 1 = -1, so nothing stays selected.
    if (selectedScene >= count) {
        selectedScene = count - 1;
    }
    // The name is taken from the index again, so selection by name and by index agree from here
    // on.
    selectedName = selectedScene >= 0 ? editor.sceneNames[static_cast<size_t>(selectedScene)] : "";
    return selectedScene >= 0;
}

void EditorInterface::DrawSceneChoice() {
    constexpr const char* kLabel = "Select a Scene to Edit";
    const auto& names = editor.sceneNames;
    if (!sceneToInspect.empty()) {
        // A one-shot request to inspect a scene by name: used once, then cleared.
        selectedName = sceneToInspect;
        sceneToInspect.clear();
    }
    // The inspected scene is followed by its name: scenes the game loads or unloads move
    // it in the list, and one that is gone leaves nothing selected. A deletion from the
    // scene list is repaired by its index instead (RepairSelection).
    if (!selectedName.empty() && deletedScene < 0) {
        const auto kept = std::find(names.begin(), names.end(), selectedName);
        // Not found gives -1, so a scene the game unloaded leaves nothing selected rather than its
        // old index pointing at another scene.
        selectedScene = kept == names.end() ? -1 : static_cast<int>(kept - names.begin());
    }
    // The index can still be out of range here, before RepairSelection has run, so the combo's
    // text is guarded.
    const bool valid = selectedScene >= 0 && selectedScene < static_cast<int>(names.size());
    const char* shown = valid ? names[static_cast<size_t>(selectedScene)].c_str() : "";
    FitNextItemWithLabel(kLabel);
    if (Controls::BeginCombo(kLabel, shown)) {
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            const std::string& name = names[static_cast<size_t>(i)];
            if (Controls::Selectable(name, name, i == selectedScene)) {
                selectedScene = i;
                selectedName = name;
            }
        }
        Controls::EndCombo();
    }
}

void EditorInterface::DrawObjectInspector() {
    PlaceNextWindow(1075.0f, 510.0f, 520.0f, 380.0f);
    if (!Controls::BeginWindow("Object Inspector", kFixedWithMenu)) {
        Controls::EndWindow();
        return;
    }
    // Cleared every frame, so the new-object window and other readers see no scene whenever none
    // is chosen or found.
    editor.inspectedScene = nullptr;
    DrawSceneChoice();
    if (!RepairSelection()) {
        Controls::EndWindow();
        return;
    }
    // The index is in range here, because RepairSelection returned true.
    SceneManagement::Scene* scene =
        SceneManagement::FindScene(editor.sceneNames[static_cast<size_t>(selectedScene)]);
    if (!scene) {
        Controls::EndWindow();
        return;
    }
    editor.inspectedScene = scene;
    if (ImGui::BeginMenuBar()) {
        if (Controls::BeginMenu("Object")) {
            if (MenuItem("New Object")) {
                showMakeNewObject = true;
            }
            Controls::EndMenu();
        }
        ImGui::EndMenuBar();
    }
    // A copy: cloning or creating an object below adds to the scene's own list.
    editor.inspectedObjects.clear();
    for (SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        // Objects already destroyed are still in the scene's list but are not shown.
        if (entry.object && !entry.object->IsDestroyed()) {
            editor.inspectedObjects.push_back(entry.object.get());
        }
    }
    // Toggles, where the menu item can only open, so the same button also closes the window.
    if (Button("New GameObject")) {
        showMakeNewObject = !showMakeNewObject;
    }
    ShowMessageFor("Object Inspector");
    for (GameObject* object : editor.inspectedObjects) {
        DrawObject(*object);
    }
    Controls::EndWindow();
    if (showMakeNewObject) {
        // Drawn after the inspector's EndWindow, as a window of its own.
        DrawMakeNewObject();
    }
}

void EditorInterface::DrawObject(GameObject& object) {
    // The object's address is its ID, so two objects with the same name keep separate trees and
    // menus.
    ImGui::PushID(&object);
    const std::string& name = object.GetName();
    const bool open =
        Controls::TreeNode("##object", object.exportable ? name : name + "  (not exported)", name);
    if (Controls::BeginContextMenu("ContextMenu")) {
        DrawObjectMenu(object);
        Controls::EndContextMenu();
    }
    if (open) {
        DrawComponents(object);
        Controls::TreePop();
    }
    ImGui::PopID();
}

void EditorInterface::DrawObjectMenu(GameObject& object) {
    if (MenuItem(object.exportable ? "Disable Exporting This Object"
                                   : "Enable Exporting This Object")) {
        // Flipped first, then recorded, so the record sees the new state.
        object.exportable = !object.exportable;
        PlacedEdits::ExportSwitched(object);
    }
    if (MenuItem("Clone")) {
        // Cloned into the object's own scene; a failed clone records nothing.
        if (GameObject* clone = object.Clone(object.GetScene())) {
            PlacedEdits::ObjectCloned(object, *clone);
        }
    }
    if (Controls::BeginMenu("Add Component")) {
        DrawAddComponentMenu(object);
        Controls::EndMenu();
    }
    if (MenuItem("Delete Object")) {
        // Recorded while the object is still whole, before it is marked for destruction.
        PlacedEdits::ObjectDeleted(object);
        object.MarkForDestruction();
    }
}

// Every component type the scene files know, in the registry's order; a type the object
// already has, or whose dependencies are not all on it and started, is shown but cannot
// be chosen.
void EditorInterface::DrawAddComponentMenu(GameObject& object) {
    for (const auto& [typeName, type] : RTTI::GetRegistry()) {
        // Skipped: unknown or unregistered types, types that are not components, and types with a
        // text form such as the text alignment, which are field values rather than components.
        if (!type || !type->registered || !type->isComponent || type->toString) {
            continue;
        }
        const bool possible = !object.GetComponent(typeName) && DependenciesMet(object, *type);
        // An item that is not possible is shown but cannot be chosen, and AddComponent checks the
        // same conditions again.
        if (MenuItem(typeName.c_str(), nullptr, possible)) {
            AddComponent(object, *type);
        }
    }
}

void EditorInterface::DrawComponents(GameObject& object) {
    for (auto& [typeName, component] : object.GetComponents()) {
        if (!component || component->IsMarkedForDestruction()) {
            continue;
        }
        // The type name is the ID within the object, which is unique because an object holds one
        // component per type.
        ImGui::PushID(typeName.c_str());
        const RTTI::TypeData* type = RTTI::FindType(typeName);
        const bool known = type && type->registered;
        // Types the scene files do not know (abilities, particle bursts) have nothing to
        // edit, but can still be seen and deleted.
        bool open = false;
        if (known) {
            open = Controls::TreeNode("##component", typeName, typeName);
        } else {
            // A component of an unregistered type gets a bullet and never a tree, so `open` stays
            // false for it.
            Controls::BulletText(typeName + " (made by code, not saved)", typeName);
        }
        if (Controls::BeginContextMenu("ComponentMenu")) {
            if (MenuItem("Delete Component")) {
                // Recorded by the type name the component reports, before it is marked.
                PlacedEdits::ComponentDeleted(object, component->GetTypeName());
                component->MarkForDestruction();
            }
            Controls::EndContextMenu();
        }
        if (open) {
            // Reached only for a known type, so `type` is not null here.
            DrawFields(object, *component, *type);
            Controls::TreePop();
        }
        ImGui::PopID();
    }
}

void EditorInterface::DrawMakeNewObject() {
    PlaceNextWindow(800.0f, 400.0f, 300.0f, 100.0f);
    if (Controls::BeginWindow("Make New Object", kFixedWindow)) {
        InputText("Object Name:", objectName, kObjectNameLength);
        // Needs the scene DrawObjectInspector found this frame; with none, the click does nothing.
        if (Button("CreateObject") && editor.inspectedScene) {
            const std::string name = Text(objectName);
            if (name.empty()) {
                Say("An object needs a name.", "Object Inspector");
            } else {
                // The scene owns it.
                PlacedEdits::ObjectMade(*new GameObject(name, editor.inspectedScene));
                showMakeNewObject = false;
                // The field is reset only after a successful creation; after an error the typed
                // name stays to be mended.
                Assign(objectName, "DefaultObjectName");
            }
        }
    }
    Controls::EndWindow();
}

// ---- Textures ----

// The loaded textures, three to a row; as buttons they choose a texture for the sprite of
// the texture chooser.
void EditorInterface::DrawTextureGrid(bool buttons) {
    // Listed afresh each frame, so textures loaded or dropped meanwhile show at once.
    textureNames.clear();
    GraphicsResources::ListTextureNames(textureNames);
    ImGui::BeginChild("Scrolling Textures", kScrollingTexturesSize, true);
    int cell = 0;
    for (const std::string& name : textureNames) {
        const GraphicsSystem::Texture* texture = GraphicsResources::GetTexture(name);
        // A texture without a GL name has no picture to show and takes no cell.
        if (!texture || texture->glName == 0) {
            continue;
        }
        // Cells 0, 3, 6 and so on start a new row; every other cell sits beside the one before.
        if (cell % kCellsPerRow != 0) {
            ImGui::SameLine();
        }
        // The cell count is the ID, and it counts only drawn textures, so the grid leaves no gaps.
        ImGui::PushID(cell++);
        if (buttons) {
            if (Controls::PictureButton(texture->glName, kCellSide, name)) {
                GameObject* object = nullptr;
                // The sprite is found again by the stored scene and object names; if either is
                // gone, the click only closes the chooser.
                if (SceneManagement::Scene* scene =
                        SceneManagement::FindScene(Text(textureSceneName))) {
                    object = scene->FindObject(Text(textureObjectName));
                }
                if (auto* sprite = object ? object->GetComponent<Components::Sprite>() : nullptr) {
                    // Snapshots before and after, as DrawFields takes them, so the texture change
                    // is recorded like any other field edit.
                    const std::string before = SceneManagement::PlacedMembers(*sprite);
                    if (textureForTopRow) {
                        sprite->SetTopTexture(name);
                    } else {
                        sprite->SetTexture(name);
                    }
                    PlacedEdits::FieldsEdited(*object, Components::Sprite::kTypeName, before,
                                              SceneManagement::PlacedMembers(*sprite));
                }
                // Closed after any click, whether or not a sprite was found.
                CloseDialog(kChangeTextureWindow);
            }
        } else {
            Controls::Picture(texture->glName, kCellSide, name);
        }
        // The tooltip gives the full name, which a 150-pixel cell may not show.
        if (ImGui::IsItemHovered()) {
            ImGui::SetTooltip("%s", name.c_str());
        }
        ImGui::PopID();
    }
    ImGui::EndChild();
}

void EditorInterface::DrawAssetViewer() {
    PlaceNextWindow(1075.0f, 120.0f, 520.0f, 380.0f);
    if (Controls::BeginWindow("Asset Viewer", kFixedWithMenu)) {
        DrawTextureGrid(false);
    }
    Controls::EndWindow();
}

void EditorInterface::OpenTextureChooser(Components::Sprite& sprite, bool topRow) {
    GameObject* owner = sprite.GetOwner();
    // A sprite without an owner, or whose owner has no scene, cannot be found again by name, so no
    // chooser opens.
    if (!owner || !owner->GetScene()) {
        return;
    }
    textureForTopRow = topRow;
    // Names rather than pointers: DrawChangeTexture finds the object again each frame and closes
    // when it is gone.
    Assign(textureObjectName, owner->GetName());
    Assign(textureSceneName, owner->GetScene()->GetName());
    OpenDialog(kChangeTextureWindow, &EditorInterface::DrawChangeTexture);
}

void EditorInterface::DrawChangeTexture() {
    SceneManagement::Scene* scene = SceneManagement::FindScene(Text(textureSceneName));
    GameObject* object = scene ? scene->FindObject(Text(textureObjectName)) : nullptr;
    // Closes itself once the object or its sprite is gone.
    if (!object || !object->GetComponent<Components::Sprite>()) {
        CloseDialog(kChangeTextureWindow);
        return;
    }
    // Same place as the asset viewer, so the two share that spot.
    PlaceNextWindow(1075.0f, 120.0f, 520.0f, 380.0f);
    // The text after "##" is hidden but is part of the window's ID, so the chooser for each object
    // is a separate window while showing only the object's name.
    const std::string title = Text(textureObjectName) + "##" + kChangeTextureWindow;
    if (Controls::BeginWindow(title.c_str(), kFixedWithMenu)) {
        DrawTextureGrid(true);
    }
    Controls::EndWindow();
}

// ---- Dialogs ----

void EditorInterface::InitNewScene() {
    // Init of the New Scene dialog, run on each opening.
    Assign(newSceneName, "YourSceneNameHere");
}

void EditorInterface::DrawNewScene() {
    PlaceNextWindow(10.0f, 430.0f, 300.0f, 200.0f);
    if (Controls::BeginWindow("New Scene", kFixedWindow)) {
        InputText("New Scene Name: ", newSceneName, kFieldLength);
        if (Button("Create Scene")) {
            const std::string name = Text(newSceneName);
            // The naming rules are checked before uniqueness, so an invalid name is never looked
            // up.
            const std::string problem = SceneManagement::SceneNameProblem(name);
            if (!problem.empty()) {
                Say(problem, kNewSceneWindow);
            } else if (SceneManagement::FindScene(name)) {
                // Creating it would replace (and unload) the scene that has the name.
                Say("There is already a scene named \"" + name + "\".", kNewSceneWindow);
            } else {
                // Everything in it will be placed by the designer: it keeps a record from the
                // start.
                SceneManagement::CreateScene(name)->KeepPlaced();
                // Success is said in the main menu, because this dialog closes.
                Say("Created scene \"" + name + "\".", "");
                CloseDialog(kNewSceneWindow);
            }
        }
        ImGui::SameLine();
        if (Button("Cancel")) {
            CloseDialog(kNewSceneWindow);
        }
        ShowMessageFor(kNewSceneWindow);
    }
    Controls::EndWindow();
}

void EditorInterface::InitLoadScene() {
    // Init of the Load Scene dialog, run on each opening.
    Assign(loadSceneName, "SceneName");
    Assign(loadFileName, "FileName");
}

void EditorInterface::DrawLoadScene() {
    PlaceNextWindow(10.0f, 220.0f, 300.0f, 200.0f);
    if (Controls::BeginWindow("Load Scene", kFixedWindow)) {
        InputText("Load To: ", loadSceneName, kFieldLength);
        InputText("Load From: ", loadFileName, kFieldLength);
        if (Button("Load Scene")) {
            std::string sceneName = Text(loadSceneName);
            const std::string fileName = Text(loadFileName);
            // Empty (or the hint's text): the name the file gives itself.
            if (sceneName == kFileSceneName) {
                sceneName.clear();
            }
            // Checks run in order and the first problem wins: the file name, the scene name (only
            // when one was given), the file's existence, then what the file holds.
            std::string problem = SceneManagement::SceneFileNameProblem(fileName);
            if (problem.empty() && !sceneName.empty()) {
                problem = SceneManagement::SceneNameProblem(sceneName);
            }
            if (problem.empty() && !SceneManagement::SceneFileExists(fileName)) {
                problem = "There is no scene file \"" + fileName + "\".";
            }
            if (problem.empty()) {
                const std::string fileProblem = SceneManagement::SceneFileProblem(fileName);
                if (!fileProblem.empty()) {
                    // Worked example: a file "a.scene" whose problem is "is empty" reads
                    // "\"a.scene\" is empty.".
                    problem = "\"" + fileName + "\" " + fileProblem + ".";
                }
            }
            if (!problem.empty()) {
                Say(problem, kLoadSceneWindow);
            } else {
                // Loaded paused; the status goes to the main menu because the dialog closes.
                SceneManagement::LoadScenePaused(fileName, sceneName);
                Say("Loading \"" + fileName + "\", paused.", "");
                CloseDialog(kLoadSceneWindow);
            }
        }
        ImGui::SameLine();
        if (Button("Cancel")) {
            CloseDialog(kLoadSceneWindow);
        }
        ShowMessageFor(kLoadSceneWindow);
    }
    Controls::EndWindow();
}

void EditorInterface::DrawExportScene() {
    // Not while the field is being typed in: clearing it to type a new name must work.
    if (exportFileName[0] == '\0' && !ImGui::IsAnyItemActive()) {
        // Example: an empty file field with the scene "Level2" becomes "Level2" followed by the
        // scene file extension.
        Assign(exportFileName, Text(exportSceneName) + SceneManagement::kSceneFileExtension);
    }
    PlaceNextWindow(10.0f, 640.0f, 300.0f, 200.0f);
    if (Controls::BeginWindow("Export Scene", kFixedWindow)) {
        InputText("Export to:", exportFileName, kFieldLength);
        InputText("Export from:", exportSceneName, kFieldLength);
        // The scene is looked up by the typed name each frame; the export button is drawn only
        // while that name finds a scene.
        SceneManagement::Scene* scene = SceneManagement::FindScene(Text(exportSceneName));
        if (scene) {
            if (Button(kExportButton) &&
                ExportTo(*scene, Text(exportFileName), kExportSceneWindow, kExportButton)) {
                CloseDialog(kExportSceneWindow);
            }
            ImGui::SameLine();
        }
        if (Button("Cancel")) {
            CloseDialog(kExportSceneWindow);
            // The fields are filled with placeholder text on cancel.
            Assign(exportFileName, "SampleText");
            Assign(exportSceneName, "SompleText");
        }
        ShowMessageFor(kExportSceneWindow);
        // The reload offer appears here when the no-record warning came from this dialog.
        DrawReloadOffer(kExportSceneWindow);
    }
    Controls::EndWindow();
}

// The checks an export makes before it writes, in this order: a file name that stays in
// the data folder; for a scene that keeps no record of what was placed in it, the
// designer's word that the objects as play has left them are what the file should hold;
// and for a file that holds another scene, the designer's word that it may go. `button`
// is what the designer presses again to give that word.
bool EditorInterface::ExportTo(SceneManagement::Scene& scene, const std::string& fileName,
                               const char* window, const char* button) {
    const std::string sceneName = scene.GetName();
    // Step one: the file name. A failure here sets no confirmation.
    const std::string problem = SceneManagement::SceneFileNameProblem(fileName);
    if (!problem.empty()) {
        Say(problem, window);
        return false;
    }
    // confirmUnrecorded holds the scene that was warned about, so the second press for that same
    // scene passes this step.
    if (!scene.GetPlaced() && scene.HasRun() && confirmUnrecorded != sceneName) {
        confirmUnrecorded = sceneName;
        // Only decides whether the warning offers a reload.
        const bool reloadable = SceneManagement::SceneFileExists(scene.GetFileName());
        Say("\"" + sceneName +
                "\" has run since it was made, and nothing recorded what was placed in it: an "
                "export would save wherever play has left everything. " +
                (reloadable ? "Reload it from its file first, or press " : "Press ") + button +
                " again to save it as it is now.",
            window);
        return false;
    }
    // Writing to the scene's own file never asks. Another file that exists asks once, and
    // confirmOverwrite remembers which file was confirmed.
    if (fileName != scene.GetFileName() && SceneManagement::SceneFileExists(fileName) &&
        confirmOverwrite != fileName) {
        confirmOverwrite = fileName;
        Say("\"" + fileName + "\" already exists. Press " + button + " again to replace it.",
            window);
        return false;
    }
    const std::string previousFile = scene.GetFileName();
    // ExportScene is given only the scene's name, so the target file is set on the scene first and
    // put back on failure, leaving the scene pointing at its old file.
    scene.SetFileName(fileName);
    std::string failure;
    if (!SceneManagement::ExportScene(sceneName, &failure)) {
        scene.SetFileName(previousFile);
        Say("Could not export to \"" + fileName + "\": " + failure +
                ". The file there is as it was.",
            window);
        return false;
    }
    // Both confirmations are cleared, so the next export warns again where it should.
    confirmOverwrite.clear();
    confirmUnrecorded.clear();
    Say("Exported \"" + sceneName + "\" to \"" + fileName + "\".", "");
    return true;
}

// Offered beside the warning about a scene without a record, when it has a file to come
// back from: loaded again, the scene keeps a record from then on.
void EditorInterface::DrawReloadOffer(const char* window) {
    // Shown only beside the warning: while a scene awaits confirmation and the message is routed
    // to this window.
    if (confirmUnrecorded.empty() || messageWindow != window) {
        return;
    }
    SceneManagement::Scene* scene = SceneManagement::FindScene(confirmUnrecorded);
    // Without a file to reload from there is nothing to offer.
    if (!scene || !SceneManagement::SceneFileExists(scene->GetFileName())) {
        return;
    }
    if (Button(kReloadButton)) {
        SceneManagement::ReloadScene(confirmUnrecorded);
        Say("Reloading \"" + confirmUnrecorded + "\" from \"" + scene->GetFileName() + "\".", "");
        // Cleared, so the offer goes away and the next export of the reloaded scene goes through
        // the checks afresh.
        confirmUnrecorded.clear();
    }
}

void EditorInterface::DrawEditSceneCamera() {
    SceneManagement::Scene* scene = SceneManagement::FindScene(Text(cameraSceneName));
    // The dialog follows the scene by name and closes itself once that name finds no scene.
    if (!scene) {
        CloseDialog(kEditSceneCameraWindow);
        return;
    }
    PlaceNextWindow(310.0f, 10.0f, 320.0f, 300.0f);
    if (Controls::BeginWindow("Edit Scene Camera", kFixedWindow)) {
        Camera& camera = scene->GetCamera();
        // Each field goes through the registry by type name; a name the registry does not have, or
        // has only as a placeholder, draws nothing.
        EditFields::DrawValue("std::string", &camera.name, "Camera Name");
        EditFields::DrawValue("bool", &camera.isActive, "isActive");
        EditFields::DrawValue("glm::vec4", &camera.upVector_, "upVector_");
        EditFields::DrawValue("glm::vec4", &camera.rightVector_, "rightVector_");
        EditFields::DrawValue("glm::vec4", &camera.centerPoint_, "centerPoint_");
        EditFields::DrawValue("float", &camera.width_, "width_");
        EditFields::DrawValue("float", &camera.height_, "height_");
        Controls::InputFloat("Zoom", &zoomFactor);
        if (Button("Zoom Camera")) {
            // A factor of 0 or less would fold the view to nothing or turn it inside out.
            if (zoomFactor > 0.0f) {
                camera.Zoom(zoomFactor);
            } else {
                Say("The zoom factor must be above 0.", kEditSceneCameraWindow);
            }
            // Reset after every press, applied or refused.
            zoomFactor = 1.0f;
        }
        if (Button("Close")) {
            CloseDialog(kEditSceneCameraWindow);
        }
        ShowMessageFor(kEditSceneCameraWindow);
    }
    Controls::EndWindow();
}

}  // namespace EditorGui
