#pragma once
// The in-game developer editor: a Dear ImGui interface over the running game.
//
// The GUI frame runs every engine frame whether the editor is shown or not: it starts on
// UpdateSystemsEvent (after the window has polled, before the input system does), the
// windows are built on EditorUpdate, which the editor sends itself during the debug pass
// while it is shown, and the GUI is drawn over everything on LateUpdateEvent. F1 shows
// and hides it.
//
// Who gets the input is decided once a frame from what the GUI wants: while it wants the
// mouse or the keyboard, the input system hands the window's events to ProcessInput and
// the game sees no key and no click; otherwise the game polls as usual and the GUI only
// reads the cursor and the buttons. The input system is told when that changes, and only
// in a frame that runs: a paused window delivers no queued event until it comes back, so
// anything sent meanwhile would only pile up.
//
// The editor also draws the player's notices (EditorGui::Notice), shown or not.
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Editor/Notice.h"
#include "Engine/Events.h"
#include "Engine/InputTaker.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"

struct SDL_Window;
union SDL_Event;

namespace WindowSystem {
class WindowManagement;
}
namespace EditorGui {
class GuiRenderer;
class EditorInterface;
}  // namespace EditorGui

class Editor : public SystemManagement::System, public InputHandling::InputTaker {
public:
    // The editor's own event: its windows are drawn by a listener of it.
    class EditorUpdate : public EventSystem::EventTemplate<EditorUpdate> {};

    // SDL scancode of the key that shows and hides the editor.
    static constexpr int kToggleScancode = 58;  // F1
    // Slots of the GUI's table of held keys.
    static constexpr int kKeyTableSize = 512;

    Editor(const std::string& alias, const std::string& name);
    ~Editor() override;

    void Initialize() override;
    void Shutdown() override;

    void NewFrame(SystemManagement::UpdateSystemsEvent* event);
    void SendEditorUpdate(EventSystem::DebugGraphicsUpdateEvent* event);
    void DrawWindows(EditorUpdate* event);
    void Render(EventSystem::LateUpdateEvent* event);
    // Hands the frame's pending window events to the GUI (see Editor.cpp for those that
    // wait a frame). A request to close the window is not the GUI's: it ends the game as
    // usual.
    void ProcessInput() override;

    bool IsShown() const { return shown; }
    void SetShown(bool show);
    // Shows the player a message over the game, whether the editor is shown or not.
    void ShowNotice(const std::string& text) { notice.Show(text); }
    const EditorGui::Notice& GetNotice() const { return notice; }
    // Whether the GUI wanted the mouse or keyboard at the start of this frame.
    bool HasCapturedInput() const { return captured; }
    // The rules of a level, which the game knows and the editor does not: given the name of
    // a scene file and the text it would hold, every problem as "<file>: <rule>". Set by the
    // composition root; without it the editor offers no check.
    using LevelCheck = std::function<std::vector<std::string>(const std::string& fileName,
                                                              const std::string& sceneText)>;
    void SetLevelCheck(LevelCheck check) { levelCheck = std::move(check); }
    const LevelCheck& GetLevelCheck() const { return levelCheck; }
    EditorGui::EditorInterface& Windows() { return *windows; }
    const EditorGui::EditorInterface& Windows() const { return *windows; }

    SceneManagement::SceneMap* sceneMap = nullptr;
    // The inspected scene's objects as the inspector last listed them.
    std::vector<GameObject*> inspectedObjects;
    // Names of the loaded scenes in map order, rebuilt at every GUI frame start.
    std::vector<std::string> sceneNames;
    SDL_Window* window = nullptr;
    // Presses seen since the last frame start: left, right, middle.
    bool mousePressed[3] = {false, false, false};
    // +1 or -1 since the last frame start.
    float mouseWheel = 0.0f;
    bool showAssetViewer = false;
    bool showObjectInspector = false;
    SceneManagement::Scene* inspectedScene = nullptr;

private:
    bool MustWait(const SDL_Event& event, const std::bitset<kKeyTableSize>& downThisFrame) const;
    void TakeEvent(const SDL_Event& event, std::bitset<kKeyTableSize>& downThisFrame);
    void ReadToggleKey();
    void FeedMouse();
    void RebuildSceneNames();

    WindowSystem::WindowManagement* windowSystem = nullptr;
    std::unique_ptr<EditorGui::GuiRenderer> renderer;
    std::unique_ptr<EditorGui::EditorInterface> windows;
    bool shown = false;
    bool captured = false;
    // Whether the input system has been told `captured` as it is now.
    bool captureSent = false;
    EditorGui::Notice notice;
    LevelCheck levelCheck;
    bool toggleKeyWasDown = false;
    // A GUI frame started and not yet rendered (the late update is skipped while the
    // window is paused).
    bool frameOpen = false;
    // Whether the game showed the cursor before the editor took it out.
    bool cursorWasVisible = true;
};
