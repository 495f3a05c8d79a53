#pragma once
// The editor's windows: the main menu, scene management, the object inspector, the asset
// viewer and the dialogs (new, load and export scene, the scene camera, the texture
// chooser, the level check's list of problems).
//
// The windows hold no game data: every frame they read the scene map, the scenes and the
// objects afresh, and find what a dialog works on again by name, so nothing they show can
// outlive what it shows. Every change goes through the engine's own operations, so
// structural ones (loads, unloads, renames, destruction) happen at the end of the frame
// like any other.
//
// Names typed by the user are checked before anything is done with them; what is wrong
// is said in the window where it was typed and in the main menu.
#include <array>
#include <map>
#include <string>
#include <vector>

class Editor;
class GameObject;

namespace Components {
class Sprite;
}
namespace SceneManagement {
class Scene;
}

namespace EditorGui {

// Dialog keys of the window registry.
extern const char* const kNewSceneWindow;
extern const char* const kLoadSceneWindow;
extern const char* const kExportSceneWindow;
extern const char* const kEditSceneCameraWindow;
extern const char* const kChangeTextureWindow;
extern const char* const kCheckLevelWindow;
// What the level check's window says of a scene that keeps every rule.
extern const char* const kNoLevelProblems;

class EditorInterface {
public:
    using TextBuffer = std::array<char, 256>;

    explicit EditorInterface(Editor& editor);
    // The EditorUpdate handler's work: every window, in their order.
    void Draw();
    // The last message for the user; empty when none.
    const std::string& Message() const { return message; }
    // `topRow`: the choice sets the sprite's top-row texture rather than its main one.
    void OpenTextureChooser(Components::Sprite& sprite, bool topRow);
    // Chooses the scene the object inspector shows, as its drop-down would.
    void Inspect(const std::string& sceneName) { sceneToInspect = sceneName; }

private:
    struct DialogEntry {
        bool open = false;
        void (EditorInterface::*draw)() = nullptr;
        void (EditorInterface::*init)() = nullptr;
    };

    void OpenDialog(const char* key, void (EditorInterface::*draw)(),
                    void (EditorInterface::*init)() = nullptr);
    void CloseDialog(const char* key);
    bool IsOpen(const char* key) const;
    void Say(const std::string& text, const char* window);
    void ShowMessageFor(const char* window);

    void DrawMainMenu();
    void DrawSceneManagement();
    void DrawSceneRow(int index);
    void ActOnChosenRows(int index);
    void DrawObjectInspector();
    void DrawSceneChoice();
    bool RepairSelection();
    void DrawObject(GameObject& object);
    void DrawObjectMenu(GameObject& object);
    void DrawAddComponentMenu(GameObject& object);
    void DrawComponents(GameObject& object);
    void DrawMakeNewObject();
    void DrawAssetViewer();
    void DrawTextureGrid(bool buttons);

    void InitNewScene();
    void DrawNewScene();
    void InitLoadScene();
    void DrawLoadScene();
    void DrawExportScene();
    // Exports `scene` to `fileName` after the checks every export makes; true once written.
    // What happens is said in `window` (the main menu's line for "").
    bool ExportTo(SceneManagement::Scene& scene, const std::string& fileName, const char* window,
                  const char* button);
    void DrawReloadOffer(const char* window);
    // The scene the Object Inspector shows, which File's items work on; null when none.
    SceneManagement::Scene* InspectedScene() const;
    void SaveInspectedScene();
    // Runs the game's level rules on the inspected scene as an export would write it now.
    void CheckInspectedScene();
    void DrawCheckLevel();
    void DrawEditSceneCamera();
    void DrawChangeTexture();

    Editor& editor;
    std::map<std::string, DialogEntry> dialogs;

    TextBuffer newSceneName{};
    TextBuffer loadSceneName{};
    TextBuffer loadFileName{};
    TextBuffer exportFileName{};
    TextBuffer exportSceneName{};
    TextBuffer objectName{};
    TextBuffer renameText{};
    TextBuffer cameraSceneName{};
    TextBuffer textureObjectName{};
    TextBuffer textureSceneName{};
    bool textureForTopRow = false;

    int selectedScene = -1;
    std::string selectedName;
    int deletedScene = -1;
    int renameRow = -1;
    // The rename field takes the keyboard in the frame after it appears (or is refused).
    bool focusRename = false;
    int exportRow = -1;
    int deleteRow = -1;
    bool showMakeNewObject = false;
    float zoomFactor = 1.0f;

    // An export to a file that another scene's data is in waits for a second press.
    std::string confirmOverwrite;
    // So does an export of a scene that has run without a record of what was placed in it;
    // the scene's name while it waits.
    std::string confirmUnrecorded;
    std::string sceneToInspect;
    std::string message;
    std::string messageWindow;
    std::vector<std::string> textureNames;
    // The file the last level check was made for, and what it found.
    std::string checkedFile;
    std::vector<std::string> levelProblems;
};

}  // namespace EditorGui
