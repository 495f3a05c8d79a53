// Every test program runs with the game's parts in the engine, as the game does: the
// systems a started engine creates, and the collision pass of every scene.
#include "Game/Game.h"

namespace {
const bool installed = [] {
    Game::Install();
    return true;
}();
}  // namespace
