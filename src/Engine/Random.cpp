#include "Engine/Random.h"

#include <cstdlib>

namespace {
// The generator's maximum on the platform the game was first tuned on; kept so the
// spread of every draw stays what the tuning expects.
constexpr float kRandomMax = 32767.0f;
}  // namespace

void SeedRandom(unsigned seed) {
    std::srand(seed);
}

float RandomFloat(float min, float max) {
    const int draw = std::rand() % (static_cast<int>(kRandomMax) + 1);
    return static_cast<float>(draw) / (kRandomMax / (max - min)) + min;
}

int RandomInt(int min, int max) {
    if (max < min) {
        return min;  // an empty range would divide by zero
    }
    return min + std::rand() % (max - min + 1);
}
