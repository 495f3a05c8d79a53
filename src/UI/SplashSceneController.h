#pragma once
// The opening of the game, run by one object of the splash scene whose sprite is the first
// picture shown.
//
// The first picture holds, then fades with the scene's clock. Then the game's logo drops
// into view, is sprayed onto its wall (one animation, with the spray-can sound) and gives
// way to the finished logo; a few seconds later the controller closes its scene, starts
// the menu music and runs the loading sequence, which ends by loading the main menu. Any
// key or a click closes it at once, the same way.
//
// The timers, the drop and the logo's fade all follow the scene's clock. The closing test comes
// before the logo step in every update, so the scene closes in the first update that finds the
// closing time used up, and only once: its scene is gone at the end of that frame.
#include "Engine/Component.h"
#include "Engine/Events.h"

namespace Components {
class Animation;
class Sprite;
class Transform;
}  // namespace Components

class SplashSceneController : public Components::ComponentTemplate<SplashSceneController> {
public:
    static constexpr const char* kTypeName = "SplashSceneController";
    // The objects the controller builds in its scene.
    static constexpr const char* kLogoObjectName = "Box";
    static constexpr const char* kFinishedLogoObjectName = "LogoThing";

    SplashSceneController() = default;
    explicit SplashSceneController(GameObject* owner) : ComponentTemplate(owner) {}
    ~SplashSceneController() override;

    // A copy keeps only the scene time.
    ComponentBase* Clone(GameObject* newOwner) override;
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    // Counts down from SceneTime; the logo step runs once it is 0 or less.
    float GetTimer() const { return timer; }
    float GetClosingTimer() const { return closingTimer; }
    bool IsClosing() const { return closing; }
    bool IsLogoAnimationStarted() const { return animationStarted; }

    // The spray can plays once per run, however often the splash is loaded; tests start
    // each run afresh with this.
    static void ForgetSprayCan();

    // Seconds the first picture shows, its fade included.
    float SceneTime = 0.0f;

private:
    void BuildLogos();
    void FadeFirstPicture();
    void LogoStep(float dt);
    void DropLogo(Components::Transform& logo, Components::Animation* animation, float dt);
    static bool SkipRequested();
    void Close();

    // The controller's own objects, or null once they have left the scene (the editor may
    // delete them).
    GameObject* Logo() const;
    GameObject* FinishedLogo() const;
    Components::Sprite* OwnSprite() const;

    float timer = 0.0f;
    float startTime = 0.0f;
    float closingTimer = 0.0f;
    bool logoFading = false;
    bool animationStarted = false;
    bool closing = false;
    bool closed = false;
    GameObject* logo = nullptr;
    GameObject* finishedLogo = nullptr;
};
