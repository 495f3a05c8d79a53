#pragma once
// Ctrl+C and SIGTERM end the game through its normal shutdown. SDL would turn SIGINT into
// a quit event, which the input system deliberately ignores, so the engine installs its
// own handlers after SDL has started and checks the flag once per frame.

namespace Platform {

void InstallStopSignalHandlers();
bool StopRequested();
// Lets a test pretend a signal arrived.
void RequestStop();
void ClearStopRequest();

}  // namespace Platform
