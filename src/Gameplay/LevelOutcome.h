#pragma once
// How the current level is ending, one flag of each for the whole program. They outlive
// scene changes on purpose: a result screen loaded over a paused level still sees how that
// level ended.
//
// The goal sets `levelWon` when both players reach it; a deadly object sets `levelLost`
// and `screamPlayed` when a player touches it; a crush and the lose cheat set `levelLost`
// too. A win cannot start while `levelLost` is set, nor a loss while `levelWon` is, so a
// level shows exactly one result screen however its endings meet.
//
// A level starting clears them, so an ending can never leak into the next level (the lose
// cheat pressed on a menu, a crush in a level without a goal): the players' controllers
// and the goal clear all three when they initialise, a deadly object the two it sets.
#include <string>

class GameObject;

// A win sequence has started.
extern bool levelWon;
// A loss has started; no win can start until the next level starts.
extern bool levelLost;
// The death scream has been played for this loss, so a second deadly touch stays quiet.
extern bool screamPlayed;

namespace LevelOutcome {

// The object names the goal and the deadly objects of the game's levels are set to.
constexpr const char* kGuitaristName = "player";
constexpr const char* kDrummerName = "drummerPlayer";

// Clears all three flags: a new level is under way.
void BeginLevel();
// Whether a win or a loss has started.
inline bool Decided() {
    return levelWon || levelLost;
}

// The death scream at `volume` on the effects' last slot, and the players' own slots (their
// steps, slides and jumps) silenced under it: every loss sounds the same.
void Scream(float volume);

// Whether `other` is the object named `p1Name` (then `p1Touched` is set) or `p2Name`
// (`p2Touched`). An empty name never matches.
void NoteTouch(const GameObject* other, const std::string& p1Name, const std::string& p2Name,
               bool& p1Touched, bool& p2Touched);

}  // namespace LevelOutcome
