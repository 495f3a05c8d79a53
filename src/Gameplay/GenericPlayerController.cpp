#include "Gameplay/GenericPlayerController.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/Trace.h"
#include "Engine/Transform.h"
#include "Gameplay/ClosingFade.h"
#include "Gameplay/LevelOutcome.h"
#include "Graphics/Animation.h"
#include "Graphics/SimpleParticleGenerator.h"
#include "Graphics/Sprite.h"
#include "Physics/Physics.h"

namespace PlayerController {

namespace {
constexpr const char* kCategory = "Gameplay\\PlayerController";
constexpr int kPlayerGroup = 0;
// How long the dust of a jump or a landing is emitted.
constexpr float kDustTime = 0.15f;
// The view keeps this much room between either player and its edges before zooming out.
constexpr float kViewMargin = 4.0f;
// The camera shows at least its default height and at most this many times more.
constexpr float kMaxZoom = 3.2f;
// Shares of the gap to the wanted view size closed per second, zooming out and in. Both
// controllers ease the same camera each frame, so it closes the gap twice as fast.
constexpr float kZoomOutRate = 6.0f;
constexpr float kZoomInRate = 3.0f;
constexpr float kHalf = 0.5f;
// The jump turns into the fall within this vertical speed of the apex; rising ends at the
// apex or after its longest time.
constexpr float kApexSpeed = 0.25f;
constexpr float kRisingEndSpeed = 0.01f;
constexpr float kRisingLimit = 1.75f;

// A crush screams louder than a hazard's touch.
constexpr float kScreamVolume = 0.5f;
constexpr const char* kDeathSource = "WinOnCollide";
constexpr const char* kDeathReason = "Triggered: Need to tell win menu what level to go to";
constexpr const char* kDisableReason = "Win triggered, disabling input";

bool Opposed(const glm::vec2& a, const glm::vec2& b) {
    return (a.x < 0.0f && b.x > 0.0f) || (a.x > 0.0f && b.x < 0.0f) || (a.y > 0.0f && b.y < 0.0f) ||
           (a.y < 0.0f && b.y > 0.0f);
}
}  // namespace

bool TakesKeys(GameObject* player) {
    if (!player) {
        return false;
    }
    for (auto& [name, component] : player->GetComponents()) {
        if (auto* controller = dynamic_cast<GenericPlayerController*>(component.get())) {
            return !controller->inputDisabled &&
                   player->GetScene()->GetTimeManager().GetDT() != 0.0f;
        }
    }
    return false;
}

bool TagIs(const Tag* tag, std::initializer_list<const char*> values) {
    if (!tag) {
        return false;
    }
    return std::any_of(values.begin(), values.end(),
                       [tag](const char* value) { return tag->tag == value; });
}

// A controller removed on its own leaves its object's collider behind, and the collider's
// callback calls into the controller: it must not outlive it.
GenericPlayerController::~GenericPlayerController() {
    if (Components::Collider* collider = GetOwner() ? GetOwner()->GetCollider() : nullptr) {
        collider->callback = nullptr;
    }
}

// A tuning value a scene file got wrong (negative, or not a number) would fling the player
// off the level or freeze it: it is said and replaced by the default.
void GenericPlayerController::CheckTuning() {
    struct Value {
        float& value;
        float fallback;
        const char* what;
    };
    for (const Value& v :
         {Value{jump, kDefaultJump, "jump"}, Value{maxSpeed, kDefaultMaxSpeed, "max speed"},
          Value{bounce, kDefaultBounce, "bounce"}}) {
        if (std::isfinite(v.value) && v.value >= 0.0f) {
            continue;
        }
        const std::string note = std::string(v.what) + " " + std::to_string(v.value) + " on \"" +
                                 GetOwner()->GetName() + "\"";
        TraceDebug::LogDebug(kCategory, "OnInitialize", "Tuning value out of range, default used",
                             note);
        std::cout << "Player controller: " << note << " is out of range; the default " << v.fallback
                  << " is used" << std::endl;
        v.value = v.fallback;
    }
}

void GenericPlayerController::OnInitialize() {
    // Every level has both players: their start is the level's, and so is its outcome.
    LevelOutcome::Current().BeginLevel();
    CheckTuning();
    firstCameraFrame = true;
    ConnectEvents();
    airborne = false;
    InitializeCharacter();
    GameObject* owner = GetOwner();
    Components::Animation* animation = owner->GetComponent<Components::Animation>();
    SetupParticles();
    if (!animation) {
        animation = owner->AddComponent<Components::Animation>();
    }
    animationRef = animation;
    spriteRef = owner->GetComponent<Components::Sprite>();
    currentState = -1;
    nextState = kIdle;
    sound = FindSoundSystem();
    EnterIdle();
    if (Components::Collider* collider = owner->GetCollider()) {
        collider->callback = [this](Components::Collider::CollisionData data) { OnContact(data); };
        collider->group = kPlayerGroup;
    }
    MinimumCameraHeight = setup.minimumCameraHeight;
}

void GenericPlayerController::ConnectEvents() {
    if (!GetOwner() || !GetOwner()->GetScene()) {
        return;
    }
    EventManager& events = GetOwner()->GetScene()->GetEventManager();
    if (IsConnectedTo(events, EventSystem::LogicUpdateEvent::id)) {
        return;
    }
    events.Connect(this, &GenericPlayerController::Update);
    events.Connect(this, &GenericPlayerController::OnDisableInput);
    events.Connect(this, &GenericPlayerController::OnEnableInput);
}

void GenericPlayerController::OnDisableInput(DisablePlayerInputEvent* /*event*/) {
    inputDisabled = true;
}

void GenericPlayerController::OnEnableInput(EnablePlayerInputEvent* /*event*/) {
    inputDisabled = false;
}

// --- The update's steps -------------------------------------------------------------------

void GenericPlayerController::ClearContactSlots() {
    slotA = Contact{};
    slotB = Contact{};
}

void GenericPlayerController::CountDownEmitTimer(float dt) {
    float& left = emitTimers[kJumpDust];
    left -= dt;
    SimpleParticleGenerator* dust = Generator(kJumpDust);
    if (left <= 0.0f && dust && dust->active) {
        dust->StopEmitting();
    }
}

void GenericPlayerController::AnnounceDeath() {
    if (!playerDead) {
        return;
    }
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    SendEvent(new BroadcastPdeadSceneName(scene->GetName()), kDeathSource, kDeathReason);
    if (SceneManagement::FindScene(kLoseScreenScene)) {
        playerDead = false;
    }
}

bool GenericPlayerController::HasBody() const {
    return Body() && OwnTransform() && DT() != 0.0f;
}

void GenericPlayerController::CopyPushingFlag() {
    pushing = pushingThisFrame;
    pushingThisFrame = false;
}

void GenericPlayerController::StopWhenNoKeyHeld(bool keepMoving) {
    if (HorizontalKeyHeld()) {
        return;
    }
    moving = false;
    if (!keepMoving) {
        Body()->SetVelocityX(0.0f);
    }
}

// The camera centres on the two players and shows as much more than its default view as
// keeps both at least kViewMargin inside its edges. The zoom eases towards that size
// rather than jumping, and it is a size, not a factor applied again every frame, so the
// view comes back to its default when the players come together.
void GenericPlayerController::FollowWithCamera(float dt) {
    GameObject* partner = GetOwner()->GetScene()->FindObject(setup.partnerName);
    Components::Transform* own = OwnTransform();
    Components::Transform* other = partner ? partner->GetTransform() : nullptr;
    if (!own || !other || dt == 0.0f) {
        return;
    }
    Camera& camera = GetOwner()->GetScene()->GetCamera();
    const glm::vec2 a = own->GetTranslation();
    const glm::vec2 b = other->GetTranslation();
    camera.SetCenterX((a.x + b.x) * kHalf);
    camera.SetCenterY((a.y + b.y) * kHalf);

    const float aspect = camera.GetWidth() / camera.GetHeight();
    const glm::vec2 spread = glm::abs(a - b) + 2.0f * kViewMargin;
    const float needed = std::max(spread.y, spread.x / aspect) / Camera::kDefaultHeight;
    const float target = std::clamp(needed, 1.0f, kMaxZoom);
    const float zoom = camera.GetHeight() / Camera::kDefaultHeight;
    const float rate = target > zoom ? kZoomOutRate : kZoomInRate;
    const float next = zoom + (target - zoom) * std::min(1.0f, rate * dt);
    if (next > 0.0f && zoom > 0.0f) {
        camera.Zoom(next / zoom);
    }

    const float bottom = camera.GetCenter().y - camera.GetHeight() * kHalf;
    if (bottom < MinimumCameraHeight) {
        camera.SetCenterY(camera.GetHeight() * kHalf + MinimumCameraHeight);
    }
    // A level's pictures that drift with the camera are laid out for its first view; a level
    // restored from its checkpoint kept them where they had drifted to, and its camera
    // starts where it stood then, so the first move carries them on from there.
    if (firstCameraFrame) {
        if (!GetOwner()->GetScene()->IsRestored()) {
            camera.SetPreviousCenter(camera.GetCenter());
        }
        firstCameraFrame = false;
    }
}

// --- Movement and landing -----------------------------------------------------------------

void GenericPlayerController::MoveLeft() {
    Components::Transform* transform = OwnTransform();
    Components::Physics* body = Body();
    if (!transform || !body) {
        return;
    }
    glm::vec2 scale = transform->GetScale();
    if (scale.x >= 0.0f) {
        transform->SetScale(-scale.x, scale.y);
    }
    // A faster run the same way (a dash) is left as it is.
    if (body->GetVelocity().x > -maxSpeed) {
        body->SetVelocityX(-maxSpeed);
    }
}

void GenericPlayerController::MoveRight() {
    Components::Transform* transform = OwnTransform();
    Components::Physics* body = Body();
    if (!transform || !body) {
        return;
    }
    glm::vec2 scale = transform->GetScale();
    if (scale.x < 0.0f) {
        transform->SetScale(-scale.x, scale.y);
    }
    if (body->GetVelocity().x < maxSpeed) {
        body->SetVelocityX(maxSpeed);
    }
}

void GenericPlayerController::Land() {
    if (airborne) {
        BurstDust();
        PlaySound(setup.landSound, 1, 0, setup.landVolume);
    }
    airborne = false;
    OnLanded();
}

void GenericPlayerController::BurstDust() {
    if (SimpleParticleGenerator* dust = Generator(kJumpDust)) {
        dust->Activate();
        dust->StartEmitting();
    }
    emitTimers[kJumpDust] = kDustTime;
}

// --- Contacts -----------------------------------------------------------------------------

void GenericPlayerController::OnContact(Components::Collider::CollisionData data) {
    if (!data.otherCollider || !data.thisCollider || !GetOwner()) {
        return;
    }
    const glm::vec2 s = data.separation;
    Components::Collider& other = *data.otherCollider;
    const bool solid = Components::Collider::GroupInteraction(kPlayerGroup, other.group) ==
                       Components::Collider::Interaction::Both;
    GameObject* otherObject = other.GetOwner();
    const Tag* tag = otherObject ? otherObject->GetComponent<Tag>() : nullptr;

    if (s.x != 0.0f && s.y == 0.0f && other.kinematic && solid && !airborne && inputActive) {
        nextState = kPush;
        pushingThisFrame = true;
    }
    if (Alive() && !TagIs(tag, {"Grindable", "grindable"}) && other.kinematic && solid) {
        DetectCrush(data);
    }
    if (s.y > s.x && s.y > 0.0f && solid) {
        if (airborne) {
            Shake(setup.landingShake, 0.1f);
        }
        ReactToLanding(data);
    }
    ReactToTag(data, tag);
}

bool GenericPlayerController::Alive() const {
    return !inputDisabled && !SceneManagement::FindScene(kLoseScreenScene);
}

// Two contacts of one collision pass with different objects pushing from opposite sides
// crush the player. Slot A keeps the first contact of the pass, slot B the latest other.
void GenericPlayerController::DetectCrush(const Components::Collider::CollisionData& data) {
    if (playerDead || LevelOutcome::Current().Decided()) {
        return;  // one ending, however many contacts crush in the same pass
    }
    const GameObject* other = data.otherCollider->GetOwner();
    const glm::vec2 s = data.separation;
    bool crushed = false;
    if (slotA.held && slotA.other != other) {
        if (Opposed(slotA.separation, s)) {
            playerDead = true;
            StartLoseSequence();
            return;
        }
        if (slotB.held && slotB.other != other && Opposed(slotB.separation, s)) {
            crushed = true;
            playerDead = true;
        }
        slotB = Contact{true, other, s};
    }
    if (!slotA.held || slotA.other == other) {
        slotA = Contact{true, other, s};
    }
    if (crushed) {
        StartLoseSequence();
    }
}

// A crush is a loss like a deadly touch: it takes part in the level's outcome, so a goal
// reached in the same pass opens no second result screen.
void GenericPlayerController::StartLoseSequence() {
    if (!LevelOutcome::Current().Lose()) {
        return;
    }
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    CreateClosingFade(*scene, kLoseScreenFile);
    scene->GetEventManager().SendEvent(new DisablePlayerInputEvent(), kDeathSource, kDisableReason);
    LevelOutcome::Scream(kScreamVolume);
}

// --- Shared helpers -----------------------------------------------------------------------

void GenericPlayerController::EnterNextState() {
    if (currentState != nextState) {
        currentState = nextState;
        EnterState();
    }
}

bool GenericPlayerController::UpdateSharedState(const SheetFrames& frames) {
    const float vy = Body()->GetVelocity().y;
    switch (currentState) {
        case kIdle:
            if (HorizontalKeyHeld()) {
                nextState = kRun;
            }
            return true;
        case kRun:
            if (!HorizontalKeyHeld()) {
                nextState = kIdle;
            }
            return true;
        case kJump:
            if (std::abs(vy) <= kApexSpeed) {
                nextState = kFalling;
            }
            if (const Components::Sprite* sprite = GetSprite();
                sprite && sprite->frameIndex == frames.airborne) {
                nextState = kRising;
            }
            return true;
        case kFalling:
            // The jump sheet plays on to the cell that shows the character in the air and
            // holds it there until the landing, which returns to idle.
            if (!airborne) {
                nextState = kIdle;
            } else if (Components::Animation* animation = GetAnimation();
                       animation && animation->isRunning_ &&
                       animation->frameIndex_ >= frames.airborne) {
                animation->SetFrameIndex(frames.airborne);
                animation->isRunning_ = false;
            }
            return true;
        case kRising:
            stateTimer += DT();
            if (stateTimer >= kRisingLimit || vy <= kRisingEndSpeed) {
                nextState = kFalling;
            }
            return true;
        case kPush:
            if (!pushing) {
                nextState = kIdle;
            } else if (Components::Animation* animation = GetAnimation();
                       animation && animation->frameIndex_ + 1 >= frames.pushFrames) {
                animation->SetFrameIndex(frames.pushLoopStart);
            }
            return true;
        default:
            return false;
    }
}

void GenericPlayerController::HandleDirectionKeys() {
    const bool left = IsHeld(setup.leftKey);
    const bool right = IsHeld(setup.rightKey);
    if (left && !right) {
        MoveLeft();
        moving = true;
    } else if (right && !left) {
        MoveRight();
        moving = true;
    }
}

void GenericPlayerController::StartAnimation(const AnimationEntry& entry) {
    Components::Transform* transform = OwnTransform();
    if (transform) {
        const float facing = transform->GetScale().x < 0.0f ? -1.0f : 1.0f;
        transform->SetScale(entry.size.x * facing, entry.size.y);
    }
    Components::Sprite* sprite = GetSprite();
    Components::Animation* animation = GetAnimation();
    if (sprite) {
        if (!entry.keepsFrame) {
            sprite->SetFrame(0);
        }
        sprite->SetTexture(entry.texture);
    }
    if (entry.frames == 0) {
        if (animation) {
            animation->isRunning_ = false;
        }
        if (sprite) {
            sprite->SetFrame(0);
        }
        StopSound(entry.soundSlot);
        return;
    }
    if (animation) {
        animation->Play(entry.frames, entry.frameDuration, entry.looping);
    }
    if (entry.sound) {
        PlaySound(entry.sound, entry.soundSlot, entry.loopCount, entry.volume);
    }
}

void GenericPlayerController::PlaySound(const char* name, int slot, int loopCount, float volume) {
    if (SoundSystem* system = sound.Get()) {
        system->PlaySound(SoundParams{name, slot, loopCount, volume});
    }
}

void GenericPlayerController::StopSound(int slot) {
    if (SoundSystem* system = sound.Get()) {
        system->StopChannel(slot);
    }
}

bool GenericPlayerController::IsHeld(int key) const {
    return InputHandling::InputSystem::IsKeyDown(key);
}

// A player without controls (a fade in, an ending) holds no key: one still held from before
// must not keep the character running under the cover.
bool GenericPlayerController::HorizontalKeyHeld() const {
    return !inputDisabled && (IsHeld(setup.leftKey) || IsHeld(setup.rightKey));
}

float GenericPlayerController::DT() const {
    return GetOwner()->GetScene()->GetTimeManager().GetDT();
}

void GenericPlayerController::AddGenerator(int key, SimpleParticleGenerator* generator) {
    if (!generator) {
        return;
    }
    generator->Deactivate();
    generators[key] = generator;
    emitTimers[key] = 0.0f;
}

SimpleParticleGenerator* GenericPlayerController::Generator(int key) const {
    const auto found = generators.find(key);
    return found == generators.end() ? nullptr : found->second.Get();
}

Components::Physics* GenericPlayerController::Body() const {
    return Components::FindBody(GetOwner());
}

Components::Transform* GenericPlayerController::OwnTransform() const {
    return GetOwner()->GetTransform();
}

void GenericPlayerController::Shake(float magnitude, float duration) {
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    scene->GetCamera().StartShake(scene, magnitude, duration);
}

}  // namespace PlayerController
