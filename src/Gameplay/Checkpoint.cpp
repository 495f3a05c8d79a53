/*
 * Lights a checkpoint once both players have touched it. Collision messages set the two touch
 * flags. Each logic update asks CanLight, and only a true answer calls Light. Light sets lit,
 * tints the sprite and plays the chime. It then calls KeepLevel, which moves both players to the
 * flag's foot at rest, keeps the level and puts them back, so play goes on unchanged. OnInitialize
 * clears the touches on every start, and clears lit only for a level read from its file.
 */
#include "Gameplay/Checkpoint.h"

#include <array>

#include "Audio/SoundCatalogue.h"
#include "Audio/SoundEngine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/LevelCheckpoint.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/DeadlyToPlayers.h"
#include "Gameplay/GenericPlayerController.h"
#include "Gameplay/LevelOutcome.h"
#include "Graphics/Sprite.h"
#include "Physics/Physics.h"

namespace {
// The chime of a confirmed choice: the pair has made it this far.
constexpr const char* kLightSound = SoundNames::kUIConfirm;
// The effects slot the menus' clicks and the loss's scream use: no player's own sound is
// cut by it.
constexpr int kLightSlot = 4;
constexpr int kPlayOnce = 0;
// Halves heights, and as ±kHalf it also places the players on either side of the pole.
constexpr float kHalf = 0.5f;

// Registering "lit" is what carries the lit state into a kept level and back out of a restored
// one.
RTTI::TypeRegistrar<Checkpoint> registrar(Checkpoint::kTypeName,
                                          [](RTTI::TypeRegistrar<Checkpoint>& r) {
                                              r.Component()
                                                  .Member("lit", &Checkpoint::lit, "bool")
                                                  .Dependency(Components::Collider::kTypeName);
                                          });

using PlayerController::GenericPlayerController;

// What a player's place in a kept level replaces, to be put back after.
struct PlayerPlace {
    // Stays null when the player or his transform is missing, so the restore loop leaves that slot
    // alone.
    Components::Transform* transform = nullptr;
    Components::Physics* body = nullptr;
    glm::vec2 translation{0.0f, 0.0f};
    glm::vec2 velocity{0.0f, 0.0f};
    glm::vec2 acceleration{0.0f, 0.0f};
};

// Half the height the player stands on: his collider's, else his picture's.
float HalfHeight(GameObject& player, const Components::Transform& transform) {
    const auto* collider = player.GetComponent<Components::Collider>();
    return kHalf * (collider ? collider->myBox.dimensions_.y : transform.scale_.y);
}
}  // namespace

Checkpoint::~Checkpoint() = default;

void Checkpoint::OnInitialize() {
    GameObject* owner = GetOwner();
    SceneManagement::Scene* scene = owner->GetScene();
    EventManager& events = scene->GetEventManager();
    events.ConnectMessage(this, owner, &Checkpoint::OnCollision);
    events.Connect(this, &Checkpoint::OnLogicUpdate);
    // A restored level keeps lit as it was kept, so a flag lit before the restore stays lit and
    // cannot light again.
    if (!scene->IsRestored()) {
        lit = false;
    }
    // Touches are never kept: even a restored flag needs both players again, though a lit one
    // never relights.
    guitaristTouched = false;
    drummerTouched = false;
    // Runs before the collider check, so a restored lit flag shows amber from its first frame.
    ShowTint();
    // Asked by type: the object's cached collider is set only after its scene file is read.
    const auto* collider = owner->GetComponent<Components::Collider>();
    if (!collider || !collider->active_) {
        problem.Say(*owner, "is a checkpoint without an active collider; no player can touch it");
    }
}

void Checkpoint::OnCollision(Components::Collider::CollisionMessage* message) {
    LevelOutcome::NoteTouch(message->otherObject, GenericPlayerController::kGuitaristObject,
                            GenericPlayerController::kDrummerObject, guitaristTouched,
                            drummerTouched);
}

void Checkpoint::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    if (CanLight()) {
        Light();
    }
}

bool Checkpoint::CanLight() const {
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    // A zero dt means the level's time is stopped. Hazards are checked as well, so a state is
    // never kept in the frame a player touched something deadly.
    return !lit && guitaristTouched && drummerTouched && scene->GetTimeManager().GetDT() != 0.0f &&
           !LevelOutcome::Current().Decided() && !DeadlyToPlayers::AnyTouched(*scene);
}

void Checkpoint::Light() {
    lit = true;
    ShowTint();
    // With no sound system the flag still lights and the level is still kept, only in silence.
    if (SoundSystem* sound = FindSoundSystem()) {
        sound->PlaySound(SoundParams{kLightSound, kLightSlot, kPlayOnce, kLightVolume});
    }
    // Comes after lit and the tint are set, so the kept state already holds the flag lit.
    KeepLevel();
}

void Checkpoint::ShowTint() {
    auto* sprite = GetOwner()->GetComponent<Components::Sprite>();
    if (!sprite) {
        problem.Say(*GetOwner(), "is a checkpoint without a sprite; its flag cannot show it lit");
        return;
    }
    const float* tint = lit ? kLitTint : kUnlitTint;
    sprite->SetColor(tint[0], tint[1], tint[2]);
}

// The players stand on what the flag stands on, on either side of its pole. The kept text is
// all that changes: play goes on with both where they are.
void Checkpoint::KeepLevel() {
    GameObject* owner = GetOwner();
    SceneManagement::Scene* scene = owner->GetScene();
    const Components::Transform* flag = owner->GetTransform();
    std::array<PlayerPlace, 2> places;
    if (flag) {
        // The flag's bottom edge: a flag at y 3.0 scaled 2.0 high stands on ground 2.0, and a
        // player 1.0 high is put at y 2.5.
        const float ground = flag->translation_.y - kHalf * flag->scale_.y;
        const char* const players[] = {GenericPlayerController::kGuitaristObject,
                                       GenericPlayerController::kDrummerObject};
        // With kPlayerSpacing 1.2 the guitarist goes 0.6 left of the pole and the drummer 0.6
        // right.
        const float sides[] = {-kHalf, kHalf};
        for (size_t i = 0; i < places.size(); ++i) {
            GameObject* player = scene->FindObject(players[i]);
            Components::Transform* transform = player ? player->GetTransform() : nullptr;
            if (!transform) {
                continue;
            }
            PlayerPlace& place = places[i];
            place.transform = transform;
            place.translation = transform->translation_;
            transform->SetTranslation(flag->translation_.x + sides[i] * kPlayerSpacing,
                                      ground + HalfHeight(*player, *transform));
            // Velocity and acceleration are zeroed so the kept state has both players at rest; the
            // old values are saved first.
            if ((place.body = Components::FindBody(player))) {
                place.velocity = place.body->velocity_;
                place.acceleration = place.body->acceleration_;
                place.body->velocity_ = glm::vec2(0.0f);
                place.body->acceleration_ = glm::vec2(0.0f);
            }
        }
    } else {
        problem.Say(*owner,
                    "is a checkpoint without a transform; the players come back where "
                    "they stood when it lit");
    }
    // Takes the level as it stands now, with the players already moved.
    LevelCheckpoint::Keep(*scene);
    // Undoes the move. When the flag has no transform every slot is empty and nothing changes.
    for (PlayerPlace& place : places) {
        if (place.transform) {
            place.transform->SetTranslation(place.translation);
        }
        if (place.body) {
            place.body->velocity_ = place.velocity;
            place.body->acceleration_ = place.acceleration;
        }
    }
}
