#include "Engine/TimeManagement.h"

#include <algorithm>
#include <cstdint>

#include "Engine/EventManager.h"
#include "Engine/Trace.h"
#include "Platform/Ticks.h"

namespace TimeManagement {

namespace {
constexpr const char* kFile = "TimeManagement";
constexpr float kMillisecondsToSeconds = 0.001f;

// The previous frame's tick count, kept as the integer the clock gives: a float in
// seconds cannot hold a millisecond after a couple of hours of running, and the step
// then comes out negative and wraps to weeks.
uint32_t previousTicks = 0;
float dt = 0.0f;
// The same step before the cap: what the clock on the wall did.
float wallDt = 0.0f;
bool skipElapsed = false;
}  // namespace

unsigned calculateDT(unsigned now, unsigned previous) {
    if (now >= previous) {
        return now - previous;
    }
    throw TraceDebug::ExceptionData(kFile, "calculateDT", "DT overflow",
                                    "Previous frame time: " + std::to_string(previous));
}

float MeasureDT(unsigned now, unsigned previous) {
    try {
        return static_cast<float>(calculateDT(now, previous));
    } catch (const TraceDebug::ExceptionData& error) {
        const float step = static_cast<float>(static_cast<uint32_t>(now - previous));
        TraceDebug::LogResolved(error, "Calculated actual dt based on overflow.",
                                "new dt value: " + std::to_string(step));
        return step;
    }
}

void InitializeTime() {
    previousTicks = Platform::GetTicks();
    dt = wallDt = 0.0f;
    skipElapsed = false;
}

void UpdateDT() {
    const uint32_t now = Platform::GetTicks();
    const float measured = MeasureDT(now, previousTicks);
    wallDt = skipElapsed ? static_cast<float>(kFrameBudgetMs) : measured;
    dt = std::min(wallDt, kLongestStepMs);
    skipElapsed = false;
    previousTicks = now;
}

void SkipElapsedTime() {
    skipElapsed = true;
}

void SetDT(float milliseconds) {
    dt = wallDt = milliseconds;
}

void PaceFrame() {
    const float elapsed = MeasureDT(Platform::GetTicks(), previousTicks);
    if (elapsed < static_cast<float>(kFrameBudgetMs)) {
        Platform::Wait(kFrameBudgetMs - static_cast<unsigned>(elapsed));
    }
}

float GetDT() {
    return dt * kMillisecondsToSeconds;
}
float GetFrameMilliseconds() {
    return dt;
}

TimeManager::TimeManager(float timeScale) : timeScale(timeScale) {
    Connect(this, &TimeManager::Update);
}

TimeManager::~TimeManager() = default;

float TimeManager::GetDT() const {
    return paused ? 0.0f : scaledDt * kMillisecondsToSeconds;
}

void TimeManager::Update(UpdateTimeManagersEvent* /*event*/) {
    if (pauseRequested) {
        paused = true;
        pauseRequested = false;
    }
    if (unpauseRequested) {
        paused = false;
        unpauseRequested = false;
    }
    scaledDt = (followsWallClock ? wallDt : dt) * timeScale;
}

}  // namespace TimeManagement
