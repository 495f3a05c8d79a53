#include "Gameplay/LevelOutcome.h"

#include "Engine/GameObject.h"

bool levelWon = false;
bool levelLost = false;
bool screamPlayed = false;

namespace LevelOutcome {

void BeginLevel() {
    levelWon = false;
    levelLost = false;
    screamPlayed = false;
}

void NoteTouch(const GameObject* other, const std::string& p1Name, const std::string& p2Name,
               bool& p1Touched, bool& p2Touched) {
    if (!other) {
        return;
    }
    const std::string& name = other->GetName();
    if (!p1Name.empty() && name == p1Name) {
        p1Touched = true;
    } else if (!p2Name.empty() && name == p2Name) {
        p2Touched = true;
    }
}

}  // namespace LevelOutcome
