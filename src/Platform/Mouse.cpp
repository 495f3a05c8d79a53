#include "Platform/Mouse.h"

#include <SDL.h>

namespace Platform {

namespace {
bool overridden = false;
int overrideX = 0;
int overrideY = 0;
}  // namespace

void GetMousePosition(int* x, int* y) {
    if (overridden) {
        *x = overrideX;
        *y = overrideY;
        return;
    }
    SDL_GetMouseState(x, y);
}

void SetMouseOverride(int x, int y) {
    overridden = true;
    overrideX = x;
    overrideY = y;
}

void ClearMouseOverride() {
    overridden = false;
}

}  // namespace Platform
