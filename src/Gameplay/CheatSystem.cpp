#include "Gameplay/CheatSystem.h"

CheatSystem::CheatSystem(const std::string& alias, const std::string& name) : System(alias, name) {}

CheatSystem::~CheatSystem() = default;
