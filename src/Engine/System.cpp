/*
 * Keeps the engine's system list as a function-local static and drives it through its life.
 * CreateSystems fills the list through the installed factory, InitializeSystems and
 * ShutdownSystems walk it in order, and DestroySystems deletes the entries last first.
 */
#include "Engine/System.h"

namespace SystemManagement {

const char* const kSystemFile = "Engine\\System.h";

System::~System() = default;

namespace {
SystemFactory installedFactory = nullptr;
}  // namespace

std::vector<System*>& SystemList() {
    static std::vector<System*> list;
    return list;
}

void SetSystemFactory(SystemFactory factory) {
    installedFactory = factory;
}

void CreateSystems() {
    std::vector<System*>& list = SystemList();
    // The list is emptied before the factory appends to it.
    list.clear();
    if (!installedFactory) {
        TraceDebug::ExceptionData(kSystemFile, "CreateSystems", "No system factory installed!",
                                  TraceDebug::kNotAvailable, TRACE_LINE);
        return;
    }
    installedFactory(list);
}

void InitializeSystems() {
    for (System* system : SystemList()) {
        system->Initialize();
    }
}

void ShutdownSystems() {
    for (System* system : SystemList()) {
        system->Shutdown();
    }
}

void DestroySystems() {
    std::vector<System*>& list = SystemList();
    // Systems are deleted in reverse creation order. Nulling each slot makes a second call delete
    // nothing.
    for (auto slot = list.rbegin(); slot != list.rend(); ++slot) {
        delete *slot;
        *slot = nullptr;
    }
}

}  // namespace SystemManagement
