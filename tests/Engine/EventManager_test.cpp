#include "Engine/EventManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/System.h"
#include "Engine/TimeManagement.h"
#include "Engine/Trace.h"
#include "TestSupport.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PingEvent : public EventSystem::EventTemplate<PingEvent> {};
class PongEvent : public EventSystem::EventTemplate<PongEvent> {};
class ChimeEvent : public EventSystem::EventTemplate<ChimeEvent> {};
// Nobody ever connects to this one.
class SilentEvent : public EventSystem::EventTemplate<SilentEvent> {};

class PokeMessage : public EventSystem::MessageTemplate<PokeMessage> {
public:
    using MessageTemplate::MessageTemplate;
};
class NudgeMessage : public EventSystem::MessageTemplate<NudgeMessage> {
public:
    using MessageTemplate::MessageTemplate;
};

// Counts live instances, so a test can see who deleted a queued event or message.
class CountedEvent : public EventSystem::EventTemplate<CountedEvent> {
public:
    CountedEvent() { ++live; }
    ~CountedEvent() override { --live; }
    static inline int live = 0;
};

class CountedMessage : public EventSystem::MessageTemplate<CountedMessage> {
public:
    CountedMessage(void* source, void* target) : MessageTemplate(source, target) { ++live; }
    ~CountedMessage() override { --live; }
    static inline int live = 0;
};

// Every handler writes "<name>:<what>" to one shared log, so the order of calls across
// listeners is visible.
struct Listener {
    std::string name;
    std::vector<std::string>* log = nullptr;

    void OnPing(PingEvent*) { log->push_back(name + ":ping"); }
    void OnPingAgain(PingEvent*) { log->push_back(name + ":ping2"); }
    void OnPong(PongEvent*) { log->push_back(name + ":pong"); }
    void OnChime(ChimeEvent*) { log->push_back(name + ":chime"); }
    void OnCounted(CountedEvent*) { log->push_back(name + ":counted"); }
    void OnPoke(PokeMessage*) { log->push_back(name + ":poke"); }
    void OnPokeAgain(PokeMessage*) { log->push_back(name + ":poke2"); }
    void OnCountedMessage(CountedMessage*) { log->push_back(name + ":countedMessage"); }
};

// A listener of another class, whose callbacks therefore have another type.
struct Stranger {
    std::vector<std::string>* log = nullptr;
    void OnPing(PingEvent*) { log->push_back("x:ping"); }
    void OnPoke(PokeMessage*) { log->push_back("x:poke"); }
};

// Three listeners whose addresses ascend in index order, so a test can connect them
// against their addresses.
struct Listeners {
    explicit Listeners(std::vector<std::string>* log) {
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            at[i].name = names[i];
            at[i].log = log;
        }
    }
    Listener at[3];
};

const std::string kHeader = "Trace Error Initialized.\n\n";

class EventManagerTest : public TestSupport::TracedTest {
protected:
    // One entry at depth 0 of a freshly opened error trace.
    static std::string Entry(const std::string& function, const std::string& message,
                             const std::string& note) {
        std::string entry = "(Engine\\EventManager) " + function + ": " + message + "\n";
        if (note != "N/A") {
            entry += "  Note: " + note + "\n";
        }
        return entry + "  Line: #\n\n";
    }

    EventManager manager;
    std::vector<std::string> log;
    Listeners listeners{&log};
    Listener& a = listeners.at[0];
    Listener& b = listeners.at[1];
    Listener& c = listeners.at[2];
};

// Events and messages to one target share the ordering rule, so both run over one table.
// A listener of another class sits among the others, so the order also holds where
// callback types change.
TEST_F(EventManagerTest, ListenersAreCalledInConnectionOrderWhateverTheirAddresses) {
    ASSERT_LT(&a, &b);
    ASSERT_LT(&b, &c);
    Stranger x{&log};
    int target = 0;
    struct Case {
        std::string kind;
        std::function<void(Listener&)> connect;
        std::function<void(Listener&)> connectAgain;
        std::function<void()> connectStranger;
        std::function<void(void*)> disconnect;
        std::function<void()> send;
    };
    const std::vector<Case> cases = {
        {"ping", [&](Listener& l) { manager.Connect(&l, &Listener::OnPing); },
         [&](Listener& l) { manager.Connect(&l, &Listener::OnPingAgain); },
         [&] { manager.Connect(&x, &Stranger::OnPing); },
         [&](void* l) { manager.Disconnect(l, PingEvent::id); },
         [&] {
             PingEvent ping;
             manager.SendEventNOW(&ping, "Test", "ordering");
         }},
        {"poke", [&](Listener& l) { manager.ConnectMessage(&l, &target, &Listener::OnPoke); },
         [&](Listener& l) { manager.ConnectMessage(&l, &target, &Listener::OnPokeAgain); },
         [&] { manager.ConnectMessage(&x, &target, &Stranger::OnPoke); },
         [&](void* l) { manager.DisconnectMessage(l, &target, PokeMessage::id); },
         [&] {
             PokeMessage poke(&a, &target);
             manager.EMSendMessageNOW(&poke, "Test", "ordering");
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        const std::string what = ":" + k.kind;
        // Connected against their addresses, one listener with two callbacks.
        k.connect(c);
        k.connect(b);
        k.connectAgain(b);
        k.connectStranger();
        k.connect(a);
        manager.ResolveConnects();
        log.clear();
        k.send();
        EXPECT_THAT(log,
                    ElementsAre("c" + what, "b" + what, "b" + what + "2", "x" + what, "a" + what));

        // Leaving and coming back in a later frame puts b behind everyone.
        k.disconnect(&b);
        manager.ResolveDisconnects();
        k.connect(b);
        manager.ResolveConnects();
        log.clear();
        k.send();
        EXPECT_THAT(log, ElementsAre("c" + what, "x" + what, "a" + what, "b" + what));

        for (void* l : {static_cast<void*>(&a), static_cast<void*>(&b), static_cast<void*>(&c),
                        static_cast<void*>(&x)}) {
            k.disconnect(l);
        }
        manager.ResolveDisconnects();
    }
    EXPECT_EQ(ErrorTrace(), kHeader);
}

// Many listeners leave in one batch: each request sees the ones queued before it as done,
// and those that stay keep their order.
TEST_F(EventManagerTest, ABatchOfDisconnectionsActsInQueueOrderAndKeepsTheRestInOrder) {
    constexpr int kCount = 300;
    std::vector<Listener> crowd(kCount);
    int target = 0;
    // Connected from the highest address down, to both an event type and a target.
    for (int i = kCount - 1; i >= 0; --i) {
        crowd[i].name = std::to_string(i);
        crowd[i].log = &log;
        manager.Connect(&crowd[i], &Listener::OnPing);
        manager.Connect(&crowd[i], &Listener::OnPong);
        manager.ConnectMessage(&crowd[i], &target, &Listener::OnPoke);
    }
    manager.ResolveConnects();

    std::vector<std::string> stay;
    for (int i = kCount - 1; i >= 0; --i) {
        if (i % 3 != 0) {
            stay.push_back(crowd[i].name);
            continue;
        }
        // Some leave every type, some only Ping; all leave the target.
        if (i % 2 == 0) {
            manager.Disconnect(&crowd[i]);
        } else {
            manager.Disconnect(&crowd[i], PingEvent::id);
        }
        manager.DisconnectMessage(&crowd[i], &target, PokeMessage::id);
    }
    // Already gone by the time these are read: the event ones are reported.
    manager.Disconnect(&crowd[0], PingEvent::id);
    manager.Disconnect(&crowd[3], PingEvent::id);
    manager.DisconnectMessage(&crowd[0], &target, PokeMessage::id);
    manager.ResolveDisconnects();

    // Two reports, both for Ping, and nothing else.
    const std::string trace = ErrorTrace();
    auto occurrences = [&trace](const std::string& text) {
        int count = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1)) {
            ++count;
        }
        return count;
    };
    EXPECT_EQ(occurrences("ResolveDisconnects: "), 2) << trace;
    EXPECT_EQ(occurrences("listener has no callback registered for that event!\n"), 2);
    EXPECT_EQ(occurrences("Note: EventID: " + std::to_string(PingEvent::id) + "\n"), 2);

    auto heard = [&](const std::string& what) {
        std::vector<std::string> names;
        for (const std::string& entry : log) {
            if (entry.size() > what.size() &&
                entry.compare(entry.size() - what.size(), what.size(), what) == 0) {
                names.push_back(entry.substr(0, entry.size() - what.size()));
            }
        }
        return names;
    };
    PingEvent ping;
    PokeMessage poke(&a, &target);
    manager.SendEventNOW(&ping, "Test", "after the batch");
    manager.EMSendMessageNOW(&poke, "Test", "after the batch");
    EXPECT_EQ(heard(":ping"), stay);
    EXPECT_EQ(heard(":poke"), stay);

    // Those that left only Ping still hear Pong.
    PongEvent pong;
    manager.SendEventNOW(&pong, "Test", "after the batch");
    const std::vector<std::string> pongs = heard(":pong");
    EXPECT_EQ(std::count(pongs.begin(), pongs.end(), "3"), 1);
    EXPECT_EQ(std::count(pongs.begin(), pongs.end(), "0"), 0);
    EXPECT_EQ(pongs.size(), stay.size() + kCount / 6);
}

// Meddles with the manager from inside a delivery: queues a disconnection of a listener
// still to come, connects newcomers, and sends the same event again once.
struct Meddler {
    EventManager* manager = nullptr;
    std::vector<std::string>* log = nullptr;
    Listener* victim = nullptr;
    std::vector<Listener>* newcomers = nullptr;
    bool resent = false;

    void OnPing(PingEvent* ping) {
        log->push_back("meddler");
        manager->Disconnect(victim);
        if (!resent) {
            resent = true;
            for (Listener& newcomer : *newcomers) {
                manager->Connect(&newcomer, &Listener::OnPing);
            }
            manager->SendEventNOW(ping, "Meddler", "again");
        }
    }
};

TEST_F(EventManagerTest, ACallbackThatSendsConnectsAndDisconnectsLeavesTheWalkAlone) {
    std::vector<Listener> newcomers(100);
    for (Listener& newcomer : newcomers) {
        newcomer.name = "new";
        newcomer.log = &log;
    }
    Meddler meddler{&manager, &log, &a, &newcomers};
    manager.Connect(&meddler, &Meddler::OnPing);
    manager.Connect(&a, &Listener::OnPing);
    manager.ResolveConnects();

    PingEvent ping;
    manager.SendEventNOW(&ping, "Test", "meddled");
    // The nested send runs the whole table first; nobody joins or leaves before the passes.
    EXPECT_THAT(log, ElementsAre("meddler", "meddler", "a:ping", "a:ping"));

    manager.ResolveConnects();
    manager.ResolveDisconnects();
    log.clear();
    manager.SendEventNOW(&ping, "Test", "after the passes");
    EXPECT_EQ(log.size(), 1u + newcomers.size());
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:ping"), 0);
    EXPECT_EQ(log.front(), "meddler");
}

TEST_F(EventManagerTest, ConnectionsTakeEffectOnlyAtResolveConnects) {
    manager.Connect(&a, &Listener::OnPing);
    manager.ConnectMessage(&a, &b, &Listener::OnPoke);
    EXPECT_TRUE(manager.HasPendingConnects());

    PingEvent ping;
    PokeMessage poke(&c, &b);
    manager.SendEventNOW(&ping, "Test", "before resolve");
    manager.EMSendMessageNOW(&poke, "Test", "before resolve");
    EXPECT_THAT(log, IsEmpty());

    manager.ResolveConnects();
    EXPECT_FALSE(manager.HasPendingConnects());
    manager.SendEventNOW(&ping, "Test", "after resolve");
    manager.EMSendMessageNOW(&poke, "Test", "after resolve");
    EXPECT_THAT(log, ElementsAre("a:ping", "a:poke"));
}

TEST_F(EventManagerTest, DuplicateConnectionsRunTwice) {
    manager.Connect(&a, &Listener::OnPing);
    manager.Connect(&a, &Listener::OnPing);
    manager.ResolveConnects();
    PingEvent ping;
    manager.SendEventNOW(&ping, "Test", "twice");
    EXPECT_THAT(log, ElementsAre("a:ping", "a:ping"));
}

TEST_F(EventManagerTest, EventsReachOnlyListenersOfTheirType) {
    manager.Connect(&a, &Listener::OnPing);
    manager.Connect(&b, &Listener::OnPong);
    manager.ResolveConnects();
    PongEvent pong;
    manager.SendEventNOW(&pong, "Test", "type");
    EXPECT_THAT(log, ElementsAre("b:pong"));
}

TEST_F(EventManagerTest, BufferedEventsWaitForResolveCallbacksWhichDeletesThem) {
    manager.Connect(&a, &Listener::OnCounted);
    manager.ResolveConnects();

    manager.SendEvent(new CountedEvent(), "Test", "buffered");
    manager.SendEvent(new CountedEvent(), "Test", "buffered");
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(manager.PendingEventCount(), 2u);

    manager.ResolveCallbacks();
    EXPECT_THAT(log, ElementsAre("a:counted", "a:counted"));
    EXPECT_EQ(CountedEvent::live, 0);
    EXPECT_EQ(manager.PendingEventCount(), 0u);

    // A second pass has nothing left to deliver.
    manager.ResolveCallbacks();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventManagerTest, ImmediateSendsLeaveTheEventWithTheSender) {
    manager.Connect(&a, &Listener::OnCounted);
    manager.ResolveConnects();
    {
        CountedEvent event;
        manager.SendEventNOW(&event, "Test", "immediate");
        manager.ResolveCallbacks();
        EXPECT_EQ(CountedEvent::live, 1);
    }
    EXPECT_THAT(log, ElementsAre("a:counted"));
}

TEST_F(EventManagerTest, MessagesReachOnlyListenersOfTheirExactTarget) {
    int target = 0;
    int otherTarget = 0;
    manager.ConnectMessage(&c, &target, &Listener::OnPoke);
    manager.ConnectMessage(&a, &target, &Listener::OnPoke);
    manager.ConnectMessage(&a, &target, &Listener::OnPokeAgain);
    manager.ConnectMessage(&b, &otherTarget, &Listener::OnPoke);
    manager.ResolveConnects();

    PokeMessage poke(&b, &target);
    manager.EMSendMessageNOW(&poke, "Test", "exact target");
    EXPECT_THAT(log, ElementsAre("c:poke", "a:poke", "a:poke2"));

    log.clear();
    // Same target, other message type: nobody listens.
    NudgeMessage nudge(&b, &target);
    manager.EMSendMessageNOW(&nudge, "Test", "other type");
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(EventManagerTest, BufferedMessagesAreDeliveredAndDeletedEvenWithoutListeners) {
    int target = 0;
    int lonelyTarget = 0;
    manager.ConnectMessage(&a, &target, &Listener::OnCountedMessage);
    manager.ResolveConnects();

    manager.EMSendMessage(new CountedMessage(&b, &target), "Test", "listened");
    manager.EMSendMessage(new CountedMessage(&b, &lonelyTarget), "Test", "nobody listens");
    EXPECT_THAT(log, IsEmpty());

    manager.ResolveCallbacks();
    EXPECT_THAT(log, ElementsAre("a:countedMessage"));
    EXPECT_EQ(CountedMessage::live, 0);
}

// Queues more while the pass runs: each round delivers the messages queued so far, then the
// events, and what they queue follows in the next round of the same pass.
struct Relay {
    EventManager* manager = nullptr;
    std::vector<std::string>* log = nullptr;
    int target = 0;
    bool relayed = false;

    void OnPing(PingEvent*) {
        log->push_back("ping");
        if (!relayed) {
            relayed = true;
            manager->SendEvent(new PongEvent(), "Relay", "answer");
            manager->EMSendMessage(new PokeMessage(this, &target), "Relay", "answer");
        }
    }
    void OnPong(PongEvent*) { log->push_back("pong"); }
    void OnPoke(PokeMessage*) { log->push_back("poke"); }
    void OnNudge(NudgeMessage*) { log->push_back("nudge"); }
};

TEST_F(EventManagerTest, EventsQueuedDuringResolveCallbacksAreDeliveredInTheSamePass) {
    Relay relay;
    relay.manager = &manager;
    relay.log = &log;
    manager.Connect(&relay, &Relay::OnPing);
    manager.Connect(&relay, &Relay::OnPong);
    manager.ConnectMessage(&relay, &relay.target, &Relay::OnPoke);
    manager.ConnectMessage(&relay, &relay.target, &Relay::OnNudge);
    manager.ResolveConnects();

    // The event is queued first, yet the message of the same round goes before it.
    manager.SendEvent(new PingEvent(), "Test", "start");
    manager.EMSendMessage(new NudgeMessage(this, &relay.target), "Test", "start");
    manager.ResolveCallbacks();

    EXPECT_THAT(log, ElementsAre("nudge", "ping", "poke", "pong"));
    EXPECT_EQ(manager.PendingEventCount(), 0u);
}

std::vector<std::string>* functionLog = nullptr;
void PlainPingListener(EventSystem::EventBase*) {
    functionLog->push_back("function");
}

TEST_F(EventManagerTest, FreeFunctionsRunOnlyInTheBufferedPassAfterMemberCallbacks) {
    functionLog = &log;
    manager.ConnectFunction<PingEvent>(PlainPingListener);
    manager.Connect(&a, &Listener::OnPing);
    manager.ResolveConnects();

    PingEvent ping;
    manager.SendEventNOW(&ping, "Test", "immediate");
    EXPECT_THAT(log, ElementsAre("a:ping"));

    log.clear();
    manager.SendEvent(new PingEvent(), "Test", "buffered");
    manager.ResolveCallbacks();
    EXPECT_THAT(log, ElementsAre("a:ping", "function"));

    log.clear();
    manager.DisconnectFunction(PlainPingListener);
    manager.ResolveDisconnects();
    manager.SendEvent(new PingEvent(), "Test", "buffered");
    manager.ResolveCallbacks();
    EXPECT_THAT(log, ElementsAre("a:ping"));
    functionLog = nullptr;
}

TEST_F(EventManagerTest, NullSendsAreReportedAndDropped) {
    manager.ConnectMessage(&a, &b, &Listener::OnPoke);
    manager.ResolveConnects();
    PokeMessage untargeted(&a, nullptr);
    struct Case {
        std::string function;
        std::string message;
        std::function<void()> send;
    };
    const std::vector<Case> cases = {
        {"SendEventNOW", "No event given!", [&] { manager.SendEventNOW(nullptr, "Src", "Why"); }},
        {"SendEvent", "No event given!", [&] { manager.SendEvent(nullptr, "Src", "Why"); }},
        {"EMSendMessage", "No message given!",
         [&] { manager.EMSendMessage(nullptr, "Src", "Why"); }},
        {"EMSendMessageNOW", "No message given!",
         [&] { manager.EMSendMessageNOW(nullptr, "Src", "Why"); }},
        // A message without a target is not queued, so it stays with its sender.
        {"EMSendMessage", "No target given!",
         [&] { manager.EMSendMessage(&untargeted, "Src", "Why"); }},
        {"EMSendMessageNOW", "No target given!",
         [&] { manager.EMSendMessageNOW(&untargeted, "Src", "Why"); }},
    };
    for (const Case& c : cases) {
        TraceDebug::Initialize(3);
        c.send();
        manager.ResolveCallbacks();
        EXPECT_EQ(MaskedErrorTrace(),
                  kHeader + Entry(c.function, c.message, "Source: Src. reason: Why"))
            << c.function << " " << c.message;
    }
    EXPECT_EQ(manager.PendingEventCount(), 0u);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(EventManagerTest, DisconnectingFromEveryTypeRemovesAllOfTheListenersCallbacks) {
    manager.Connect(&a, &Listener::OnPing);
    manager.Connect(&a, &Listener::OnPong);
    manager.Connect(&a, &Listener::OnChime);
    manager.Connect(&b, &Listener::OnPing);
    manager.ResolveConnects();

    manager.Disconnect(&a);
    PingEvent ping;
    PongEvent pong;
    ChimeEvent chime;
    manager.SendEventNOW(&ping, "Test", "still connected");
    EXPECT_THAT(log, ElementsAre("a:ping", "b:ping"));

    log.clear();
    manager.ResolveDisconnects();
    manager.SendEventNOW(&ping, "Test", "disconnected");
    manager.SendEventNOW(&pong, "Test", "disconnected");
    manager.SendEventNOW(&chime, "Test", "disconnected");
    EXPECT_THAT(log, ElementsAre("b:ping"));
    // A listener that never connected is dropped from every type without a report.
    manager.Disconnect(&c);
    manager.ResolveDisconnects();
    EXPECT_EQ(ErrorTrace(), kHeader);
}

TEST_F(EventManagerTest, DisconnectingFromOneTypeKeepsTheOthers) {
    manager.Connect(&a, &Listener::OnPing);
    manager.Connect(&a, &Listener::OnPingAgain);
    manager.Connect(&a, &Listener::OnPong);
    manager.ResolveConnects();

    manager.Disconnect(&a, PingEvent::id);
    manager.ResolveDisconnects();
    PingEvent ping;
    PongEvent pong;
    manager.SendEventNOW(&ping, "Test", "disconnected type");
    manager.SendEventNOW(&pong, "Test", "kept type");
    EXPECT_THAT(log, ElementsAre("a:pong"));
}

TEST_F(EventManagerTest, ConnectsResolveBeforeDisconnectsSoBothOrdersEndDisconnected) {
    // The frame resolves connects first, then disconnects.
    manager.Connect(&a, &Listener::OnPing);
    manager.Disconnect(&a);
    manager.Disconnect(&b);
    manager.Connect(&b, &Listener::OnPing);
    manager.ResolveConnects();
    manager.ResolveDisconnects();
    PingEvent ping;
    manager.SendEventNOW(&ping, "Test", "after the frame");
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(EventManagerTest, MessageDisconnectionRemovesOnlyThatListenerOnThatTarget) {
    int target = 0;
    int otherTarget = 0;
    manager.ConnectMessage(&a, &target, &Listener::OnPoke);
    manager.ConnectMessage(&a, &otherTarget, &Listener::OnPoke);
    manager.ConnectMessage(&b, &target, &Listener::OnPoke);
    manager.ResolveConnects();

    manager.DisconnectMessage(&a, &target, PokeMessage::id);
    // Not connected there: nothing happens and nothing is reported.
    manager.DisconnectMessage(&c, &target, PokeMessage::id);
    manager.DisconnectMessage(&c, &c, PokeMessage::id);
    manager.ResolveDisconnects();

    PokeMessage poke(&c, &target);
    PokeMessage otherPoke(&c, &otherTarget);
    manager.EMSendMessageNOW(&poke, "Test", "after disconnect");
    manager.EMSendMessageNOW(&otherPoke, "Test", "after disconnect");
    EXPECT_THAT(log, ElementsAre("b:poke", "a:poke"));
    EXPECT_EQ(ErrorTrace(), kHeader);
}

TEST_F(EventManagerTest, ImpossibleDisconnectionsAreReported) {
    int target = 0;
    manager.Connect(&a, &Listener::OnPing);
    manager.ConnectMessage(&a, &target, &Listener::OnPoke);
    manager.ResolveConnects();

    const std::string silentId = std::to_string(SilentEvent::id);
    const std::string pingId = std::to_string(PingEvent::id);
    const std::string pokeId = std::to_string(PokeMessage::id);
    const std::string nudgeId = std::to_string(NudgeMessage::id);
    struct Case {
        std::function<void()> request;
        std::string message;
        std::string note;
    };
    const std::vector<Case> cases = {
        {[&] { manager.Disconnect(&a, SilentEvent::id); },
         "no callbacks are registered for that event!", "EventID: " + silentId},
        {[&] { manager.Disconnect(&b, PingEvent::id); },
         "listener has no callback registered for that event!", "EventID: " + pingId},
        {[&] { manager.Disconnect(nullptr); },
         "Listener being disconnected is null, and no function given!",
         "No other information available!"},
        {[&] { manager.DisconnectMessage(nullptr, &target, PokeMessage::id); },
         "Listener being disconnected is null!", "N/A"},
        {[&] { manager.DisconnectMessage(&a, &target, EventSystem::AllMessages::id); },
         "We do not allow disconnecting without more speficic data for messages!", "N/A"},
        {[&] { manager.DisconnectMessage(&a, &target, NudgeMessage::id); },
         "no callbacks are registered for that message!", "MessageID: " + nudgeId},
        {[&] { manager.DisconnectMessage(&a, nullptr, PokeMessage::id); },
         "listener has no callback registered for that message!", "MessageID: " + pokeId},
    };
    for (const Case& c : cases) {
        TraceDebug::Initialize(3);
        c.request();
        manager.ResolveDisconnects();
        EXPECT_EQ(MaskedErrorTrace(), kHeader + Entry("ResolveDisconnects", c.message, c.note))
            << c.message;
    }

    // None of the rejected requests touched the listener's connections.
    PingEvent ping;
    PokeMessage poke(&b, &target);
    manager.SendEventNOW(&ping, "Test", "still connected");
    manager.EMSendMessageNOW(&poke, "Test", "still connected");
    EXPECT_THAT(log, ElementsAre("a:ping", "a:poke"));
}

TEST_F(EventManagerTest, EveryEventTypeHasItsOwnIdAndMessagesCountSeparately) {
    const std::vector<unsigned> eventIds = {
        PingEvent::id,
        PongEvent::id,
        ChimeEvent::id,
        SilentEvent::id,
        CountedEvent::id,
        EventSystem::AllEvents::id,
        EventSystem::LogicUpdateEvent::id,
        EventSystem::GraphicsUpdateEvent::id,
        SystemManagement::UpdateSystemsEvent::id,
        TimeManagement::UpdateTimeManagersEvent::id,
    };
    EXPECT_EQ(std::set<unsigned>(eventIds.begin(), eventIds.end()).size(), eventIds.size());
    for (unsigned id : eventIds) {
        EXPECT_LT(id, EventSystem::EventTypeCount());
    }
    PingEvent ping;
    EXPECT_EQ(ping.GetID(), PingEvent::id);

    const std::vector<unsigned> messageIds = {PokeMessage::id, NudgeMessage::id, CountedMessage::id,
                                              EventSystem::AllMessages::id};
    EXPECT_EQ(std::set<unsigned>(messageIds.begin(), messageIds.end()).size(), messageIds.size());
    // Message types draw from their own counter, so they take none of the event ids: the
    // few message types of the program use fewer ids than the many event types.
    const unsigned messageCount = EventSystem::NextMessageId();
    for (unsigned id : messageIds) {
        EXPECT_LT(id, messageCount);
    }
    EXPECT_LT(messageCount, EventSystem::EventTypeCount());
}

TEST_F(EventManagerTest, AnEventIdEqualToAMessageIdLeavesTheMessageConnectionAlone) {
    // Both counters start at zero, so some event type has PokeMessage's numeric id;
    // disconnecting the listener from that event type must not touch its message callback.
    int target = 0;
    manager.ConnectMessage(&a, &target, &Listener::OnPoke);
    manager.ResolveConnects();
    manager.Disconnect(&a, PokeMessage::id);
    manager.ResolveDisconnects();

    PokeMessage poke(&b, &target);
    manager.EMSendMessageNOW(&poke, "Test", "still connected");
    EXPECT_THAT(log, ElementsAre("a:poke"));
}

TEST_F(EventManagerTest, TheGlobalManagerIsReachedThroughFreeFunctions) {
    Connect(&a, &Listener::OnPing);
    ResolveConnects();
    PingEvent ping;
    SendEventNOW(&ping, "Test", "global");
    SendEvent(new PingEvent(), "Test", "global buffered");
    ResolveCallbacks();
    Disconnect(&a);
    ResolveDisconnects();
    SendEventNOW(&ping, "Test", "after disconnect");
    EXPECT_THAT(log, ElementsAre("a:ping", "a:ping"));
}

}  // namespace

// A listener that owns its connections, as components, systems, scenes and cameras do.
struct OwnedListener : EventSystem::Listener {
    std::string name;
    std::vector<std::string>* log = nullptr;
    void OnPing(PingEvent*) { log->push_back(name + ":ping"); }
    void OnCounted(CountedEvent*) { log->push_back(name + ":counted"); }
    void OnPoke(PokeMessage*) { log->push_back(name + ":poke"); }
};

// One place in memory that listeners come and go in, so a newcomer has its forerunner's
// address for certain.
struct Lodging {
    alignas(OwnedListener) unsigned char room[sizeof(OwnedListener)];

    OwnedListener* MoveIn(const std::string& name, std::vector<std::string>* log) {
        auto* listener = new (room) OwnedListener();
        listener->name = name;
        listener->log = log;
        return listener;
    }
    static void MoveOut(OwnedListener* listener) { listener->~OwnedListener(); }
};

// The old tenant leaves with connections, queued events and a queued message outstanding; a
// new one moves in at the same address and connects in the same frame. Nothing meant for the
// old one reaches the new one, the old one's drop keeps the new one's connections, and
// nothing is reported.
TEST_F(EventManagerTest, AGoneListenersConnectionsNeverReachANewcomerAtItsAddress) {
    int target = 0;
    Lodging lodging;
    OwnedListener* old = lodging.MoveIn("old", &log);
    manager.Connect(old, &OwnedListener::OnPing);
    manager.Connect(old, &OwnedListener::OnCounted);
    manager.ConnectMessage(old, &target, &OwnedListener::OnPoke);
    manager.ResolveConnects();

    // Sent while the old tenant lived, delivered after it left.
    manager.SendEvent(new CountedEvent(), "Test", "queued before leaving");
    manager.EMSendMessage(new PokeMessage(&a, &target), "Test", "queued before leaving");
    Lodging::MoveOut(old);
    PingEvent ping;
    manager.SendEventNOW(&ping, "Test", "between leaving and the pass");
    EXPECT_THAT(log, IsEmpty());

    OwnedListener* newcomer = lodging.MoveIn("new", &log);
    ASSERT_EQ(static_cast<void*>(newcomer), static_cast<void*>(old));
    manager.Connect(newcomer, &OwnedListener::OnPing);
    manager.ConnectMessage(newcomer, &target, &OwnedListener::OnPoke);
    manager.ResolveCallbacks();
    EXPECT_THAT(log, IsEmpty()) << "the queued ones were the old tenant's";

    // The frame's order: connections, then disconnections (the old tenant's drop among them).
    manager.ResolveConnects();
    manager.ResolveDisconnects();
    manager.SendEventNOW(&ping, "Test", "after the frame");
    PokeMessage poke(&a, &target);
    manager.EMSendMessageNOW(&poke, "Test", "after the frame");
    CountedEvent counted;
    manager.SendEventNOW(&counted, "Test", "after the frame");
    EXPECT_THAT(log, ElementsAre("new:ping", "new:poke"));
    EXPECT_FALSE(manager.IsConnected(newcomer, CountedEvent::id));
    EXPECT_TRUE(manager.IsConnected(newcomer, PingEvent::id));
    EXPECT_EQ(ErrorTrace(), kHeader);
    Lodging::MoveOut(newcomer);
    manager.ResolveDisconnects();
    EXPECT_FALSE(manager.IsConnected(newcomer, PingEvent::id));
}

// A connection asked for by a listener that is gone before the pass is never taken, and a
// listener's ledger follows what it asked for and asked away, whichever manager it was.
TEST_F(EventManagerTest, AListenerKnowsWhereItIsConnectedAndItsEndAsksNothingTwice) {
    EventManager other;
    auto early = std::make_unique<OwnedListener>();
    early->log = &log;
    manager.Connect(early.get(), &OwnedListener::OnPing);
    early.reset();
    manager.ResolveConnects();
    PingEvent ping;
    manager.SendEventNOW(&ping, "Test", "after the pass");
    EXPECT_THAT(log, IsEmpty());

    OwnedListener listener;
    listener.name = "l";
    listener.log = &log;
    manager.Connect(&listener, &OwnedListener::OnPing);
    other.Connect(&listener, &OwnedListener::OnCounted);
    EXPECT_TRUE(listener.IsConnectedTo(manager, PingEvent::id));
    EXPECT_FALSE(listener.IsConnectedTo(manager, CountedEvent::id));
    EXPECT_TRUE(listener.IsConnectedTo(other, CountedEvent::id));
    manager.Disconnect(&listener, PingEvent::id);
    EXPECT_FALSE(listener.IsConnectedTo(manager, PingEvent::id));
    manager.ResolveConnects();
    manager.ResolveDisconnects();
    EXPECT_EQ(ErrorTrace(), kHeader);
}

// A kept pointer to a system reads null once the system is gone, whatever comes after it.
TEST(ListenerRef, ReadsNullOnceItsListenerIsGone) {
    Lodging lodging;
    OwnedListener* first = lodging.MoveIn("first", nullptr);
    const EventSystem::ListenerRef<OwnedListener> kept(first);
    EXPECT_EQ(kept.Get(), first);
    Lodging::MoveOut(first);
    OwnedListener* second = lodging.MoveIn("second", nullptr);
    ASSERT_EQ(second, first);
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(EventSystem::ListenerRef<OwnedListener>().Get(), nullptr);
    Lodging::MoveOut(second);
}
