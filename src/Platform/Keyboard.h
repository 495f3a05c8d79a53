#pragma once
// The keyboard state the input system reads: SDL's live array in the game, an array the
// caller owns in tests (and, later, in recorded replays). Indexed by SDL scancode.
#include <cstdint>

namespace Platform {

constexpr int kKeyboardStateSize = 512;

const uint8_t* GetKeyboardState();
// Reads keys from `state` (at least kKeyboardStateSize entries, not owned) instead of SDL;
// null goes back to SDL's array.
void SetKeyboardOverride(const uint8_t* state);

}  // namespace Platform
