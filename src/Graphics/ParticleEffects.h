#pragma once
// The game's six particle effects: each fixes a generator's pool, picture, spawn rule and
// per-particle update, and attaches under its own component name, so
// owner->GetComponent<JumpLandGenerator>() finds it. Gameplay components make them,
// Deactivate them at once, and switch them on when the effect is wanted.
#include "Engine/Component.h"
#include "Graphics/SimpleParticleGenerator.h"

// Sparks under the guitarist while grinding a rail.
class GrindingSparkGenerator
    : public Components::DerivedComponent<GrindingSparkGenerator, SimpleParticleGenerator> {
public:
    static constexpr const char* kTypeName = "Grinding Spark Generator";
    explicit GrindingSparkGenerator(GameObject* owner);
};

// Dust at a character's feet when it jumps or lands.
class JumpLandGenerator
    : public Components::DerivedComponent<JumpLandGenerator, SimpleParticleGenerator> {
public:
    static constexpr const char* kTypeName = "Jumping Dust Particle Generator";
    explicit JumpLandGenerator(GameObject* owner);
};

// Confetti falling from above its object at the end of the game.
class EndOfGameParticleGenerator
    : public Components::DerivedComponent<EndOfGameParticleGenerator, SimpleParticleGenerator> {
public:
    static constexpr const char* kTypeName = "EndOfGameParticleGenerator";
    explicit EndOfGameParticleGenerator(GameObject* owner);
};

// Sparks along the whole length of an active rail.
class RailSparkGenerator
    : public Components::DerivedComponent<RailSparkGenerator, SimpleParticleGenerator> {
public:
    static constexpr const char* kTypeName = "Rail Sparks Particle Generator";
    explicit RailSparkGenerator(GameObject* owner);
};

// Dust kicked up behind a pushed object (driven by PushingDust).
class PushingObjectGenerator
    : public Components::DerivedComponent<PushingObjectGenerator, SimpleParticleGenerator> {
public:
    static constexpr const char* kTypeName = "Pushing Dust Particle Generator";
    explicit PushingObjectGenerator(GameObject* owner);
};

// The burst over a level button when it is hit; plays its cells once.
class ButtonSmackGenerator
    : public Components::DerivedComponent<ButtonSmackGenerator, SimpleParticleGenerator> {
public:
    static constexpr const char* kTypeName = "Button Smack Particle Generator";
    explicit ButtonSmackGenerator(GameObject* owner);
};
