#include "Editor/Editor.h"

Editor::Editor(const std::string& alias, const std::string& name) : System(alias, name) {}

Editor::~Editor() = default;

void Editor::ProcessInput() {}
