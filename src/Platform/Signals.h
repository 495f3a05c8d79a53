#pragma once
// Ctrl+C and SIGTERM end the game through its normal shutdown. SDL would turn SIGINT into
// a quit event, which the input system deliberately ignores, so the engine installs its
// own handlers after SDL has started and checks the flag once per frame.
//
// A file-size limit (`ulimit -f`) would kill the game with SIGXFSZ in the middle of a save
// (a level export, the settings, a recorded run), leaving a temporary file behind. With
// the signal ignored the write fails instead, and the writer reports it as a full disk.

namespace Platform {

// Installs the stop handlers and ignores SIGXFSZ.
void InstallStopSignalHandlers();
bool StopRequested();
// Lets a test pretend a signal arrived.
void RequestStop();
void ClearStopRequest();

}  // namespace Platform
