/*
 * Builds the object that ends a level: a cover sprite centred on the camera, made large and drawn
 * on a high layer, with a FadeScript set to fade out over `seconds`. When the fade is done, the
 * script pauses the level, removes a pause menu if one is open and loads `resultScreen`. It does
 * not destroy the level.
 */
#include "Gameplay/ClosingFade.h"

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/FadeScript.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Sprite.h"

namespace {
// Large enough to cover the view at any zoom the camera allows.
constexpr float kCoverSize = 250.0f;
// Above the door hint's layer 9, so the cover darkens the hint as well.
constexpr int kCoverLayer = 10;
constexpr const char* kCoverTexture = "TintSquare";
}  // namespace

GameObject* CreateClosingFade(SceneManagement::Scene& scene, const std::string& resultScreen,
                              float seconds) {
    auto* fade = new GameObject(kFadeObjectName, &scene);
    // Built for this ending only: a level exported while it fades must not keep it.
    fade->exportable = false;
    auto* transform = fade->AddComponent<Components::Transform>();
    auto* sprite = fade->AddComponent<Components::Sprite>();
    auto* script = fade->AddComponent<FadeScript>();
    // The caller gets null and has no fade to hold on to.
    if (!transform || !sprite || !script) {
        return nullptr;
    }
    transform->SetScale(kCoverSize, kCoverSize);
    const glm::vec4& centre = scene.GetCamera().GetCenter();
    transform->SetTranslation(centre.x, centre.y);
    sprite->SetAlpha(1.0f);
    sprite->SetTexture(kCoverTexture);
    sprite->layer = kCoverLayer;
    sprite->SetMesh(GraphicsResources::kTexturedSquare);
    sprite->SetShader(GraphicsResources::kTextureShader);
    // Fading out, starting with the full length left.
    script->fadeIn = false;
    script->maxFadeTime = seconds;
    script->curFadeTime = seconds;
    script->vars.pauseCurrent = true;
    script->vars.destroyPauseMenu = true;
    // The level stays loaded under the result screen.
    script->vars.destroyCurrent = false;
    script->vars.levelToLoad = resultScreen;
    return fade;
}
