#pragma once
// A door the guitarist opens and closes with G while he stands a little to its right. An
// open door lets everyone through (its collider stops resolving) and shows "OpenDoor"; a
// closed one is solid and shows "ClosedDoor". Every door starts closed (in a level restored
// from its checkpoint: as it was then).
//
// The key hint is an object of its own, "Door Button", built above the door when the door
// starts. It belongs to the running level only: scene export leaves it out, so a saved
// level does not gain one more hint each time it is saved and loaded.
#include "Engine/Events.h"
#include "Gameplay/SayProblem.h"
#include "Gameplay/Trigger.h"

class DoorTrigger : public Components::DerivedComponent<DoorTrigger, Trigger> {
public:
    static constexpr const char* kTypeName = "DoorTrigger";
    static constexpr const char* kPromptName = "Door Button";
    static constexpr const char* kPromptTexture = "DoorTutorial";
    static constexpr const char* kOpenTexture = "OpenDoor";
    static constexpr const char* kClosedTexture = "ClosedDoor";
    static constexpr int kToggleKey = 10;  // G
    // The hint floats this far above the door, at this size.
    static constexpr float kPromptHeight = 1.5f;
    static constexpr float kPromptWidth = 1.45f;
    static constexpr float kPromptTall = 0.65f;
    static constexpr int kPromptLayer = 9;
    static constexpr int kPromptShader = 0;
    static constexpr int kPromptMesh = 1;
    // The guitarist works the door from this band to its right (near edge included, far
    // edge not), at any height.
    static constexpr float kNearest = 0.65f;
    static constexpr float kFarthest = 1.5f;

    DoorTrigger() = default;
    explicit DoorTrigger(GameObject* owner) : DerivedComponent(owner, kTypeName) {}
    ~DoorTrigger() override;

    // A copy starts closed and builds its own hint.
    ComponentBase* Clone(GameObject* newOwner) override { return new DoorTrigger(newOwner); }
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);
    void Toggle() override;

    bool closed = true;
    // The "Door Button" object; null when the door has no transform to place it by.
    GameObject* promptObject = nullptr;

private:
    void BuildPrompt();
    void SetPromptAlpha(float alpha);

    ProblemOnce problem;
};
