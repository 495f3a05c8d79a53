#pragma once
// The mouse the game reads: SDL's cursor and buttons in the game; in tests, a position
// the test sets and buttons it presses and releases.

#include <cstdint>

namespace Platform {

enum class MouseButton { kLeft, kRight, kMiddle };

// The cursor position in window pixels.
void GetMousePosition(int* x, int* y);
// Whether the cursor is over the game's window (always while a test sets the position).
bool IsMouseInWindow();
// Reports (x, y) instead of SDL's position until ClearMouseOverride.
void SetMouseOverride(int x, int y);
// Drops the position override and the buttons pressed through this seam.
void ClearMouseOverride();

// A press or release as a player's would arrive: a button event queued at the cursor
// position, for the input system's next poll. From the first of these until
// ClearMouseOverride, IsMouseButtonDown answers from the pressed buttons, not from SDL.
void PressMouseButton(MouseButton button);
void ReleaseMouseButton(MouseButton button);
bool IsMouseButtonDown(MouseButton button);

}  // namespace Platform
