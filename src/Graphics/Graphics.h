#pragma once
// The graphics system: shaders, meshes, textures and animations. The registries arrive
// with the drawing work; until then the system takes its place in the list.
#include <string>

#include "Engine/System.h"

namespace GraphicsSystem {

class Graphics : public SystemManagement::System {
public:
    Graphics(const std::string& alias, const std::string& name) : System(alias, name) {}
    ~Graphics() override = default;
};

}  // namespace GraphicsSystem
