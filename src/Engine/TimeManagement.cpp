#include "Engine/TimeManagement.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Engine/EventManager.h"
#include "Engine/Trace.h"
#include "Platform/Ticks.h"

namespace TimeManagement {

namespace {
constexpr const char* kFile = "TimeManagement";
constexpr float kMillisecondsToSeconds = 0.001f;
// 2^32: the first tick count the millisecond counter cannot hold.
constexpr float kTickRange = 4294967296.0f;

// Until the first update this holds milliseconds; afterwards the previous frame's tick
// count in seconds. The float loses whole milliseconds after about 4.7 hours of ticks.
float previousFrameTime = 0.0f;
bool firstFrame = true;
float dt = 0.0f;

// Seconds times 1000 lands a hair below the whole millisecond as often as above it
// (2008 ms comes back as 2007.9999), so the tick is rounded, not truncated: truncating
// made a steady 16 ms clock measure 15 ms and then 17 ms every hundred frames or so.
// Near the top of the tick range the float rounds up to 2^32, which does not fit the
// counter; the latest representable tick keeps the step on the wrap-around path.
unsigned PreviousTicks() {
    const float milliseconds = firstFrame ? previousFrameTime : previousFrameTime * 1000.0f;
    if (milliseconds >= kTickRange) {
        return std::numeric_limits<uint32_t>::max();
    }
    return static_cast<unsigned>(std::lround(milliseconds));
}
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
    previousFrameTime = static_cast<float>(Platform::GetTicks());
    firstFrame = true;
    dt = 0.0f;
}

void UpdateDT() {
    const unsigned now = Platform::GetTicks();
    const unsigned previous = PreviousTicks();
    firstFrame = false;
    dt = MeasureDT(now, previous);
    previousFrameTime = static_cast<float>(now) / 1000.0f;
}

void PaceFrame() {
    const float elapsed = MeasureDT(Platform::GetTicks(), PreviousTicks());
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

TimeManager::~TimeManager() {
    Disconnect(this, UpdateTimeManagersEvent::id);
}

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
    scaledDt = dt * timeScale;
}

}  // namespace TimeManagement
