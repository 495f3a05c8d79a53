/*
 * Applies showCursorOnStartup to the window's cursor whenever the component initializes; the
 * registrar lets scene files set the flag, and a clone carries it over.
 */
#include "UI/CursorDisplay.h"

#include "Engine/RTTI.h"
#include "Engine/WindowManagement.h"

namespace {
RTTI::TypeRegistrar<CursorDisplay> registrar(
    CursorDisplay::kTypeName, [](RTTI::TypeRegistrar<CursorDisplay>& r) {
        r.Component().Member("showCursorOnStartup", &CursorDisplay::showCursorOnStartup, "bool");
    });
}  // namespace

Components::ComponentBase* CursorDisplay::Clone(GameObject* newOwner) {
    auto* copy = new CursorDisplay(newOwner);
    copy->showCursorOnStartup = showCursorOnStartup;
    return copy;
}

void CursorDisplay::OnInitialize() {
    WindowSystem::SetCursorVisible(showCursorOnStartup);
}
