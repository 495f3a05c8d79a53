#pragma once
// Stores who listens to which event and message types and delivers to them, at once or in
// a resolution pass.
//
// Listener tables change only in ResolveConnects and ResolveDisconnects, which the frame
// loop runs at fixed points; so a callback may send, connect and disconnect freely while a
// delivery walks the tables. Listeners of one type are called in ascending address order,
// each listener's callbacks in connection order. Events and messages queued with the
// buffered sends belong to the manager and are deleted at the end of ResolveCallbacks;
// those sent with the NOW variants stay with their sender.
#include <map>
#include <memory>
#include <string>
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
                                                  static_cast<void*>(listener)});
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

private:
    using CallbackList = std::vector<std::unique_ptr<EventSystem::EventCallback>>;
    using MessageCallbackList = std::vector<std::unique_ptr<EventSystem::MessageCallback>>;
    using ListenerMap = std::map<void*, CallbackList>;
    using MessageListenerMap = std::map<void*, MessageCallbackList>;

    void QueueConnect(const EventSystem::EventConnection& request);
    void QueueMessageConnect(const EventSystem::MessageConnection& request);
    void Deliver(EventSystem::EventBase* event);
    void Deliver(EventSystem::MessageBase* message);
    bool CheckMessage(EventSystem::MessageBase* message, const std::string& function,
                      const std::string& source, const std::string& reason);
    void ResolveEventDisconnect(const EventSystem::EventDisconnection& request);
    void ResolveMessageDisconnect(const EventSystem::MessageDisconnection& request);

    // The listeners of one type. A disconnected listener's entry is removed, so no send
    // walks the dead; `used` remembers that the type ever had a listener, which decides
    // how a disconnection that finds nothing is reported.
    struct EventTable {
        ListenerMap listeners;
        bool used = false;
    };
    struct MessageTable {
        std::map<void*, MessageListenerMap> targets;
        bool used = false;
    };

    std::map<unsigned, EventTable> eventCallbacks;
    std::map<unsigned, std::vector<EventSystem::EventFunction>> eventFunctions;
    std::map<unsigned, MessageTable> messageCallbacks;
    std::vector<EventSystem::EventBase*> pendingEvents;
    std::vector<EventSystem::MessageBase*> pendingMessages;
    std::vector<EventSystem::EventDisconnection> pendingEventDisconnects;
    std::vector<EventSystem::EventConnection> pendingEventConnects;
    std::vector<EventSystem::MessageConnection> pendingMessageConnects;
    std::vector<EventSystem::MessageDisconnection> pendingMessageDisconnects;
};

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
