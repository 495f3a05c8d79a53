/*
 * Fades its object's sprite from a timer that starts at maxFadeTime and drops by dt × fadeRate
 * each logic update. Initialising sets the timer, connects the update and turns the players'
 * controls off. While time is left, the alpha follows the remaining share. At zero, Finish either
 * gives the controls back (fade in) or carries out vars (fade out).
 */
#include "Gameplay/FadeScript.h"

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/PlayerInputEvents.h"
#include "Graphics/Sprite.h"

namespace {
// Registered as its own type so the vars field below can be read from scene files as a nested
// member.
RTTI::TypeRegistrar<FadeOutVariables> variablesType(
    FadeOutVariables::kTypeName, [](RTTI::TypeRegistrar<FadeOutVariables>& r) {
        r.Member("levelToLoad", &FadeOutVariables::levelToLoad, "std::string")
            .Member("destroyCurrent", &FadeOutVariables::destroyCurrent, "bool")
            .Member("pauseCurrent", &FadeOutVariables::pauseCurrent, "bool")
            .Member("destroyPauseMenu", &FadeOutVariables::destroyPauseMenu, "bool");
    });

RTTI::TypeRegistrar<FadeScript> registrar(
    FadeScript::kTypeName, [](RTTI::TypeRegistrar<FadeScript>& r) {
        r.Component()
            .Member("fadeIn", &FadeScript::fadeIn, "bool")
            .Member("vars", &FadeScript::vars, FadeOutVariables::kTypeName)
            .Member("fadeRate", &FadeScript::fadeRate, "float")
            .Member("maxFadeTime", &FadeScript::maxFadeTime, "float")
            .Member("curFadeTime", &FadeScript::curFadeTime, "float")
            .Dependency(Components::Transform::kTypeName)
            .Dependency(Components::Sprite::kTypeName);
    });

constexpr const char* kSource = "FadeIn Script";
constexpr const char* kReason = "player input is disabled during fade in";
// A fade out stops at half: the level stays visible, darkened, under the result screen.
constexpr float kDarkest = 0.5f;
}  // namespace

FadeScript::~FadeScript() = default;

void FadeScript::OnInitialize() {
    // Any saved curFadeTime is overwritten, so each fade starts from its full length.
    curFadeTime = maxFadeTime;
    EventManager& events = GetOwner()->GetScene()->GetEventManager();
    events.Connect(this, &FadeScript::OnLogicUpdate);
    events.SendEvent(new PlayerController::DisablePlayerInputEvent(), kSource, kReason);
}

void FadeScript::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    // Once the timer is at zero, every later update does nothing, so Finish runs only once.
    if (curFadeTime <= 0.0f) {
        return;
    }
    // A paused clock (dt zero) holds the fade where it is.
    curFadeTime -= GetOwner()->GetScene()->GetTimeManager().GetDT() * fadeRate;
    if (curFadeTime > 0.0f) {
        if (maxFadeTime == 0.0f) {
            return;
        }
        // For example, maxFadeTime 2 and fadeRate 1 after 0.5 s leave 1.5, so left is 0.75. A fade
        // in shows alpha 0.75, a fade out (1 − 0.75) × 0.5 = 0.125.
        const float left = curFadeTime / maxFadeTime;
        SetAlpha(fadeIn ? left : (1.0f - left) * kDarkest);
        return;
    }
    // The timer is clamped so the check at the top stops later updates.
    curFadeTime = 0.0f;
    Finish();
}

void FadeScript::Finish() {
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    if (fadeIn) {
        SetAlpha(0.0f);
        scene->GetEventManager().SendEvent(new PlayerController::EnablePlayerInputEvent(), kSource,
                                           kReason);
        return;
    }
    SetAlpha(kDarkest);
    // The pause menu is closed whatever destroyPauseMenu holds.
    if (SceneManagement::Scene* menu = SceneManagement::FindScene(kPauseMenuScene)) {
        SceneManagement::UnloadScene(menu);
    }
    if (vars.destroyCurrent) {
        SceneManagement::UnloadScene(scene);
    }
    if (vars.pauseCurrent) {
        scene->GetTimeManager().Pause();
    }
    if (!vars.levelToLoad.empty()) {
        SceneManagement::LoadScene(vars.levelToLoad, "");
    }
}

void FadeScript::SetAlpha(float alpha) {
    // Without a sprite, nothing is seen, but the timing and Finish still run.
    if (auto* sprite = GetOwner()->GetComponent<Components::Sprite>()) {
        sprite->SetAlpha(alpha);
    }
}
