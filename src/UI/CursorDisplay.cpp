#include "UI/CursorDisplay.h"

#include <string>

#include "Engine/RTTI.h"
#include "Engine/System.h"
#include "Engine/WindowManagement.h"

namespace {
const std::string kWindowName = "Window";

RTTI::TypeRegistrar<CursorDisplay> registrar(
    CursorDisplay::kTypeName, [](RTTI::TypeRegistrar<CursorDisplay>& r) {
        r.Component().Member("showCursorOnStartup", &CursorDisplay::showCursorOnStartup, "bool");
    });
}  // namespace

void CursorDisplay::SetCursorVisible(bool visible) {
    if (SystemManagement::SystemList().empty()) {
        return;
    }
    auto* window = SystemManagement::GetSystemByName<WindowSystem::WindowManagement>(kWindowName);
    if (window) {
        window->SetCursorVisible(visible);
    }
}

Components::ComponentBase* CursorDisplay::Clone(GameObject* newOwner) {
    auto* copy = new CursorDisplay(newOwner);
    copy->showCursorOnStartup = showCursorOnStartup;
    return copy;
}

void CursorDisplay::OnInitialize() {
    SetCursorVisible(showCursorOnStartup);
}
