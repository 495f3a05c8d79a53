#pragma once
// The composition root: the one place that knows every part of the game and puts them
// into the engine.

namespace Game {

// Gives the engine what it cannot know by itself: the eight systems in their fixed order,
// the physics pass that pairs every scene's colliders, and the editor as the taker of the
// input while it holds it. Safe to call more than once; tests call it before they start
// the engine. Without the editor (`editor` false) the list holds the seven others: the
// frame the benchmarks weigh the editor's cost against.
void Install(bool editor = true);

// Installs the game and runs it until it quits; the program's exit code.
int Run();

}  // namespace Game
