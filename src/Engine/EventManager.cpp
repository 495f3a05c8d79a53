#include "Engine/EventManager.h"

#include <algorithm>
#include <functional>

#include "Engine/Trace.h"

using namespace EventSystem;

namespace {
constexpr const char* kFile = "Engine\\EventManager";

std::string SendNote(const std::string& source, const std::string& reason) {
    return "Source: " + source + ". reason: " + reason;
}

void Report(const std::string& function, const std::string& message, const std::string& note,
            const std::string& line) {
    TraceDebug::ExceptionData(kFile, function, message, note, line);
}

// Groups message disconnections by type, then target, then listener. std::less gives
// pointers a total order, which the built-in comparison does not promise.
bool RemovalBefore(const MessageDisconnection& a, const MessageDisconnection& b) {
    const std::less<void*> less;
    if (a.messageID != b.messageID) {
        return a.messageID < b.messageID;
    }
    if (a.target != b.target) {
        return less(a.target, b.target);
    }
    return less(a.listener, b.listener);
}
}  // namespace

EventManager::~EventManager() {
    for (EventBase* event : pendingEvents) {
        delete event;
    }
    for (MessageBase* message : pendingMessages) {
        delete message;
    }
    for (const PendingConnect& pending : pendingEventConnects) {
        delete pending.request.callback;
    }
    for (const MessageConnection& request : pendingMessageConnects) {
        delete request.callback;
    }
}

void EventManager::SendEvent(EventBase* event, const std::string& source,
                             const std::string& reason) {
    if (!event) {
        Report("SendEvent", "No event given!", SendNote(source, reason), TRACE_LINE);
        return;
    }
    pendingEvents.push_back(event);
}

void EventManager::SendEventNOW(EventBase* event, const std::string& source,
                                const std::string& reason) {
    if (!event) {
        Report("SendEventNOW", "No event given!", SendNote(source, reason), TRACE_LINE);
        return;
    }
    Deliver(event);
}

bool EventManager::CheckMessage(MessageBase* message, const std::string& function,
                                const std::string& source, const std::string& reason) {
    if (!message) {
        Report(function, "No message given!", SendNote(source, reason), TRACE_LINE);
        return false;
    }
    if (!message->target) {
        Report(function, "No target given!", SendNote(source, reason), TRACE_LINE);
        return false;
    }
    return true;
}

void EventManager::EMSendMessage(MessageBase* message, const std::string& source,
                                 const std::string& reason) {
    if (CheckMessage(message, "EMSendMessage", source, reason)) {
        pendingMessages.push_back(message);
    }
}

void EventManager::EMSendMessageNOW(MessageBase* message, const std::string& source,
                                    const std::string& reason) {
    if (CheckMessage(message, "EMSendMessageNOW", source, reason)) {
        Deliver(message);
    }
}

void EventManager::Deliver(EventBase* event) {
    const unsigned id = event->GetID();
    if (id >= eventCallbacks.size()) {
        return;
    }
    // Connections and disconnections wait for the resolution passes, so callbacks cannot
    // change the table under this walk; it is read afresh by index after every call all the
    // same. A callback whose neighbour has another type is called through its vtable; a run
    // of one type goes to that type's loop, which calls each of them directly.
    const EventTable& table = *eventCallbacks[id];
    for (size_t i = 0; i < table.entries.size();) {
        const Runner run = table.entries[i].run;
        // A run always takes its first entry; should a linker ever give one function two
        // addresses, it would take none, and the entry goes through its vtable instead.
        size_t next = i;
        if (i + 1 < table.entries.size() && table.entries[i + 1].run == run) {
            next = run(table, i, event);
        }
        if (next != i) {
            i = next;
        } else {
            EventCallback* callback = table.entries[i].callback.get();
            ++i;
            callback->Invoke(event);
        }
    }
}

void EventManager::Deliver(MessageBase* message) {
    const unsigned id = message->GetID();
    if (id >= messageCallbacks.size()) {
        return;
    }
    auto& targets = messageCallbacks[id].targets;
    const auto target = targets.find(message->target);
    if (target == targets.end()) {
        return;
    }
    // Map nodes stay put when the map grows, and a target is only dropped in
    // ResolveDisconnects, so the list outlives the walk; by index, because it is a vector.
    std::vector<MessageEntry>& entries = target->second;
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].callback->Invoke(message);
    }
}

void EventManager::CallFunctions(EventBase* event) {
    const unsigned id = event->GetID();
    for (size_t k = 0; id < eventFunctions.size() && k < eventFunctions[id].size(); ++k) {
        eventFunctions[id][k](event);
    }
}

void EventManager::ResolveCallbacks() {
    // Callbacks may queue more while this runs: those are delivered in the same pass,
    // after what was already queued, messages before events within each round.
    size_t i = 0;
    size_t j = 0;
    while (pendingEvents.size() != i || pendingMessages.size() != j) {
        const size_t eventCount = pendingEvents.size();
        const size_t messageCount = pendingMessages.size();
        for (; j < messageCount; ++j) {
            MessageBase* message = pendingMessages[j];
            if (!message) {
                Report("ResolveCallbacks", "Null pointer in message list!",
                       "Index was " + std::to_string(j), TRACE_LINE);
                continue;
            }
            Deliver(message);
        }
        for (; i < eventCount; ++i) {
            EventBase* event = pendingEvents[i];
            if (!event) {
                Report("ResolveCallbacks", "Null event pointer in callback array!",
                       "Index was " + std::to_string(i), TRACE_LINE);
                continue;
            }
            Deliver(event);
            CallFunctions(event);
        }
    }
    for (EventBase* event : pendingEvents) {
        delete event;
    }
    for (MessageBase* message : pendingMessages) {
        delete message;
    }
    pendingEvents.clear();
    pendingMessages.clear();
}

void EventManager::QueueConnect(const EventConnection& request, Runner run) {
    pendingEventConnects.push_back(PendingConnect{request, run});
}

void EventManager::QueueMessageConnect(const MessageConnection& request) {
    pendingMessageConnects.push_back(request);
}

void EventManager::ResolveConnects() {
    for (const PendingConnect& pending : pendingEventConnects) {
        const EventConnection& request = pending.request;
        const unsigned id = request.eventID;
        if (request.function) {
            if (id >= eventFunctions.size()) {
                eventFunctions.resize(id + 1);
            }
            eventFunctions[id].push_back(request.function);
            continue;
        }
        // Every event type exists once static initialisation is over, so this usually
        // grows the index once for good.
        const size_t tableCount = std::max<size_t>(id + 1, EventTypeCount());
        while (eventCallbacks.size() < tableCount) {
            eventCallbacks.push_back(std::make_unique<EventTable>());
        }
        EventTable& table = *eventCallbacks[id];
        table.entries.push_back(EventEntry{std::unique_ptr<EventCallback>(request.callback),
                                           request.listener, pending.run});
        table.listeners.insert(request.listener);
        table.used = true;
    }
    pendingEventConnects.clear();
    for (const MessageConnection& request : pendingMessageConnects) {
        if (request.messageID >= messageCallbacks.size()) {
            messageCallbacks.resize(request.messageID + 1);
        }
        MessageTable& table = messageCallbacks[request.messageID];
        table.targets[request.target].push_back(
            MessageEntry{std::unique_ptr<MessageCallback>(request.callback), request.listener});
        table.used = true;
    }
    pendingMessageConnects.clear();
}

bool EventManager::HasPendingConnects() const {
    return !pendingEventConnects.empty() || !pendingMessageConnects.empty();
}

bool EventManager::IsConnected(const void* listener, unsigned eventID) const {
    if (eventID >= eventCallbacks.size() || !eventCallbacks[eventID]) {
        return false;
    }
    const EventTable& table = *eventCallbacks[eventID];
    return table.listeners.count(const_cast<void*>(listener)) != 0;
}

void EventManager::Disconnect(void* listener) {
    pendingEventDisconnects.push_back(EventDisconnection{listener, AllEvents::id, NoFunc});
}

void EventManager::Disconnect(void* listener, unsigned eventID) {
    pendingEventDisconnects.push_back(EventDisconnection{listener, eventID, NoFunc});
}

void EventManager::DisconnectFunction(EventFunction function) {
    pendingEventDisconnects.push_back(EventDisconnection{nullptr, AllEvents::id, function});
}

void EventManager::DisconnectMessage(void* listener, void* target, unsigned messageID) {
    pendingMessageDisconnects.push_back(MessageDisconnection{target, listener, messageID});
}

// The listener leaves the table's set at once, so a later request of the same batch
// finds it gone; its entries stay until CompactEventTables, so a batch that removes
// thousands of listeners rewrites each table once instead of once per listener.
bool EventManager::RemoveListener(unsigned eventID, void* listener) {
    EventTable& table = *eventCallbacks[eventID];
    if (table.listeners.erase(listener) == 0) {
        return false;
    }
    if (!table.compactionPending) {
        table.compactionPending = true;
        eventTablesToCompact.push_back(eventID);
    }
    return true;
}

void EventManager::CompactEventTables() {
    for (unsigned id : eventTablesToCompact) {
        EventTable& table = *eventCallbacks[id];
        const auto& live = table.listeners;
        // Stable, so the listeners that stay keep their connection order.
        table.entries.erase(std::remove_if(table.entries.begin(), table.entries.end(),
                                           [&live](const EventEntry& entry) {
                                               return live.count(entry.listener) == 0;
                                           }),
                            table.entries.end());
        table.compactionPending = false;
    }
    eventTablesToCompact.clear();
}

void EventManager::ResolveEventDisconnect(const EventDisconnection& request) {
    if (request.listener && request.eventID == AllEvents::id) {
        for (unsigned id = 0; id < eventCallbacks.size(); ++id) {
            RemoveListener(id, request.listener);
        }
        return;
    }
    if (request.listener) {
        const std::string note = "EventID: " + std::to_string(request.eventID);
        if (request.eventID >= eventCallbacks.size() || !eventCallbacks[request.eventID]->used) {
            Report("ResolveDisconnects", "no callbacks are registered for that event!", note,
                   TRACE_LINE);
            return;
        }
        if (!RemoveListener(request.eventID, request.listener)) {
            Report("ResolveDisconnects", "listener has no callback registered for that event!",
                   note, TRACE_LINE);
        }
        return;
    }
    if (request.function == NoFunc) {
        Report("ResolveDisconnects", "Listener being disconnected is null, and no function given!",
               "No other information available!", TRACE_LINE);
        return;
    }
    for (std::vector<EventFunction>& functions : eventFunctions) {
        functions.erase(std::remove(functions.begin(), functions.end(), request.function),
                        functions.end());
    }
}

// Reports a request that cannot be honoured; one that can is removed with the rest of
// the batch in CompactMessageTargets. No check depends on the listeners a target has,
// so deferring the removals changes nothing a later request of the batch sees.
bool EventManager::AcceptMessageDisconnect(const MessageDisconnection& request) {
    if (!request.listener) {
        Report("ResolveDisconnects", "Listener being disconnected is null!",
               TraceDebug::kNotAvailable, TRACE_LINE);
        return false;
    }
    if (request.messageID == AllMessages::id) {
        Report("ResolveDisconnects",
               "We do not allow disconnecting without more speficic data for messages!",
               TraceDebug::kNotAvailable, TRACE_LINE);
        return false;
    }
    const std::string note = "MessageID: " + std::to_string(request.messageID);
    if (request.messageID >= messageCallbacks.size() || !messageCallbacks[request.messageID].used) {
        Report("ResolveDisconnects", "no callbacks are registered for that message!", note,
               TRACE_LINE);
        return false;
    }
    if (!request.target) {
        Report("ResolveDisconnects", "listener has no callback registered for that message!", note,
               TRACE_LINE);
        return false;
    }
    return true;
}

void EventManager::CompactMessageTargets() {
    // Sorted so that each touched target's list is rewritten once, whatever number of its
    // listeners leave; a listener or target that is not connected is silently skipped.
    std::sort(messageRemovals.begin(), messageRemovals.end(), RemovalBefore);
    std::vector<void*> leaving;
    for (auto group = messageRemovals.begin(); group != messageRemovals.end();) {
        const unsigned id = group->messageID;
        void* const targetKey = group->target;
        leaving.clear();
        for (;
             group != messageRemovals.end() && group->messageID == id && group->target == targetKey;
             ++group) {
            leaving.push_back(group->listener);
        }
        auto& targets = messageCallbacks[id].targets;
        const auto target = targets.find(targetKey);
        if (target == targets.end()) {
            continue;
        }
        std::vector<MessageEntry>& entries = target->second;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&leaving](const MessageEntry& entry) {
                                         return std::binary_search(leaving.begin(), leaving.end(),
                                                                   entry.listener,
                                                                   std::less<void*>());
                                     }),
                      entries.end());
        if (entries.empty()) {
            targets.erase(target);
        }
    }
    messageRemovals.clear();
}

void EventManager::ResolveDisconnects() {
    for (const EventDisconnection& request : pendingEventDisconnects) {
        ResolveEventDisconnect(request);
    }
    pendingEventDisconnects.clear();
    CompactEventTables();
    for (const MessageDisconnection& request : pendingMessageDisconnects) {
        if (AcceptMessageDisconnect(request)) {
            messageRemovals.push_back(request);
        }
    }
    pendingMessageDisconnects.clear();
    CompactMessageTargets();
}

EventManager& GlobalEventManager() {
    // Never destroyed: listeners that outlive main's return may still queue disconnections.
    static EventManager* manager = new EventManager();
    return *manager;
}

void SendEvent(EventBase* event, const std::string& source, const std::string& reason) {
    GlobalEventManager().SendEvent(event, source, reason);
}
void SendEventNOW(EventBase* event, const std::string& source, const std::string& reason) {
    GlobalEventManager().SendEventNOW(event, source, reason);
}
void EMSendMessage(MessageBase* message, const std::string& source, const std::string& reason) {
    GlobalEventManager().EMSendMessage(message, source, reason);
}
void EMSendMessageNOW(MessageBase* message, const std::string& source, const std::string& reason) {
    GlobalEventManager().EMSendMessageNOW(message, source, reason);
}
void Disconnect(void* listener) {
    GlobalEventManager().Disconnect(listener);
}
void Disconnect(void* listener, unsigned eventID) {
    GlobalEventManager().Disconnect(listener, eventID);
}
void DisconnectMessage(void* listener, void* target, unsigned messageID) {
    GlobalEventManager().DisconnectMessage(listener, target, messageID);
}
void ResolveConnects() {
    GlobalEventManager().ResolveConnects();
}
void ResolveCallbacks() {
    GlobalEventManager().ResolveCallbacks();
}
void ResolveDisconnects() {
    GlobalEventManager().ResolveDisconnects();
}
