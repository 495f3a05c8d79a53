#include "Editor/Editor.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <bitset>
#include <cfloat>

#include "Editor/EditFields.h"
#include "Editor/EditorInterface.h"
#include "Editor/GuiRenderer.h"
#include "Engine/EventManager.h"
#include "Engine/InputSystem.h"
#include "Engine/TimeManagement.h"
#include "Engine/WindowManagement.h"
#include "Platform/Keyboard.h"
#include "Platform/Mouse.h"

namespace {
const std::string kSource = "Editor.cpp NewFrame()";
const std::string kCaptureReason = "Sending Input Capture Event to InputSystem";
const std::string kUpdateReason = "Drawing the editor's windows";
const std::string kWindowSystemName = "Window";

static_assert(Editor::kKeyTableSize == sizeof(ImGuiIO::KeysDown) / sizeof(ImGuiIO::KeysDown[0]),
              "the editor's key slots are the GUI's table of held keys");

// The GUI asks for a positive step; a frame of the stepped test clock can be 0.
constexpr float kSmallestStep = 1.0f / 10000.0f;

// Keys the GUI's text fields and navigation need: the first nine by scancode, the rest by
// key code, the scancode bit of each cleared, as TakeEvent indexes its key table.
void FillKeyMap(ImGuiIO& io) {
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
    io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Delete] = SDLK_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDLK_BACKSPACE;
    io.KeyMap[ImGuiKey_Enter] = SDLK_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDLK_ESCAPE;
    io.KeyMap[ImGuiKey_A] = SDLK_a;
    io.KeyMap[ImGuiKey_C] = SDLK_c;
    io.KeyMap[ImGuiKey_V] = SDLK_v;
    io.KeyMap[ImGuiKey_X] = SDLK_x;
    io.KeyMap[ImGuiKey_Y] = SDLK_y;
    io.KeyMap[ImGuiKey_Z] = SDLK_z;
}

void ReadModifiers(ImGuiIO& io) {
    const SDL_Keymod mods = SDL_GetModState();
    io.KeyShift = (mods & KMOD_SHIFT) != 0;
    io.KeyCtrl = (mods & KMOD_CTRL) != 0;
    io.KeyAlt = (mods & KMOD_ALT) != 0;
    io.KeySuper = (mods & KMOD_GUI) != 0;
}

// The slot of io.KeysDown a key event sets; -1 for none.
int KeySlot(const SDL_Event& event) {
    const int key = event.key.keysym.sym & ~SDLK_SCANCODE_MASK;
    return key >= 0 && key < Editor::kKeyTableSize ? key : -1;
}

// 0, 1, 2 for the left, right and middle buttons; -1 for any other.
int ButtonSlot(const SDL_Event& event) {
    switch (event.button.button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The texture field's button opens the chooser of the editor that is running.
EditorGui::EditorInterface* chooserWindows = nullptr;
void OpenTextureChooser(Components::Sprite& sprite, bool topRow) {
    if (chooserWindows) {
        chooserWindows->OpenTextureChooser(sprite, topRow);
    }
}

}  // namespace

Editor::Editor(const std::string& alias, const std::string& name)
    : System(alias, name),
      renderer(std::make_unique<EditorGui::GuiRenderer>()),
      windows(std::make_unique<EditorGui::EditorInterface>(*this)) {}

Editor::~Editor() {
    if (chooserWindows == windows.get()) {
        chooserWindows = nullptr;
    }
}

void Editor::Initialize() {
    windowSystem =
        SystemManagement::GetSystemByName<WindowSystem::WindowManagement>(kWindowSystemName);
    window = windowSystem ? windowSystem->GetWindow() : nullptr;
    sceneMap = &SceneManagement::GetSceneMap();
    mousePressed[0] = mousePressed[1] = mousePressed[2] = false;
    mouseWheel = 0.0f;
    // A new input system starts with the game holding the input; it hears from us first
    // thing.
    captured = false;
    captureSent = false;

    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // The windows are placed anew every frame: nothing to remember, and nothing written
    // into the game's folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    FillKeyMap(io);
    // The GUI lays its frames out with the font even while nothing is shown; the texture
    // it is drawn from waits until the editor is first shown.
    io.Fonts->Build();
    EditFields::InstallEditFields();
    chooserWindows = windows.get();
    EditFields::SetTextureChooserOpener(&OpenTextureChooser);

    Connect(this, &Editor::NewFrame);
    Connect(this, &Editor::SendEditorUpdate);
    Connect(this, &Editor::DrawWindows);
    Connect(this, &Editor::Render);
}

void Editor::Shutdown() {
    if (!ImGui::GetCurrentContext()) {
        return;
    }
    // The window shuts down first and takes the GL context, and with it every GL object,
    // along: there is nothing left to delete then.
    if (SDL_GL_GetCurrentContext()) {
        renderer->DestroyDeviceObjects();
    }
    ImGui::DestroyContext();
    frameOpen = false;
}

void Editor::SetShown(bool show) {
    if (show == shown) {
        return;
    }
    shown = show;
    if (show) {
        // A level hides the cursor; the editor is worked with the mouse.
        cursorWasVisible = !windowSystem || windowSystem->IsCursorVisible();
        if (windowSystem) {
            windowSystem->SetCursorVisible(true);
        }
        return;
    }
    // Hidden with a field still being typed in: the GUI lets go of it, and of any key it
    // believes held, so nothing stays captured or stuck.
    if (ImGui::GetCurrentContext()) {
        ImGui::ClearActiveID();
        ImGuiIO& io = ImGui::GetIO();
        for (bool& down : io.KeysDown) {
            down = false;
        }
    }
    if (windowSystem) {
        windowSystem->SetCursorVisible(cursorWasVisible);
    }
}

// Read from the keyboard state rather than from events, so F1 works whoever polls the
// events this frame, and also while a text field has the focus.
void Editor::ReadToggleKey() {
    const uint8_t* keys = Platform::GetKeyboardState();
    const bool down = keys && keys[kToggleScancode];
    if (down && !toggleKeyWasDown) {
        SetShown(!shown);
    }
    toggleKeyWasDown = down;
}

void Editor::FeedMouse() {
    ImGuiIO& io = ImGui::GetIO();
    if (Platform::IsMouseInWindow()) {
        int x = 0;
        int y = 0;
        Platform::GetMousePosition(&x, &y);
        io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
    } else {
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    }
    using Platform::MouseButton;
    const MouseButton buttons[3] = {MouseButton::kLeft, MouseButton::kRight, MouseButton::kMiddle};
    for (int i = 0; i < 3; ++i) {
        io.MouseDown[i] = mousePressed[i] || Platform::IsMouseButtonDown(buttons[i]);
        mousePressed[i] = false;
    }
    io.MouseWheel = mouseWheel;
    mouseWheel = 0.0f;
}

void Editor::RebuildSceneNames() {
    sceneNames.clear();
    for (const auto& [sceneName, scene] : *sceneMap) {
        if (scene) {
            sceneNames.push_back(sceneName);
        }
    }
}

void Editor::NewFrame(SystemManagement::UpdateSystemsEvent* /*event*/) {
    if (!ImGui::GetCurrentContext()) {
        return;
    }
    if (frameOpen) {
        ImGui::EndFrame();  // the paused window skipped last frame's late update
    }
    ImGuiIO& io = ImGui::GetIO();
    int width = 0;
    int height = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    if (window) {
        SDL_GetWindowSize(window, &width, &height);
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    }
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale =
        ImVec2(width > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(width) : 0.0f,
               height > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(height) : 0.0f);
    const float step = TimeManagement::GetDT();
    io.DeltaTime = step > kSmallestStep ? step : kSmallestStep;
    FeedMouse();
    ReadModifiers(io);
    ReadToggleKey();
    // Built when first needed: a game whose editor is never shown reads no editor shader.
    if ((shown || notice.Showing()) && !renderer->Ready() && window) {
        renderer->CreateDeviceObjects();
    }
    if (shown && windowSystem && !windowSystem->IsCursorVisible()) {
        cursorWasVisible = false;
        windowSystem->SetCursorVisible(true);
    }

    ImGui::NewFrame();
    frameOpen = true;

    const bool wantsInput = shown && (io.WantCaptureMouse || io.WantCaptureKeyboard);
    if (wantsInput != captured) {
        captured = wantsInput;
        captureSent = false;
    }
    if (!captureSent && !(windowSystem && windowSystem->IsPaused())) {
        SendEvent(new InputTargetEvent(captured), kSource, kCaptureReason);
        captureSent = true;
    }
    RebuildSceneNames();
}

void Editor::SendEditorUpdate(EventSystem::DebugGraphicsUpdateEvent* /*event*/) {
    if (!shown || !frameOpen) {
        return;
    }
    EditorUpdate update;
    SendEventNOW(&update, kSource, kUpdateReason);
}

void Editor::DrawWindows(EditorUpdate* /*event*/) {
    if (frameOpen) {
        windows->Draw();
    }
}

void Editor::Render(EventSystem::LateUpdateEvent* /*event*/) {
    if (!frameOpen) {
        return;
    }
    notice.Draw(ImGui::GetIO().DeltaTime);
    ImGui::Render();
    frameOpen = false;
    renderer->RenderDrawLists(ImGui::GetDrawData());
}

// Every event of the frame is the GUI's, so typing at any frame rate loses nothing. The
// GUI reads keys as held or not at its next frame start, so a key let go in the frame it
// went down would never be seen down: its release, and everything behind it, waits for the
// next frame. A second click of a button in one frame waits the same way, and so does a
// window event, which is the window system's to take at the head of the queue.
void Editor::ProcessInput() {
    if (!ImGui::GetCurrentContext()) {
        return;
    }
    std::bitset<kKeyTableSize> downThisFrame;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (MustWait(event, downThisFrame)) {
            return;
        }
        SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        TakeEvent(event, downThisFrame);
    }
}

bool Editor::MustWait(const SDL_Event& event,
                      const std::bitset<kKeyTableSize>& downThisFrame) const {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return true;
        case SDL_KEYUP: {
            const int slot = KeySlot(event);
            return slot >= 0 && downThisFrame[static_cast<size_t>(slot)];
        }
        case SDL_MOUSEBUTTONDOWN: {
            const int slot = ButtonSlot(event);
            return slot >= 0 && mousePressed[slot];
        }
        default:
            return false;
    }
}

void Editor::TakeEvent(const SDL_Event& event, std::bitset<kKeyTableSize>& downThisFrame) {
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_QUIT:
            InputHandling::InputSystem::CloseRequested();
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.y != 0) {
                mouseWheel += event.wheel.y > 0 ? 1.0f : -1.0f;
            }
            break;
        case SDL_MOUSEBUTTONDOWN: {
            const int slot = ButtonSlot(event);
            if (slot >= 0) {
                mousePressed[slot] = true;
            }
            break;
        }
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(event.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int slot = KeySlot(event);
            if (slot >= 0) {
                const bool down = event.type == SDL_KEYDOWN;
                io.KeysDown[slot] = down;
                if (down) {
                    downThisFrame.set(static_cast<size_t>(slot));
                }
            }
            ReadModifiers(io);
            break;
        }
        default:
            break;  // not the GUI's: taken and dropped
    }
}
