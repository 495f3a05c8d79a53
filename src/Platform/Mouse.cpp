/*
 * Answers the game's mouse queries from SDL, or from a position and button set held here for
 * tests. Pressing or releasing a button updates a bit mask and queues an SDL button event at the
 * reported position. From the first such call, IsMouseButtonDown reads that mask.
 * ClearMouseOverride hands both the position and the buttons back to SDL.
 */
#include "Platform/Mouse.h"

#include <SDL.h>

namespace Platform {

namespace {
bool positionOverridden = false;
int overrideX = 0;
int overrideY = 0;
bool buttonsOverridden = false;
uint32_t heldButtons = 0;

uint8_t SdlButton(MouseButton button) {
    switch (button) {
        case MouseButton::kLeft:
            return SDL_BUTTON_LEFT;
        case MouseButton::kRight:
            return SDL_BUTTON_RIGHT;
        case MouseButton::kMiddle:
            return SDL_BUTTON_MIDDLE;
    }
    // This is reached only by a value outside the three enumerators.
    return SDL_BUTTON_LEFT;
}

void QueueButtonEvent(MouseButton button, bool down) {
    // SDL_BUTTON gives the bit SDL_GetMouseState uses, so the held mask and SDL's state are tested
    // the same way.
    const uint32_t mask = SDL_BUTTON(SdlButton(button));
    heldButtons = down ? (heldButtons | mask) : (heldButtons & ~mask);
    buttonsOverridden = true;

    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    SDL_Window* focus = SDL_GetMouseFocus();
    // This is 0 when no window has the mouse focus.
    event.button.windowID = focus ? SDL_GetWindowID(focus) : 0;
    event.button.button = SdlButton(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // The event carries the overridden position when one is set, not the real cursor's.
    GetMousePosition(&event.button.x, &event.button.y);
    SDL_PushEvent(&event);
}
}  // namespace

void GetMousePosition(int* x, int* y) {
    if (positionOverridden) {
        *x = overrideX;
        *y = overrideY;
        return;
    }
    SDL_GetMouseState(x, y);
}

bool IsMouseInWindow() {
    return positionOverridden || SDL_GetMouseFocus() != nullptr;
}

void SetMouseOverride(int x, int y) {
    positionOverridden = true;
    overrideX = x;
    overrideY = y;
}

void ClearMouseOverride() {
    positionOverridden = false;
    // Held buttons are emptied, so a later press starts from a clean mask.
    buttonsOverridden = false;
    heldButtons = 0;
}

void PressMouseButton(MouseButton button) {
    QueueButtonEvent(button, true);
}

void ReleaseMouseButton(MouseButton button) {
    QueueButtonEvent(button, false);
}

bool IsMouseButtonDown(MouseButton button) {
    const uint32_t mask = SDL_BUTTON(SdlButton(button));
    const uint32_t held = buttonsOverridden ? heldButtons : SDL_GetMouseState(nullptr, nullptr);
    return (held & mask) != 0;
}

}  // namespace Platform
