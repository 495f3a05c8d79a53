#pragma once
// Dust, a sliding sound and a slight camera shake while its object is pushed along.
//
// The object's horizontal speed decides: above kSlideSpeed the dust flows and the slide
// sound loops on its effects slot, louder and shakier the faster the object goes; at or
// below it the dust stops (live puffs finish) and the sound is cut.
#include "Engine/Component.h"
#include "Engine/Events.h"

class PushingObjectGenerator;

class PushingDust : public Components::ComponentTemplate<PushingDust> {
public:
    static constexpr const char* kTypeName = "PushingDust";
    static constexpr float kSlideSpeed = 0.5f;
    static constexpr int kSoundSlot = 1;
    static constexpr float kSoundVolume = 0.25f;

    PushingDust() = default;
    explicit PushingDust(GameObject* owner) : ComponentTemplate(owner) {}
    ~PushingDust() override;

    // A copy makes its own generator when it starts.
    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    // Whether the slide sound is on its slot.
    bool IsSliding() const { return sliding; }
    // The object's pushing dust generator; null before the start or once it is gone.
    PushingObjectGenerator* GetGenerator() const;

private:
    void Slide(float speed);
    void Stop();

    EventSystem::ListenerRef<PushingObjectGenerator> generator;
    bool sliding = false;
};
