#pragma once
// Frame time: one process-wide step measured by the frame loop, and per-scene time
// managers that scale it and can pause it.
//
// The step gameplay uses during a frame is the one measured at the end of the previous
// frame: the loop sends UpdateTimeManagersEvent after all gameplay. A pause requested
// during a frame therefore still lets that frame see a non-zero step.
#include "Engine/Events.h"

namespace TimeManagement {

class UpdateTimeManagersEvent : public EventSystem::EventTemplate<UpdateTimeManagersEvent> {};

// The frame budget the pacing step sleeps out.
constexpr unsigned kFrameBudgetMs = 16;

// now - previous; throws ExceptionData "DT overflow" when previous is later than now.
unsigned calculateDT(unsigned now, unsigned previous);
// calculateDT, recovering from a wrapped tick counter: the difference modulo 2^32, with the
// repair written to the error trace.
float MeasureDT(unsigned now, unsigned previous);

void InitializeTime();
void UpdateDT();
// Sleeps for what is left of the frame budget since the previous frame's end.
void PaceFrame();
// The unscaled frame step in seconds, blind to every pause.
float GetDT();
// The unscaled frame step in milliseconds.
float GetFrameMilliseconds();

class TimeManager {
public:
    explicit TimeManager(float timeScale = 1.0f);
    TimeManager(const TimeManager&) = delete;
    TimeManager& operator=(const TimeManager&) = delete;
    ~TimeManager();

    // Seconds; 0 while paused.
    float GetDT() const;
    void Pause() { pauseRequested = true; }
    void Unpause() { unpauseRequested = true; }
    bool IsPaused() const { return paused; }
    // A pause asked for this frame, which the end of the frame carries out.
    bool IsPauseRequested() const { return pauseRequested; }
    float GetTimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale; }

    void Update(UpdateTimeManagersEvent* event);

private:
    bool pauseRequested = false;
    bool unpauseRequested = false;
    bool paused = false;
    float timeScale;
    float scaledDt = 0.0f;
};

}  // namespace TimeManagement
