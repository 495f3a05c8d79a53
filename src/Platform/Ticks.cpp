#include "Platform/Ticks.h"

#include <SDL.h>

namespace Platform {

namespace {
class SdlTickSource : public TickSource {
public:
    uint32_t GetTicks() override { return SDL_GetTicks(); }
    void Wait(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
};

SdlTickSource sdlTicks;
TickSource* current = &sdlTicks;
}  // namespace

void SetTickSource(TickSource* source) {
    current = source ? source : &sdlTicks;
}
uint32_t GetTicks() {
    return current->GetTicks();
}
void Wait(uint32_t milliseconds) {
    current->Wait(milliseconds);
}

}  // namespace Platform
