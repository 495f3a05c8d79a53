#include "Engine/WindowManagement.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdlib>
#include <iostream>

#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/InputSystem.h"
#include "Engine/PlayerSettings.h"
#include "Engine/SceneManagement.h"
#include "Engine/TimeManagement.h"
#include "Platform/Icon.h"
#include "Platform/Paths.h"

namespace WindowSystem {

const char* const kWindowTitle = "Loudmere";
const char* const kIconFile = "Assets\\Window_Icon.bmp";

namespace {
constexpr const char* kIconResource = "Loudmere.ico";
constexpr float kClearRed = 173.0f / 255.0f;
constexpr float kClearGreen = 201.0f / 255.0f;
constexpr float kClearBlue = 224.0f / 255.0f;

// One window per process.
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Cursor* arrowCursor = nullptr;
    SDL_Cursor* blankCursor = nullptr;
    int windowWidth = kInitialWidth;
    int windowHeight = kInitialHeight;
    bool paused = false;
    bool everFocused = false;
    bool fullscreen = false;
    bool cursorVisible = true;
};

WindowState state;

// Without a window there is nothing to play in. The code is its own, so a script running
// replays can tell a machine without a display from a lost level. The window starts first,
// so the engine's other systems exist but have not started: they and this one go before
// the process ends, as at any other end, since nothing else would free them.
[[noreturn]] void FailStartup(const std::string& message) {
    std::cout << message << std::endl;
    SystemManagement::DestroySystems();
    SDL_Quit();
    std::exit(kExitWindowUnavailable);
}

// An invisible 1x1 cursor: only the alpha mask is set, and the pixel is transparent.
SDL_Cursor* CreateBlankCursor() {
    SDL_Surface* surface = SDL_CreateRGBSurface(0, 1, 1, 32, 0, 0, 0, 1);
    if (!surface) {
        return nullptr;
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, 0, 0);
    SDL_FreeSurface(surface);
    return cursor;
}

bool CreateWindow() {
    state.window = SDL_CreateWindow(nullptr, kInitialX, kInitialY, kInitialWidth, kInitialHeight,
                                    SDL_WINDOW_OPENGL);
    if (!state.window) {
        std::cout << "Could not create window: " << SDL_GetError() << std::endl;
        return false;
    }
    state.context = SDL_GL_CreateContext(state.window);
    state.blankCursor = CreateBlankCursor();
    state.arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_SetCursor(state.arrowCursor);
    glewExperimental = GL_TRUE;
    const GLenum result = glewInit();
    if (result != GLEW_OK) {
        std::cout << "Glew failed to initialize properly "
                  << reinterpret_cast<const char*>(glewGetErrorString(result)) << std::endl;
        return false;
    }
    std::cout << "OpenGL Project" << std::endl;
    return true;
}

void LoadIcon() {
    const std::string path = Platform::ResolvePath(kIconFile);
    // Opened apart from the decoding: SDL_LoadBMP given a file it cannot open reports only
    // its own null argument, not the file.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* icon = file ? SDL_LoadBMP_RW(file, 1) : nullptr;
    if (!icon) {
        std::cout << "Failed to load icon " << path << ": " << SDL_GetError() << std::endl;
        return;
    }
    SDL_SetWindowIcon(state.window, icon);
    SDL_FreeSurface(icon);
}
}  // namespace

WindowManagement::WindowManagement(const std::string& alias, const std::string& name)
    : System(alias, name) {}

WindowManagement::~WindowManagement() {
    Shutdown();
}

void WindowManagement::Initialize() {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        FailStartup(std::string("Failed to Initialize SDL: ") + SDL_GetError());
    }
    if (!CreateWindow()) {
        FailStartup("Failed to create window");
    }
    Connect(this, &WindowManagement::Update);
    SDL_SetWindowTitle(state.window, kWindowTitle);
    LoadIcon();
    Platform::SetWindowClassIcon(state.window, kIconResource);
    // Fullscreen unless the player chose a window in an earlier run (F11 with the cheats).
    if (PlayerSettings::Current().fullscreen) {
        SetFullscreen();
    } else {
        // A window chosen in an earlier run opens in the middle of the display, as a
        // window left from fullscreen does.
        SDL_SetWindowPosition(state.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void WindowManagement::Shutdown() {
    SDL_DestroyWindow(state.window);
    SDL_GL_DeleteContext(state.context);
    SDL_FreeCursor(state.arrowCursor);
    SDL_FreeCursor(state.blankCursor);
    state = WindowState();
    // Video only: the sound system, which shuts down after the window, still has to close
    // its device. The engine quits SDL as a whole once every system is down.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowManagement::SendPauseEvent() {
    EventSystem::WindowPauseEvent event;
    SendEventNOW(&event, "Window", "Pausing");
}

void WindowManagement::Update(SystemManagement::UpdateSystemsEvent* /*event*/) {
    const Uint32 flags = SDL_GetWindowFlags(state.window);
    const bool focused = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
    state.everFocused = state.everFocused || focused;
    if (state.paused) {
        if (focused) {
            state.paused = false;
            // The time spent away is not play: the first frame back takes an ordinary step.
            TimeManagement::SkipElapsedTime();
            RefreshWindowSize();
        }
    } else if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 || !focused) {
        SendPauseEvent();
        state.paused = true;
        RefreshWindowSize();
    }

    // The first event that is not a window event stays at the head of the queue for the
    // input system. Peeking (rather than taking it and pushing it back to the tail) keeps
    // the player's key presses in the order they happened.
    SDL_PumpEvents();
    RefreshIfResizedUnseen();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (event.type != SDL_WINDOWEVENT) {
            return;
        }
        SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (InputHandling::InputSystem::IsKeyTriggered(kPauseScancode)) {
            SendPauseEvent();
        }
        if (event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
            SetFullscreen();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SendPauseEvent();
            RefreshWindowSize();
        }
    }
}

// A mode switch on X11 resizes the window only later, and the size event then often queues
// behind the mouse motion the move causes, which ends the window's polling: the input
// system consumes the size event and the window would never learn its new size.
void WindowManagement::RefreshIfResizedUnseen() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(state.window, &width, &height);
    if (width != state.windowWidth || height != state.windowHeight) {
        RefreshWindowSize();
    }
}

void WindowManagement::ClearScreen() {
    glClearColor(kClearRed, kClearGreen, kClearBlue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void WindowManagement::SwapBuffers() {
    SDL_GL_SwapWindow(state.window);
}

void WindowManagement::SetFullscreen() {
    if (SDL_SetWindowFullscreen(state.window, SDL_WINDOW_FULLSCREEN_DESKTOP) == -1) {
        std::cout << "Window failed to be fullscreen" << std::endl;
    }
    RefreshWindowSize();
    state.fullscreen = true;
}

void WindowManagement::SetWindowed() {
    SDL_SetWindowFullscreen(state.window, 0);
    SDL_SetWindowPosition(state.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    RefreshWindowSize();
    state.fullscreen = false;
}

bool WindowManagement::IsFullscreen() const {
    return state.fullscreen;
}

namespace {
// Hidden, the pointer is held in relative mode at the far corner; shown, it starts from the
// near one.
void ToggleCursorState() {
    const bool wasVisible = state.cursorVisible;
    state.cursorVisible = !wasVisible;
    if (wasVisible) {
        SDL_SetCursor(state.blankCursor);
        SDL_WarpMouseInWindow(state.window, state.windowWidth, state.windowHeight);
        SDL_SetRelativeMouseMode(SDL_TRUE);
    } else {
        SDL_SetCursor(state.arrowCursor);
        SDL_WarpMouseInWindow(state.window, 0, 0);
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
}
}  // namespace

void WindowManagement::ToggleCursor() {
    ToggleCursorState();
}

void WindowManagement::SetCursorVisible(bool visible) {
    WindowSystem::SetCursorVisible(visible);
}

bool WindowManagement::IsCursorVisible() const {
    return state.cursorVisible;
}

void WindowManagement::RefreshWindowSize() {
    if (!state.window) {
        return;
    }
    SDL_GetWindowSize(state.window, &state.windowWidth, &state.windowHeight);
    glViewport(0, 0, state.windowWidth, state.windowHeight);
    if (state.windowHeight <= 0) {
        return;  // a collapsed window has no aspect ratio to give the cameras
    }
    // Only the width follows the window: a camera's name, shake and zoom survive.
    const float aspect =
        static_cast<float>(state.windowWidth) / static_cast<float>(state.windowHeight);
    for (auto& [name, scene] : SceneManagement::GetSceneMap()) {
        if (scene) {
            scene->GetCamera().SetAspectRatio(aspect);
        }
    }
}

bool WindowManagement::IsPaused() const {
    return state.paused;
}
bool WindowManagement::ShowsGameWhilePaused() const {
    return state.window && state.everFocused &&
           (SDL_GetWindowFlags(state.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}
int WindowManagement::GetWindowWidth() const {
    return state.windowWidth;
}
int WindowManagement::GetWindowHeight() const {
    return state.windowHeight;
}
SDL_Window* WindowManagement::GetWindow() const {
    return state.window;
}

bool IsWindowOpen() {
    return state.window != nullptr;
}
bool IsPaused() {
    return state.paused;
}
void SetCursorVisible(bool visible) {
    if (state.window && state.cursorVisible != visible) {
        ToggleCursorState();
    }
}
int GetWindowWidth() {
    return state.windowWidth;
}
int GetWindowHeight() {
    return state.windowHeight;
}

}  // namespace WindowSystem
