#pragma once
// Something in a level that a player switches between two states with a key. Every kind
// of trigger shares this type's component id, so code can ask an object for "its trigger"
// whatever kind it is.
#include <string>

#include "Engine/Component.h"

class Trigger : public Components::ComponentTemplate<Trigger> {
public:
    static constexpr const char* kTypeName = "Trigger";

    Trigger() = default;
    Trigger(GameObject* owner, const std::string& typeName) : ComponentTemplate(owner, typeName) {}

    virtual void Toggle() = 0;
};
