#pragma once
// What the drummer and the guitarist share: the per-frame steps their updates are built
// from, the animation state machine driver, running, landing, the reactions to contacts,
// crush detection and the lose sequence it starts, and the camera that keeps both players
// in view.
//
// Contacts arrive through the collider callback, inside the scene's collision pass and so
// before this frame's Update; the reactions only set flags and the next state, which
// Update then acts on. The two crush slots hold the contacts of one collision pass: Update
// empties them, the pass of the next frame fills them again.
//
// Every tuning value and every frame number of the state machine is a named constant in
// the character's own source file or at the top of GenericPlayerController.cpp.
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "Audio/SoundEngine.h"
#include "Engine/Component.h"
#include "Engine/Events.h"
#include "Gameplay/PlayerInputEvents.h"
#include "Physics/Collider.h"

class SimpleParticleGenerator;
class Tag;

namespace Components {
class Animation;
class Physics;
class Sprite;
class Transform;
}  // namespace Components

namespace PlayerController {

// The states of the controllers' state machines.
enum State : int {
    kIdle = 0,
    kRun = 1,
    kJump = 2,
    kFalling = 3,
    kRising = 4,
    kGrind = 5,
    kDash = 6,
    kPush = 7,
    kThrow = 8,
    kDoubleJump = 10,
};

// One animation a state starts: the sheet, how it plays, the quad it needs and its sound.
struct AnimationEntry {
    // A string made once: the sprite takes its sheet by std::string, and most sheet names
    // are too long to be copied into a temporary without the heap at every state change.
    std::string texture;
    unsigned frames;  // 0: the animation is stopped on frame 0 and `soundSlot` silenced
    float frameDuration;
    bool looping;
    glm::vec2 size;
    const char* sound;  // null: none
    int soundSlot;
    int loopCount;
    float volume;
    bool keepsFrame;  // the run starts where the sheet is instead of on frame 0
};

// The sheet cells the shared state rules look at.
struct SheetFrames {
    unsigned airborne;  // the jump sheet's cell that shows the character in the air
    unsigned pushFrames;
    unsigned pushLoopStart;
};

// What differs between the two characters in the shared steps.
struct CharacterSetup {
    const char* partnerName;
    int leftKey;
    int rightKey;
    float landingShake;
    float minimumCameraHeight;
    const char* landSound;
    float landVolume;
};

class GenericPlayerController : public Components::ComponentTemplate<GenericPlayerController> {
public:
    static constexpr const char* kTypeName = "PlayerController::GenericPlayerController";
    static constexpr const char* kDrummerObject = "drummerPlayer";
    static constexpr const char* kGuitaristObject = "player";
    static constexpr const char* kLoseScreenFile = "LoseScreen.json";
    static constexpr const char* kLoseScreenScene = "LoseScreen";
    static constexpr float kDefaultJump = 3.5f;
    static constexpr float kDefaultMaxSpeed = 4.5f;
    static constexpr float kDefaultBounce = 10.0f;
    static constexpr int kJumpDust = 1;
    static constexpr int kGrindSparks = 0;
    static constexpr float kBounceVolume = 0.75f;

    ~GenericPlayerController() override;

    void OnInitialize() override;

    virtual void Update(EventSystem::LogicUpdateEvent* event) = 0;
    std::string BaseTypeName() const { return kTypeName; }
    virtual void EnterIdle() = 0;
    virtual void EnterRun() = 0;
    virtual void EnterJump() = 0;
    virtual void EnterState() = 0;
    virtual void UpdateState() = 0;
    virtual void ConnectEvents();
    virtual void SetupParticles() = 0;

    void MoveLeft();
    void MoveRight();
    virtual void Land();
    // The contact reaction installed as the collider's callback.
    void OnContact(Components::Collider::CollisionData data);

    void OnDisableInput(DisablePlayerInputEvent* event);
    void OnEnableInput(EnablePlayerInputEvent* event);

    // Whether the player left the ground (a jump, a throw) and has not landed since.
    bool Airborne() const { return airborne; }
    // The state the last update entered; -1 before the first.
    int CurrentState() const { return currentState; }

    bool playerDead = false;
    bool pushingThisFrame = false;
    bool inputDisabled = false;
    bool inputActive = false;
    bool moving = false;
    float stateTimer = 0.0f;
    // Registered under each character's own member names.
    float jump = kDefaultJump;
    float maxSpeed = kDefaultMaxSpeed;
    float bounce = kDefaultBounce;
    float MinimumCameraHeight = 0.0f;
    // The pushing flag as this frame's contacts left it, read by the push state.
    bool pushing = false;
    // The controller's particle generators by key, while they are there.
    SimpleParticleGenerator* Generator(int key) const;
    std::map<int, float> emitTimers;

protected:
    explicit GenericPlayerController(const CharacterSetup& setup) : setup(setup) {}
    GenericPlayerController(GameObject* owner, const std::string& typeName,
                            const CharacterSetup& setup)
        : ComponentTemplate(owner, typeName), setup(setup) {}

    // The character's own part of OnInitialize, run after the events are connected.
    virtual void InitializeCharacter() {}
    // Called by Land after the shared part.
    virtual void OnLanded() {}
    // The character's reaction to a tagged or untagged contact.
    virtual void ReactToTag(const Components::Collider::CollisionData& data, const Tag* tag) = 0;
    // The landing contact of the shared reaction: the caller has already shaken the camera.
    virtual void ReactToLanding(const Components::Collider::CollisionData& data) = 0;
    // The update's steps, in the order each character's Update calls them. Each returns
    // false when the update must stop there.
    void ClearContactSlots();
    void CountDownEmitTimer(float dt);
    void AnnounceDeath();
    bool HasBody() const;
    void CopyPushingFlag();
    void StopWhenNoKeyHeld(bool keepMoving);
    void FollowWithCamera(float dt);
    // Enters the state chosen since the last update, if it changed.
    void EnterNextState();
    // The rules of the states both characters have (idle, run, jump, falling, rising, push);
    // false for a state the character rules itself.
    bool UpdateSharedState(const SheetFrames& frames);
    // Both direction keys: the one held alone runs the player.
    void HandleDirectionKeys();
    // A copy of `T` for `newOwner` with this controller's tuning values.
    template <typename T>
    T* CopyTuning(T* copy) const {
        copy->jump = jump;
        copy->maxSpeed = maxSpeed;
        copy->bounce = bounce;
        return copy;
    }
    // The state enter step shared by every animation entry.
    void StartAnimation(const AnimationEntry& entry);
    void PlaySound(const char* name, int slot, int loopCount, float volume);
    void StopSound(int slot);
    bool IsHeld(int key) const;
    bool HorizontalKeyHeld() const;
    bool Alive() const;
    float DT() const;
    void AddGenerator(int key, SimpleParticleGenerator* generator);
    void BurstDust();
    Components::Physics* Body() const;
    Components::Transform* OwnTransform() const;
    // The scene's camera shake, for the landing and grinding jolts.
    void Shake(float magnitude, float duration);

    // The object's animation and sprite, while they are there: the editor can remove
    // either on its own.
    Components::Animation* GetAnimation() const { return animationRef.Get(); }
    Components::Sprite* GetSprite() const { return spriteRef.Get(); }
    EventSystem::ListenerRef<SoundSystem> sound;
    bool airborne = false;
    int currentState = -1;
    // Chosen by contacts, keys and abilities between two updates; the next update enters it.
    int nextState = kIdle;

private:
    EventSystem::ListenerRef<Components::Animation> animationRef;
    EventSystem::ListenerRef<Components::Sprite> spriteRef;
    std::map<int, EventSystem::ListenerRef<SimpleParticleGenerator>> generators;
    // The other object is compared by identity: names are unique within a scene, and a
    // pointer costs no copy in a pass that runs for every contact.
    struct Contact {
        bool held = false;
        const GameObject* other = nullptr;
        glm::vec2 separation{0.0f, 0.0f};
    };
    void CheckTuning();
    void DetectCrush(const Components::Collider::CollisionData& data);
    void StartLoseSequence();

    CharacterSetup setup;
    Contact slotA;
    Contact slotB;
    bool firstCameraFrame = true;
};

// Whether `tag` holds one of `values`, compared exactly.
bool TagIs(const Tag* tag, std::initializer_list<const char*> values);

// Whether the keys of the player on `player` act: it has a controller, its controls are on
// (no fade-in, no ending under way) and its level's time runs (no pause menu, no result
// screen over it). Level mechanisms and abilities ask this before they take a player's key.
bool TakesKeys(GameObject* player);

}  // namespace PlayerController
