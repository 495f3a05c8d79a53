/*
 * Drives the drummer on top of the generic player controller: it registers the drummer's tuning
 * for scene files, fixes its keys, sheet frames and animation table, and fills in the
 * character-specific hooks. Each logic update first clears the crush slots, runs down the dust
 * timer and repeats a pending death. With a body, a transform and a running clock it then advances
 * the state machine, reads the jump and direction keys unless controls are off, and frames both
 * players with the camera. A state asked for through nextState starts only on the next
 * UpdateState, where EnterNextState calls EnterState to begin its animation. Contacts arrive
 * through the generic contact handler in ReactToLanding and ReactToTag.
 */
#include "Gameplay/DrummerPlayerController.h"

#include <cmath>

#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/RTTI.h"
#include "Engine/Tag.h"
#include "Engine/Transform.h"
#include "Gameplay/DashAbility.h"
#include "Gameplay/ThrowAbility.h"
#include "Graphics/Animation.h"
#include "Graphics/ParticleEffects.h"
#include "Graphics/Sprite.h"
#include "Physics/Physics.h"

namespace PlayerController {

namespace {
// Scene files set these fields under the names given here. The four dependencies are the
// components the controller reads every update.
RTTI::TypeRegistrar<DrummerPlayerController> registrar(
    DrummerPlayerController::kTypeName, [](RTTI::TypeRegistrar<DrummerPlayerController>& r) {
        r.Component()
            .Member("drummerMaxSpeed", &DrummerPlayerController::maxSpeed, "float")
            .Member("drummerJump", &DrummerPlayerController::jump, "float")
            .Member("drummerBounce", &DrummerPlayerController::bounce, "float")
            .Member("MinimumCameraHeight", &DrummerPlayerController::MinimumCameraHeight, "float")
            .Member("throwHintFrom", &DrummerPlayerController::throwHintFrom, "std::string")
            .Dependency(Components::Sprite::kTypeName)
            .Dependency(Components::Transform::kTypeName)
            .Dependency(Components::Physics::kTypeName)
            .Dependency(Components::Animation::kTypeName);
    });

// The guitarist is the partner whose position the camera frames together with the drummer's. The
// last value is the landing sound's volume.
const CharacterSetup kSetup{
    GenericPlayerController::kGuitaristObject,
    DrummerPlayerController::kLeftKey,
    DrummerPlayerController::kRightKey,
    0.05f,  // landing shake
    DrummerPlayerController::kMinimumCameraHeight,
    SoundNames::kSkyLand,
    0.15f,
};

// The first jump's vertical speed is this many times the jump value.
constexpr float kJumpFactor = 3.0f;
// The jump sheet's cell that shows the drummer in the air: rising starts there, and the
// fall holds it until the landing.
constexpr unsigned kAirborneFrame = 19;
// In the push state, once the frame index reaches 55 (index + 1 >= 56), the generic rules send it
// back to index 20. After the first run through the sheet, frames 20 to 55 loop for as long as the
// push lasts.
constexpr unsigned kPushFrames = 56;
constexpr unsigned kPushLoopStart = 20;
// The order matches the SheetFrames fields the shared state rules read: airborne, pushFrames,
// pushLoopStart.
const SheetFrames kFrames{kAirborneFrame, kPushFrames, kPushLoopStart};
// UpdateState leaves the throw for idle once index 21 is shown, which is the sheet's last cell.
constexpr unsigned kThrowFrames = 22;

// StartAnimation sets the transform's scale to one of these sizes and keeps the sign of x, so the
// facing survives. All three share one height, so a change of state only widens or narrows the
// drummer.
constexpr glm::vec2 kStandSize{1.0603125f, 1.555125f};
constexpr glm::vec2 kStrideSize{1.3430625f, 1.555125f};
constexpr glm::vec2 kDashSize{1.6258125f, 1.555125f};
// The sound slot for every drummer animation. The idle entry has zero frames, so entering idle
// stops whatever this slot is playing, such as looping footsteps.
constexpr int kSlot = 3;

// Zero frames makes StartAnimation stop the animation, show cell 0 and silence the slot instead of
// playing anything.
const AnimationEntry kIdleAnimation{"DrummerIdle", 0,     0.0f, false, kStandSize,
                                    nullptr,       kSlot, 0,    0.0f,  false};
// The only looping sound, with a loop count of -1. The last field is true here alone, so the run
// keeps the sprite's current frame instead of restarting at cell 0.
const AnimationEntry kRunAnimation{
    "DrummerRun", 31, 0.045f, true, kStrideSize, SoundNames::kJayFootsteps, kSlot, -1, 0.05f, true};
const AnimationEntry kJumpAnimation{"DrummerJump",        27,    0.045f, true, kStandSize,
                                    SoundNames::kJayJump, kSlot, 0,      0.2f, false};
const AnimationEntry kDashAnimation{"DrummerDash",        17,    0.045f, true,  kDashSize,
                                    SoundNames::kSkyDash, kSlot, 0,      0.35f, false};
const AnimationEntry kPushAnimation{"DrummerPush",        kPushFrames, 0.05f, true,  kStrideSize,
                                    SoundNames::kSkyPush, kSlot,       0,     0.25f, false};
const AnimationEntry kThrowAnimation{
    "DrummerThrow",       kThrowFrames, 0.02025f, false, kStrideSize,
    SoundNames::kSkyPush, kSlot,        0,        0.25f, false};
}  // namespace

DrummerPlayerController::DrummerPlayerController() : DerivedComponent(kSetup) {}

DrummerPlayerController::DrummerPlayerController(GameObject* owner)
    : DerivedComponent(owner, kTypeName, kSetup) {}

// throwHintFrom is drummer-only, so it is copied by hand after the shared tuning.
Components::ComponentBase* DrummerPlayerController::Clone(GameObject* newOwner) {
    auto* copy = CopyTuning(new DrummerPlayerController(newOwner));
    copy->throwHintFrom = throwHintFrom;
    return copy;
}

// The generic OnInitialize calls this before the particles and the animation are set up. Resetting
// dashing stops a re-initialised drummer from sliding on with no key held.
void DrummerPlayerController::InitializeCharacter() {
    GetOwner()->AddComponent<DashAbility>();
    GetOwner()->AddComponent<ThrowAbility>();
    dashing = false;
}

void DrummerPlayerController::SetupParticles() {
    // AddGenerator deactivates the dust until the first jump or landing bursts it.
    AddGenerator(kJumpDust, GetOwner()->AddComponent<JumpLandGenerator>());
}

// The order matters. The push flag from the last contacts is copied before the state rules read
// it, and StopWhenNoKeyHeld follows the key handling so it sees this update's keys.
void DrummerPlayerController::Update(EventSystem::LogicUpdateEvent* /*event*/) {
    const float dt = DT();
    ClearContactSlots();
    CountDownEmitTimer(dt);
    AnnounceDeath();
    // A paused scene (dt zero) or a missing body also skips the camera, so the view holds still.
    if (!HasBody()) {
        return;
    }
    CopyPushingFlag();
    UpdateState();
    if (!inputDisabled) {
        if (InputHandling::InputSystem::IsKeyTriggered(kJumpKey)) {
            StartJump();
        }
        HandleDirectionKeys();
        // OnContact starts a push only while this is true, so a fade or an ending never shows the
        // push pose.
        inputActive = true;
    } else {
        inputActive = false;
    }
    // During a dash the speed is kept with no key held. Otherwise letting go stops the drummer at
    // once.
    StopWhenNoKeyHeld(dashing);
    FollowWithCamera(dt);
}

// Only one jump: a press while airborne does nothing until Land clears the flag. The vertical
// speed is kJumpFactor times jump, for example 3 × 2.0 = 6.0.
void DrummerPlayerController::StartJump() {
    if (airborne) {
        return;
    }
    nextState = kJump;
    Body()->SetVelocityY(kJumpFactor * jump);
    BurstDust();
    airborne = true;
}

void DrummerPlayerController::BeginDash() {
    dashing = true;
    nextState = kDash;
}

void DrummerPlayerController::EndDash() {
    dashing = false;
    nextState = kIdle;
}

void DrummerPlayerController::BeginThrow() {
    nextState = kThrow;
}

void DrummerPlayerController::EnterIdle() {
    StartAnimation(kIdleAnimation);
}

void DrummerPlayerController::EnterRun() {
    StartAnimation(kRunAnimation);
}

void DrummerPlayerController::EnterJump() {
    StartAnimation(kJumpAnimation);
}

// This is called only when the state changes. Falling has no case, so the jump sheet plays on
// until the falling rule freezes it on the airborne cell.
void DrummerPlayerController::EnterState() {
    switch (currentState) {
        case kIdle:
            EnterIdle();
            break;
        case kRun:
            EnterRun();
            break;
        case kJump:
            EnterJump();
            break;
        case kRising:
            // Rising keeps the jump animation and only restarts the timer that the shared rules
            // add to, capped at kRisingLimit.
            stateTimer = 0.0f;
            break;
        case kDash:
            StartAnimation(kDashAnimation);
            break;
        case kPush:
            // A push against a wall with no direction key held keeps the previous animation.
            if (moving) {
                StartAnimation(kPushAnimation);
            }
            break;
        case kThrow:
            StartAnimation(kThrowAnimation);
            break;
        default:
            break;
    }
}

// UpdateSharedState handles idle, run, jump, falling, rising and push and returns true for them.
// Only dash and throw reach the switch below, and the dash ends only through EndDash.
void DrummerPlayerController::UpdateState() {
    EnterNextState();
    if (UpdateSharedState(kFrames)) {
        return;
    }
    Components::Animation* animation = GetAnimation();
    const unsigned frame = animation ? animation->frameIndex_ : 0;
    switch (currentState) {
        case kThrow:
            // With 22 frames, the last index is 21: 21 + 1 >= 22 asks for idle while that cell
            // shows.
            if (frame + 1 >= kThrowFrames) {
                nextState = kIdle;
            }
            break;
        default:
            break;
    }
}

// OnContact calls this when the separation points mostly upward. Only kinematic colliders count as
// ground here.
void DrummerPlayerController::ReactToLanding(const Components::Collider::CollisionData& data) {
    if (data.otherCollider->kinematic) {
        Land();
    }
}

void DrummerPlayerController::ReactToTag(const Components::Collider::CollisionData& data,
                                         const Tag* tag) {
    const glm::vec2 s = data.separation;
    Components::Collider& other = *data.otherCollider;
    if (!tag) {
        // Either sign of a purely vertical separation counts. Standing on the guitarist is left
        // out, so the drummer does not land on its partner's head.
        const bool vertical = s.x == 0.0f && s.y != 0.0f;
        const GameObject* otherObject = other.GetOwner();
        if (vertical && !(otherObject && otherObject->HasName(kGuitaristObject)) &&
            other.kinematic) {
            Land();
        }
        return;
    }
    if (TagIs(tag, {"Grindable", "grindable"})) {
        // The drummer is too heavy for rails: the first touch lets it fall through, and
        // the rail turns solid again for the guitarist in its own update.
        if (GetOwner()->HasName(kDrummerObject)) {
            // Turning the rail non-kinematic lets the drummer drop through it on this first touch.
            other.kinematic = false;
        }
    } else if (TagIs(tag, {"Bouncable", "bouncable", "Bounceable", "bounceable"})) {
        // Only a push straight up (landing on top) bounces. The vertical speed is set to bounce,
        // not added to the current speed.
        if (s.x == 0.0f && s.y > 0.0f && Body()) {
            Body()->SetVelocityY(bounce);
            PlaySound(SoundNames::kBounce, 1, 0, kBounceVolume);
        }
    }
}

}  // namespace PlayerController
