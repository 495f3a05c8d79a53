#include "Gameplay/WinOnCollide.h"

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Gameplay/ClosingFade.h"
#include "Gameplay/DeadlyToPlayers.h"
#include "Gameplay/LevelOutcome.h"
#include "Gameplay/SayProblem.h"

namespace {
RTTI::TypeRegistrar<WinOnCollide> registrar(
    WinOnCollide::kTypeName, [](RTTI::TypeRegistrar<WinOnCollide>& r) {
        r.Component()
            .Member("NameOfNextLevel", &WinOnCollide::NameOfNextLevel, "std::string")
            .Member("p1Name", &WinOnCollide::p1Name, "std::string")
            .Member("p2Name", &WinOnCollide::p2Name, "std::string")
            .Dependency(Components::Collider::kTypeName);
    });

constexpr const char* kSource = "WinOnCollide";
constexpr const char* kReason = "Triggered: Need to tell win menu what level to go to";
}  // namespace

WinOnCollide::~WinOnCollide() = default;

Components::ComponentBase* WinOnCollide::Clone(GameObject* newOwner) {
    auto* copy = new WinOnCollide(newOwner);
    copy->NameOfNextLevel = NameOfNextLevel;
    return copy;
}

void WinOnCollide::OnInitialize() {
    LevelOutcome::Current().BeginLevel();
    GameObject* owner = GetOwner();
    EventManager& events = owner->GetScene()->GetEventManager();
    events.ConnectMessage(this, owner, &WinOnCollide::OnCollision);
    events.Connect(this, &WinOnCollide::OnLogicUpdate);
    SayProblems();
}

// A goal that can never be won is a level that can never be finished: the designer hears
// of it when the level loads, not after a player has reached the goal for nothing.
void WinOnCollide::SayProblems() {
    GameObject& owner = *GetOwner();
    if (p1Name.empty() || p2Name.empty()) {
        SayProblem(owner,
                   "is a goal whose player names (p1Name, p2Name) are not both set; "
                   "it can never be won");
    }
    // Asked by type: the object's cached collider is set only after its scene file is read.
    const auto* collider = owner.GetComponent<Components::Collider>();
    if (!collider || !collider->active_) {
        SayProblem(owner, "is a goal without an active collider; no player can touch it");
    }
    if (NameOfNextLevel.empty()) {
        SayProblem(owner, "is a goal that names no next level (NameOfNextLevel)");
    } else if (!SceneManagement::SceneFileExists(NameOfNextLevel)) {
        SayProblem(owner, "is a goal whose next level \"" + NameOfNextLevel +
                              "\" is not a scene file here");
    }
}

void WinOnCollide::OnCollision(Components::Collider::CollisionMessage* message) {
    LevelOutcome::NoteTouch(message->otherObject, p1Name, p2Name, p1Touched, p2Touched);
}

void WinOnCollide::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    LevelOutcome::Outcome& outcome = LevelOutcome::Current();
    if (CanStart() && outcome.Win()) {
        CreateClosingFade(*scene, kWinScreenFile);
    } else if (!(p1Touched && p2Touched)) {
        p1Touched = false;
        p2Touched = false;
    }
    if (outcome.Won()) {
        SendEvent(new BroadcastNextLevelEvent(NameOfNextLevel), kSource, kReason);
    }
}

// A player who touched something deadly in the same pass as the goal has lost the level
// for both: the loss is the one that starts, whichever component's update runs first. A
// level already ending is the outcome's to refuse.
bool WinOnCollide::CanStart() const {
    return p1Touched && p2Touched && GetOwner()->GetScene()->GetTimeManager().GetDT() != 0.0f &&
           !DeadlyToPlayers::AnyTouched(*GetOwner()->GetScene());
}
