#pragma once
// The engine's only view of wall-clock time. The game reads SDL's millisecond counter;
// tests install a clock they advance themselves, so no test depends on how fast the
// machine runs.
#include <cstdint>

namespace Platform {

class TickSource {
public:
    virtual ~TickSource() = default;
    // Milliseconds since an arbitrary start; wraps around after 2^32.
    virtual uint32_t GetTicks() = 0;
    // Gives the processor away for about `milliseconds`.
    virtual void Wait(uint32_t milliseconds) = 0;
};

// A clock that moves only when told to. Waiting does not block; it is recorded so tests
// can see how long the frame pacing wanted to sleep.
class ManualClock : public TickSource {
public:
    explicit ManualClock(uint32_t start = 0) : now_(start) {}
    uint32_t GetTicks() override { return now_; }
    void Wait(uint32_t milliseconds) override { lastWait_ = milliseconds; }
    void Set(uint32_t now) { now_ = now; }
    void Advance(uint32_t milliseconds) { now_ += milliseconds; }
    uint32_t LastWait() const { return lastWait_; }

private:
    uint32_t now_;
    uint32_t lastWait_ = 0;
};

// Time that moves by whole frames: every frame the engine's pacing asks to wait out the
// rest of its budget, and this clock moves by exactly that, so every frame measures the
// same step whatever the machine does. Recorded runs need it: the same keys must meet the
// same steps when the run is played back. Paced, it also sleeps until the real frame is
// due, so a player sees the usual speed; unpaced, frames follow each other at once.
class FixedStepClock : public TickSource {
public:
    explicit FixedStepClock(bool paced);
    uint32_t GetTicks() override { return now_; }
    void Wait(uint32_t milliseconds) override;

private:
    bool paced_;
    uint32_t now_ = 0;
    uint32_t nextRealFrame_ = 0;  // SDL's tick count at which the paced frame is due
};

// Installs `source` (not owned) in place of SDL's counter; null restores SDL's.
void SetTickSource(TickSource* source);
// What SetTickSource installed; null while SDL's counter is read.
TickSource* InstalledTickSource();
uint32_t GetTicks();
void Wait(uint32_t milliseconds);

}  // namespace Platform
