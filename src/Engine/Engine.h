#pragma once
// Start-up, the frame and shutdown.
//
// One frame is a fixed sequence of phase events sent through the global event manager,
// interleaved with the deferred-change passes of scene management and of the event
// manager itself. Everything else in the game runs inside callbacks these sends reach,
// and relies on this order: collisions are resolved in the physics phase before logic
// runs, buffered scene messages arrive after logic, and every structural change requested
// during a frame happens at its end. While the window is paused only the system update,
// the drawing of a window still on screen, the pacing, the clock and the swap run, so the
// clock keeps going and the first frame after a pause has an ordinary step.

#include <functional>
#include <string>
#include <vector>

constexpr int kLayerCount = 17;

void GameEngineInitialize();
// Runs one frame; true when the game is to stop (the game state manager's quit flag). A
// game installed without a window system (a recorded run checked on a machine with no
// display) runs every frame's simulation and draws nothing.
bool GameEngineUpdate();
void GameEngineShutdown();

// The two halves of a frame around the system update, for programs that run the world
// without a window (benchmarks): everything from UpdateCamPos to the deferred changes,
// which a paused window skips (the 17 layer passes and the debug pass only when `draw`);
// then the pacing, the step and the time managers' update.
void RunSimulationAndDrawing(bool draw = true);
void AdvanceFrameClock();
// A window in the background (visible, without the focus) still shows the game, frozen,
// with the pause menu its pause event asked for: the scenes are drawn and the deferred
// changes carried out, but nothing moves. Leaving the screen the clear colour looked like a
// crash.
void DrawPausedFrame();
// The deferred changes that end every full frame, in their order.
void ResolveDeferredChanges();

// What the program returns when no folder holds the game's data.
constexpr int kExitNoGameData = 4;
// What the program returns when its window cannot open: no display to open it on, or no
// OpenGL for it. Not 1, which a replay gives for a lost level.
constexpr int kExitWindowUnavailable = 5;

// Makes the folder with the game's data the working directory (the working directory
// itself, else the first of `candidates` that holds it), saying where the data is read
// from when it is not the working directory, and where it looked when it found none.
// False when it found none: there is nothing to show, so the game must not open a window.
bool EnterGameData(const std::vector<std::string>& candidates);

// What the program asks once every system has started, before the first frame: 0 to play,
// else the exit code to end with, the reason already said. The engine alone cannot know
// what a game needs to be playable (tests start it in folders without the game's data).
using StartupCheck = std::function<int()>;

// The whole program: start-up, frames until the game quits, the window closes or a stop
// signal arrives, then shutdown. An escaping ExceptionData ends it through the fatal path.
// Returns 0; kExitNoGameData before any window opens; or what `check` refused with, after
// the normal shutdown and before any frame.
int RunGame(const StartupCheck& check = {});
