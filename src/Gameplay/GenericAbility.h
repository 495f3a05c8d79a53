#pragma once
// A special move of the drummer: a component its controller adds when it starts, which reads
// its own key every logic update and runs its own timers. Abilities are not saved in scene
// files.
#include <string>

#include "Engine/Component.h"
#include "Engine/Events.h"

class GenericAbility : public Components::ComponentTemplate<GenericAbility> {
public:
    static constexpr const char* kTypeName = "GenericAbility";

    ~GenericAbility() override;
    virtual void UseAbility() = 0;
    virtual std::string QualifiedName() const = 0;
    virtual void OnLogicUpdate(EventSystem::LogicUpdateEvent* event) = 0;

protected:
    GenericAbility(GameObject* owner, const std::string& typeName);
    float DT() const;
    // Whether the ability's key is live: not while its player's controls are off (a
    // level's fade-in, the closing fade of a win or a loss).
    bool KeyTriggered(int key) const;
};
