/*
 * Queues and delivers events and messages, and applies connection and disconnection requests in
 * batches. A send either goes straight to Deliver or waits in a pending list that ResolveCallbacks
 * drains and then deletes; events reach a per-type table of callback entries, messages a per-type
 * map from target pointer to entry list. Connections wait until ResolveConnects and disconnections
 * until ResolveDisconnects, which first marks what leaves and then rewrites each touched table or
 * list once. Each entry records its owner's listener id, so delivery skips callbacks whose
 * listener is no longer alive. The free functions at the end forward to one global manager.
 */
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

}  // namespace

// Releases the manager's own listener id, then frees what is still queued: events and messages
// never resolved, and the callbacks of connections that ResolveConnects never took over.
EventManager::~EventManager() {
    EventSystem::ReleaseListenerId(id);
    for (EventBase* event : pendingEvents) {
        delete event;
    }
    for (MessageBase* message : pendingMessages) {
        delete message;
    }
    for (const PendingConnect& pending : pendingEventConnects) {
        delete pending.request.callback;
    }
    for (const PendingMessageConnect& pending : pendingMessageConnects) {
        delete pending.request.callback;
    }
}

// Only queues; ResolveCallbacks later delivers the event and deletes it, so a queued event must be
// heap-allocated. A null event is reported and dropped.
void EventManager::SendEvent(EventBase* event, const std::string& source,
                             const std::string& reason) {
    if (!event) {
        Report("SendEvent", "No event given!", SendNote(source, reason), TRACE_LINE);
        return;
    }
    pendingEvents.push_back(event);
}

// Delivers at once and never deletes, so the caller keeps the event; this is what lets the
// engine's phase sends pass objects on the stack. Plain function connections are not called on
// this path.
void EventManager::SendEventNOW(EventBase* event, const std::string& source,
                                const std::string& reason) {
    if (!event) {
        Report("SendEventNOW", "No event given!", SendNote(source, reason), TRACE_LINE);
        return;
    }
    Deliver(event);
}

// Shared guard for both message sends: a null message or one without a target is reported under
// the caller's function name and refused with false.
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

// An id past the table index means nothing of this type was ever connected, so the event is
// dropped without a report.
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
    const Generations& generations = CurrentGenerations();
    for (size_t i = 0; i < table.entries.size();) {
        // Entries of listeners that are gone stay in the table until the next compaction and are
        // skipped here.
        if (!IsAlive(generations, table.entries[i].owner)) {
            ++i;
            continue;
        }
        const Runner run = table.entries[i].run;
        // A run always takes its first entry; should a linker ever give one function two
        // addresses, it would take none, and the entry goes through its vtable instead.
        size_t next = i;
        // A runner returns the index after the run it handled. Example: entries 3, 4 and 5 share
        // one runner, so run(table, 3, event) calls all three and returns 6; an entry whose next
        // neighbour has another runner, or a runner that returns 3 unchanged, is invoked through
        // its vtable and i moves on by one.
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

// A message reaches only the callbacks connected for its type and its exact target pointer; a type
// or target with no connections drops it silently. Entries of gone listeners are skipped, not
// removed.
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
        if (IsAlive(entries[i].owner)) {
            entries[i].callback->Invoke(message);
        }
    }
}

// Runs only from ResolveCallbacks, after the callbacks, so plain functions see queued events and
// never immediate sends. The bounds are checked again on every step.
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
    // Each round fixes the list sizes first, so anything queued during the round waits for the
    // next one. Example: two events queued, and delivering the second queues a message: round one
    // delivers both events, round two delivers the message, and then both cursors match the sizes.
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
    // Deleting only after every round keeps each queued pointer valid until the loop is done; a
    // null entry left in a list is deleted as a no-op.
    for (EventBase* event : pendingEvents) {
        delete event;
    }
    for (MessageBase* message : pendingMessages) {
        delete message;
    }
    pendingEvents.clear();
    pendingMessages.clear();
}

// Only recorded here. The owner's id lets ResolveConnects discard a request whose listener died
// before the request was resolved.
void EventManager::QueueConnect(const EventConnection& request, ListenerId owner, Runner run) {
    pendingEventConnects.push_back(PendingConnect{request, owner, run});
}

void EventManager::QueueMessageConnect(const MessageConnection& request, ListenerId owner) {
    pendingMessageConnects.push_back(PendingMessageConnect{request, owner});
}

void EventManager::ResolveConnects() {
    for (const PendingConnect& pending : pendingEventConnects) {
        const EventConnection& request = pending.request;
        const unsigned id = request.eventID;
        // A listener that went before its connection was taken: its drop found nothing.
        if (!IsAlive(pending.owner)) {
            delete request.callback;
            continue;
        }
        // A plain function goes to the per-type function list; it has no owner, and only a
        // disconnect that names the function removes it.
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
        // The table takes ownership of the callback. listeners counts entries per listener
        // address, so a listener connected twice to one type counts 2, and compaction lowers that
        // count once for each of its entries that leaves.
        table.entries.push_back(EventEntry{std::unique_ptr<EventCallback>(request.callback),
                                           request.listener, pending.owner, pending.run});
        ++table.listeners[request.listener];
        // used records that the table has ever had a connection; the disconnect reports check it,
        // not whether entries remain.
        table.used = true;
    }
    pendingEventConnects.clear();
    for (const PendingMessageConnect& pending : pendingMessageConnects) {
        const MessageConnection& request = pending.request;
        if (!IsAlive(pending.owner)) {
            delete request.callback;
            continue;
        }
        if (request.messageID >= messageCallbacks.size()) {
            messageCallbacks.resize(request.messageID + 1);
        }
        MessageTable& table = messageCallbacks[request.messageID];
        // Indexing creates a target's list on its first connection; CompactMessageTargets erases
        // the list again once it is empty.
        table.targets[request.target].push_back(MessageEntry{
            std::unique_ptr<MessageCallback>(request.callback), request.listener, pending.owner});
        table.used = true;
    }
    pendingMessageConnects.clear();
}

bool EventManager::HasPendingConnects() const {
    return !pendingEventConnects.empty() || !pendingMessageConnects.empty();
}

// Answers from the per-address count, so connections still waiting for ResolveConnects are not
// seen, and whatever listener now lives at that address is the one counted.
bool EventManager::IsConnected(const void* listener, unsigned eventID) const {
    if (eventID >= eventCallbacks.size() || !eventCallbacks[eventID]) {
        return false;
    }
    const EventTable& table = *eventCallbacks[eventID];
    return table.listeners.count(const_cast<void*>(listener)) != 0;
}

// Address-based requests carry kUntracked as their owner, which sends them down the address paths
// of ResolveEventDisconnect; AllEvents::id asks for every table.
void EventManager::Disconnect(void* listener) {
    pendingEventDisconnects.push_back(
        PendingEventDisconnect{EventDisconnection{listener, AllEvents::id, NoFunc}, kUntracked});
}

void EventManager::Disconnect(void* listener, unsigned eventID) {
    pendingEventDisconnects.push_back(
        PendingEventDisconnect{EventDisconnection{listener, eventID, NoFunc}, kUntracked});
}

void EventManager::DisconnectFunction(EventFunction function) {
    pendingEventDisconnects.push_back(
        PendingEventDisconnect{EventDisconnection{nullptr, AllEvents::id, function}, kUntracked});
}

// An owner key of 0 marks an address-based removal, which AcceptMessageDisconnect checks and
// reports; a dropped listener's removals carry its key instead.
void EventManager::DisconnectMessage(void* listener, void* target, unsigned messageID) {
    pendingMessageDisconnects.push_back(
        MessageRemoval{MessageDisconnection{target, listener, messageID}, 0});
}

// Queues one removal for each event type and each message type and target pair the listener
// recorded, keyed by its id rather than its address, so another object later created at the same
// address keeps its connections.
void EventManager::DropConnectionsOf(ListenerId listener,
                                     const Listener::Connections& connections) {
    for (unsigned eventID : connections.events) {
        pendingEventDisconnects.push_back(
            PendingEventDisconnect{EventDisconnection{nullptr, eventID, NoFunc}, listener});
    }
    for (const auto& [messageID, target] : connections.messages) {
        pendingMessageDisconnects.push_back(
            MessageRemoval{MessageDisconnection{target, nullptr, messageID}, listener.Key()});
    }
}

// The listener leaves the table's set at once, so a later request of the same batch
// finds it gone; its entries stay until CompactEventTables, so a batch that removes
// thousands of listeners rewrites each table once instead of once per listener.
bool EventManager::RemoveListener(unsigned eventID, void* listener) {
    EventTable& table = *eventCallbacks[eventID];
    // erase returns how many keys it removed; 0 means the listener was not connected to this type.
    if (table.listeners.erase(listener) == 0) {
        return false;
    }
    ScheduleCompaction(table, eventID);
    return true;
}

// The flag keeps a table in the compaction list once per batch, however many listeners leave it.
void EventManager::ScheduleCompaction(EventTable& table, unsigned eventID) {
    if (!table.compactionPending) {
        table.compactionPending = true;
        eventTablesToCompact.push_back(eventID);
    }
}

void EventManager::CompactEventTables() {
    for (unsigned id : eventTablesToCompact) {
        EventTable& table = *eventCallbacks[id];
        auto& live = table.listeners;
        const auto& leaving = table.leavingOwners;
        // A gone listener's entries leave by its id: another listener may live at its
        // address now and keep its own. Stable, so the listeners that stay keep their
        // connection order.
        auto gone = [&live, &leaving](const EventEntry& entry) {
            const auto counted = live.find(entry.listener);
            if (counted == live.end()) {
                return true;
            }
            // An entry whose address is still counted stays, unless its own owner id is among
            // those leaving.
            if (leaving.empty() || leaving.count(entry.owner.Key()) == 0) {
                return false;
            }
            // Each leaving entry takes one from its address's count. Example: two entries at count
            // 2 drop it to 1 and then 0, and the address leaves the set.
            if (--counted->second == 0) {
                live.erase(counted);
            }
            return true;
        };
        table.entries.erase(std::remove_if(table.entries.begin(), table.entries.end(), gone),
                            table.entries.end());
        table.leavingOwners.clear();
        table.compactionPending = false;
    }
    eventTablesToCompact.clear();
}

void EventManager::ResolveEventDisconnect(const PendingEventDisconnect& pending) {
    const EventDisconnection& request = pending.request;
    // An id-based request only marks its owner as leaving and schedules the table; an event id
    // past the index is ignored without a report.
    if (!(pending.owner == kUntracked)) {
        if (request.eventID < eventCallbacks.size()) {
            EventTable& table = *eventCallbacks[request.eventID];
            table.leavingOwners.insert(pending.owner.Key());
            ScheduleCompaction(table, request.eventID);
        }
        return;
    }
    // Disconnecting from every event tries each table and reports nothing for tables the listener
    // was never in.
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
    // Without a listener the request must name a function, which is then removed from every event
    // type's function list, whatever event id the request carries.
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
bool EventManager::AcceptMessageDisconnect(const MessageRemoval& removal) {
    const MessageDisconnection& request = removal.request;
    // A removal by a gone listener's key is accepted whenever its message type is in range;
    // targets that no longer exist are skipped during compaction.
    if (removal.ownerKey != 0) {
        return request.messageID < messageCallbacks.size();
    }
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
    const std::less<void*> less;
    // Sorted by message id, then target, then listener. std::less gives a total order on pointers
    // where a plain comparison need not, and the sorted listeners let the removal test
    // binary-search leaving.
    std::sort(messageRemovals.begin(), messageRemovals.end(),
              [&less](const MessageRemoval& a, const MessageRemoval& b) {
                  if (a.request.messageID != b.request.messageID) {
                      return a.request.messageID < b.request.messageID;
                  }
                  if (a.request.target != b.request.target) {
                      return less(a.request.target, b.request.target);
                  }
                  return less(a.request.listener, b.request.listener);
              });
    std::vector<void*> leaving;
    std::vector<uint64_t> gone;
    for (auto group = messageRemovals.begin(); group != messageRemovals.end();) {
        const unsigned id = group->request.messageID;
        void* const targetKey = group->request.target;
        leaving.clear();
        gone.clear();
        for (; group != messageRemovals.end() && group->request.messageID == id &&
               group->request.target == targetKey;
             ++group) {
            // Id-based removals carry a null listener, so they sort first within their group and
            // collect in gone, while leaving receives only listener addresses, already in sorted
            // order.
            if (group->ownerKey != 0) {
                gone.push_back(group->ownerKey);
            } else {
                leaving.push_back(group->request.listener);
            }
        }
        auto& targets = messageCallbacks[id].targets;
        const auto target = targets.find(targetKey);
        if (target == targets.end()) {
            continue;
        }
        // By address for a disconnection, by id for a gone listener (see the event tables).
        auto removed = [&leaving, &gone, &less](const MessageEntry& entry) {
            return std::binary_search(leaving.begin(), leaving.end(), entry.listener, less) ||
                   std::find(gone.begin(), gone.end(), entry.owner.Key()) != gone.end();
        };
        std::vector<MessageEntry>& entries = target->second;
        entries.erase(std::remove_if(entries.begin(), entries.end(), removed), entries.end());
        // Erasing an emptied target makes Deliver drop its messages at the lookup.
        if (entries.empty()) {
            targets.erase(target);
        }
    }
    messageRemovals.clear();
}

// Every event disconnect is marked before any table is compacted, and every message removal is
// checked before any target list is rewritten, so each table and list is rewritten at most once
// per batch.
void EventManager::ResolveDisconnects() {
    for (const PendingEventDisconnect& request : pendingEventDisconnects) {
        ResolveEventDisconnect(request);
    }
    pendingEventDisconnects.clear();
    CompactEventTables();
    for (const MessageRemoval& removal : pendingMessageDisconnects) {
        if (AcceptMessageDisconnect(removal)) {
            messageRemovals.push_back(removal);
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

// The free functions forward to the single global manager; the engine's frame calls these, not the
// manager itself.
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
