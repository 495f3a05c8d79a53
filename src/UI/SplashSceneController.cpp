#include "UI/SplashSceneController.h"

#include <algorithm>

#include "Audio/SoundEngine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/Animation.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/LoadingScreen.h"
#include "Graphics/Sprite.h"

namespace {
RTTI::TypeRegistrar<SplashSceneController> registrar(
    SplashSceneController::kTypeName, [](RTTI::TypeRegistrar<SplashSceneController>& r) {
        r.Component().Member("SceneTime", &SplashSceneController::SceneTime, "float");
    });

// The logo sprayed onto its wall, one cell per step, and the finished logo that takes its
// place.
const char* const kLogoSheetName = "QV_Logo";
const char* const kLogoSheetPath = "Assets\\LoadingAssets\\QV_Logo.png";
constexpr int kLogoSheetRows = 6;
constexpr int kLogoSheetColumns = 4;
const char* const kFinishedLogoName = "QV_LogoAfter";
const char* const kFinishedLogoPath = "Assets\\LoadingAssets\\QV_LogoAfter.png";
const char* const kTransparentLogoName = "QV_LogoTransparent";
const char* const kTransparentLogoPath = "Assets\\LoadingAssets\\QV_LogoTransparent.png";

constexpr float kLogoWidth = 12.0f;
constexpr float kLogoHeight = 8.0f;
constexpr float kLogoStartY = 12.0f;
// The sprayed logo over everything; the finished logo at the back, shown as the sprayed
// one fades off it.
constexpr int kLogoLayer = 9;
constexpr int kFinishedLogoLayer = 0;
constexpr unsigned kLogoFrames = 22;
constexpr float kLogoFrameSeconds = 0.17f;
// Seconds the finished logo shows before the scene closes.
constexpr float kClosingSeconds = 4.0f;

// In the scene's time, so the opening lasts as long at 12 frames a second as at 60: the
// logo drops 6.25 units and fades by 0.625 a second (a tenth of a unit and a hundredth of
// its alpha per 16 ms frame).
constexpr float kDropPerSecond = 6.25f;
constexpr float kLogoFadePerSecond = 0.625f;

// The first picture holds at full alpha this long, then fades as 1.25 x timer / SceneTime:
// with a SceneTime of 10 that is 1 when the hold ends and 0 when the timer runs out.
constexpr float kHoldSeconds = 2.0f;
constexpr float kFadeGain = 1.25f;

struct Cue {
    const char* sound;
    int slot;
    int loopCount;
    float volume;
};
constexpr int kLoopForever = -1;
constexpr Cue kStartMusic{SoundNames::kMusicStartGame, 4, 0, 0.1f};
constexpr Cue kSprayCan{SoundNames::kSprayCan, SoundSystem::kMusicSlot, 0, 0.3f};
// Looping: it plays on under the menus, which would fall silent when one pass ended.
constexpr Cue kMenuMusic{SoundNames::kMusicFunkTheme, SoundSystem::kMusicSlot, kLoopForever, 0.2f};

// Once per run, however often the splash is loaded.
bool sprayCanPlayed = false;

void Play(const Cue& cue) {
    if (SoundSystem* sound = FindSoundSystem()) {
        sound->PlaySound(SoundParams{cue.sound, cue.slot, cue.loopCount, cue.volume});
    }
}

// `object` while `scene` still lists it, else null.
GameObject* Listed(SceneManagement::Scene* scene, GameObject* object) {
    if (!object) {
        return nullptr;
    }
    for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        if (entry.object.get() == object) {
            return object;
        }
    }
    return nullptr;
}

// The frame that closes the splash still draws its scene, after the loading screen has
// been shown: hidden, the frame keeps the loading screen and the menu follows it straight.
void Hide(SceneManagement::Scene& scene) {
    for (const SceneManagement::ObjectEntry& entry : scene.GetObjects()) {
        auto* sprite = entry.object ? entry.object->GetComponent<Components::Sprite>() : nullptr;
        if (sprite) {
            sprite->SetAlpha(0.0f);
        }
    }
}

// Code-built sprites choose their shader and mesh; scene files leave them to the defaults.
Components::Sprite* AddPicture(GameObject* object, const char* texture, int layer) {
    auto* sprite = object->AddComponent<Components::Sprite>(layer);
    if (sprite) {
        sprite->SetMesh(GraphicsResources::kTexturedSquare);
        sprite->SetTexture(texture);
        sprite->SetShader(GraphicsResources::kTextureShader);
    }
    return sprite;
}
}  // namespace

SplashSceneController::~SplashSceneController() = default;

Components::ComponentBase* SplashSceneController::Clone(GameObject* newOwner) {
    auto* copy = new SplashSceneController(newOwner);
    copy->SceneTime = SceneTime;
    return copy;
}

void SplashSceneController::ForgetSprayCan() {
    sprayCanPlayed = false;
}

// Connected before the logos are built, so every update checks the sprayed logo's "just
// finished" before the logo's own animation clears it.
void SplashSceneController::OnInitialize() {
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    scene->GetEventManager().Connect(this, &SplashSceneController::OnLogicUpdate);
    // Timed against its music, which the sound card plays in real time: on a machine too
    // slow for 30 frames a second the opening must not drag behind it.
    scene->GetTimeManager().FollowWallClock(true);
    timer = SceneTime;
    startTime = timer;
    Play(kStartMusic);
    GraphicsResources::LoadTexture(kLogoSheetPath, kLogoSheetRows, kLogoSheetColumns,
                                   kLogoSheetName);
    GraphicsResources::LoadTexture(kFinishedLogoPath, 1, 1, kFinishedLogoName);
    GraphicsResources::LoadTexture(kTransparentLogoPath, 1, 1, kTransparentLogoName);
    BuildLogos();
}

void SplashSceneController::BuildLogos() {
    SceneManagement::Scene* scene = GetOwner()->GetScene();

    logo = new GameObject(kLogoObjectName, scene);
    if (auto* transform = logo->AddComponent<Components::Transform>()) {
        transform->SetTranslation(0.0f, kLogoStartY);
        transform->SetScale(kLogoWidth, kLogoHeight);
    }
    AddPicture(logo, kLogoSheetName, kLogoLayer);
    logo->AddComponent<Components::Animation>();

    finishedLogo = new GameObject(kFinishedLogoObjectName, scene);
    if (auto* transform = finishedLogo->AddComponent<Components::Transform>()) {
        transform->SetScale(kLogoWidth, kLogoHeight);
    }
    if (Components::Sprite* sprite =
            AddPicture(finishedLogo, kFinishedLogoName, kFinishedLogoLayer)) {
        sprite->SetAlpha(0.0f);
    }
}

GameObject* SplashSceneController::Logo() const {
    return Listed(GetOwner()->GetScene(), logo);
}

GameObject* SplashSceneController::FinishedLogo() const {
    return Listed(GetOwner()->GetScene(), finishedLogo);
}

Components::Sprite* SplashSceneController::OwnSprite() const {
    return GetOwner()->GetComponent<Components::Sprite>();
}

void SplashSceneController::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    if (closed) {
        return;
    }
    const float dt = GetOwner()->GetScene()->GetTimeManager().GetDT();
    timer -= dt;
    // Asked every update, so a click made while the scene closes on its own is taken too
    // and never reaches the menu that follows.
    const bool skip = SkipRequested();
    if (skip || (closing && closingTimer <= 0.0f)) {
        Close();
        return;
    }
    if (timer <= 0.0f) {
        LogoStep(dt);
    } else if (timer <= startTime - kHoldSeconds) {
        FadeFirstPicture();
    }
}

void SplashSceneController::FadeFirstPicture() {
    if (Components::Sprite* picture = OwnSprite()) {
        picture->SetAlpha(kFadeGain * timer / SceneTime);
    }
}

void SplashSceneController::LogoStep(float dt) {
    if (!sprayCanPlayed) {
        Play(kSprayCan);
        sprayCanPlayed = true;
    }
    GameObject* sprayed = Logo();
    auto* animation = sprayed ? sprayed->GetComponent<Components::Animation>() : nullptr;
    if (animation && animation->isDone_) {
        closing = true;
        closingTimer = kClosingSeconds;
        GameObject* finished = FinishedLogo();
        if (auto* sprite = finished ? finished->GetComponent<Components::Sprite>() : nullptr) {
            sprite->SetAlpha(1.0f);
        }
        logoFading = true;
    }
    if (logoFading && sprayed) {
        if (auto* sprite = sprayed->GetComponent<Components::Sprite>()) {
            // Held at 0: the fade runs on for the whole closing time, long past clear.
            sprite->SetAlpha(std::max(0.0f, sprite->shaderColors.a - kLogoFadePerSecond * dt));
        }
    }
    if (closing) {
        closingTimer -= dt;
    }
    if (Components::Transform* transform = sprayed ? sprayed->GetTransform() : nullptr) {
        DropLogo(*transform, animation, dt);
    }
}

// The drop rarely lands on 0 exactly: a step that ends below it is put back on the origin,
// and the animation starts in the update after that.
void SplashSceneController::DropLogo(Components::Transform& transform,
                                     Components::Animation* animation, float dt) {
    const glm::vec2 position = transform.GetTranslation();
    if (position.y > 0.0f) {
        transform.SetTranslation(position.x, position.y - kDropPerSecond * dt);
    } else if (animationStarted) {
        return;
    } else if (position.y == 0.0f) {
        animationStarted = true;
        if (animation) {
            animation->Play(kLogoFrames, kLogoFrameSeconds, false);
        }
    } else {
        transform.SetTranslation(0.0f, 0.0f);
    }
}

// A click skips when the button comes up, and is taken whole: skipping on the press left
// the release for the main menu, which loads at once under the pointer, and its Play
// button took it as a click of its own.
bool SplashSceneController::SkipRequested() {
    const bool key = InputHandling::InputSystem::AnyKeyTriggered();
    const bool click = InputHandling::InputSystem::IsMouseReleased();
    if (click) {
        InputHandling::InputSystem::ResetMouseState();
    }
    return key || click;
}

// The loading sequence blocks until every asset is loaded and then asks for the main
// menu; the scene goes at the end of this frame.
void SplashSceneController::Close() {
    closed = true;
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    SceneManagement::UnloadScene(scene);
    Play(kMenuMusic);
    GraphicsSystem::RunLoadingSequence();
    Hide(*scene);
}
