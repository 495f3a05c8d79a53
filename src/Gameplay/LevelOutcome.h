#pragma once
// How the current level is ending, one flag of each for the whole program. They outlive
// scene changes on purpose: a result screen loaded over a paused level still sees how that
// level ended.
//
// The goal sets `levelWon` when both players reach it, and every goal clears it when it
// starts. A deadly object sets `levelLost` and `screamPlayed` when a player touches it, and
// every deadly object clears both when it starts; the lose cheat sets `levelLost` too. A
// win cannot start while `levelLost` is set, nor a loss while `levelWon` is.

// A win sequence has started.
extern bool levelWon;
// A loss has started; no win can start until a deadly object clears it.
extern bool levelLost;
// The death scream has been played for this loss, so a second deadly touch stays quiet.
extern bool screamPlayed;
