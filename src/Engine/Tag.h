#pragma once
// Marks an object for the gameplay code with one string ("Grindable", "Pushable",
// "Heavy", "Wall", "Bouncable", ...), compared exactly.
#include <string>

#include "Engine/Component.h"

class Tag : public Components::ComponentTemplate<Tag> {
public:
    static constexpr const char* kTypeName = "Tag";
    static constexpr const char* kDefaultTag = "Nothing";

    Tag() = default;
    explicit Tag(GameObject* owner) : ComponentTemplate(owner) {}

    // Copies carry the default tag, not the source's.
    ComponentBase* Clone(GameObject* newOwner) override { return new Tag(newOwner); }

    std::string tag = kDefaultTag;
};
