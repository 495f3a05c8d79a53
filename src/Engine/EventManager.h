#pragma once
// Stores who listens to which event and message types and delivers to them, at once or in
// a resolution pass.
//
// Delivery order is connection order: each event type's listeners are called in the order
// ResolveConnects took their connections, and a message's listeners for one target
// likewise. That order depends only on what the program did, never on where the heap put
// a listener, so the same input gives the same calls on every run and every machine. A
// listener that disconnects and connects again joins at the end.
//
// Listener tables change only in ResolveConnects and ResolveDisconnects, which the frame
// loop runs at fixed points; so a callback may send, connect and disconnect freely while a
// delivery walks the tables. Events and messages queued with the buffered sends belong to
// the manager and are deleted at the end of ResolveCallbacks; those sent with the NOW
// variants stay with their sender.
//
// A listener that is an EventSystem::Listener is known by its id as well as its address:
// once it is destroyed nothing is delivered to it, even an event queued before, and its
// connections are dropped in the next ResolveDisconnects by that id, so a newcomer at the
// same address keeps its own. A disconnection by address (the calls below) still removes
// every connection at that address, as it always has.
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Events.h"
#include "Engine/Listener.h"

class EventManager {
public:
    EventManager() : id(EventSystem::AcquireListenerId()) {}
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;
    ~EventManager();

    void SendEvent(EventSystem::EventBase* event, const std::string& source,
                   const std::string& reason);
    void SendEventNOW(EventSystem::EventBase* event, const std::string& source,
                      const std::string& reason);
    void EMSendMessage(EventSystem::MessageBase* message, const std::string& source,
                       const std::string& reason);
    void EMSendMessageNOW(EventSystem::MessageBase* message, const std::string& source,
                          const std::string& reason);

    template <typename L, typename E>
    void Connect(L* listener, void (L::*handler)(E*)) {
        auto* callback = new EventSystem::EventCallbackTemplated<L, E>(
            listener, EventSystem::EventTemplate<E>::id, handler);
        QueueConnect(EventSystem::EventConnection{nullptr, callback, callback->eventID,
                                                  static_cast<void*>(listener)},
                     OwnerOf(listener), &CallRun<L, E>);
        NoteEventConnection(listener, callback->eventID);
    }

    // A plain function listener; only the buffered pass calls these.
    template <typename E>
    void ConnectFunction(EventSystem::EventFunction function) {
        QueueConnect(EventSystem::EventConnection{function, nullptr,
                                                  EventSystem::EventTemplate<E>::id, nullptr},
                     EventSystem::kUntracked);
    }

    template <typename L, typename M>
    void ConnectMessage(L* listener, void* target, void (L::*handler)(M*)) {
        auto* callback = new EventSystem::MessageCallbackTemplate<L, M>(
            listener, EventSystem::MessageTemplate<M>::id, handler);
        QueueMessageConnect(EventSystem::MessageConnection{target, static_cast<void*>(listener),
                                                           callback->messageID, callback},
                            OwnerOf(listener));
        if constexpr (std::is_base_of_v<EventSystem::Listener, L>) {
            static_cast<EventSystem::Listener*>(listener)->NoteMessageConnection(
                *this, callback->messageID, target);
        }
    }

    void Disconnect(void* listener);
    void Disconnect(void* listener, unsigned eventID);
    // The same for a listener of a known type: a Listener's ledger hears of it too.
    template <typename L>
    void Disconnect(L* listener) {
        Disconnect(listener, EventSystem::AllEvents::id);
    }
    template <typename L>
    void Disconnect(L* listener, unsigned eventID) {
        if constexpr (std::is_base_of_v<EventSystem::Listener, L>) {
            static_cast<EventSystem::Listener*>(listener)->NoteDisconnection(*this, eventID);
        }
        Disconnect(static_cast<void*>(listener), eventID);
    }
    void DisconnectFunction(EventSystem::EventFunction function);
    void DisconnectMessage(void* listener, void* target, unsigned messageID);

    void ResolveConnects();
    void ResolveCallbacks();
    void ResolveDisconnects();

    // Queues the removal of every connection `listener` made here, as its ledger names them;
    // a Listener's destructor calls it. Silent: nothing is reported for connections that
    // were disconnected by hand before.
    void DropConnectionsOf(EventSystem::ListenerId listener,
                           const EventSystem::Listener::Connections& connections);
    EventSystem::ListenerId GetId() const { return id; }

    // Whether anything waits for a resolution pass (tests and the frame's bookkeeping).
    bool HasPendingConnects() const;
    size_t PendingEventCount() const { return pendingEvents.size(); }
    // Whether `listener` has a resolved connection for the event type: after its owner is
    // gone, it must not.
    bool IsConnected(const void* listener, unsigned eventID) const;

private:
    template <typename L>
    static EventSystem::ListenerId OwnerOf(L* listener) {
        if constexpr (std::is_base_of_v<EventSystem::Listener, L>) {
            return static_cast<EventSystem::Listener*>(listener)->GetListenerId();
        } else {
            return EventSystem::kUntracked;
        }
    }
    template <typename L>
    void NoteEventConnection(L* listener, unsigned eventID) {
        if constexpr (std::is_base_of_v<EventSystem::Listener, L>) {
            static_cast<EventSystem::Listener*>(listener)->NoteEventConnection(*this, eventID);
        }
    }

    struct EventTable;
    // Calls the entries from `i` on for as long as they hold callbacks of type <L, E>, and
    // returns the index after them. Listeners of one type that connected one after another
    // (the bodies of a level, its sprites) are so called from a loop that knows their type:
    // one dispatch for the run instead of a virtual call for each of them.
    using Runner = size_t (*)(const EventTable& table, size_t i, EventSystem::EventBase* event);
    template <typename L, typename E>
    static size_t CallRun(const EventTable& table, size_t i, EventSystem::EventBase* event);

    // One connected callback, with what a send and a disconnection need side by side.
    struct EventEntry {
        std::unique_ptr<EventSystem::EventCallback> callback;
        void* listener;
        EventSystem::ListenerId owner;
        Runner run;
    };
    struct MessageEntry {
        std::unique_ptr<EventSystem::MessageCallback> callback;
        void* listener;
        EventSystem::ListenerId owner;
    };
    struct PendingConnect {
        EventSystem::EventConnection request;
        EventSystem::ListenerId owner;
        Runner run;  // null for a free function
    };
    struct PendingMessageConnect {
        EventSystem::MessageConnection request;
        EventSystem::ListenerId owner;
    };
    // A disconnection by address (`owner` untracked) or the drop of a gone listener's
    // connections to one type (`owner` set, `request.listener` null).
    struct PendingEventDisconnect {
        EventSystem::EventDisconnection request;
        EventSystem::ListenerId owner;
    };
    struct MessageRemoval {
        EventSystem::MessageDisconnection request;
        uint64_t ownerKey;  // 0 for a removal by address
    };

    // The listeners of one event type. `listeners` counts the entries of every address
    // that has some, so a disconnection checks a listener without walking the entries;
    // `used` remembers that the type ever had a listener, which decides how a disconnection
    // that finds nothing is reported. `compactionPending`: entries of listeners that left
    // during the current ResolveDisconnects are still in `entries`, those of the gone
    // listeners in `leavingOwners` among them.
    struct EventTable {
        std::vector<EventEntry> entries;
        std::unordered_map<void*, unsigned> listeners;
        std::unordered_set<uint64_t> leavingOwners;
        bool used = false;
        bool compactionPending = false;
    };
    // A target is dropped with its last listener, so targets that come and go leave
    // nothing behind.
    struct MessageTable {
        std::unordered_map<void*, std::vector<MessageEntry>> targets;
        bool used = false;
    };

    void QueueConnect(const EventSystem::EventConnection& request, EventSystem::ListenerId owner,
                      Runner run = nullptr);
    void QueueMessageConnect(const EventSystem::MessageConnection& request,
                             EventSystem::ListenerId owner);
    void Deliver(EventSystem::EventBase* event);
    void Deliver(EventSystem::MessageBase* message);
    void CallFunctions(EventSystem::EventBase* event);
    bool CheckMessage(EventSystem::MessageBase* message, const std::string& function,
                      const std::string& source, const std::string& reason);
    void ResolveEventDisconnect(const PendingEventDisconnect& pending);
    bool RemoveListener(unsigned eventID, void* listener);
    void ScheduleCompaction(EventTable& table, unsigned eventID);
    void CompactEventTables();
    bool AcceptMessageDisconnect(const MessageRemoval& removal);
    void CompactMessageTargets();

    // All three indexed by type id: ids are dense small integers, so a send costs one
    // bounds check to find its table. Tables are never removed, only emptied; an event
    // table is never moved either, so a delivery may hold on to it while callbacks run.
    std::vector<std::unique_ptr<EventTable>> eventCallbacks;
    std::vector<std::vector<EventSystem::EventFunction>> eventFunctions;
    std::vector<MessageTable> messageCallbacks;
    std::vector<EventSystem::EventBase*> pendingEvents;
    std::vector<EventSystem::MessageBase*> pendingMessages;
    std::vector<PendingEventDisconnect> pendingEventDisconnects;
    std::vector<PendingConnect> pendingEventConnects;
    std::vector<PendingMessageConnect> pendingMessageConnects;
    std::vector<MessageRemoval> pendingMessageDisconnects;
    // Work lists of one ResolveDisconnects, kept to reuse their storage.
    std::vector<unsigned> eventTablesToCompact;
    std::vector<MessageRemoval> messageRemovals;
    // Whether this manager still exists, for the listeners that connected to it.
    EventSystem::ListenerId id;
};

template <typename L, typename E>
size_t EventManager::CallRun(const EventTable& table, size_t i, EventSystem::EventBase* event) {
    using Callback = EventSystem::EventCallbackTemplated<L, E>;
    // Read afresh after every call, by index: the vector object stays where it is, and its
    // storage only changes in the resolution passes.
    const std::vector<EventEntry>& entries = table.entries;
    const EventSystem::Generations& generations = EventSystem::CurrentGenerations();
    for (; i < entries.size() && entries[i].run == &CallRun<L, E>; ++i) {
        if (!EventSystem::IsAlive(generations, entries[i].owner)) {
            continue;
        }
        // Qualified, so the call is direct: the run proves the callback's type.
        static_cast<Callback*>(entries[i].callback.get())->Callback::Invoke(event);
    }
    return i;
}

// The global event manager: systems, scenes, cameras and the frame loop use it.
EventManager& GlobalEventManager();

void SendEvent(EventSystem::EventBase* event, const std::string& source, const std::string& reason);
void SendEventNOW(EventSystem::EventBase* event, const std::string& source,
                  const std::string& reason);
void EMSendMessage(EventSystem::MessageBase* message, const std::string& source,
                   const std::string& reason);
void EMSendMessageNOW(EventSystem::MessageBase* message, const std::string& source,
                      const std::string& reason);

template <typename L, typename E>
void Connect(L* listener, void (L::*handler)(E*)) {
    GlobalEventManager().Connect(listener, handler);
}

template <typename L, typename M>
void ConnectMessage(L* listener, void* target, void (L::*handler)(M*)) {
    GlobalEventManager().ConnectMessage(listener, target, handler);
}

void Disconnect(void* listener);
void Disconnect(void* listener, unsigned eventID);
template <typename L>
void Disconnect(L* listener) {
    GlobalEventManager().Disconnect(listener);
}
template <typename L>
void Disconnect(L* listener, unsigned eventID) {
    GlobalEventManager().Disconnect(listener, eventID);
}
void DisconnectMessage(void* listener, void* target, unsigned messageID);
void ResolveConnects();
void ResolveCallbacks();
void ResolveDisconnects();
