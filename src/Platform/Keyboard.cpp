#include "Platform/Keyboard.h"

#include <SDL.h>

namespace Platform {

namespace {
const uint8_t* keyboardOverride = nullptr;
}

const uint8_t* GetKeyboardState() {
    return keyboardOverride ? keyboardOverride : SDL_GetKeyboardState(nullptr);
}

void SetKeyboardOverride(const uint8_t* state) {
    keyboardOverride = state;
}

}  // namespace Platform
