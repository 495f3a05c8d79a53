#pragma once
// Fades its object's sprite: in, from opaque to clear at a level's start, or out, darkening
// the level to half and then acting on `vars` (the result screen's load, the pause). Every
// fade takes the players' controls away when it starts; a fade in gives them back at its
// end, a fade out never does.
#include <string>

#include "Engine/Component.h"
#include "Engine/Events.h"

// What a fade out does when it ends.
struct FadeOutVariables {
    static constexpr const char* kTypeName = "FadeOutVariables";

    std::string levelToLoad;  // empty: nothing is loaded
    bool destroyCurrent = false;
    bool pauseCurrent = false;
    // Saved with scene files; the pause menu is closed at the end of every fade out.
    bool destroyPauseMenu = false;
};

class FadeScript : public Components::ComponentTemplate<FadeScript> {
public:
    static constexpr const char* kTypeName = "FadeScript";
    static constexpr const char* kPauseMenuScene = "PauseMenu";

    FadeScript() = default;
    explicit FadeScript(GameObject* owner) : ComponentTemplate(owner) {}
    ~FadeScript() override;

    // A copy starts from the defaults, whatever the source holds.
    ComponentBase* Clone(GameObject* newOwner) override { return new FadeScript(newOwner); }
    void OnInitialize() override;
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    bool fadeIn = false;
    FadeOutVariables vars;
    float fadeRate = 1.0f;
    float maxFadeTime = 0.0f;
    float curFadeTime = 0.0f;

private:
    void Finish();
    void SetAlpha(float alpha);
};
