#pragma once
// Shows or hides the mouse cursor when its scene starts: menus show it, levels hide it.
#include "Engine/Component.h"

class CursorDisplay : public Components::ComponentTemplate<CursorDisplay> {
public:
    static constexpr const char* kTypeName = "CursorDisplay";

    CursorDisplay() = default;
    explicit CursorDisplay(GameObject* owner) : ComponentTemplate(owner) {}

    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;

    bool showCursorOnStartup = true;
};
