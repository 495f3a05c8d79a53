#pragma once
// A rail the guitarist grinds on. Its Tag switches it: "Grindable" (or "grindable") makes it
// live, with its collider taking part and its sparks on; any other value switches both off.
// A live rail is solid only while the guitarist is above its centre, so he can jump up
// through it from below; the drummer's touch makes it passable (his controller does that)
// until the next update puts it back.
#include "Engine/Component.h"
#include "Engine/Events.h"

class GrindingRailComponent : public Components::ComponentTemplate<GrindingRailComponent> {
public:
    static constexpr const char* kTypeName = "GrindingRailComponent";
    static constexpr const char* kLiveTag = "Grindable";
    static constexpr const char* kOffTag = "Nothing";

    GrindingRailComponent() = default;
    explicit GrindingRailComponent(GameObject* owner) : ComponentTemplate(owner) {}
    ~GrindingRailComponent() override;

    // A copy starts from the defaults, whatever the source holds.
    ComponentBase* Clone(GameObject* newOwner) override {
        return new GrindingRailComponent(newOwner);
    }
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    bool startInactive = false;
    bool railActive = true;
    bool wasActive = true;
};
