#include "Engine/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>

#include <glm/vec2.hpp>

#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/GameStateManager.h"
#include "Engine/WindowManagement.h"
#include "Platform/Keyboard.h"
#include "Platform/Mouse.h"

namespace InputHandling {

namespace {
// Scancodes bound to "nothing" at start-up: letters, digits, Return, Escape, Backspace,
// Tab and Space, and codes 1 and 3. A key event on them ends the frame's polling.
constexpr unsigned kFirstNulledKey = 4;
constexpr unsigned kLastNulledKey = 44;
constexpr unsigned kExtraNulledKeys[] = {1, 3};

struct InputState {
    std::map<unsigned, std::unique_ptr<InputCommand>> bindings;
    const uint8_t* keyboardState = nullptr;
    // The keys as the last snapshot saw them, the presses that snapshot found, and the
    // presses already taken (until the key is seen up again).
    std::array<uint8_t, kScancodeCount> previousKeys{};
    std::array<bool, kScancodeCount> pressedThisFrame{};
    std::array<bool, kScancodeCount> pressTaken{};
    // Keys whose key-down event was queued since the last snapshot: a tap that began and
    // ended between two snapshots shows in no snapshot, only here.
    std::array<bool, kScancodeCount> queuedKeyDowns{};
    bool anyPressedThisFrame = false;
    // Set by the editor's InputTargetEvent: the game reads no key or button meanwhile.
    bool editorHasInput = false;
    int mouseX = 0;
    int mouseY = 0;
    bool mouseDown[2] = {false, false};
    bool mouseUp[2] = {false, false};
    // The last mouse position mapped through a window that had a size.
    bool hasWorldMouse = false;
    glm::vec2 worldMouse{0.0f, 0.0f};
};

// One state for the whole process, shared by every caller of the static queries.
InputState& State() {
    static InputState* state = new InputState();
    return *state;
}

bool InRange(int code) {
    return code >= 0 && code < kScancodeCount;
}

void NoteKeyDown(int code) {
    if (InRange(code)) {
        State().queuedKeyDowns[code] = true;
    }
}

// Left is index 0, right index 1; other buttons have no flag.
int ButtonIndex(const SDL_MouseButtonEvent& button) {
    if (button.button == SDL_BUTTON_LEFT) {
        return kLeftButton;
    }
    return button.button == SDL_BUTTON_RIGHT ? kRightButton : -1;
}

// The mouse flags describe the last polled event only: any other kind of event clears them.
void TrackMouse(const SDL_Event& event) {
    InputState& s = State();
    s.keyboardState = Platform::GetKeyboardState();
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const bool up = event.type == SDL_MOUSEBUTTONUP;
    const int index = (down || up) ? ButtonIndex(event.button) : -1;
    if (down || up) {
        s.mouseX = event.button.x;
        s.mouseY = event.button.y;
    }
    if (!down) {
        s.mouseDown[kLeftButton] = s.mouseDown[kRightButton] = false;
    } else if (index >= 0) {
        s.mouseDown[index] = true;
    }
    if (!up) {
        s.mouseUp[kLeftButton] = s.mouseUp[kRightButton] = false;
    } else if (index >= 0) {
        s.mouseUp[index] = true;
    }
}
}  // namespace

InputSystem::InputSystem(const std::string& alias, const std::string& name) : System(alias, name) {
    State().editorHasInput = false;
}

InputSystem::~InputSystem() {
    Platform::WatchKeyDowns(nullptr);
    State().bindings.clear();
}

void InputSystem::Initialize() {
    // The key events come through SDL's queue, which the window opens along with its video;
    // a game without a window (a recorded run checked on a machine with no display) opens
    // the queue alone. SDL counts the openings, and the engine's SDL_Quit closes them all.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        std::cout << "The key events cannot be read: " << SDL_GetError() << std::endl;
    }
    Platform::WatchKeyDowns(&NoteKeyDown);
    Connect(this, &InputSystem::Update);
    Connect(this, &InputSystem::OnInputTarget);
    auto& bindings = State().bindings;
    for (unsigned code = kFirstNulledKey; code <= kLastNulledKey; ++code) {
        bindings[code].reset();
    }
    for (unsigned code : kExtraNulledKeys) {
        bindings[code].reset();
    }
}

// A press belongs to the frame in which the key went down: it can be taken from the moment
// it shows (the window asks for the pause key while it polls, before this update) until the
// next frame's snapshot, and only once. A press nobody took in its frame is forgotten
// rather than handed to a later one: a jump key held through a fade must not fire when the
// fade ends.
//
// A key goes down in the state and in the queue in the same pump, so a press found both
// ways between two snapshots is one press. The queued key-downs only add the presses the
// state cannot show: a tap shorter than a frame, or a key let go and pressed again. Keys
// played from a recording are the only keys there are, so the device's events are ignored
// meanwhile.
void InputSystem::TakeKeyboardSnapshot(bool gameHasKeys) {
    InputState& s = State();
    const uint8_t* keys = Platform::GetKeyboardState();
    s.keyboardState = keys;
    if (!keys) {
        return;
    }
    const bool eventsCount = gameHasKeys && !Platform::IsKeyboardOverridden();
    s.anyPressedThisFrame = false;
    for (int code = 0; code < kScancodeCount; ++code) {
        const bool queued = s.queuedKeyDowns[code] && eventsCount;
        s.queuedKeyDowns[code] = false;
        s.pressedThisFrame[code] = gameHasKeys && ((keys[code] && !s.previousKeys[code]) || queued);
        s.anyPressedThisFrame = s.anyPressedThisFrame || s.pressedThisFrame[code];
        s.previousKeys[code] = keys[code];
        if (!keys[code] || queued) {
            s.pressTaken[code] = false;
        }
    }
}

void InputSystem::Update(SystemManagement::UpdateSystemsEvent* /*event*/) {
    const bool editorHasInput = State().editorHasInput;
    TakeKeyboardSnapshot(!editorHasInput);
    if (editorHasInput) {
        if (inputTaker) {
            inputTaker->ProcessInput();
        }
        return;
    }
    // Events are taken with PeepEvents, not PollEvent: PollEvent ends its cycle at a marker
    // it queues behind the events it pumped, and a cycle cut short by an unbound key leaves
    // that marker behind, so the next frame would stop at it and hold every newer event
    // back for one frame more.
    InputState& s = State();
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        TrackMouse(event);
        if (event.type == SDL_QUIT) {
            CloseRequested();
            continue;
        }
        const bool keyDown = event.type == SDL_KEYDOWN;
        if (!keyDown && event.type != SDL_KEYUP) {
            continue;
        }
        auto binding = s.bindings.find(static_cast<unsigned>(event.key.keysym.scancode));
        if (binding == s.bindings.end() || !binding->second) {
            return;  // the rest of the queue waits for the next frame
        }
        InputCommand& command = *binding->second;
        if (command.onPress == keyDown) {
            command.Execute();
        }
    }
}

// When the editor takes the input, a click the game polled just before would otherwise
// stay "down" for the game until its next poll, which may be many frames later.
void InputSystem::OnInputTarget(InputTargetEvent* event) {
    if (event->captured && !State().editorHasInput) {
        ResetMouseState();
    }
    State().editorHasInput = event->captured;
}

bool InputSystem::EditorHasInput() const {
    return State().editorHasInput;
}

void InputSystem::CloseRequested() {
    static const std::string kGameStateManager = "GameStateManager";
    auto* manager =
        SystemManagement::GetSystemByName<GameStateManager::GameStateManager>(kGameStateManager);
    if (manager) {
        manager->Shutdown("Window", "The window was asked to close");
    }
}

void InputSystem::RegisterCommand(const InputCommand& command, unsigned code) {
    State().bindings[code] = std::make_unique<InputCommand>(command);
}

bool InputSystem::IsKeyDown(int code) {
    const InputState& s = State();
    return !s.editorHasInput && s.keyboardState && InRange(code) && s.keyboardState[code];
}

bool InputSystem::IsKeyTriggered(int code) {
    InputState& s = State();
    if (s.editorHasInput || !InRange(code) || s.pressTaken[code]) {
        return false;
    }
    // Found by the snapshot of this frame (held or already let go), or down since the last
    // snapshot.
    const bool downSinceSnapshot =
        s.keyboardState && s.keyboardState[code] && !s.previousKeys[code];
    if (s.pressedThisFrame[code] || downSinceSnapshot) {
        s.pressTaken[code] = true;
        return true;
    }
    return false;
}

bool InputSystem::AnyKeyTriggered() {
    return State().anyPressedThisFrame;
}

bool InputSystem::GetMouseClick(int* x, int* y) {
    InputState& s = State();
    if (x && y) {
        *x = s.mouseX;
        *y = s.mouseY;
    }
    return s.mouseDown[kLeftButton];
}

bool InputSystem::IsMouseReleased() {
    return State().mouseUp[kLeftButton];
}

bool InputSystem::IsMouseButtonHeld(MouseButton button) {
    if (State().editorHasInput) {
        return false;  // a drag in the editor's window is not a press on a menu button
    }
    return Platform::IsMouseButtonDown(button == kLeftButton ? Platform::MouseButton::kLeft
                                                             : Platform::MouseButton::kRight);
}

void InputSystem::ResetMouseState() {
    InputState& s = State();
    s.mouseDown[kLeftButton] = s.mouseDown[kRightButton] = false;
    s.mouseUp[kLeftButton] = s.mouseUp[kRightButton] = false;
}

void InputSystem::MouseToWorld(const Camera& camera, float* x, float* y) {
    MouseToWorld(camera, WindowSystem::GetWindowWidth(), WindowSystem::GetWindowHeight(), x, y);
}

void InputSystem::MouseToWorld(const Camera& camera, int width, int height, float* x, float* y) {
    int mouseX = 0;
    int mouseY = 0;
    Platform::GetMousePosition(&mouseX, &mouseY);
    InputState& s = State();
    if (width <= 0 || height <= 0) {
        // A collapsed window has no pixels to map: the cursor stays where it last was
        // (the camera's centre before any), rather than becoming NaN in every menu.
        const glm::vec2 kept = s.hasWorldMouse ? s.worldMouse : glm::vec2(camera.GetCenter());
        *x = kept.x;
        *y = kept.y;
        return;
    }
    const float nx = static_cast<float>(mouseX - width / 2) * (2.0f / static_cast<float>(width));
    const float ny = static_cast<float>(mouseY - height / 2) * (-2.0f / static_cast<float>(height));
    const float px = nx * camera.GetWidth() / 2.0f;
    const float py = ny * camera.GetHeight() / 2.0f;
    const glm::vec4 world = camera.GetCenter() + px * camera.GetRight() + py * camera.GetUp();
    s.worldMouse = glm::vec2(world);
    s.hasWorldMouse = true;
    *x = world.x;
    *y = world.y;
}

void InputSystem::ClearKeys() {
    InputState& s = State();
    s.previousKeys.fill(0);
    s.pressedThisFrame.fill(false);
    s.pressTaken.fill(false);
    s.queuedKeyDowns.fill(false);
    s.anyPressedThisFrame = false;
    // The keys are read from here on even before an event has been polled.
    s.keyboardState = Platform::GetKeyboardState();
    ResetMouseState();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
}

void InputSystem::ClearKeysKeepingHeld() {
    ClearKeys();
    InputState& s = State();
    if (s.keyboardState) {
        std::copy(s.keyboardState, s.keyboardState + kScancodeCount, s.previousKeys.begin());
    }
}

void InputSystem::ResetState() {
    InputState& s = State();
    s = InputState();
}

}  // namespace InputHandling
