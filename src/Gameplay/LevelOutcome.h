#pragma once
// How the current level is ending, held by one object for the whole program (Current()).
// It outlives scene changes on purpose: a result screen loaded over a paused level still
// sees how that level ended.
//
// The goal wins when both players reach it; a deadly object, a crush and the lose cheat
// lose. A level ends once: a win cannot start while the level is lost, nor a loss while it
// is won, so a level shows exactly one result screen however its endings meet.
//
// A level starting clears it, so an ending can never leak into the next level (the lose
// cheat pressed on a menu, a crush in a level without a goal): the players' controllers
// and the goal begin the level when they initialise, a deadly object forgets the loss and
// its scream.
#include <string>

class GameObject;

namespace LevelOutcome {

// The object names the goal and the deadly objects of the game's levels are set to.
constexpr const char* kGuitaristName = "player";
constexpr const char* kDrummerName = "drummerPlayer";

class Outcome {
public:
    // A new level is under way: no ending, and the next loss screams.
    void BeginLevel();
    // What a deadly object starting clears: the loss and its scream. A win under way stays.
    void ForgetLoss();
    // Starts a win unless the level has already ended; true when it started.
    bool Win();
    // Starts a loss unless the level has already ended; true when it started.
    bool Lose();
    // True once until the level begins again (or a deadly object forgets the loss): the
    // death scream of a deadly touch plays once, however many touches follow.
    bool TakeScream();

    bool Won() const { return won; }
    bool Lost() const { return lost; }
    // Whether a win or a loss has started.
    bool Decided() const { return won || lost; }
    // Whether a deadly touch has screamed since the level began.
    bool Screamed() const { return screamed; }

private:
    bool won = false;
    bool lost = false;
    bool screamed = false;
};

// The one outcome every level's goal, hazards, players, cheats and runs ask.
Outcome& Current();

// The death scream at `volume` on the effects' last slot, and the players' own slots (their
// steps, slides and jumps) silenced under it: every loss sounds the same.
void Scream(float volume);

// Whether `other` is the object named `p1Name` (then `p1Touched` is set) or `p2Name`
// (`p2Touched`). An empty name never matches.
void NoteTouch(const GameObject* other, const std::string& p1Name, const std::string& p2Name,
               bool& p1Touched, bool& p2Touched);

}  // namespace LevelOutcome
