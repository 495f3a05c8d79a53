#pragma once
// Collider outlines over the finished picture. In the debug pass after the layer passes,
// while the switch below is on, the system walks every registered scene and outlines each
// object's collider. The walk lives here, not in the colliders, so that physics knows
// nothing of drawing.
#include <string>

#include "Engine/Events.h"
#include "Engine/System.h"

namespace Components {
class Collider;
}

// Off at start; the outline cheat flips it.
extern bool debugDrawEnabled;

// Outlines a box collider with the debug shader and mesh, placed by its object's position
// and rotation and sized by the box alone, seen through its scene's camera. Circles draw
// nothing. Blending is off while it draws and on again afterwards. Problems go to
// standard output and the next collider draws as usual.
void DrawCollider(Components::Collider* collider);

class DebugDraw : public SystemManagement::System {
public:
    DebugDraw(const std::string& alias, const std::string& name) : System(alias, name) {}
    ~DebugDraw() override;

    void Initialize() override;
    void OnDebugGraphicsUpdate(EventSystem::DebugGraphicsUpdateEvent* event);
};
