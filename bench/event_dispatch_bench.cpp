// What an immediate send costs compared with calling the listeners by hand.
//
// Both loops call the same non-inlined member function on the same listener objects, so
// the difference is the event manager's own work: the bounds check that finds the event's
// table, the walk over its flat list of entries, and the call through each callback's
// member pointer. Listeners of one type that connected in a row are called from one loop
// that knows their type; BM_SendEventNOWMixed connects two types alternately, so every
// listener pays the dispatch on its callback's type as well.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/EventManager.h"

namespace {

class PingEvent : public EventSystem::EventTemplate<PingEvent> {};

// Two kinds of listener, so a table can alternate between types. Their handlers differ
// by the step they count in: identical code could be folded into one function.
template <int Kind>
class PingListener {
public:
    [[gnu::noinline]] void OnPing(PingEvent* event) {
        benchmark::DoNotOptimize(event);
        received += Kind + 1;
    }
    long received = 0;
};
using Listener = PingListener<0>;
using OtherListener = PingListener<1>;

// The timed part of every send benchmark: one SendEventNOW per iteration.
void TimeSends(EventManager& manager, benchmark::State& state) {
    // Built once: a literal would cost a string construction per send, which is not
    // dispatch.
    const std::string source = "bench";
    const std::string reason = "dispatch";
    PingEvent event;
    for (auto _ : state) {
        manager.SendEventNOW(&event, source, reason);
    }
}

void BM_SendEventNOW(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    EventManager manager;
    for (Listener& listener : listeners) {
        manager.Connect(&listener, &Listener::OnPing);
    }
    manager.ResolveConnects();
    TimeSends(manager, state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SendEventNOWMixed(benchmark::State& state) {
    const size_t half = static_cast<size_t>(state.range(0)) / 2;
    std::vector<Listener> listeners(half);
    std::vector<OtherListener> others(half);
    EventManager manager;
    for (size_t i = 0; i < half; ++i) {
        manager.Connect(&listeners[i], &Listener::OnPing);
        manager.Connect(&others[i], &OtherListener::OnPing);
    }
    manager.ResolveConnects();
    TimeSends(manager, state);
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
// objects that come and go during a level do. Disconnections remove the entries, so a send
// sees only the live listener; the figure should match BM_SendEventNOW/1.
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
    TimeSends(manager, state);
}

BENCHMARK(BM_SendEventNOW)->Arg(1)->Arg(100)->Arg(10000);
BENCHMARK(BM_SendEventNOWMixed)->Arg(100)->Arg(10000);
BENCHMARK(BM_SendEventNOWAfterDisconnects)->Arg(100)->Arg(10000);
BENCHMARK(BM_DirectCalls)->Arg(1)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
