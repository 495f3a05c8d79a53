#include "Gameplay/ButtonUpdateComponent.h"

#include "Audio/SoundCatalogue.h"
#include "Audio/SoundEngine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/ButtonActions.h"
#include "Gameplay/GenericPlayerController.h"
#include "Graphics/ParticleEffects.h"
#include "Graphics/Sprite.h"

namespace {
constexpr const char* kPressSound = SoundNames::kButtonPress;
constexpr int kPlayOnce = 0;
constexpr float kShown = 1.0f;
constexpr float kHidden = 0.0f;

RTTI::TypeRegistrar<ButtonUpdateComponent> registrar(
    ButtonUpdateComponent::kTypeName, [](RTTI::TypeRegistrar<ButtonUpdateComponent>& r) {
        r.Component()
            .Member("activated", &ButtonUpdateComponent::activated, "bool")
            .Dependency(Components::Sprite::kTypeName);
    });

Components::Sprite* PromptSprite(SceneManagement::Scene* scene, const std::string& name) {
    GameObject* prompt = scene->FindObject(name);
    return prompt ? prompt->GetComponent<Components::Sprite>() : nullptr;
}

void SetAlpha(Components::Sprite* sprite, float alpha) {
    if (sprite) {
        sprite->SetAlpha(alpha);
    }
}

bool InReach(const glm::vec2& d) {
    constexpr float reach = ButtonUpdateComponent::kReach;
    return -reach < d.x && d.x <= reach && -reach < d.y && d.y <= reach;
}
}  // namespace

ButtonUpdateComponent::~ButtonUpdateComponent() = default;

// A button saved as pressed still starts waiting: a level always begins unsolved. A level
// restored from its checkpoint carries on instead: a button pressed before then stays
// pressed, with its pressed picture and its targets as they were (the kept text holds
// them), since a button works once per life of its level.
void ButtonUpdateComponent::OnInitialize() {
    GameObject* owner = GetOwner();
    owner->GetScene()->GetEventManager().Connect(this, &ButtonUpdateComponent::OnLogicUpdate);
    if (!owner->GetScene()->IsRestored()) {
        activated = false;
    }
    ButtonSmackGenerator* burst = owner->AddComponent<ButtonSmackGenerator>();
    if (!burst) {
        burst = owner->GetComponent<ButtonSmackGenerator>();
    }
    if (burst) {
        burst->Deactivate();
    }
    smackGenerator = burst;
}

// The burst is a sibling component that can be removed on its own: it is only used while
// it exists and the object still holds it.
ButtonSmackGenerator* ButtonUpdateComponent::GetSmackGenerator() const {
    ButtonSmackGenerator* burst = smackGenerator.Get();
    return burst && GetOwner()->Holds(burst) ? burst : nullptr;
}

void ButtonUpdateComponent::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    if (activated) {
        UpdateSmack(GetOwner()->GetScene()->GetTimeManager().GetDT());
        return;
    }
    Watch(Presser{PlayerController::GenericPlayerController::kGuitaristObject, guitaristPromptName,
                  kGuitaristKey, kGuitaristSlot, showingGuitaristPrompt});
    // After a press the drummer's half would show his prompt again, for good: a pressed
    // button never updates it after this.
    if (!activated) {
        Watch(Presser{PlayerController::GenericPlayerController::kDrummerObject, drummerPromptName,
                      kDrummerKey, kDrummerSlot, showingDrummerPrompt});
    }
}

// The burst is switched off again every second after the first; switching off an idle
// generator changes nothing.
void ButtonUpdateComponent::UpdateSmack(float dt) {
    smackTimer -= dt;
    if (smackTimer <= 0.0f) {
        if (ButtonSmackGenerator* smack = GetSmackGenerator()) {
            smack->Deactivate();
        }
        smackTimer = kSmackTime;
    }
}

void ButtonUpdateComponent::Watch(const Presser& presser) {
    GameObject* owner = GetOwner();
    SceneManagement::Scene* scene = owner->GetScene();
    GameObject* player = scene->FindObject(presser.object);
    if (!player || !player->GetTransform() || !owner->GetTransform()) {
        return;
    }
    Components::Sprite* prompt = PromptSprite(scene, presser.promptName);
    const glm::vec2 d =
        owner->GetTransform()->GetTranslation() - player->GetTransform()->GetTranslation();
    if (!InReach(d)) {
        if (presser.showing) {
            SetAlpha(prompt, kHidden);
            presser.showing = false;
        }
        return;
    }
    SetAlpha(prompt, kShown);
    presser.showing = true;
    if (!InputHandling::InputSystem::IsKeyTriggered(presser.key) ||
        !PlayerController::TakesKeys(player)) {
        return;
    }
    if (SoundSystem* sound = FindSoundSystem()) {
        sound->PlaySound(SoundParams{kPressSound, presser.soundSlot, kPlayOnce, kPressVolume});
    }
    SetAlpha(PromptSprite(scene, guitaristPromptName), kHidden);
    SetAlpha(PromptSprite(scene, drummerPromptName), kHidden);
    showingGuitaristPrompt = false;
    showingDrummerPrompt = false;
    Press();
}

void ButtonUpdateComponent::Press() {
    GameObject* owner = GetOwner();
    if (auto* rail = owner->GetComponent<ActivateRailButton>()) {
        rail->Perform();
    }
    if (auto* textures = owner->GetComponent<ChangeTextureButton>()) {
        textures->Perform();
    }
    if (auto* collider = owner->GetComponent<DeactivateColliderButton>()) {
        collider->Perform();
    }
    if (auto* sprite = owner->GetComponent<Components::Sprite>()) {
        sprite->SetTexture(kPressedTexture);
    }
    smackTimer = kSmackTime;
    if (ButtonSmackGenerator* smack = GetSmackGenerator()) {
        smack->Activate();
    }
    activated = true;
}
