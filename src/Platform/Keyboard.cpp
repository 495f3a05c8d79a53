/*
 * Serves the keyboard state from SDL or from an array the caller owns, reports key-downs the
 * moment they are queued, maps scancodes to names and back, and queues or drains key events.
 * GetKeyboardState rechecks the override pointer on every call, so a switch shows on the next
 * read. SDL's event watch is added only when a watcher first appears and removed only when it is
 * cleared.
 */
#include "Platform/Keyboard.h"

#include <SDL.h>

#include <vector>

namespace Platform {

namespace {
const uint8_t* keyboardOverride = nullptr;
void (*keyDownWatcher)(int code) = nullptr;

int OnQueuedEvent(void* /*unused*/, SDL_Event* event) {
    // Key repeats are skipped, so a held key reports a single press.
    if (keyDownWatcher && event->type == SDL_KEYDOWN && !event->key.repeat) {
        keyDownWatcher(static_cast<int>(event->key.keysym.scancode));
    }
    return 1;
}

bool IsKeyCode(int code) {
    // Code 0 (SDL_SCANCODE_UNKNOWN) and any code at or past kKeyboardStateSize are refused, so a
    // valid code always fits an override array of that size.
    return code > SDL_SCANCODE_UNKNOWN && code < kKeyboardStateSize;
}
}  // namespace

const uint8_t* GetKeyboardState() {
    return keyboardOverride ? keyboardOverride : SDL_GetKeyboardState(nullptr);
}

void SetKeyboardOverride(const uint8_t* state) {
    keyboardOverride = state;
}

const uint8_t* KeyboardOverride() {
    return keyboardOverride;
}

const uint8_t* GetDeviceKeyboardState() {
    return SDL_GetKeyboardState(nullptr);
}

bool IsKeyboardOverridden() {
    return keyboardOverride != nullptr;
}

void WatchKeyDowns(void (*onKeyDown)(int code)) {
    // Swapping one watcher for another only replaces the pointer, so SDL never holds OnQueuedEvent
    // twice.
    if (onKeyDown && !keyDownWatcher) {
        SDL_AddEventWatch(&OnQueuedEvent, nullptr);
    } else if (!onKeyDown && keyDownWatcher) {
        SDL_DelEventWatch(&OnQueuedEvent, nullptr);
    }
    keyDownWatcher = onKeyDown;
}

std::string KeyName(int code) {
    return IsKeyCode(code) ? SDL_GetScancodeName(static_cast<SDL_Scancode>(code)) : "";
}

int KeyFromName(const std::string& name) {
    if (name.empty()) {
        return -1;  // SDL would match the first code without a name
    }
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    // SDL matches names without regard to case; a recorded run names keys exactly.
    return IsKeyCode(code) && KeyName(code) == name ? static_cast<int>(code) : -1;
}

void PushKeyEvent(int code, bool down) {
    if (!IsKeyCode(code)) {
        return;
    }
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(code);
    // The key code comes from the scancode under the current layout, so handlers reading either
    // field agree.
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    SDL_PushEvent(&event);
}

std::vector<int> TakeKeyEvents() {
    std::vector<int> downs;
    // The pump moves pending events into the queue before the drain. The type range holds only
    // SDL_KEYDOWN and SDL_KEYUP, so other events stay queued. Key-ups and repeats are removed but
    // not returned.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP) == 1) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            downs.push_back(static_cast<int>(event.key.keysym.scancode));
        }
    }
    return downs;
}

}  // namespace Platform
