#pragma once
// The game's shared random draws, from the C library generator.
//
// Start-up seeds the generator once; a replay seeds it with the value the recorded run
// used, so camera shake and particles repeat exactly.

// Restarts the sequence of draws: the same seed gives the same draws.
void SeedRandom(unsigned seed);
// A float in [min, max].
float RandomFloat(float min, float max);
// An integer in [min, max].
int RandomInt(int min, int max);
