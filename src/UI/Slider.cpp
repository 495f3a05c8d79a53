#include "UI/Slider.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Audio/SoundEngine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/PlayerSettings.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"

namespace {
const std::string kNoSceneChange = "NoSceneChange";
const std::string kAlsoNoSceneChange = "AlsoNoSceneChange";

RTTI::TypeRegistrar<Slider> registrar(Slider::kTypeName, [](RTTI::TypeRegistrar<Slider>& r) {
    r.Component()
        .Member("buttonType", &Slider::buttonType, "std::string")
        .Member("minimumXDistance", &Slider::minimumXDistance, "float")
        .Member("maximumXDistance", &Slider::maximumXDistance, "float")
        .Member("currentValue", &Slider::currentValue, "float");
});

// The master slider's whole work is the volume, which the drag sets itself.
void NoAction(const std::string& /*unused*/, const std::string& /*unused*/) {}

// Music and effects alike: the slider is the one master volume.
void SetGroupVolumes(float value) {
    if (SoundSystem* sound = FindSoundSystem()) {
        sound->SetGroupVolume(SoundSystem::kMusicGroup, value / Slider::kFullValue);
        sound->SetGroupVolume(SoundSystem::kEffectsGroup, value / Slider::kFullValue);
    }
}
}  // namespace

Slider::Slider(GameObject* owner) : ComponentTemplate(owner) {
    Refresh();
    ConnectEvents();
}

Slider::~Slider() = default;

Components::ComponentBase* Slider::Clone(GameObject* newOwner) {
    return new Slider(newOwner);
}

void Slider::OnInitialize() {
    if (buttonType == kMasterAudioSlider) {
        PlaceKnobAtSavedVolume();
    }
    Refresh();
    ConnectEvents();
}

// Only a slider its object really holds listens: one refused under a taken name is
// deleted at once.
void Slider::ConnectEvents() {
    GameObject* owner = GetOwner();
    if (!owner || !owner->GetScene() || !owner->Holds(this)) {
        return;
    }
    EventManager& events = owner->GetScene()->GetEventManager();
    if (!IsConnectedTo(events, EventSystem::LogicUpdateEvent::id)) {
        events.Connect(this, &Slider::OnLogicUpdate);
    }
}

Components::Transform* Slider::Knob() const {
    // Asked of the owner each time: the object's cached Transform is not yet set while a
    // scene file is still being read.
    return GetOwner() ? GetOwner()->GetComponent<Components::Transform>() : nullptr;
}

float Slider::ValueAt(float x) const {
    return (x - minimumXDistance) * kFullValue / (maximumXDistance - minimumXDistance);
}

void Slider::PlaceKnobAtSavedVolume() {
    Components::Transform* knob = Knob();
    if (!knob || !HasTrack()) {
        return;
    }
    const float volume = PlayerSettings::Current().volume;
    knob->SetTranslation(minimumXDistance + volume * (maximumXDistance - minimumXDistance),
                         knob->GetTranslation().y);
}

// A slider without a track has no ends to snap to: its value stays as it was.
void Slider::Refresh() {
    GameObject* owner = GetOwner();
    Components::Transform* transform = Knob();
    if (!transform) {
        if (owner && !saidNoTransform) {
            std::cout << "Slider \"" << owner->GetName()
                      << "\" has no Transform: it has no knob to drag" << std::endl;
            saidNoTransform = true;
        }
        return;
    }
    glm::vec2 knob = transform->GetTranslation();
    knobY = knob.y;
    if (HasTrack()) {
        currentValue = ValueAt(knob.x);
        if (currentValue < kSnapMargin) {
            currentValue = 0.0f;
            knob.x = minimumXDistance;
            transform->SetTranslation(knob);
        } else if (currentValue > kFullValue - kSnapMargin) {
            currentValue = kFullValue;
            knob.x = maximumXDistance;
            transform->SetTranslation(knob);
        }
    }
    const glm::vec2 size = transform->GetScale();
    corners = ButtonHolder::ButtonCorners::Around(knob, size);
    if (HasTrack()) {
        const float middle = (minimumXDistance + maximumXDistance) / 2.0f;
        const float length = std::fabs(maximumXDistance - minimumXDistance);
        track = ButtonHolder::ButtonCorners::Around({middle, knobY},
                                                    {length + std::fabs(size.x), size.y});
    }
}

void Slider::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    action = buttonType == kMasterAudioSlider ? &NoAction : nullptr;
    if (!action) {
        return;
    }
    using InputHandling::InputSystem;
    float x = 0.0f;
    float y = 0.0f;
    InputSystem::MouseToWorld(GetOwner()->GetScene()->GetCamera(), &x, &y);
    if (dragging) {
        Drag(x);
        if (InputSystem::IsMouseReleased()) {
            EndDrag();
        }
    }
    if (!InputSystem::GetMouseClick(nullptr, nullptr)) {
        return;
    }
    if (corners.Contains(x, y)) {
        dragging = true;
    } else if (track.Contains(x, y)) {
        TakeKnobTo(x);
        dragging = true;
    }
}

// Only the knob moves: the value and the volume follow on the frames of the drag that
// this click begins, as they would had the knob been taken there by hand.
void Slider::TakeKnobTo(float mouseX) {
    if (Components::Transform* knob = Knob()) {
        const float x = std::clamp(mouseX, std::min(minimumXDistance, maximumXDistance),
                                   std::max(minimumXDistance, maximumXDistance));
        knob->SetTranslation(x, knobY);
    }
}

// The value is read before the knob moves, so it trails the knob by a frame; the end of
// the drag catches it up.
void Slider::Drag(float mouseX) {
    Components::Transform* knob = Knob();
    if (knob && mouseX >= minimumXDistance && mouseX <= maximumXDistance) {
        if (HasTrack()) {
            currentValue = ValueAt(knob->GetTranslation().x);
        }
        knob->SetTranslation(mouseX, knobY);
    }
    SetGroupVolumes(currentValue);
    action(kNoSceneChange, kAlsoNoSceneChange);
}

// What the knob shows after the snap is what is heard, now and in the next run.
void Slider::EndDrag() {
    Refresh();
    InputHandling::InputSystem::ResetMouseState();
    dragging = false;
    SetGroupVolumes(currentValue);
    PlayerSettings::SetVolume(currentValue / kFullValue);
}
