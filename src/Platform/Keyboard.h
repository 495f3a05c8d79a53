#pragma once
// The keyboard state the input system reads: SDL's live array in the game, an array the
// caller owns in tests and in recorded runs. Indexed by SDL scancode.
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

constexpr int kKeyboardStateSize = 512;

const uint8_t* GetKeyboardState();
// Reads keys from `state` (at least kKeyboardStateSize entries, not owned) instead of SDL;
// null goes back to SDL's array.
void SetKeyboardOverride(const uint8_t* state);
// The array set by SetKeyboardOverride; null while SDL's is read.
const uint8_t* KeyboardOverride();
// The keys as the keyboard itself holds them, whatever override is in place.
const uint8_t* GetDeviceKeyboardState();
bool IsKeyboardOverridden();

// Calls `onKeyDown` with the code of every key that goes down (repeats left out) at the
// moment its event is queued, whoever later takes the event from the queue; null stops it.
// A key pressed and released between two frames leaves the keyboard state as it was, and
// only its event says that it happened.
void WatchKeyDowns(void (*onKeyDown)(int code));

// The key's readable name ("D", "Left Shift", "Keypad 8"); empty for a code without one.
std::string KeyName(int code);
// The code of a key named as KeyName names it; -1 for a name no key has.
int KeyFromName(const std::string& name);

// Queues the event the keyboard sends when `code` goes down or up, for the next poll:
// commands bound to a key run on its events, not on its state.
void PushKeyEvent(int code, bool down);
// Takes every key event the keyboard has queued, so that no command bound to a key runs on
// it (while a recorded run plays the keys); returns the codes of the keys that went down,
// repeats left out, in order.
std::vector<int> TakeKeyEvents();

}  // namespace Platform
