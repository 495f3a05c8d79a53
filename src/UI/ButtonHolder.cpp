/*
 * Runs menu buttons: each frame OnLogicUpdate picks the action named by ButtonType from a fixed
 * table, hides buttons that apply only to some levels, hit-tests the pointer against the corners
 * and, on a release inside, calls the action with Parameter1 and Parameter2. Level broadcasts fill
 * those parameters for buttons that act on the paused or lost level. The global
 * pendingAffirmation, set by the dialog-opening actions and cleared on cancel, puts the other
 * buttons to rest. Registrars expose the fields and the nested corner types to scene files.
 */
#include "UI/ButtonHolder.h"

#include <iostream>

#include "Audio/SoundEngine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/GameStateManager.h"
#include "Engine/InputSystem.h"
#include "Engine/LevelCheckpoint.h"
#include "Engine/RTTI.h"
#include "Engine/RecordedRun.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/Transform.h"
#include "Engine/WindowManagement.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "UI/ShowMeEvent.h"

// Set to the dialog's scene name by QuitAffirm and QuitToMenuAffirm, and cleared by CancelAction
// or when a CancelAction button is destroyed. Any non-empty value rests every button with
// DisabledDuringAffirmativeAction.
std::string pendingAffirmation;

namespace {
using Corner = ButtonHolder::ButtonCorners::Corner;
using ButtonCorners = ButtonHolder::ButtonCorners;
using Button = ButtonHolder::Button;
using SceneManagement::Scene;

// Member types below are given by these same texts, so each nested member names one of these
// registrations.
constexpr const char* kCornerTypeName = "ButtonHolder::ButtonCorners::Corner";
constexpr const char* kCornersTypeName = "ButtonHolder::ButtonCorners";
constexpr const char* kButtonTypeName = "ButtonHolder::Button";

constexpr float kHalf = 0.5f;
constexpr float kRestTilt = 0.0f;
constexpr float kRestShade = 1.0f;
constexpr int kPlayOnce = 0;
constexpr float kClickVolume = 0.5f;
// The quit question comes up over whatever is playing; its chime stays in the background.
constexpr float kQuitQuestionVolume = 0.15f;

// Looked up by name through SystemManagement when a quit button is clicked.
const std::string kGameStateManagerName = "GameStateManager";
constexpr const char* kQuitSource = "Quit Button";
constexpr const char* kQuitReason = "A quit button was clicked";
const std::string kShowMeSource = "Show Me Button";
const std::string kShowMeReason = "The players asked to see the level played";

// Corner's two floats are registered so scene files can give custom corners; Button reaches them
// through ButtonCorners.
RTTI::TypeRegistrar<Corner> cornerType(kCornerTypeName, [](RTTI::TypeRegistrar<Corner>& r) {
    r.Member("x", &Corner::x, "float").Member("y", &Corner::y, "float");
});

RTTI::TypeRegistrar<ButtonCorners> cornersType(
    kCornersTypeName, [](RTTI::TypeRegistrar<ButtonCorners>& r) {
        r.Member("topLeft", &ButtonCorners::topLeft, kCornerTypeName)
            .Member("bottomRight", &ButtonCorners::bottomRight, kCornerTypeName);
    });

RTTI::TypeRegistrar<Button> buttonType(kButtonTypeName, [](RTTI::TypeRegistrar<Button>& r) {
    r.Member("corners", &Button::corners, kCornersTypeName);
});

// The saved members: Button::action is not among them, because the Button registration lists only
// its corners.
RTTI::TypeRegistrar<ButtonHolder> registrar(
    ButtonHolder::kTypeName, [](RTTI::TypeRegistrar<ButtonHolder>& r) {
        r.Component()
            .Member("ButtonType", &ButtonHolder::ButtonType, "std::string")
            .Member("Parameter1", &ButtonHolder::Parameter1, "std::string")
            .Member("Parameter2", &ButtonHolder::Parameter2, "std::string")
            .Member("myButton", &ButtonHolder::myButton, kButtonTypeName)
            .Member("DisabledDuringAffirmativeAction",
                    &ButtonHolder::DisabledDuringAffirmativeAction, "bool")
            .Member("CustomButtonCorners", &ButtonHolder::CustomButtonCorners, "bool");
    });

// With no sound system found the click is only silent; the action still runs.
void PlayMenuSound(const char* name, float volume) {
    if (SoundSystem* sound = FindSoundSystem()) {
        sound->PlaySound(SoundParams{name, ButtonHolder::kSoundSlot, kPlayOnce, volume});
    }
}

// Dereferences the owner and its scene without a check, so the button must belong to an object in
// a scene.
Scene* OwnScene(ButtonHolder& button) {
    return button.GetOwner()->GetScene();
}

// The actions. Scenes named by a button are looked up without leaving an entry behind: a
// pause menu whose level has gone must do nothing, not fill the scene map with an empty
// name every later pass reports.

void Transition(ButtonHolder& button, const std::string& file, const std::string& sceneName) {
    // Parameter1 is the scene file and Parameter2 the scene name; the new scene is asked for
    // before the button's own scene is unloaded.
    PlayMenuSound(SoundNames::kUISelect1, kClickVolume);
    SceneManagement::LoadScene(file, sceneName);
    SceneManagement::UnloadScene(OwnScene(button));
}

void Quit(ButtonHolder& /*button*/, const std::string& /*unused*/, const std::string& /*unused*/) {
    PlayMenuSound(SoundNames::kUIConfirm, kClickVolume);
    // With no systems registered there is no GameStateManager to ask; the click sound has still
    // played.
    if (SystemManagement::SystemList().empty()) {
        return;
    }
    auto* manager = SystemManagement::GetSystemByName<GameStateManager::GameStateManager>(
        kGameStateManagerName);
    if (manager) {
        manager->Shutdown(kQuitSource, kQuitReason);
    }
}

// Opens a scene on top without closing the menu: Parameter1 file, Parameter2 scene name.
void LoadScene(ButtonHolder& /*button*/, const std::string& file, const std::string& sceneName) {
    SceneManagement::LoadScene(file, sceneName);
}

void DestroyScene(ButtonHolder& button, const std::string& sceneName,
                  const std::string& /*unused*/) {
    // An empty Parameter1 closes the button's own scene; a named scene that is not loaded is
    // ignored.
    if (sceneName.empty()) {
        SceneManagement::UnloadScene(OwnScene(button));
    } else if (Scene* scene = SceneManagement::FindScene(sceneName)) {
        SceneManagement::UnloadScene(scene);
    }
}

void UnpauseGame(ButtonHolder& button, const std::string& levelName,
                 const std::string& /*unused*/) {
    PlayMenuSound(SoundNames::kUIBack, kClickVolume);
    // The cursor is hidden even when the level is no longer found and the menu stays.
    WindowSystem::SetCursorVisible(false);
    // Only while the paused level exists does the menu close and the level's time run again.
    if (Scene* level = SceneManagement::FindScene(levelName)) {
        SceneManagement::UnloadScene(OwnScene(button));
        level->GetTimeManager().Unpause();
    }
}

void ToMainMenu(ButtonHolder& /*button*/, const std::string& /*unused*/,
                const std::string& /*unused*/) {
    // Both parameters are ignored, so NextLevel can fall back on this with its own.
    SceneManagement::UnloadAllScenes();
    SceneManagement::LoadScene(ButtonHolder::kMainMenuFile, ButtonHolder::kMainMenuScene);
}

// A next level that is not there would leave the players in front of nothing: they go to
// the main menu instead, and the designer reads why.
void NextLevel(ButtonHolder& button, const std::string& levelName, const std::string& nextFile) {
    // Parameter1 is the level (from the current-scene broadcast), Parameter2 the next level's file
    // (from the next-level broadcast); without the current level nothing happens.
    Scene* level = SceneManagement::FindScene(levelName);
    if (!level) {
        return;
    }
    if (!SceneManagement::SceneFileExists(nextFile)) {
        std::cout << "Next level \"" << nextFile
                  << "\" is not a scene file here; back to the main menu" << std::endl;
        ToMainMenu(button, levelName, nextFile);
        return;
    }
    // Menu first, then the finished level; the next level is loaded with its file name as its
    // scene name too, so "Level2.json" becomes scene "Level2.json".
    SceneManagement::UnloadScene(OwnScene(button));
    SceneManagement::UnloadScene(level);
    SceneManagement::LoadScene(nextFile, nextFile);
}

void RestartLevel(ButtonHolder& button, const std::string& levelName,
                  const std::string& /*unused*/) {
    PlayMenuSound(SoundNames::kUIBack, kClickVolume);
    // A level that is not loaded leaves the menu open; otherwise the menu closes and the level is
    // reloaded under the same name.
    if (SceneManagement::FindScene(levelName)) {
        SceneManagement::UnloadScene(OwnScene(button));
        SceneManagement::ReloadScene(levelName);
    }
}

// The level comes back as it was when its checkpoint lit, in place of the lost one; the
// checkpoint keeps it, the menu only goes.
void FromCheckpoint(ButtonHolder& button, const std::string& levelName,
                    const std::string& /*unused*/) {
    // When Restore reports failure nothing else happens: no sound, and the menu stays.
    if (!LevelCheckpoint::Restore(levelName)) {
        return;
    }
    PlayMenuSound(SoundNames::kUIBack, kClickVolume);
    SceneManagement::UnloadScene(OwnScene(button));
}

// The demonstration reloads the level itself; the menu only goes.
void ShowMe(ButtonHolder& button, const std::string& levelName, const std::string& /*unused*/) {
    // The menu's scene is unloaded before the event is sent, and nothing is sent for a level that
    // is not loaded.
    if (!SceneManagement::FindScene(levelName)) {
        return;
    }
    PlayMenuSound(SoundNames::kUISelect2, kClickVolume);
    SceneManagement::UnloadScene(OwnScene(button));
    ShowMeEvent event(levelName);
    SendEventNOW(&event, kShowMeSource, kShowMeReason);
}

void QuitAffirm(ButtonHolder& /*button*/, const std::string& /*unused*/,
                const std::string& /*unused*/) {
    // The mark is set before the dialog loads, so on the next update every
    // disabled-during-confirmation button already rests.
    PlayMenuSound(SoundNames::kUIConfirm, kQuitQuestionVolume);
    pendingAffirmation = ButtonHolder::kQuitGameAffirmScene;
    SceneManagement::LoadScene(ButtonHolder::kQuitGameAffirmFile,
                               ButtonHolder::kQuitGameAffirmScene);
}

void CancelAction(ButtonHolder& button, const std::string& /*unused*/,
                  const std::string& /*unused*/) {
    PlayMenuSound(SoundNames::kUIBack, kClickVolume);
    // Closing the dialog's own scene and clearing the mark give the other buttons the mouse back.
    SceneManagement::UnloadScene(OwnScene(button));
    pendingAffirmation.clear();
}

void QuitToMenuAffirm(ButtonHolder& /*button*/, const std::string& /*unused*/,
                      const std::string& /*unused*/) {
    PlayMenuSound(SoundNames::kUISelect2, kClickVolume);
    pendingAffirmation = ButtonHolder::kQuitToMenuScene;
    SceneManagement::LoadScene(ButtonHolder::kQuitToMenuFile, ButtonHolder::kQuitToMenuScene);
}

// FindAction scans kActions in order and returns the first entry whose name matches ButtonType.
struct NamedAction {
    const char* name;
    ButtonHolder::Action action;
};

constexpr NamedAction kActions[] = {
    {ButtonHolder::kTransition, &Transition},
    {ButtonHolder::kQuit, &Quit},
    {ButtonHolder::kLoadScene, &LoadScene},
    {ButtonHolder::kDestroyScene, &DestroyScene},
    {ButtonHolder::kUnpauseGame, &UnpauseGame},
    {ButtonHolder::kNextLevel, &NextLevel},
    {ButtonHolder::kRestartLevel, &RestartLevel},
    {ButtonHolder::kToMainMenu, &ToMainMenu},
    {ButtonHolder::kQuitAffirm, &QuitAffirm},
    {ButtonHolder::kCancelAction, &CancelAction},
    {ButtonHolder::kQuitToMenuAffirm, &QuitToMenuAffirm},
    {ButtonHolder::kShowMe, &ShowMe},
    {ButtonHolder::kFromCheckpoint, &FromCheckpoint},
};

// The buttons that act on the paused level learn its name from the level's broadcast.
bool TakesLevelName(const std::string& buttonType) {
    // For these types Parameter1 is overwritten on every current-scene broadcast, so a value from
    // the scene file lasts only until the first one.
    return buttonType == ButtonHolder::kUnpauseGame || buttonType == ButtonHolder::kRestartLevel ||
           buttonType == ButtonHolder::kShowMe || buttonType == ButtonHolder::kNextLevel ||
           buttonType == ButtonHolder::kToMainMenu || buttonType == ButtonHolder::kFromCheckpoint;
}

// The buttons on the lose screen act on the lost level, which names itself too.
bool TakesLostLevelName(const std::string& buttonType) {
    // RestartLevel and FromCheckpoint appear in both lists, so either broadcast writes their
    // Parameter1.
    return buttonType == ButtonHolder::kRestartLevel || buttonType == ButtonHolder::kFromCheckpoint;
}

// Diagnostics go to standard output, prefixed with the object's name.
void Say(const GameObject& object, const std::string& problem) {
    std::cout << "Menu button \"" << object.GetName() << "\" " << problem << std::endl;
}
}  // namespace

// Example: translation (0,0) and scale (2,1) give topLeft (-1,0.5) and bottomRight (1,-0.5); y
// grows upward. A negative scale swaps the sides, and Contains then holds for no point.
ButtonHolder::ButtonCorners ButtonHolder::ButtonCorners::Around(const glm::vec2& translation,
                                                                const glm::vec2& scale) {
    ButtonCorners corners;
    corners.topLeft = {translation.x - scale.x * kHalf, translation.y + scale.y * kHalf};
    corners.bottomRight = {translation.x + scale.x * kHalf, translation.y - scale.y * kHalf};
    return corners;
}

bool ButtonHolder::ButtonCorners::Contains(float x, float y) const {
    return x > topLeft.x && y < topLeft.y && x < bottomRight.x && y > bottomRight.y;
}

ButtonHolder::Action ButtonHolder::FindAction(const std::string& buttonType) {
    // A linear scan of thirteen entries, run for each button on every update.
    for (const NamedAction& entry : kActions) {
        if (buttonType == entry.name) {
            return entry.action;
        }
    }
    return nullptr;
}

// The action given here is replaced by FindAction on the first update; the events connect only if
// the owner already holds this component in a scene.
ButtonHolder::ButtonHolder(GameObject* owner, Action action) : ComponentTemplate(owner) {
    myButton.action = action;
    ConnectEvents();
    CornersFromTransform();
}

ButtonHolder::~ButtonHolder() {
    // A dialog that goes away by any road (its scene unloaded under it, the whole menu
    // stack cleared) must not leave the buttons behind it deaf.
    if (ButtonType == kCancelAction) {
        pendingAffirmation.clear();
    }
}

Components::ComponentBase* ButtonHolder::Clone(GameObject* newOwner) {
    return new ButtonHolder(newOwner, myButton.action);
}

void ButtonHolder::OnInitialize() {
    // Custom corners from the scene file are kept; otherwise the Transform's rectangle, read now
    // that the file is loaded, replaces what the constructor took.
    if (!CustomButtonCorners) {
        CornersFromTransform();
    }
    ConnectEvents();
}

// Only a button its object really holds listens: one refused under a taken name is
// deleted at once.
void ButtonHolder::ConnectEvents() {
    GameObject* owner = GetOwner();
    if (!owner || !owner->GetScene() || !owner->Holds(this)) {
        return;
    }
    EventManager& events = owner->GetScene()->GetEventManager();
    // ConnectEvents runs from both the constructor and OnInitialize; a second call finds the logic
    // update connected and adds nothing, so no handler is connected twice.
    if (IsConnectedTo(events, EventSystem::LogicUpdateEvent::id)) {
        return;
    }
    events.Connect(this, &ButtonHolder::OnLogicUpdate);
    // The three broadcast handlers go through this component's own Connect rather than the scene's
    // event manager.
    Connect(this, &ButtonHolder::OnBroadcastCurrentScene);
    Connect(this, &ButtonHolder::OnBroadcastNextLevel);
    Connect(this, &ButtonHolder::OnBroadcastLostScene);
}

// Without a Transform the corners stay as they are.
void ButtonHolder::CornersFromTransform() {
    Components::Transform* transform =
        GetOwner() ? GetOwner()->GetComponent<Components::Transform>() : nullptr;
    if (transform) {
        myButton.corners =
            ButtonCorners::Around(transform->GetTranslation(), transform->GetScale());
    }
}

bool ButtonHolder::HasDemonstration() {
    // Cached per level name: the winning run is read only when Parameter1 changes, and a level not
    // loaded counts as none until the name changes again.
    if (askedForDemonstration != Parameter1) {
        askedForDemonstration = Parameter1;
        const SceneManagement::Scene* level = SceneManagement::FindScene(Parameter1);
        RecordedRun run;
        std::string problem;
        demonstrationFound = level && ReadWinningRun(level->GetFileName(), &run, &problem);
    }
    return demonstrationFound;
}

bool ButtonHolder::ShownForLevel() {
    bool shown = true;
    // Only ShowMe and FromCheckpoint are ever hidden; every other type returns here without
    // touching its alpha.
    if (ButtonType == kShowMe) {
        shown = HasDemonstration();
    } else if (ButtonType == kFromCheckpoint) {
        // Not cached, unlike the demonstration: asked again on every update.
        shown = LevelCheckpoint::IsKeptFor(Parameter1);
    } else {
        return true;
    }
    // Set on every update, so a hidden button becomes visible again as soon as the answer changes.
    const float alpha = shown ? 1.0f : 0.0f;
    if (auto* sprite = GetOwner()->GetComponent<Components::Sprite>()) {
        sprite->SetAlpha(alpha);
    }
    if (auto* label = GetOwner()->GetComponent<Components::Text>()) {
        label->colour.a = alpha;
    }
    return shown;
}

void ButtonHolder::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    // Re-read on every update so an edited ButtonType takes effect; a dead or hidden button
    // returns here and neither tilts nor acts.
    myButton.action = FindAction(ButtonType);
    if (!myButton.action || !ShownForLevel()) {
        return;
    }
    // At rest rather than frozen: the button that opened the dialog was tilted under the
    // pointer when it was clicked.
    if (!pendingAffirmation.empty() && DisabledDuringAffirmativeAction) {
        Show(false, false);
        return;
    }
    float x = 0.0f;
    float y = 0.0f;
    // The pointer in world units through this scene's camera, the same units as the corners.
    InputHandling::InputSystem::MouseToWorld(GetOwner()->GetScene()->GetCamera(), &x, &y);
    const bool over = myButton.corners.Contains(x, y);
    Show(over, InputHandling::InputSystem::IsMouseButtonHeld(InputHandling::kLeftButton));
    // Acts on a release over the button, wherever the press began.
    if (over && InputHandling::InputSystem::IsMouseReleased()) {
        myButton.action(*this, Parameter1, Parameter2);
        InputHandling::InputSystem::ResetMouseState();
    }
}

void ButtonHolder::Show(bool over, bool held) {
    GameObject* owner = GetOwner();
    if (auto* transform = owner->GetComponent<Components::Transform>()) {
        // Set on every update, so moving off the button returns it to kRestTilt at once.
        transform->SetRotation(over ? kHoverTilt : kRestTilt);
    } else if (!saidNoTransform) {
        Say(*owner, "has no Transform: it keeps the corners it has and does not tilt");
        saidNoTransform = true;
    }
    if (auto* sprite = owner->GetComponent<Components::Sprite>()) {
        // A button drawn from the blank art takes its colour from its tint: darkening works
        // on that colour rather than replacing it.
        if (!tintTaken) {
            // Example: a sprite tinted (0.2,0.6,1) shows (0.1,0.3,0.5) while held with the pointer
            // over it, and its own tint otherwise.
            tint = glm::vec3(sprite->shaderColors);
            tintTaken = true;
        }
        const glm::vec3 shade = tint * (over && held ? kHeldShade : kRestShade);
        sprite->SetColor(shade.r, shade.g, shade.b);
    } else if (!saidNoSprite) {
        Say(*owner, "has no Sprite: it does not darken while it is pressed");
        saidNoSprite = true;
    }
}

void ButtonHolder::OnBroadcastCurrentScene(PlayerController::BroadcastCurrentScene* event) {
    if (TakesLevelName(ButtonType)) {
        // Replaces whatever the scene file set, for every type listed in TakesLevelName.
        Parameter1 = event->sceneName;
    }
}

// The lost level names itself too; both broadcasts name the same scene.
void ButtonHolder::OnBroadcastLostScene(BroadcastPdeadSceneName* event) {
    if (TakesLostLevelName(ButtonType)) {
        Parameter1 = event->sceneName;
    }
}

void ButtonHolder::OnBroadcastNextLevel(BroadcastNextLevelEvent* event) {
    // NextLevel reads its file from Parameter2, so Parameter1 keeps the current level from the
    // other broadcast.
    if (ButtonType == kNextLevel) {
        Parameter2 = event->levelName;
    }
}
