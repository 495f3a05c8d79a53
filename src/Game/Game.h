#pragma once
// The composition root: the one place that knows every part of the game and puts them
// into the engine.
#include <functional>

namespace Game {

class LevelRun;

// Gives the engine what it cannot know by itself: the systems in their fixed order, the
// physics pass that pairs every scene's colliders, and the editor as the taker of the
// input while it holds it. Safe to call more than once; tests call it before they start
// the engine. Without the editor (`editor` false) the list holds the others: the frame
// the benchmarks weigh the editor's cost against. `levelRun`, when given, makes the system
// that records or plays back a level, placed right after the window. `windowed` false
// leaves out the window, the editor and the debug outlines, and keeps the graphics and
// sound systems without a screen or a device: the frames run, and nothing is drawn or
// heard.
void Install(bool editor = true, std::function<LevelRun*()> levelRun = {}, bool windowed = true);

// What the program's exit code says.
enum ExitCode {
    kExitOk = 0,          // played, recorded, or a replay won its level
    kExitLost = 1,        // a replay lost its level, a recording was not written, or a
                          // checked level breaks a rule
    kExitUnfinished = 2,  // a replay's level did not end by the run's last frame
    kExitRefused = 3,     // the command line, the recorded run or the file to check could
                          // not be used
    kExitNoData = 4,      // no folder holds the game's data (the engine's kExitNoGameData)
    kExitNoWindow = 5,    // no window could open: no display, or no OpenGL for it (the
                          // engine's kExitWindowUnavailable)
    kExitNoShaders = 6,   // the shaders every scene is drawn with could not be built
    kExitCheated = 7,     // a replay's run used the cheat keys, however its level ended
    kExitDiverged = 8,    // a replay's level stood otherwise than its run's state check says
};

// Reads the command line, installs the game and runs it until it quits:
//     loudmere                  play
//     loudmere --record FILE    play, and write the first level played to FILE
//     loudmere --replay FILE    play FILE's level with its recorded keys, as fast as possible
//     loudmere --verify FILE [--rewrite]
//                               the same without a window, a GL context or a sound device;
//                               --rewrite writes FILE again with fresh state checks
//     loudmere --check-level FILE
//                               say every rule the scene file FILE breaks as a level, one
//                               "FILE: rule" line each, without starting the engine
// Returns the program's exit code.
int Run(int argc = 0, char* argv[] = nullptr);

}  // namespace Game
