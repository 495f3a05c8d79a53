#pragma once
// The in-game developer editor. Its GUI binding and windows arrive with the editor
// itself; until then the system takes its place in the list and does nothing.
#include <string>

#include "Engine/Events.h"
#include "Engine/InputTaker.h"
#include "Engine/System.h"

class Editor : public SystemManagement::System, public InputHandling::InputTaker {
public:
    // The editor's own event: its windows are drawn by a listener of it, once per frame
    // while something sends it.
    class EditorUpdate : public EventSystem::EventTemplate<EditorUpdate> {};

    Editor(const std::string& alias, const std::string& name);
    ~Editor() override;

    // Takes the pending window events while the editor holds the input.
    void ProcessInput() override;
};
