#pragma once
// Base of every component.
//
// A component lives in the component map of one game object, keyed by its attach name
// (normally its type name). Components connect their per-frame callbacks to their scene's
// event manager in OnInitialize; being Listeners, their connections go with them.
// Destruction is deferred to the scene's clean-up pass so that no map changes while it is
// walked.
#include <string>

#include "Engine/Listener.h"

class GameObject;

namespace Components {

int NextComponentId();

class ComponentBase : public EventSystem::Listener {
public:
    ComponentBase() = default;
    ComponentBase(const ComponentBase&) = delete;
    ComponentBase& operator=(const ComponentBase&) = delete;

    virtual int GetTypeId() = 0;
    // A copy attached to `newOwner`, or null for classes that cannot be copied.
    virtual ComponentBase* Clone(GameObject* newOwner) = 0;
    virtual void Unused() {}
    virtual ~ComponentBase() = default;
    virtual std::string GetTypeName() = 0;
    virtual void OnInitialize() {}
    virtual void OnDestroy() {}

    GameObject* GetOwner() const { return owner; }
    void SetOwner(GameObject* newOwner) { owner = newOwner; }
    bool IsInitialized() const { return initialized; }
    bool IsMarkedForDestruction() const { return markedForDestruction; }

    // Runs OnInitialize once, when the component has an owner.
    void Initialize();
    // The loader's form: sets the owner, then runs OnInitialize once.
    void Initialize(GameObject* newOwner);
    // Queues the component for the scene's component clean-up pass.
    void MarkForDestruction();

protected:
    // Sets the owner only; ComponentTemplate attaches. Attaching from here would let a
    // refused attach ask this half-built object for its type name, a pure virtual call.
    explicit ComponentBase(GameObject* owner) : owner(owner) {}
    // Offers this component to its owner under `attachName`.
    void AttachToOwner(const std::string& attachName);

private:
    GameObject* owner = nullptr;
    bool initialized = false;
    bool markedForDestruction = false;
};

// Gives T a component type id and its default attach name T::kTypeName. Classes below
// an abstract intermediate share the intermediate's template, so they answer its id; they
// derive through DerivedComponent to answer their own GetTypeName.
template <typename T>
class ComponentTemplate : public ComponentBase {
public:
    static const int id;
    static std::string TypeName() { return T::kTypeName; }

    ComponentTemplate() = default;
    // Both attach to `owner`, under TypeName() or the given name. A refused attach reports
    // T's type name: the subclass part of the object does not exist yet.
    explicit ComponentTemplate(GameObject* owner) : ComponentBase(owner) {
        AttachToOwner(TypeName());
    }
    ComponentTemplate(GameObject* owner, const std::string& attachName) : ComponentBase(owner) {
        AttachToOwner(attachName);
    }

    int GetTypeId() override { return id; }
    std::string GetTypeName() override { return T::kTypeName; }
};

template <typename T>
const int ComponentTemplate<T>::id = NextComponentId();

// The way to derive a component type T from an intermediate component class Base (a player
// controller from the generic one, an ability, a particle generator): T answers its own
// registered type name, so scene files load and export it under that name, and forgetting
// an override cannot turn it into its parent there.
template <typename T, typename Base>
class DerivedComponent : public Base {
public:
    using Base::Base;
    std::string GetTypeName() override { return T::kTypeName; }
};

}  // namespace Components
