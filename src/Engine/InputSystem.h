#pragma once
// Keyboard and mouse input.
//
// Two ways to use the keyboard: polled queries by SDL scancode (IsKeyDown,
// IsKeyTriggered), used by gameplay every frame; and a binding table from scancodes to
// commands run on key-down or key-up events (the cheat keys). The window polls first and
// leaves the first non-window event at the head of the queue, so this system sees key and
// mouse events in the order they happened. Polling stops at the first key event without a
// bound command; the rest stays queued for the next frame.
#include <map>
#include <string>

#include "Engine/InputTaker.h"
#include "Engine/System.h"

class Camera;

namespace InputHandling {

using Action = void (*)();

class Command {
public:
    virtual void Execute() = 0;
    virtual ~Command() = default;
};

class InputCommand : public Command {
public:
    InputCommand(Action action, bool onPress) : onPress(onPress), action(action) {}
    InputCommand(const InputCommand& other) = default;
    void Execute() override {
        if (action) {
            action();
        }
    }

    bool onPress;
    Action action;
};

constexpr int kScancodeCount = 512;
enum MouseButton { kLeftButton = 0, kRightButton = 1 };

class InputSystem : public SystemManagement::System {
public:
    InputSystem(const std::string& alias, const std::string& name);
    ~InputSystem() override;

    void Initialize() override;
    void Update(SystemManagement::UpdateSystemsEvent* event);
    void OnInputTarget(InputTargetEvent* event);
    bool EditorHasInput() const;
    // What a request to close the window does, wherever it is polled: the game ends at the
    // end of the frame, as it does through the menu's Quit.
    static void CloseRequested();
    // Who gets the events while the editor holds the input; null: nobody, the events wait.
    void SetInputTaker(InputTaker* taker) { inputTaker = taker; }

    static void RegisterCommand(const InputCommand& command, unsigned code);
    // While the editor holds the input the game sees no key down and no press, whatever
    // the keyboard does: typing a name in the editor must not move a player.
    static bool IsKeyDown(int code);
    // True for the first caller in the frame in which the key went down, false otherwise.
    static bool IsKeyTriggered(int code);
    // Whether any key went down in this frame (a tap included). Asking takes no press away from
    // IsKeyTriggered callers, before or after.
    static bool AnyKeyTriggered();
    static bool GetMouseClick(int* x, int* y);
    static bool IsMouseReleased();
    // Whether the button is down right now, whatever the last polled event was: a motion
    // event clears the click flag, but a menu button stays dark while it is held.
    static bool IsMouseButtonHeld(MouseButton button);
    static void ResetMouseState();
    // The world position under the mouse cursor, seen through `camera`.
    static void MouseToWorld(const Camera& camera, float* x, float* y);
    // The same for a window of the given size in pixels. A window without pixels (a
    // collapsed one) gives the last position mapped.
    static void MouseToWorld(const Camera& camera, int windowWidth, int windowHeight, float* x,
                             float* y);

    // Forgets which keys were down, pressed and taken, the mouse's flags and the key events
    // still queued, keeping the bindings: from here on only keys that go down count, so
    // nothing pressed on a menu reaches the level that starts.
    static void ClearKeys();
    // ClearKeys, except that the keys held now count as already down: only a key that goes
    // down from here on is a press. For handing the keyboard back to players who are still
    // holding the key that took it back.
    static void ClearKeysKeepingHeld();
    // Forgets every binding, key and mouse state (tests).
    static void ResetState();

private:
    static void TakeKeyboardSnapshot(bool gameHasKeys);

    InputTaker* inputTaker = nullptr;
};

}  // namespace InputHandling
