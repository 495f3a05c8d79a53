#pragma once
// The game's shared random draws, from the C library generator that start-up seeds once.

// A float in [min, max].
float RandomFloat(float min, float max);
// An integer in [min, max].
int RandomInt(int min, int max);
