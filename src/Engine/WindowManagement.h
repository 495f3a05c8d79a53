#pragma once
// The one application window and its OpenGL context.
//
// The window watches its own state once per frame: while it is minimised, hidden or
// without input focus the game is paused (the frame loop skips simulation and drawing)
// and one WindowPauseEvent tells gameplay about it. It polls only window events and leaves
// the first other event at the head of the queue for the input system, which polls right
// after it.
#include <string>

#include "Engine/System.h"

struct SDL_Window;
struct SDL_Cursor;
typedef void* SDL_GLContext;

namespace WindowSystem {

extern const char* const kWindowTitle;
extern const char* const kIconFile;
constexpr int kInitialX = 100;
constexpr int kInitialY = 100;
constexpr int kInitialWidth = 1200;
constexpr int kInitialHeight = 675;
// H: sends the pause event while window events are processed.
constexpr int kPauseScancode = 11;

class WindowManagement : public SystemManagement::System {
public:
    WindowManagement(const std::string& alias, const std::string& name);
    ~WindowManagement() override;

    void Initialize() override;
    void Shutdown() override;
    void Update(SystemManagement::UpdateSystemsEvent* event);

    void ClearScreen();
    void SwapBuffers();
    void SetFullscreen();
    void SetWindowed();
    bool IsFullscreen() const;
    void ToggleCursor();
    void SetCursorVisible(bool visible);
    bool IsCursorVisible() const;
    void RefreshWindowSize();
    bool IsPaused() const;
    // Whether a paused frame still draws the game: the window is on screen (neither
    // minimised nor hidden) and has had the focus before, so there is a game to show. The
    // frames before the window is first focused stay as they start: nothing but the clock.
    bool ShowsGameWhilePaused() const;
    int GetWindowWidth() const;
    int GetWindowHeight() const;
    SDL_Window* GetWindow() const;

private:
    void SendPauseEvent();
    void RefreshIfResizedUnseen();
};

// Module state readers, for code that has no window system at hand.
bool IsWindowOpen();
bool IsPaused();
// Shows or hides the cursor; nothing without an open window.
void SetCursorVisible(bool visible);
int GetWindowWidth();
int GetWindowHeight();

}  // namespace WindowSystem
