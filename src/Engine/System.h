#pragma once
// The engine's long-lived systems and the list that owns them.
//
// The eight systems are created once, in a fixed order that is also the order of
// Initialize, of Shutdown and of their per-frame updates. The updates are all callbacks of
// UpdateSystemsEvent, which each system connects in its Initialize; the event manager
// calls listeners in the order they connected, so initialising the list in order is what
// makes the window poll before the input system and the game state manager run after
// both. Which systems exist is the game's choice, not the engine's: the composition root
// installs a factory that fills the list.
#include <string>
#include <vector>

#include "Engine/Events.h"
#include "Engine/Listener.h"
#include "Engine/Trace.h"

namespace SystemManagement {

class UpdateSystemsEvent : public EventSystem::EventTemplate<UpdateSystemsEvent> {};

class System : public EventSystem::Listener {
public:
    System(const std::string& alias, const std::string& name) : alias(alias), name(name) {}
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    virtual void Initialize() {}
    virtual void Shutdown() {}
    virtual ~System() = 0;

    std::string alias;
    std::string name;
};

// The system list; entries are null only after DestroySystems.
std::vector<System*>& SystemList();

extern const char* const kSystemFile;

template <typename T>
T* GetSystemByName(const std::string& name) {
    std::vector<System*>& list = SystemList();
    if (list.empty()) {
        TraceDebug::ExceptionData(kSystemFile, "GetSystemByName", "System list is empty!",
                                  "System requested: " + name, TRACE_LINE);
        return nullptr;
    }
    for (System* system : list) {
        if (system && system->name == name) {
            return static_cast<T*>(system);
        }
    }
    TraceDebug::ExceptionData(kSystemFile, "GetSystemByName", "System not found!",
                              "System name: " + name, TRACE_LINE);
    return nullptr;
}

// Appends the game's systems to `list`, in their fixed order.
using SystemFactory = void (*)(std::vector<System*>& list);
void SetSystemFactory(SystemFactory factory);

// Fills the list through the installed factory (reported, and left empty, without one).
void CreateSystems();
void InitializeSystems();
void ShutdownSystems();
// Deletes the systems, last first, leaving null slots; a second call does nothing.
void DestroySystems();

}  // namespace SystemManagement
