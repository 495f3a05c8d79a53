#pragma once
// Collider outlines. The system itself holds no state; the outlines arrive with colliders.
#include <string>

#include "Engine/System.h"

class DebugDraw : public SystemManagement::System {
public:
    DebugDraw(const std::string& alias, const std::string& name) : System(alias, name) {}
    ~DebugDraw() override = default;
};
