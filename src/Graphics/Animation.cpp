#include "Graphics/Animation.h"

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Graphics/AnimationSequence.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/Sprite.h"

namespace Components {

namespace {
// Frame 0 of no frames is every placed animation before code plays it; any other frame
// outside the count is a typo the sprite would show as a wrong or missing cell.
void CheckRead(const Animation& animation, const RTTI::ProblemSink& problems) {
    if (animation.frameIndex_ > 0 && animation.frameIndex_ >= animation.frameCount_) {
        problems("frameIndex_", "frame " + std::to_string(animation.frameIndex_) +
                                    " is not one of its " + std::to_string(animation.frameCount_) +
                                    " frames");
    }
}

RTTI::TypeRegistrar<Animation> registrar(
    Animation::kTypeName, [](RTTI::TypeRegistrar<Animation>& r) {
        r.Component()
            .Check(CheckRead)
            .Member("frameIndex_", &Animation::frameIndex_, "unsigned")
            .Member("frameCount_", &Animation::frameCount_, "unsigned")
            .Member("frameDelay_", &Animation::frameDelay_, "float")
            .Member("frameDuration_", &Animation::frameDuration_, "float")
            .Member("isRunning_", &Animation::isRunning_, "bool")
            .Member("isLooping_", &Animation::isLooping_, "bool")
            .Member("isDone_", &Animation::isDone_, "bool")
            .Dependency(Sprite::kTypeName);
    });
}  // namespace

Animation::Animation(GameObject* owner) : ComponentTemplate(owner) {
    ConnectUpdate();
}

Animation::Animation(GameObject* newOwner, const Animation& source)
    : ComponentTemplate(newOwner),
      frameIndex_(source.frameIndex_),
      frameCount_(source.frameCount_),
      frameDelay_(source.frameDelay_),
      frameDuration_(source.frameDuration_),
      isRunning_(source.isRunning_),
      isLooping_(source.isLooping_),
      isDone_(source.isDone_),
      sequence(source.sequence) {
    ConnectUpdate();
}

Animation::~Animation() = default;

ComponentBase* Animation::Clone(GameObject* newOwner) {
    return new Animation(newOwner, *this);
}

void Animation::OnInitialize() {
    ConnectUpdate();
}

// Code-built animations connect in their constructor and are initialised afterwards too:
// one connection, or every update would count twice.
void Animation::ConnectUpdate() {
    if (!GetOwner() || !GetOwner()->GetScene()) {
        return;
    }
    EventManager& events = GetOwner()->GetScene()->GetEventManager();
    if (!IsConnectedTo(events, EventSystem::LogicUpdateEvent::id)) {
        events.Connect(this, &Animation::OnLogicUpdate);
    }
}

void Animation::Play(unsigned frameCount, float frameDuration, bool looping) {
    sequence = nullptr;
    isRunning_ = true;
    frameCount_ = frameCount;
    frameDuration_ = frameDuration;
    isLooping_ = looping;
    frameIndex_ = 0;
    frameDelay_ = frameDuration;
    ShowFrame(0);
}

void Animation::SetFrameIndex(unsigned index) {
    frameIndex_ = index;
    ShowFrame(index);
}

void Animation::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    Step(GetOwner()->GetScene()->GetTimeManager().GetDT());
}

void Animation::Step(float seconds) {
    isDone_ = false;
    if (!isRunning_) {
        return;
    }
    frameDelay_ -= seconds;
    if (frameDelay_ < 0.0f) {
        Advance();
    }
}

void Animation::Advance() {
    ++frameIndex_;
    if (frameIndex_ >= frameCount_) {
        if (isLooping_) {
            frameIndex_ = 0;
        } else {
            // An animation of no frames rests on frame 0 rather than wrapping below it.
            frameIndex_ = frameCount_ > 0 ? frameCount_ - 1 : 0;
            isRunning_ = false;
        }
        isDone_ = true;
    }
    if (isRunning_) {
        ShowFrame(frameIndex_);
        // Added, not assigned: the overshoot below zero shortens this frame, so the
        // average rate stays exact at any frame time.
        frameDelay_ += frameDuration_;
    } else {
        frameDelay_ = 0.0f;
    }
}

void Animation::ShowFrame(unsigned index) {
    unsigned cell = index;
    if (sequence && index < sequence->entries.size()) {
        cell = sequence->entries[index].first;
        frameDuration_ = sequence->entries[index].second;
    }
    if (Sprite* sprite = GetOwner() ? GetOwner()->GetComponent<Sprite>() : nullptr) {
        sprite->SetFrame(cell);
    }
}

}  // namespace Components
