#pragma once
// Frame time: one process-wide step measured by the frame loop, and per-scene time
// managers that scale it and can pause it.
//
// The step gameplay uses during a frame is the one measured at the end of the previous
// frame: the loop sends UpdateTimeManagersEvent after all gameplay. A pause requested
// during a frame therefore still lets that frame see a non-zero step.
#include "Engine/Events.h"
#include "Engine/Listener.h"

namespace TimeManagement {

class UpdateTimeManagersEvent : public EventSystem::EventTemplate<UpdateTimeManagersEvent> {};

// The frame budget the pacing step sleeps out.
constexpr unsigned kFrameBudgetMs = 16;
// The longest step the game is ever handed. Bodies integrate once per step, and a standing
// body sinks through a floor's centre once a step passes about a quarter of a second: a
// slower frame is played as this long, so below 30 frames a second the game slows down
// rather than skipping through floors.
constexpr float kLongestStepMs = 1000.0f / 30.0f;

// now - previous; throws ExceptionData "DT overflow" when previous is later than now.
unsigned calculateDT(unsigned now, unsigned previous);
// calculateDT, recovering from a wrapped tick counter: the difference modulo 2^32, with the
// repair written to the error trace.
float MeasureDT(unsigned now, unsigned previous);

void InitializeTime();
// Measures the step since the previous frame, no longer than kLongestStepMs.
void UpdateDT();
// The next step measured is an ordinary frame, whatever the clock says: time spent loading
// a scene or away in the background is not time the game was played.
void SkipElapsedTime();
// Makes the frame step exactly `milliseconds`, cap or no cap, until the next UpdateDT: for
// programs that drive the systems by hand (tests, benchmarks) with a step of their choice.
void SetDT(float milliseconds);
// Sleeps for what is left of the frame budget since the previous frame's end.
void PaceFrame();
// The unscaled frame step in seconds, blind to every pause.
float GetDT();
// The unscaled frame step in milliseconds.
float GetFrameMilliseconds();

class TimeManager : public EventSystem::Listener {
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
    // A scene with nothing that integrates (the opening) can keep time with the clock on
    // the wall rather than with the game's capped step, so on a machine that draws fewer
    // than 30 frames a second it still lasts as long as it was timed to. A load or a
    // return from the background still counts as one ordinary step.
    void FollowWallClock(bool follow) { followsWallClock = follow; }

    void Update(UpdateTimeManagersEvent* event);

private:
    bool pauseRequested = false;
    bool unpauseRequested = false;
    bool paused = false;
    bool followsWallClock = false;
    float timeScale;
    float scaledDt = 0.0f;
};

}  // namespace TimeManagement
