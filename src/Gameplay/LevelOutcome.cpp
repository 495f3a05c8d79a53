#include "Gameplay/LevelOutcome.h"

bool levelWon = false;
bool levelLost = false;
bool screamPlayed = false;
