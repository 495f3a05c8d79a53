#include "Engine/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws of every kind, interleaved as the camera shake and the particles interleave them.
std::vector<float> Draws(unsigned seed) {
    SeedRandom(seed);
    std::vector<float> draws;
    for (int i = 0; i < 200; ++i) {
        draws.push_back(RandomFloat(-1.0f, 1.0f));
        draws.push_back(static_cast<float>(RandomInt(0, 1000)));
    }
    return draws;
}

TEST(SeedRandom, TheSameSeedRepeatsTheDrawsAndAnotherSeedDoesNot) {
    const std::vector<float> first = Draws(1234);
    Draws(99);  // anything drawn in between is forgotten by the next seeding
    EXPECT_EQ(Draws(1234), first);
    EXPECT_NE(Draws(4321), first);
}

}  // namespace
