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

FixedStepClock::FixedStepClock(bool paced) : paced_(paced), nextRealFrame_(SDL_GetTicks()) {}

void FixedStepClock::Wait(uint32_t milliseconds) {
    now_ += milliseconds;
    if (!paced_) {
        return;
    }
    nextRealFrame_ += milliseconds;
    const uint32_t realNow = SDL_GetTicks();
    // Signed, so the comparison survives the counter wrapping.
    const auto ahead = static_cast<int32_t>(nextRealFrame_ - realNow);
    if (ahead > 0) {
        SDL_Delay(static_cast<uint32_t>(ahead));
    } else {
        // A frame that ran late does not make the next ones hurry to catch up.
        nextRealFrame_ = realNow;
    }
}

void SetTickSource(TickSource* source) {
    current = source ? source : &sdlTicks;
}
TickSource* InstalledTickSource() {
    return current == &sdlTicks ? nullptr : current;
}
uint32_t GetTicks() {
    return current->GetTicks();
}
void Wait(uint32_t milliseconds) {
    current->Wait(milliseconds);
}

}  // namespace Platform
