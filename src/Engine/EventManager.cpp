#include "Engine/EventManager.h"

#include <algorithm>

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

EventManager::~EventManager() {
    for (EventBase* event : pendingEvents) {
        delete event;
    }
    for (MessageBase* message : pendingMessages) {
        delete message;
    }
    for (const EventConnection& request : pendingEventConnects) {
        delete request.callback;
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
    // Tables only change in the resolve passes, so this walk is safe even when a callback
    // sends further events.
    auto table = eventCallbacks.find(event->GetID());
    if (table == eventCallbacks.end()) {
        return;
    }
    for (auto& [listener, callbacks] : table->second.listeners) {
        for (auto& callback : callbacks) {
            callback->Invoke(event);
        }
    }
}

void EventManager::Deliver(MessageBase* message) {
    auto table = messageCallbacks.find(message->GetID());
    if (table == messageCallbacks.end()) {
        return;
    }
    auto target = table->second.targets.find(message->target);
    if (target == table->second.targets.end()) {
        return;
    }
    for (auto& [listener, callbacks] : target->second) {
        for (auto& callback : callbacks) {
            callback->Invoke(message);
        }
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
            // Copied: a function may not connect more, but the vector must not move under us.
            const std::vector<EventFunction> functions = eventFunctions[event->GetID()];
            for (EventFunction function : functions) {
                function(event);
            }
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

void EventManager::QueueConnect(const EventConnection& request) {
    pendingEventConnects.push_back(request);
}

void EventManager::QueueMessageConnect(const MessageConnection& request) {
    pendingMessageConnects.push_back(request);
}

void EventManager::ResolveConnects() {
    for (const EventConnection& request : pendingEventConnects) {
        if (request.function) {
            eventFunctions[request.eventID].push_back(request.function);
        } else {
            EventTable& table = eventCallbacks[request.eventID];
            table.listeners[request.listener].emplace_back(request.callback);
            table.used = true;
        }
    }
    pendingEventConnects.clear();
    for (const MessageConnection& request : pendingMessageConnects) {
        MessageTable& table = messageCallbacks[request.messageID];
        table.targets[request.target][request.listener].emplace_back(request.callback);
        table.used = true;
    }
    pendingMessageConnects.clear();
}

bool EventManager::HasPendingConnects() const {
    return !pendingEventConnects.empty() || !pendingMessageConnects.empty();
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

void EventManager::ResolveEventDisconnect(const EventDisconnection& request) {
    if (request.listener && request.eventID == AllEvents::id) {
        for (auto& [id, table] : eventCallbacks) {
            table.listeners.erase(request.listener);
        }
        return;
    }
    if (request.listener) {
        const std::string note = "EventID: " + std::to_string(request.eventID);
        auto table = eventCallbacks.find(request.eventID);
        if (table == eventCallbacks.end() || !table->second.used) {
            Report("ResolveDisconnects", "no callbacks are registered for that event!", note,
                   TRACE_LINE);
            return;
        }
        if (table->second.listeners.erase(request.listener) == 0) {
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
    for (auto& [id, functions] : eventFunctions) {
        functions.erase(std::remove(functions.begin(), functions.end(), request.function),
                        functions.end());
    }
}

void EventManager::ResolveMessageDisconnect(const MessageDisconnection& request) {
    if (!request.listener) {
        Report("ResolveDisconnects", "Listener being disconnected is null!",
               TraceDebug::kNotAvailable, TRACE_LINE);
        return;
    }
    if (request.messageID == AllMessages::id) {
        Report("ResolveDisconnects",
               "We do not allow disconnecting without more speficic data for messages!",
               TraceDebug::kNotAvailable, TRACE_LINE);
        return;
    }
    const std::string note = "MessageID: " + std::to_string(request.messageID);
    auto table = messageCallbacks.find(request.messageID);
    if (table == messageCallbacks.end() || !table->second.used) {
        Report("ResolveDisconnects", "no callbacks are registered for that message!", note,
               TRACE_LINE);
        return;
    }
    if (!request.target) {
        Report("ResolveDisconnects", "listener has no callback registered for that message!", note,
               TRACE_LINE);
        return;
    }
    auto target = table->second.targets.find(request.target);
    if (target == table->second.targets.end()) {
        return;
    }
    target->second.erase(request.listener);
    if (target->second.empty()) {
        table->second.targets.erase(target);
    }
}

void EventManager::ResolveDisconnects() {
    for (const EventDisconnection& request : pendingEventDisconnects) {
        ResolveEventDisconnect(request);
    }
    pendingEventDisconnects.clear();
    for (const MessageDisconnection& request : pendingMessageDisconnects) {
        ResolveMessageDisconnect(request);
    }
    pendingMessageDisconnects.clear();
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
