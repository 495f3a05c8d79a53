#pragma once
// Typed events and messages, and the callbacks that bind a listener's member function
// to one of them.
//
// Every event type, message type and component type gets a dense id from a counter of
// its own kind, handed out during static initialisation. The ids only live for one run
// of the program: nothing stores them. The event counter's final value tells the event
// manager how many event types exist when it disconnects a listener from all of them.
#include <string>

#include "Engine/RecycledMemory.h"

namespace EventSystem {

unsigned NextEventId();
unsigned NextMessageId();
// How many event types exist; final once static initialisation is over.
unsigned EventTypeCount();

class EventBase {
public:
    virtual unsigned GetID() = 0;
    virtual ~EventBase() = default;
};

template <typename T>
class EventTemplate : public EventBase {
public:
    static const unsigned id;
    unsigned GetID() override { return id; }
};

template <typename T>
const unsigned EventTemplate<T>::id = NextEventId();

class MessageBase {
public:
    MessageBase(void* source, void* target) : source(source), target(target) {}
    virtual unsigned GetID() = 0;
    virtual ~MessageBase() = default;

    void* source;
    void* target;
};

template <typename T>
class MessageTemplate : public MessageBase {
public:
    static const unsigned id;
    MessageTemplate(void* source, void* target) : MessageBase(source, target) {}
    unsigned GetID() override { return id; }
};

template <typename T>
const unsigned MessageTemplate<T>::id = NextMessageId();

// Marker types: their ids stand for "every event type" and "every message type" in
// disconnection requests. Neither is ever sent.
class AllEvents : public EventTemplate<AllEvents> {};
class AllMessages : public MessageTemplate<AllMessages> {
public:
    AllMessages() : MessageTemplate(nullptr, nullptr) {}
};

using EventFunction = void (*)(EventBase*);

// Stands for "no function given" in disconnection requests; reports if ever called.
void NoFunc(EventBase* event);

class EventCallback {
public:
    EventCallback(void* listener, unsigned eventID) : eventID(eventID), listener(listener) {}
    virtual void Invoke(EventBase* event) = 0;
    virtual ~EventCallback() = default;

    unsigned eventID;
    void* listener;
};

template <typename L, typename E>
class EventCallbackTemplated : public EventCallback {
public:
    using Function = void (L::*)(E*);
    EventCallbackTemplated(L* object, unsigned eventID, Function function)
        : EventCallback(object, eventID), function(function), object(object) {}
    // The event manager only hands over events whose id matches eventID.
    void Invoke(EventBase* event) override { (object->*function)(static_cast<E*>(event)); }

    Function function;
    L* object;
};

class MessageCallback {
public:
    MessageCallback(void* listener, unsigned messageID)
        : messageID(messageID), listener(listener) {}
    virtual void Invoke(MessageBase* message) = 0;
    virtual ~MessageCallback() = default;

    unsigned messageID;
    void* listener;
};

template <typename L, typename M>
class MessageCallbackTemplate : public MessageCallback {
public:
    using Function = void (L::*)(M*);
    MessageCallbackTemplate(L* object, unsigned messageID, Function function)
        : MessageCallback(object, messageID), function(function), object(object) {}
    void Invoke(MessageBase* message) override { (object->*function)(static_cast<M*>(message)); }

    Function function;
    L* object;
};

// Requests queued by Connect and Disconnect, applied by the resolution passes.
struct EventConnection {
    EventFunction function = nullptr;
    EventCallback* callback = nullptr;
    unsigned eventID = 0;
    void* listener = nullptr;
};

struct EventDisconnection {
    void* listener = nullptr;
    unsigned eventID = AllEvents::id;
    EventFunction function = NoFunc;
};

struct MessageConnection {
    void* target = nullptr;
    void* listener = nullptr;
    unsigned messageID = 0;
    MessageCallback* callback = nullptr;
};

struct MessageDisconnection {
    void* target = nullptr;
    void* listener = nullptr;
    unsigned messageID = 0;
};

// The frame's phase events (sent by the engine loop, forwarded by scenes).
class EarlyUpdateEvent : public EventTemplate<EarlyUpdateEvent> {};
class PhysicsUpdateEvent : public EventTemplate<PhysicsUpdateEvent> {};
class LogicUpdateEvent : public EventTemplate<LogicUpdateEvent> {};
class LateUpdateEvent : public EventTemplate<LateUpdateEvent> {};
class DebugGraphicsUpdateEvent : public EventTemplate<DebugGraphicsUpdateEvent> {};

// Sent once per layer, 0 to 16; every drawing listener checks `layer` itself.
class GraphicsUpdateEvent : public EventTemplate<GraphicsUpdateEvent> {
public:
    explicit GraphicsUpdateEvent(int layer = 0) : layer(layer) {}
    int layer;
};

// The window became minimised, hidden or unfocused.
class WindowPauseEvent : public EventTemplate<WindowPauseEvent> {};

}  // namespace EventSystem

// Phase events named as verbs because they ask the cameras to do something.
class UpdateCamPos : public EventSystem::EventTemplate<UpdateCamPos> {};
class ApplyCamScreenShake : public EventSystem::EventTemplate<ApplyCamScreenShake> {};

// The editor has taken (or released) keyboard and mouse input. Sent buffered every frame,
// so its memory is recycled.
class InputTargetEvent : public EventSystem::EventTemplate<InputTargetEvent>,
                         public EventSystem::RecycledMemory<InputTargetEvent> {
public:
    explicit InputTargetEvent(bool captured = false) : captured(captured) {}
    bool captured;
};

// The three level broadcasts below are sent by gameplay (the players, the hazards, the goal)
// and heard by the menus' buttons: gameplay and the menus may not use each other, so the
// engine they both use holds them.

namespace PlayerController {
// A player names the scene it plays in, so the menus know which level to restart.
class BroadcastCurrentScene : public EventSystem::EventTemplate<BroadcastCurrentScene> {
public:
    explicit BroadcastCurrentScene(const std::string& sceneName = {}) : sceneName(sceneName) {}
    std::string sceneName;
};
}  // namespace PlayerController

// The scene in which a player died, for the lose screen's restart button.
class BroadcastPdeadSceneName : public EventSystem::EventTemplate<BroadcastPdeadSceneName> {
public:
    explicit BroadcastPdeadSceneName(const std::string& sceneName = {}) : sceneName(sceneName) {}
    std::string sceneName;
};

// The level a won level leads to, for the result menu's "next" button.
class BroadcastNextLevelEvent : public EventSystem::EventTemplate<BroadcastNextLevelEvent> {
public:
    explicit BroadcastNextLevelEvent(const std::string& levelName = {}) : levelName(levelName) {}
    std::string levelName;
};
