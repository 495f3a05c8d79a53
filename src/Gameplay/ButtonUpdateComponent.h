#pragma once
// A floor button either character presses with its own key while standing on it: the
// drummer with E, the guitarist with keypad plus. Pressing performs the button actions on
// the same object (ButtonActions.h), shows the pressed texture and a short burst, and
// happens once for the life of the scene: from then on the button only ends its burst.
//
// While a player stands close enough, that player's prompt object shows; all buttons of a
// level share the two prompt objects, so a button hides a prompt only when it was the one
// showing it (otherwise the last button to update would hide the prompt of every other).
// The guitarist's half runs before the drummer's in each update, and a press ends the
// update. A missing player only skips its own half.
#include <string>

#include "Engine/Component.h"
#include "Engine/Events.h"

class ButtonSmackGenerator;

class ButtonUpdateComponent : public Components::ComponentTemplate<ButtonUpdateComponent> {
public:
    static constexpr const char* kTypeName = "ButtonUpdateComponent";
    static constexpr const char* kGuitaristPrompt = "GuitaristButtonPrompt";
    static constexpr const char* kDrummerPrompt = "DrummerButtonPrompt";
    static constexpr const char* kPressedTexture = "ButtonOFF_prop_02";
    static constexpr int kGuitaristKey = 87;  // keypad plus
    static constexpr int kDrummerKey = 8;     // E
    static constexpr int kGuitaristSlot = 2;
    static constexpr int kDrummerSlot = 3;
    static constexpr float kPressVolume = 0.5f;
    // How long the burst shows after the press.
    static constexpr float kSmackTime = 1.0f;
    // Half the size of the square, centred on the player, in which the button can be
    // pressed; its left and bottom edges are outside it.
    static constexpr float kReach = 0.5f;

    ButtonUpdateComponent() = default;
    explicit ButtonUpdateComponent(GameObject* owner) : ComponentTemplate(owner) {}
    ~ButtonUpdateComponent() override;

    // A copy starts from the defaults, whatever the source holds.
    ComponentBase* Clone(GameObject* newOwner) override {
        return new ButtonUpdateComponent(newOwner);
    }
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);
    // Performs the actions and shows the press, whoever pressed.
    void Press();
    ButtonSmackGenerator* GetSmackGenerator() const;

    std::string guitaristPromptName = kGuitaristPrompt;
    std::string drummerPromptName = kDrummerPrompt;
    bool activated = false;
    float smackTimer = kSmackTime;

private:
    struct Presser {
        const char* object;
        const std::string& promptName;
        int key;
        int soundSlot;
        bool& showing;  // this button shows the prompt
    };
    void UpdateSmack(float dt);
    // One player's half of the update.
    void Watch(const Presser& presser);

    EventSystem::ListenerRef<ButtonSmackGenerator> smackGenerator;
    bool showingGuitaristPrompt = false;
    bool showingDrummerPrompt = false;
};
