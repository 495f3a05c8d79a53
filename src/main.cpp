/*
 * Starts the game: main passes its command line to Game::Run and exits with whatever it returns.
 */
#include "Game/Game.h"

int main(int argc, char* argv[]) {
    return Game::Run(argc, argv);
}
