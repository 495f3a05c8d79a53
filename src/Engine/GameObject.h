#pragma once
// A named container of components inside one scene. The object owns its components; its
// scene owns the object. Components are keyed by attach name, so an object holds at most
// one component per type name. Lookups never add entries; walkers of the map still skip
// empty ones.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Component.h"

namespace SceneManagement {
class Scene;
}
namespace Components {
class Transform;
class Collider;
}  // namespace Components

class GameObject {
public:
    // Transparent, so a lookup by a type's kTypeName (a C string, often longer than the
    // strings that fit inside std::string) builds no temporary key: gameplay looks
    // components up every frame.
    using ComponentMap =
        std::map<std::string, std::unique_ptr<Components::ComponentBase>, std::less<>>;

    // Adds itself to `scene`, which may rename it to keep names unique.
    GameObject(const std::string& name, SceneManagement::Scene* scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // A copy in `target`, components copied after the components they depend on.
    GameObject* Clone(SceneManagement::Scene* target);

    // Takes ownership unless the name is taken (then reports; the caller keeps it).
    void AttachNamed(Components::ComponentBase* component, const std::string& name);
    Components::ComponentBase* GetComponent(std::string_view name);
    template <typename T>
    T* GetComponent() {
        return static_cast<T*>(GetComponent(T::kTypeName));
    }
    // Constructs T on this object and initialises it; null when its name was taken.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        T* component = new T(this, std::forward<Args>(args)...);
        if (!Holds(component)) {
            delete component;
            return nullptr;
        }
        component->Initialize();
        return component;
    }
    // Whether `component` is attached to this object (under any name).
    bool Holds(const Components::ComponentBase* component) const;
    ComponentMap& GetComponents() { return components; }
    // Live components, empty entries not counted.
    size_t ComponentCount() const;

    const std::string& GetName() const { return name; }
    // Takes effect at once, for lookups in its scene too.
    void SetName(const std::string& newName);
    // The whole name, which is what its scene's name index keys on: a looser match here
    // would have to be taught to the index too.
    bool HasName(const std::string& other) const { return name == other; }
    SceneManagement::Scene* GetScene() const { return scene; }

    Components::Transform* GetTransform() const { return transform; }
    void SetTransform(Components::Transform* t) { transform = t; }
    Components::Collider* GetCollider() const { return collider; }
    void SetCollider(Components::Collider* c) { collider = c; }

    void MarkForDestruction() { destroyed = true; }
    bool IsDestroyed() const { return destroyed; }

    bool exportable = true;

private:
    std::string name;
    bool destroyed = false;
    ComponentMap components;
    SceneManagement::Scene* scene;
    Components::Transform* transform = nullptr;
    Components::Collider* collider = nullptr;
};
