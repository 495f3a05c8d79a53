#pragma once
// The sound system. The audio layer and the 24 named sounds arrive with the audio work;
// until then the system takes its place in the list and does nothing.
#include <string>

#include "Engine/System.h"

class SoundSystem : public SystemManagement::System {
public:
    SoundSystem(const std::string& alias, const std::string& name) : System(alias, name) {}
    ~SoundSystem() override = default;
};
