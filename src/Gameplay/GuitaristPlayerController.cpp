/*
 * Drives the guitarist, a two-jump character who rides rails, pushes and opens the pause menu.
 * Each logic update runs the shared steps in a fixed order: clear the crush slots, run the state
 * machine, count down the dust timer, read the keys, stop or keep moving, then follow with the
 * camera. Contacts from the collision pass before the update only set nextState and flags such as
 * grinding and jumpCount, and EnterState and UpdateState act on them. Entering a grind lowers the
 * sprite and starts the sparks; entering idle, run or jump puts both back.
 */
#include "Gameplay/GuitaristPlayerController.h"

#include <cmath>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/Transform.h"
#include "Engine/WindowManagement.h"
#include "Graphics/Animation.h"
#include "Graphics/ParticleEffects.h"
#include "Graphics/Sprite.h"
#include "Physics/Physics.h"

namespace PlayerController {

namespace {
RTTI::TypeRegistrar<GuitaristPlayerController> registrar(
    GuitaristPlayerController::kTypeName, [](RTTI::TypeRegistrar<GuitaristPlayerController>& r) {
        r.Component()
            .Member("guitaristMaxSpeed", &GuitaristPlayerController::maxSpeed, "float")
            .Member("guitaristJump", &GuitaristPlayerController::jump, "float")
            .Member("guitaristBounce", &GuitaristPlayerController::bounce, "float")
            .Member("MinimumCameraHeight", &GuitaristPlayerController::MinimumCameraHeight, "float")
            .Dependency(Components::Sprite::kTypeName)
            .Dependency(Components::Transform::kTypeName)
            .Dependency(Components::Physics::kTypeName)
            .Dependency(Components::Animation::kTypeName);
    });

const CharacterSetup kSetup{
    GenericPlayerController::kDrummerObject,
    GuitaristPlayerController::kLeftKey,
    GuitaristPlayerController::kRightKey,
    0.025f,  // landing shake
    GuitaristPlayerController::kMinimumCameraHeight,
    SoundNames::kJayLand,
    0.1f,
};

constexpr const char* kSceneSource = "playerController";
constexpr const char* kSceneReason = "Telling pause scene what the level scene is";

constexpr int kMaxJumps = 2;
constexpr float kFirstJumpFactor = 3.0f;
constexpr float kSecondJumpFactor = 2.25f;
// The jump sheet's cell that shows the guitarist in the air (see the drummer's).
constexpr unsigned kAirborneFrame = 14;
// Riding a rail: its speed, the sheet's loop and how far the sprite sits lower on it.
constexpr float kGrindSpeed = 5.0f;
// The grind sheet has 30 cells, and UpdateState sends it back to cell 14 at the end. Cells 0 to 13
// therefore play once as a lead-in, and cells 14 to 29 loop.
constexpr unsigned kGrindFrames = 30;
constexpr unsigned kGrindLoopStart = 14;
// Subtracted from the sprite's y offset while grinding and undone by RestoreSpriteOffset.
constexpr float kGrindDrop = 0.25f;
constexpr float kGrindShake = 0.01f;
constexpr float kShakeTime = 0.1f;
constexpr unsigned kPushFrames = 108;
constexpr unsigned kPushLoopStart = 24;
const SheetFrames kFrames{kAirborneFrame, kPushFrames, kPushLoopStart};

constexpr glm::vec2 kStandSize{0.8125f, 1.7875f};
constexpr glm::vec2 kJumpSize{1.4625f, 1.7875f};
constexpr glm::vec2 kStrideSize{1.86875f, 1.7875f};
// Every guitarist animation uses sound slot 2; the bounce plays on slot 1 instead.
constexpr int kSlot = 2;

// Idle has 0 frames, so it holds cell 0 and silences slot 2, which ends a running footstep or
// grind sound.
const AnimationEntry kIdleAnimation{"GuitaristIdle", 0,     0.0f, false, kStandSize,
                                    nullptr,         kSlot, 0,    0.0f,  false};
const AnimationEntry kRunAnimation{
    "GuitaristRun", 30, 0.045f, true, kStrideSize, SoundNames::kSkyFootsteps,
    kSlot,          -1, 0.2f,   false};
const AnimationEntry kJumpAnimation{"GuitaristJump",      20,    0.045f, true,  kJumpSize,
                                    SoundNames::kSkyJump, kSlot, 0,      0.15f, false};
const AnimationEntry kDoubleJumpAnimation{"GuitaristDoubleJump", 40,    0.027f, false, kJumpSize,
                                          SoundNames::kSkyJump,  kSlot, 0,      0.15f, false};
const AnimationEntry kGrindAnimation{"GuitaristGrind",      kGrindFrames, 0.07f, true, kStrideSize,
                                     SoundNames::kJaySlide, kSlot,        -1,    0.1f, false};
const AnimationEntry kPushAnimation{"GuitaristPush",      kPushFrames, 0.0225f, true,  kStrideSize,
                                    SoundNames::kJayPush, kSlot,       0,       0.25f, false};
}  // namespace

GuitaristPlayerController::GuitaristPlayerController() : DerivedComponent(kSetup) {}

GuitaristPlayerController::GuitaristPlayerController(GameObject* owner)
    : DerivedComponent(owner, kTypeName, kSetup) {}

GuitaristPlayerController::~GuitaristPlayerController() = default;

Components::ComponentBase* GuitaristPlayerController::Clone(GameObject* newOwner) {
    // Only the three tuning values carry over to the copy; the jump count, grinding flag and saved
    // offset do not.
    return CopyTuning(new GuitaristPlayerController(newOwner));
}

void GuitaristPlayerController::InitializeCharacter() {
    // Runs after the events are connected, so every controller starts with both jumps available.
    jumpCount = 0;
}

void GuitaristPlayerController::ConnectEvents() {
    GenericPlayerController::ConnectEvents();
    if (!GetOwner() || !GetOwner()->GetScene()) {
        return;
    }
    EventManager& events = GetOwner()->GetScene()->GetEventManager();
    // The check stops a repeated ConnectEvents from connecting OnWindowPause a second time.
    if (!IsConnectedTo(events, EventSystem::WindowPauseEvent::id)) {
        events.Connect(this, &GuitaristPlayerController::OnWindowPause);
    }
}

void GuitaristPlayerController::SetupParticles() {
    // Generator(kGrindSparks) later finds the spark generator by this key in StartGrind and
    // StopSparks.
    AddGenerator(kGrindSparks, GetOwner()->AddComponent<GrindingSparkGenerator>());
    AddGenerator(kJumpDust, GetOwner()->AddComponent<JumpLandGenerator>());
}

void GuitaristPlayerController::Update(EventSystem::LogicUpdateEvent* /*event*/) {
    const float dt = DT();
    // These two steps run before the body check, so the crush slots are emptied even on an update
    // that stops early.
    AnnounceDeath();
    ClearContactSlots();
    if (!HasBody()) {
        WhilePaused();
        return;
    }
    CopyPushingFlag();
    // UpdateState first enters the state chosen since the last update, then applies the per-state
    // rules.
    UpdateState();
    CountDownEmitTimer(dt);
    // A grind whose body has exactly zero vertical velocity is sent to idle, which the next update
    // enters.
    if (Body()->GetVelocity().y == 0.0f && currentState == kGrind) {
        nextState = kIdle;
    }
    if (!inputDisabled) {
        // Presses are counted rather than ground contact checked, so a press in mid-air still
        // jumps while jumpCount is below 2.
        if (InputHandling::InputSystem::IsKeyTriggered(kJumpKey) && jumpCount < kMaxJumps) {
            StartJump();
        }
        HandleDirectionKeys();
        if (InputHandling::InputSystem::IsKeyTriggered(kPauseKey)) {
            Pause();
        }
        // The push reaction checks inputActive, so a guitarist with input disabled never enters
        // the push state.
        inputActive = true;
    } else {
        inputActive = false;
    }
    // Grinding is passed as keepMoving, so riding a rail goes on while no direction key is held.
    StopWhenNoKeyHeld(grinding);
    FollowWithCamera(dt);
}

// While the level is paused the guitarist keeps telling the menus which scene it is, and
// Escape closes the pause menu again unless the quit question is open over it.
void GuitaristPlayerController::WhilePaused() {
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    TimeManagement::TimeManager& time = scene->GetTimeManager();
    if (!time.IsPaused()) {
        return;
    }
    // This is sent on every paused update, not once, so a menu loaded later still receives the
    // scene name.
    SendEvent(new BroadcastCurrentScene(scene->GetName()), kSceneSource, kSceneReason);
    // Escape closes the pause menu only: a level paused under its result screen stays so.
    SceneManagement::Scene* menu = SceneManagement::FindScene(kPauseMenuScene);
    if (menu && InputHandling::InputSystem::IsKeyTriggered(kPauseKey) &&
        !SceneManagement::FindScene(kQuitConfirmationScene)) {
        SceneManagement::UnloadScene(menu);
        time.Unpause();
        // As the menu's Resume button does: the pointer has no part in play.
        WindowSystem::SetCursorVisible(false);
    }
}

// A level already paused, or about to be, opens no second menu: losing the window's focus
// while the menu is open would otherwise stack another one over it.
void GuitaristPlayerController::Pause() {
    TimeManagement::TimeManager& time = GetOwner()->GetScene()->GetTimeManager();
    if (time.IsPaused() || time.IsPauseRequested() || SceneManagement::FindScene(kPauseMenuScene)) {
        return;
    }
    SceneManagement::LoadScene(kPauseMenuFile, kPauseMenuScene);
    time.Pause();
}

void GuitaristPlayerController::OnWindowPause(EventSystem::WindowPauseEvent* /*event*/) {
    Pause();
}

// With jumpCount 0, the jump sets velocity 10.5, keeps kJump, raises the count to 1 and bursts
// dust. With jumpCount 1, it sets 7.875, switches to kDoubleJump and raises the count to 2. There
// is no burst then, since 2 is not below kMaxJumps.
void GuitaristPlayerController::StartJump() {
    nextState = kJump;
    if (jumpCount < 1) {
        Body()->SetVelocityY(kFirstJumpFactor * jump);
    } else {
        Body()->SetVelocityY(kSecondJumpFactor * jump);
        nextState = kDoubleJump;
    }
    ++jumpCount;
    if (jumpCount < kMaxJumps) {
        BurstDust();
    }
    // Both jumps restart the dust timer at 0.15 for CountDownEmitTimer to run down.
    emitTimers[kJumpDust] = 0.15f;
    airborne = true;
}

// Enters the jump state with grinding still true, so the player keeps moving without a held key.
// Velocity and jumpCount are left unchanged.
void GuitaristPlayerController::LaunchIntoJump() {
    grinding = true;
    nextState = kJump;
    airborne = true;
}

// A landing gives both jumps back and ends the grind.
void GuitaristPlayerController::OnLanded() {
    grinding = false;
    jumpCount = 0;
}

void GuitaristPlayerController::EnterIdle() {
    StartAnimation(kIdleAnimation);
}

void GuitaristPlayerController::EnterRun() {
    StartAnimation(kRunAnimation);
}

void GuitaristPlayerController::EnterJump() {
    StartAnimation(kJumpAnimation);
}

// Runs once per change of state. Idle, run and jump undo the grind's sprite drop and stop its
// sparks, while rising, push and double jump leave both as they are.
void GuitaristPlayerController::EnterState() {
    switch (currentState) {
        case kIdle:
            RestoreSpriteOffset();
            StopSparks();
            EnterIdle();
            break;
        case kRun:
            StopSparks();
            EnterRun();
            RestoreSpriteOffset();
            break;
        case kJump:
            StopSparks();
            EnterJump();
            RestoreSpriteOffset();
            break;
        case kRising:
            // Rising only restarts stateTimer; the animation that was playing goes on.
            stateTimer = 0.0f;
            break;
        case kGrind:
            StartGrind();
            break;
        case kPush:
            // A push entered while not moving keeps whatever animation was already playing.
            if (moving) {
                StartAnimation(kPushAnimation);
            }
            break;
        case kDoubleJump:
            StartAnimation(kDoubleJumpAnimation);
            break;
        default:
            break;
    }
}

void GuitaristPlayerController::UpdateState() {
    EnterNextState();
    // The shared rules cover idle, run, jump, falling, rising and push. Of the guitarist's own
    // states, only grind has a per-frame rule.
    if (UpdateSharedState(kFrames)) {
        return;
    }
    Components::Animation* animation = GetAnimation();
    const unsigned frame = animation ? animation->frameIndex_ : 0;
    switch (currentState) {
        case kGrind:
            // At frame 29, 29 + 1 >= 30, so the sheet jumps back to cell 14.
            if (animation && frame + 1 >= kGrindFrames) {
                animation->SetFrameIndex(kGrindLoopStart);
            }
            break;
        default:
            break;
    }
}

void GuitaristPlayerController::StartGrind() {
    Shake(kGrindShake, kShakeTime);
    if (SimpleParticleGenerator* sparks = Generator(kGrindSparks)) {
        if (!sparks->active) {
            sparks->Activate();
        }
        sparks->StartEmitting();
    }
    Components::Sprite* sprite = GetSprite();
    // offsetSaved stops a second grind entry from lowering the sprite again and saving the already
    // lowered offset as the one to restore.
    if (sprite && !offsetSaved) {
        savedOffset = sprite->translationOffset;
        sprite->translationOffset.y -= kGrindDrop;
        offsetSaved = true;
    }
    StartAnimation(kGrindAnimation);
}

void GuitaristPlayerController::RestoreSpriteOffset() {
    // The flag is cleared even without a sprite, so the next grind saves the offset afresh.
    if (Components::Sprite* sprite = GetSprite(); offsetSaved && sprite) {
        sprite->translationOffset = savedOffset;
    }
    offsetSaved = false;
}

void GuitaristPlayerController::StopSparks() {
    if (SimpleParticleGenerator* sparks = Generator(kGrindSparks)) {
        sparks->StopEmitting();
    }
}

void GuitaristPlayerController::LeaveGrindOrDoubleJump() {
    if (currentState == kGrind || currentState == kDoubleJump) {
        nextState = kIdle;
    }
}

// Land runs OnLanded; grind and double jump are then sent to idle, and other states are left to
// the next update's rules.
void GuitaristPlayerController::ReactToLanding(const Components::Collider::CollisionData&) {
    Land();
    grinding = false;
    LeaveGrindOrDoubleJump();
}

void GuitaristPlayerController::ReactToTag(const Components::Collider::CollisionData& data,
                                           const Tag* tag) {
    // vertical means the separation lies only along y, and fromAbove further requires that y to be
    // positive.
    const glm::vec2 s = data.separation;
    Components::Collider& other = *data.otherCollider;
    const bool vertical = s.x == 0.0f && s.y != 0.0f;
    const bool fromAbove = s.x == 0.0f && s.y > 0.0f;
    if (!tag) {
        const GameObject* otherObject = other.GetOwner();
        // An untagged vertical contact ends a grind; it counts as a landing only on a kinematic
        // collider. The drummer is excluded, so touching him does neither.
        if (vertical && !(otherObject && otherObject->HasName(kDrummerObject))) {
            if (currentState == kGrind) {
                nextState = kIdle;
            }
            if (other.kinematic) {
                Land();
            }
        }
        return;
    }
    if (TagIs(tag, {"Grindable", "grindable"})) {
        // A rail is ridden only while it is solid, that is while the guitarist is above it:
        // jumping up through one must not count as a landing (and give the jumps back).
        if (!other.kinematic) {
            return;
        }
        Land();
        // This is set after Land, because Land's OnLanded clears grinding.
        grinding = true;
        // Facing comes from the transform's x scale: a scale of -1 rides left at -5, and zero or
        // above rides right at 5.
        const bool facingRight = OwnTransform() && OwnTransform()->GetScale().x >= 0.0f;
        if (Body()) {
            Body()->SetVelocityX(facingRight ? kGrindSpeed : -kGrindSpeed);
        }
        nextState = kGrind;
    } else if (TagIs(tag, {"Pushable", "pushable"})) {
        // Only a purely horizontal contact pushes. In the air, or with input inactive, it counts
        // as a landing instead.
        if (s.x != 0.0f && s.y == 0.0f) {
            if (!airborne && inputActive) {
                nextState = kPush;
                pushingThisFrame = true;
            } else {
                Land();
            }
        }
    } else if ((TagIs(tag, {"Heavy", "heavy"}) && vertical) ||
               (TagIs(tag, {"Wall", "wall"}) && fromAbove)) {
        Land();
        grinding = false;
        if (currentState == kGrind) {
            nextState = kIdle;
        }
    } else if (TagIs(tag, {"Bouncable", "bouncable", "Bounceable", "bounceable"}) && fromAbove) {
        // The bounce sets vertical velocity to bounce, 10 by default, and sets jumpCount to 1, so
        // only the second jump remains.
        if (Body()) {
            Body()->SetVelocityY(bounce);
            PlaySound(SoundNames::kBounce, 1, 0, kBounceVolume);
            jumpCount = 1;
        }
        if (currentState == kGrind) {
            nextState = kIdle;
        }
    }
}

}  // namespace PlayerController
