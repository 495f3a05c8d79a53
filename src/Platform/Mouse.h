#pragma once
// The mouse position the input system maps into the world: SDL's in the game, a position
// the test sets in tests.

namespace Platform {

// The cursor position in window pixels.
void GetMousePosition(int* x, int* y);
// Reports (x, y) instead of SDL's position until ClearMouseOverride.
void SetMouseOverride(int x, int y);
void ClearMouseOverride();

}  // namespace Platform
