#pragma once
// The end-of-game mark, `SpecialVictory` in scene files: confetti over the scene and the
// fanfare, once, when the scene starts.
#include "Engine/Component.h"

class SpecialVictory : public Components::ComponentTemplate<SpecialVictory> {
public:
    static constexpr const char* kTypeName = "SpecialVictory";

    SpecialVictory() = default;
    explicit SpecialVictory(GameObject* owner) : ComponentTemplate(owner) {}

    ComponentBase* Clone(GameObject* newOwner) override { return new SpecialVictory(newOwner); }
    void OnInitialize() override;
};
