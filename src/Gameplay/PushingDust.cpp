#include "Gameplay/PushingDust.h"

#include <cmath>

#include "Audio/SoundEngine.h"
#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/ParticleEffects.h"
#include "Physics/Physics.h"

namespace {
// Loudness and shake grow with the speed, less than in proportion: k = 0.25 v^0.75.
constexpr float kLoudnessFactor = 0.25f;
constexpr float kLoudnessPower = 0.75f;
constexpr float kShakePerLoudness = 0.03125f;
constexpr float kShakeSeconds = 0.2f;
constexpr int kLoopForever = -1;

RTTI::TypeRegistrar<PushingDust> registrar(PushingDust::kTypeName,
                                           [](RTTI::TypeRegistrar<PushingDust>& r) {
                                               r.Component()
                                                   .Dependency(Components::Transform::kTypeName)
                                                   .Dependency(Components::Physics::kTypeName);
                                           });
}  // namespace

PushingDust::~PushingDust() {
    // A block unloaded mid-slide must not leave its loop playing on the slot.
    if (sliding) {
        if (SoundSystem* sound = FindSoundSystem()) {
            sound->StopChannel(kSoundSlot);
        }
    }
}

Components::ComponentBase* PushingDust::Clone(GameObject* newOwner) {
    return new PushingDust(newOwner);
}

// The speed check is connected before the generator is made, so within one update it
// switches the dust on or off before the generator spawns: the dust answers the push in
// the same frame.
void PushingDust::OnInitialize() {
    GetOwner()->GetScene()->GetEventManager().Connect(this, &PushingDust::OnLogicUpdate);
    PushingObjectGenerator* dust = GetOwner()->AddComponent<PushingObjectGenerator>();
    if (!dust) {
        dust = GetOwner()->GetComponent<PushingObjectGenerator>();
    }
    if (dust) {
        dust->Deactivate();
    }
    generator = dust;
    sliding = false;
}

// The generator is a sibling component that can be removed on its own: it is only used
// while it exists and the object still holds it.
PushingObjectGenerator* PushingDust::GetGenerator() const {
    PushingObjectGenerator* dust = generator.Get();
    return dust && GetOwner() && GetOwner()->Holds(dust) ? dust : nullptr;
}

void PushingDust::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    const Components::Physics* body = Components::FindBody(GetOwner());
    if (!body) {
        return;
    }
    const float speed = std::abs(body->velocity_.x);
    if (speed > kSlideSpeed) {
        Slide(speed);
    } else {
        Stop();
    }
}

void PushingDust::Slide(float speed) {
    if (PushingObjectGenerator* dust = GetGenerator()) {
        if (!dust->active) {
            dust->Activate();
        }
        dust->StartEmitting();
    }
    SoundSystem* sound = FindSoundSystem();
    if (!sliding) {
        if (sound) {
            sound->PlaySound(
                SoundParams{SoundNames::kObjectSlide, kSoundSlot, kLoopForever, kSoundVolume});
        }
        sliding = true;
        return;
    }
    const float loudness = kLoudnessFactor * std::pow(speed, kLoudnessPower);
    if (sound) {
        sound->SetChannelVolume(kSoundSlot, kSoundVolume * loudness);
    }
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    scene->GetCamera().StartShake(scene, kShakePerLoudness * loudness, kShakeSeconds);
}

void PushingDust::Stop() {
    if (PushingObjectGenerator* dust = GetGenerator()) {
        dust->StopEmitting();
    }
    if (sliding) {
        if (SoundSystem* sound = FindSoundSystem()) {
            sound->StopChannel(kSoundSlot);
        }
        sliding = false;
    }
}
