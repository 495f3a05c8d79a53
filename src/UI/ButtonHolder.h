#pragma once
// A menu button: a rectangle in world units that runs one named action when the left mouse
// button is released over it.
//
// The action is looked up from ButtonType every frame, so a designer who changes the name
// in the editor sees the new action at once; a name that is not in the table leaves the
// button dead (no hover effect either). While the pointer is over a live button it tilts,
// and it darkens while the left button is held. One release runs one action: the button
// that acts clears the mouse state, so neither a button under it nor the next frame sees
// the same release again.
//
// A "Show me" button is there only for a level that keeps a winning recorded run, a "From
// the checkpoint" one only for a level with a lit checkpoint: elsewhere each is hidden, its
// picture and its label, and does nothing.
//
// A confirmation dialog ("are you sure?") sets pendingAffirmation while it is open; every
// button that is disabled during a confirmation (the default) then rests and ignores the
// mouse, so only the dialog's own buttons answer.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Component.h"
#include "Engine/Events.h"

// The confirmation dialog open now: empty, "QuitGameAffirm" or "QuitToMenuConfirmation".
extern std::string pendingAffirmation;

class ButtonHolder : public Components::ComponentTemplate<ButtonHolder> {
public:
    static constexpr const char* kTypeName = "ButtonHolder";

    // The actions a scene file can name in ButtonType.
    static constexpr const char* kTransition = "Transition";
    static constexpr const char* kQuit = "Quit";
    static constexpr const char* kLoadScene = "LoadScene";
    static constexpr const char* kDestroyScene = "DestroyScene";
    static constexpr const char* kUnpauseGame = "UnpauseGame";
    static constexpr const char* kNextLevel = "NextLevel";
    static constexpr const char* kRestartLevel = "RestartLevel";
    static constexpr const char* kToMainMenu = "ToMainMenu";
    static constexpr const char* kQuitAffirm = "QuitAffirm";
    static constexpr const char* kCancelAction = "CancelAction";
    static constexpr const char* kQuitToMenuAffirm = "QuitToMenuAffirm";
    // Shown only for a level that keeps a winning run: it plays it (ShowMeEvent).
    static constexpr const char* kShowMe = "ShowMe";
    // Shown only for a lost level with a lit checkpoint: the level from there
    // (LevelCheckpoint::Restore).
    static constexpr const char* kFromCheckpoint = "FromCheckpoint";

    // The scenes some actions open by their fixed names.
    static constexpr const char* kMainMenuFile = "MainMenu.json";
    static constexpr const char* kMainMenuScene = "MainMenu";
    static constexpr const char* kQuitGameAffirmFile = "QuitGameAffirm.json";
    static constexpr const char* kQuitGameAffirmScene = "QuitGameAffirm";
    static constexpr const char* kQuitToMenuFile = "QuitToMenuConfirmation.json";
    static constexpr const char* kQuitToMenuScene = "QuitToMenuConfirmation";

    // Interface sounds share one effects slot, so a new click cuts the last one short.
    static constexpr int kSoundSlot = 4;
    static constexpr float kHoverTilt = 15.0f;  // degrees
    static constexpr float kHeldShade = 0.5f;

    // Runs with the button that was clicked and its two parameters.
    using Action = void (*)(ButtonHolder& button, const std::string& parameter1,
                            const std::string& parameter2);

    struct ButtonCorners {
        struct Corner {
            float x = 0.0f;
            float y = 0.0f;
        };

        // The rectangle a Transform with this translation and scale draws.
        static ButtonCorners Around(const glm::vec2& translation, const glm::vec2& scale);
        // Strictly inside: a point on an edge is outside.
        bool Contains(float x, float y) const;

        Corner topLeft;
        Corner bottomRight;
    };

    struct Button {
        // Chosen from ButtonType every frame; null for a name not in the table. Not saved.
        Action action = nullptr;
        ButtonCorners corners;
    };

    // The table's action for `buttonType`, or null.
    static Action FindAction(const std::string& buttonType);

    ButtonHolder() = default;
    // A button built for `owner` (a copy, or code): connected and given its corners at once.
    explicit ButtonHolder(GameObject* owner, Action action = nullptr);
    ~ButtonHolder() override;

    // A copy starts blank, with only the action carried over: it does nothing until its
    // members are set.
    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);
    void OnBroadcastCurrentScene(PlayerController::BroadcastCurrentScene* event);
    void OnBroadcastNextLevel(BroadcastNextLevelEvent* event);
    void OnBroadcastLostScene(BroadcastPdeadSceneName* event);

    Button myButton;
    std::string ButtonType;
    std::string Parameter1;
    std::string Parameter2;
    // True: the corners are the scene file's; false: they are the Transform's rectangle.
    bool CustomButtonCorners = false;
    bool DisabledDuringAffirmativeAction = true;

private:
    void ConnectEvents();
    void CornersFromTransform();
    // Tilts and darkens (over) or puts the button back at rest; skips a missing Transform
    // or Sprite, said once each.
    void Show(bool over, bool held);

    // Whether the level named in Parameter1 keeps a winning run to show; asked once per
    // level name. A "Show me" without one is hidden and does nothing.
    bool HasDemonstration();
    // Whether a button that is there only for some levels is there for the level named in
    // Parameter1; shows or hides its picture and its label to match.
    bool ShownForLevel();

    bool saidNoTransform = false;
    bool saidNoSprite = false;
    // The sprite's colour as its scene file gave it, taken the first time it is shown.
    glm::vec3 tint{1.0f, 1.0f, 1.0f};
    bool tintTaken = false;
    std::string askedForDemonstration;
    bool demonstrationFound = false;
};
