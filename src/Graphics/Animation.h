#pragma once
// Steps its object's sprite through the cells of the sprite's sheet at a fixed rate, once
// or in a loop.
//
// At most one frame is advanced per logic update, and the overshoot below zero carries
// into the next frame's delay, so the average rate is exact. Before the assets are loaded
// there is no frame time (loading runs outside the frame loop), so each update counts a
// fixed 1/60 s. isDone_ is set by the update that passes the last frame and cleared at the
// start of the next one, so whoever checks it sees it once per pass.
#include "Engine/Component.h"
#include "Engine/Events.h"

namespace GraphicsSystem {
class AnimationSequence;
}

namespace Components {

class Animation : public ComponentTemplate<Animation> {
public:
    static constexpr const char* kTypeName = "Components::Animation";
    // The frame time counted while assets load.
    static constexpr float kLoadingFrameTime = 0.0167f;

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
    bool connected = false;
};

}  // namespace Components
