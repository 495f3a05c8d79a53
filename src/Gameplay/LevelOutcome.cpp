/*
 * Holds one shared record of whether the current level is won, lost or has screamed. Win and Lose
 * each succeed only while neither ending has started. Also plays the death scream and records
 * which player a contact came from.
 */
#include "Gameplay/LevelOutcome.h"

#include "Audio/SoundCatalogue.h"
#include "Audio/SoundEngine.h"
#include "Engine/GameObject.h"

namespace LevelOutcome {

namespace {
constexpr int kScreamSlot = 4;
constexpr int kSilencedSlots[] = {3, 2, 1};
}  // namespace

void Outcome::BeginLevel() {
    won = false;
    lost = false;
    screamed = false;
}

void Outcome::ForgetLoss() {
    lost = false;
    screamed = false;
}

bool Outcome::Win() {
    // The first ending wins the race: once a win or a loss has started, both calls return false
    // until BeginLevel clears them.
    if (Decided()) {
        return false;
    }
    won = true;
    return true;
}

bool Outcome::Lose() {
    if (Decided()) {
        return false;
    }
    lost = true;
    return true;
}

bool Outcome::TakeScream() {
    if (screamed) {
        return false;
    }
    screamed = true;
    return true;
}

Outcome& Current() {
    static Outcome outcome;
    return outcome;
}

void Scream(float volume) {
    SoundSystem* sound = FindSoundSystem();
    // With no sound system the scream is skipped silently and no slots are stopped.
    if (!sound) {
        return;
    }
    sound->PlaySound(SoundParams{SoundNames::kVarnokScream, kScreamSlot, 0, volume});
    // The scream starts first and the other slots are stopped after it, in the order 3, 2, 1.
    for (int slot : kSilencedSlots) {
        sound->StopChannel(slot);
    }
}

void NoteTouch(const GameObject* other, const std::string& p1Name, const std::string& p2Name,
               bool& p1Touched, bool& p2Touched) {
    if (!other) {
        return;
    }
    const std::string& name = other->GetName();
    // The first name is checked first, so if both names are the same only p1Touched is set. The
    // flags are only ever set here, never cleared.
    if (!p1Name.empty() && name == p1Name) {
        p1Touched = true;
    } else if (!p2Name.empty() && name == p2Name) {
        p2Touched = true;
    }
}

}  // namespace LevelOutcome
