#pragma once
// The cheat keys. They arrive with the gameplay; until then the system takes its place in
// the list and does nothing.
#include <string>

#include "Engine/System.h"

class CheatSystem : public SystemManagement::System {
public:
    CheatSystem(const std::string& alias, const std::string& name);
    ~CheatSystem() override;
};
