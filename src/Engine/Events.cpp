#include "Engine/Events.h"

#include "Engine/Trace.h"

namespace EventSystem {

namespace {
// Function-local counters, so the order in which translation units initialise their ids
// can never see a counter that is not yet set up.
unsigned& EventCounter() {
    static unsigned counter = 0;
    return counter;
}

unsigned& MessageCounter() {
    static unsigned counter = 0;
    return counter;
}
}  // namespace

unsigned NextEventId() {
    return EventCounter()++;
}
unsigned NextMessageId() {
    return MessageCounter()++;
}
unsigned EventTypeCount() {
    return EventCounter();
}

void NoFunc(EventBase* /*event*/) {
    TraceDebug::ExceptionData("Engine\\EventManager", "NoFunc", "This should NEVER be called!",
                              "Something in the event manager must be using it!", TRACE_LINE);
}

}  // namespace EventSystem
