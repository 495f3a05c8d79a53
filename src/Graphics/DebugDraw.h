#pragma once
// Collider outlines over the finished picture. The system holds no state: the switch below
// decides whether colliders draw their outlines in the debug pass after the layer passes.
#include <string>

#include "Engine/System.h"

// Off at start; the outline cheat flips it.
extern bool debugDrawEnabled;

class DebugDraw : public SystemManagement::System {
public:
    DebugDraw(const std::string& alias, const std::string& name) : System(alias, name) {}
    ~DebugDraw() override = default;
};
