/*
 * Holds one stop flag: the SIGINT and SIGTERM handler only stores 1 into it, the engine polls it,
 * and tests set or clear it directly.
 */
#include "Platform/Signals.h"

#include <csignal>

namespace Platform {

namespace {
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int /*signal*/) {
    stopRequested = 1;
}
}  // namespace

void InstallStopSignalHandlers() {
    // Zero-initialized, so no flags such as SA_RESTART are set.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool StopRequested() {
    return stopRequested != 0;
}
void RequestStop() {
    stopRequested = 1;
}
void ClearStopRequest() {
    stopRequested = 0;
}

}  // namespace Platform
