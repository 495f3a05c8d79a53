#pragma once
// Steps its object's sprite through the cells of the sprite's sheet at a fixed rate, once
// or in a loop.
//
// At most one frame is advanced per logic update, and the overshoot below zero carries
// into the next frame's delay, so the average rate is exact. The delay counts the scene's
// time, before the assets are loaded as after: counted in frames, the opening's spray took
// four times as long on a machine that draws 15 frames a second. isDone_ is set by the update that
// passes the last frame and cleared at the start of the next one, so whoever checks it sees it once
// per pass.
#include "Engine/Component.h"
#include "Engine/Events.h"

namespace GraphicsSystem {
class AnimationSequence;
}

namespace Components {

class Animation : public ComponentTemplate<Animation> {
public:
    static constexpr const char* kTypeName = "Components::Animation";
    Animation() = default;
    explicit Animation(GameObject* owner);
    Animation(GameObject* newOwner, const Animation& source);
    ~Animation() override;

    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;

    void Play(unsigned frameCount, float frameDuration, bool looping);
    // Shows `index` at once; timing and running state are untouched.
    void SetFrameIndex(unsigned index);
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);
    // One update with a step of `seconds`, for an animation stepped by hand outside the
    // frame loop (the loading indicator, while the frame loop waits on the loading).
    void Step(float seconds);

    unsigned frameIndex_ = 0;
    unsigned frameCount_ = 0;
    float frameDelay_ = 0.0f;
    float frameDuration_ = 0.0f;
    bool isRunning_ = false;
    bool isLooping_ = false;
    bool isDone_ = false;

    // Optional per-frame cells and durations; Play detaches it. Not owned.
    const GraphicsSystem::AnimationSequence* sequence = nullptr;

private:
    void Advance();
    void ShowFrame(unsigned index);
    void ConnectUpdate();
};

}  // namespace Components
