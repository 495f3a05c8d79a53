#include "Engine/GameObject.h"

#include <utility>
#include <vector>

#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"

namespace {
constexpr const char* kFile = "Engine\\GameObject";

using Components::ComponentBase;

// Whether every registered dependency of `component` already names a component on `copy`.
bool DependenciesCopied(ComponentBase* component, GameObject* copy) {
    const RTTI::TypeData* type = RTTI::FindType(component->GetTypeName());
    if (!type) {
        return true;
    }
    const GameObject::ComponentMap& copied = copy->GetComponents();
    for (const std::string& dependency : type->dependencies) {
        auto found = copied.find(dependency);
        if (found == copied.end() || !found->second) {
            return false;
        }
    }
    return true;
}

void CopyInto(ComponentBase* component, GameObject* copy) {
    if (!component) {
        return;
    }
    ComponentBase* clone = component->Clone(copy);
    if (!clone) {
        return;
    }
    if (!copy->Holds(clone)) {
        delete clone;
        return;
    }
    clone->Initialize();
}
}  // namespace

GameObject::GameObject(const std::string& name, SceneManagement::Scene* scene)
    : name(name), scene(scene) {
    if (scene) {
        scene->AddObject(this);
    }
}

void GameObject::SetName(const std::string& newName) {
    if (newName == name) {
        return;
    }
    const std::string oldName = std::exchange(name, newName);
    if (scene) {
        scene->OnObjectRenamed(*this, oldName);
    }
}

GameObject::~GameObject() {
    // Entries are emptied one by one so a destructor that looks at its siblings finds
    // either a live component or an empty entry, never a freed one.
    for (auto& [key, component] : components) {
        component.reset();
    }
}

GameObject* GameObject::Clone(SceneManagement::Scene* target) {
    if (!target) {
        TraceDebug::ExceptionData(kFile, "Clone", "Passed invalid scene!", "Object name: " + name,
                                  TRACE_LINE);
        return nullptr;
    }
    GameObject* copy = new GameObject(name, target);

    // Each round copies the first component (in key order) whose dependencies are already
    // on the copy, so dependencies are copied first whatever their names.
    std::vector<ComponentBase*> waiting;
    for (auto& [key, component] : components) {
        waiting.push_back(component.get());
    }
    while (!waiting.empty()) {
        auto ready = waiting.begin();
        while (ready != waiting.end() && *ready && !DependenciesCopied(*ready, copy)) {
            ++ready;
        }
        if (ready == waiting.end()) {
            // A dependency the source lacks, or a cycle: waiting would never end. Copy the
            // rest as they stand rather than lose them.
            TraceDebug::ExceptionData(kFile, "Clone",
                                      "Component dependencies can never be met, copying the "
                                      "remaining components in key order!",
                                      "Object name: " + name, TRACE_LINE);
            for (ComponentBase* component : waiting) {
                CopyInto(component, copy);
            }
            break;
        }
        CopyInto(*ready, copy);
        waiting.erase(ready);
    }
    return copy;
}

void GameObject::AttachNamed(ComponentBase* component, const std::string& attachName) {
    if (!component) {
        return;
    }
    std::unique_ptr<ComponentBase>& slot = components[attachName];
    if (slot) {
        TraceDebug::ExceptionData(
            kFile, "AttachNamed", "Component overwrite requested, would lead to memory leak!",
            "Type of component being overwritten: " + component->GetTypeName(), TRACE_LINE);
        return;
    }
    slot.reset(component);
}

// A lookup leaves the map alone: an empty entry would count as a component that never
// initialises and make the loader report a dependency cycle that is not there.
ComponentBase* GameObject::GetComponent(std::string_view componentName) {
    auto found = components.find(componentName);
    return found == components.end() ? nullptr : found->second.get();
}

size_t GameObject::ComponentCount() const {
    size_t count = 0;
    for (const auto& [key, component] : components) {
        count += component ? 1 : 0;
    }
    return count;
}

bool GameObject::Holds(const ComponentBase* component) const {
    for (const auto& [key, held] : components) {
        if (held.get() == component) {
            return true;
        }
    }
    return false;
}
