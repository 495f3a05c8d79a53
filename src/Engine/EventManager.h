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
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Events.h"

class EventManager {
public:
    EventManager() = default;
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
                     &CallRun<L, E>);
    }

    // A plain function listener; only the buffered pass calls these.
    template <typename E>
    void ConnectFunction(EventSystem::EventFunction function) {
        QueueConnect(EventSystem::EventConnection{function, nullptr,
                                                  EventSystem::EventTemplate<E>::id, nullptr});
    }

    template <typename L, typename M>
    void ConnectMessage(L* listener, void* target, void (L::*handler)(M*)) {
        auto* callback = new EventSystem::MessageCallbackTemplate<L, M>(
            listener, EventSystem::MessageTemplate<M>::id, handler);
        QueueMessageConnect(EventSystem::MessageConnection{target, static_cast<void*>(listener),
                                                           callback->messageID, callback});
    }

    void Disconnect(void* listener);
    void Disconnect(void* listener, unsigned eventID);
    void DisconnectFunction(EventSystem::EventFunction function);
    void DisconnectMessage(void* listener, void* target, unsigned messageID);

    void ResolveConnects();
    void ResolveCallbacks();
    void ResolveDisconnects();

    // Whether anything waits for a resolution pass (tests and the frame's bookkeeping).
    bool HasPendingConnects() const;
    size_t PendingEventCount() const { return pendingEvents.size(); }
    // Whether `listener` has a resolved connection for the event type: after its owner is
    // gone, it must not.
    bool IsConnected(const void* listener, unsigned eventID) const;

private:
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
        Runner run;
    };
    struct MessageEntry {
        std::unique_ptr<EventSystem::MessageCallback> callback;
        void* listener;
    };
    struct PendingConnect {
        EventSystem::EventConnection request;
        Runner run;  // null for a free function
    };

    // The listeners of one event type. `listeners` holds every listener that has entries,
    // so a disconnection checks a listener without walking the entries; `used` remembers
    // that the type ever had a listener, which decides how a disconnection that finds
    // nothing is reported. `compactionPending`: entries of listeners that left during the
    // current ResolveDisconnects are still in `entries`.
    struct EventTable {
        std::vector<EventEntry> entries;
        std::unordered_set<void*> listeners;
        bool used = false;
        bool compactionPending = false;
    };
    // A target is dropped with its last listener, so targets that come and go leave
    // nothing behind.
    struct MessageTable {
        std::unordered_map<void*, std::vector<MessageEntry>> targets;
        bool used = false;
    };

    void QueueConnect(const EventSystem::EventConnection& request, Runner run = nullptr);
    void QueueMessageConnect(const EventSystem::MessageConnection& request);
    void Deliver(EventSystem::EventBase* event);
    void Deliver(EventSystem::MessageBase* message);
    void CallFunctions(EventSystem::EventBase* event);
    bool CheckMessage(EventSystem::MessageBase* message, const std::string& function,
                      const std::string& source, const std::string& reason);
    void ResolveEventDisconnect(const EventSystem::EventDisconnection& request);
    bool RemoveListener(unsigned eventID, void* listener);
    void CompactEventTables();
    bool AcceptMessageDisconnect(const EventSystem::MessageDisconnection& request);
    void CompactMessageTargets();

    // All three indexed by type id: ids are dense small integers, so a send costs one
    // bounds check to find its table. Tables are never removed, only emptied; an event
    // table is never moved either, so a delivery may hold on to it while callbacks run.
    std::vector<std::unique_ptr<EventTable>> eventCallbacks;
    std::vector<std::vector<EventSystem::EventFunction>> eventFunctions;
    std::vector<MessageTable> messageCallbacks;
    std::vector<EventSystem::EventBase*> pendingEvents;
    std::vector<EventSystem::MessageBase*> pendingMessages;
    std::vector<EventSystem::EventDisconnection> pendingEventDisconnects;
    std::vector<PendingConnect> pendingEventConnects;
    std::vector<EventSystem::MessageConnection> pendingMessageConnects;
    std::vector<EventSystem::MessageDisconnection> pendingMessageDisconnects;
    // Work lists of one ResolveDisconnects, kept to reuse their storage.
    std::vector<unsigned> eventTablesToCompact;
    std::vector<EventSystem::MessageDisconnection> messageRemovals;
};

template <typename L, typename E>
size_t EventManager::CallRun(const EventTable& table, size_t i, EventSystem::EventBase* event) {
    using Callback = EventSystem::EventCallbackTemplated<L, E>;
    // Read afresh after every call, by index: the vector object stays where it is, and its
    // storage only changes in the resolution passes.
    const std::vector<EventEntry>& entries = table.entries;
    for (; i < entries.size() && entries[i].run == &CallRun<L, E>; ++i) {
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
void DisconnectMessage(void* listener, void* target, unsigned messageID);
void ResolveConnects();
void ResolveCallbacks();
void ResolveDisconnects();
