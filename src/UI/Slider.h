#pragma once
// A knob dragged along a horizontal track; the master volume slider of the options menu.
//
// The owner's Transform is the knob. Its place between minimumXDistance and
// maximumXDistance is currentValue, 0 to 100. While the left button holds the knob it
// follows the pointer, and both channel groups play at the value it had a frame earlier.
// A click on the track beside the knob takes the knob there first and holds it, so the
// player can point at a volume and drag on from it. The track is the knob's whole path,
// as tall as the knob and reaching half a knob past each end: the bar the options menu
// draws behind it.
// When the button is let go the value snaps to 0 below 10 and to 100 above 90; the knob
// goes to the end it snapped to, and the volume the game plays at, both groups and the
// saved setting, becomes the value the knob shows. At its start the master slider puts
// its knob where the saved volume is, so the options menu opens showing what is heard.
#include <string>

#include "Engine/Component.h"
#include "Engine/Events.h"
#include "UI/ButtonHolder.h"

namespace Components {
class Transform;
}

class Slider : public Components::ComponentTemplate<Slider> {
public:
    static constexpr const char* kTypeName = "Slider";
    static constexpr const char* kMasterAudioSlider = "MasterAudioSlider";
    static constexpr float kFullValue = 100.0f;
    // Values closer than this to an end snap to it when a drag ends.
    static constexpr float kSnapMargin = 10.0f;

    // What a slider does besides setting the volume, run every frame of a drag.
    using Action = void (*)(const std::string& parameter1, const std::string& parameter2);

    Slider() = default;
    // A slider built for `owner` (a copy, or code): refreshed and connected at once.
    explicit Slider(GameObject* owner);
    ~Slider() override;

    // A copy starts blank, with an empty kind and a track of zero length: it does nothing
    // until its members are set.
    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    bool IsDragging() const { return dragging; }
    const ButtonHolder::ButtonCorners& GetCorners() const { return corners; }

    std::string buttonType;
    float minimumXDistance = 0.0f;
    float maximumXDistance = 0.0f;
    float currentValue = 0.0f;

private:
    bool HasTrack() const { return maximumXDistance != minimumXDistance; }
    // The owner's Transform, or null.
    Components::Transform* Knob() const;
    float ValueAt(float x) const;
    void PlaceKnobAtSavedVolume();
    // Value from the knob, snapped; the knob to the end it snapped to; the hit rectangles
    // around the knob and around its track.
    void Refresh();
    void TakeKnobTo(float mouseX);
    void Drag(float mouseX);
    void EndDrag();
    void ConnectEvents();

    Action action = nullptr;
    ButtonHolder::ButtonCorners corners;
    // Empty (nothing is inside) for a slider without a track or a knob.
    ButtonHolder::ButtonCorners track;
    bool dragging = false;
    float knobY = 0.0f;
    bool saidNoTransform = false;
};
