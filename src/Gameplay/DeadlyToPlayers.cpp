/*
 * A hazard component. Collision messages record which of the two named players touched it. Each
 * logic update starts the loss once a touch is recorded and time is running. StartLoss claims the
 * shared outcome, so only the first hazard acts, then screams once, opens the closing fade onto
 * the lose screen and disables player input. Once the outcome is lost, every hazard broadcasts the
 * scene's name every frame. AnyTouched lets other components, such as Checkpoint, see a touch
 * whose loss has not started yet.
 */
#include "Gameplay/DeadlyToPlayers.h"

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Gameplay/ClosingFade.h"
#include "Gameplay/LevelOutcome.h"
#include "Gameplay/PlayerInputEvents.h"
#include "Gameplay/SayProblem.h"

namespace {
RTTI::TypeRegistrar<DeadlyToPlayers> registrar(
    DeadlyToPlayers::kTypeName, [](RTTI::TypeRegistrar<DeadlyToPlayers>& r) {
        r.Component()
            .Member("p1Name", &DeadlyToPlayers::p1Name, "std::string")
            .Member("p2Name", &DeadlyToPlayers::p2Name, "std::string")
            .Dependency(Components::Collider::kTypeName);
    });

constexpr const char* kSource = "WinOnCollide";
constexpr const char* kBroadcastReason = "Triggered: Need to tell win menu what level to go to";
constexpr const char* kDisableReason = "Win triggered, disabling input";
constexpr float kScreamVolume = 0.25f;
}  // namespace

DeadlyToPlayers::~DeadlyToPlayers() = default;

void DeadlyToPlayers::OnInitialize() {
    // Runs on every hazard's start, so a scene with several hazards calls it several times.
    LevelOutcome::Current().ForgetLoss();
    GameObject* owner = GetOwner();
    EventManager& events = owner->GetScene()->GetEventManager();
    events.ConnectMessage(this, owner, &DeadlyToPlayers::OnCollision);
    events.Connect(this, &DeadlyToPlayers::OnLogicUpdate);
    // With both names empty no touch can be recorded. This only warns; the hazard still runs.
    if (p1Name.empty() && p2Name.empty()) {
        SayProblem(*owner, "is deadly to nobody: its player names (p1Name, p2Name) are empty");
    }
    // Asked by type: the object's cached collider is set only after its scene file is read.
    const auto* collider = owner->GetComponent<Components::Collider>();
    if (!collider || !collider->active_) {
        SayProblem(*owner, "is deadly but has no active collider; no player can touch it");
    }
}

void DeadlyToPlayers::OnCollision(Components::Collider::CollisionMessage* message) {
    LevelOutcome::NoteTouch(message->otherObject, p1Name, p2Name, p1Touched, p2Touched);
}

void DeadlyToPlayers::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    // The flags are never cleared, so this calls StartLoss every frame after a touch; only the
    // first call gets past Lose.
    if ((p1Touched || p2Touched) && scene->GetTimeManager().GetDT() != 0.0f) {
        StartLoss();
    }
    // Checked by every hazard, touched or not, so with three hazards three broadcasts go out each
    // frame.
    if (LevelOutcome::Current().Lost()) {
        SendEvent(new BroadcastPdeadSceneName(scene->GetName()), kSource, kBroadcastReason);
    }
}

// A level already ending (won, or lost through another hazard, a crush or the cheat) keeps
// the ending it has.
void DeadlyToPlayers::StartLoss() {
    LevelOutcome::Outcome& outcome = LevelOutcome::Current();
    // Fails when the level is already decided, so a second touch or another hazard changes
    // nothing.
    if (!outcome.Lose()) {
        return;
    }
    // TakeScream lets only one hazard play the scream.
    if (outcome.TakeScream()) {
        LevelOutcome::Scream(kScreamVolume);
    }
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    // A null result is ignored: input is still disabled, and the level is lost without a fade.
    CreateClosingFade(*scene, kLoseScreenFile);
    scene->GetEventManager().SendEvent(new PlayerController::DisablePlayerInputEvent(), kSource,
                                       kDisableReason);
}

bool DeadlyToPlayers::AnyTouched(SceneManagement::Scene& scene) {
    // Stops at the first hazard with either flag set. Empty entries are skipped.
    for (const SceneManagement::ObjectEntry& entry : scene.GetObjects()) {
        if (!entry.object) {
            continue;
        }
        const auto* hazard = entry.object->GetComponent<DeadlyToPlayers>();
        if (hazard && (hazard->p1Touched || hazard->p2Touched)) {
            return true;
        }
    }
    return false;
}
