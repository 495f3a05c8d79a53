// What an immediate send costs compared with calling the listeners by hand.
//
// Both loops call the same non-inlined member function on the same listener objects, so
// the difference is the event manager's own work: the table lookup by event id, the walk
// over its ordered map of listeners, and the virtual call through each callback's member
// pointer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/EventManager.h"

namespace {

class PingEvent : public EventSystem::EventTemplate<PingEvent> {};

class Listener {
public:
    [[gnu::noinline]] void OnPing(PingEvent* event) {
        benchmark::DoNotOptimize(event);
        ++received;
    }
    long received = 0;
};

void BM_SendEventNOW(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    EventManager manager;
    for (Listener& listener : listeners) {
        manager.Connect(&listener, &Listener::OnPing);
    }
    manager.ResolveConnects();
    // Built once: a literal would cost a string construction per send, which is not
    // dispatch.
    const std::string source = "bench";
    const std::string reason = "dispatch";
    PingEvent event;
    for (auto _ : state) {
        manager.SendEventNOW(&event, source, reason);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DirectCalls(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    PingEvent event;
    for (auto _ : state) {
        for (Listener& listener : listeners) {
            listener.OnPing(&event);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One live listener after range(0) others have connected and disconnected again, as
// objects that come and go during a level do: a disconnection empties the listener's
// callback list but keeps its entry in the table, and every send still walks the entry.
void BM_SendEventNOWAfterDisconnects(benchmark::State& state) {
    std::vector<Listener> departed(static_cast<size_t>(state.range(0)));
    Listener live;
    EventManager manager;
    manager.Connect(&live, &Listener::OnPing);
    for (Listener& listener : departed) {
        manager.Connect(&listener, &Listener::OnPing);
    }
    manager.ResolveConnects();
    for (Listener& listener : departed) {
        manager.Disconnect(&listener);
    }
    manager.ResolveDisconnects();
    const std::string source = "bench";
    const std::string reason = "dispatch";
    PingEvent event;
    for (auto _ : state) {
        manager.SendEventNOW(&event, source, reason);
    }
}

BENCHMARK(BM_SendEventNOW)->Arg(1)->Arg(100)->Arg(10000);
BENCHMARK(BM_SendEventNOWAfterDisconnects)->Arg(100)->Arg(10000);
BENCHMARK(BM_DirectCalls)->Arg(1)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
