#include "Graphics/ParticleEffects.h"

#include <array>
#include <cmath>

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"
#include "Physics/Physics.h"

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalf = 0.5f;
constexpr float kNoAnimation = 0.0f;  // frame time of the single-picture effects
constexpr float kFadeRate = 1.5f;     // alpha lost per second by every fading effect

constexpr const char* kSparkTexture = "Lightning_yellow_particle_final";
constexpr std::array<const char*, 3> kSparkTextureNames = {
    "Lightning_orange_particle_final", "Lightning_Red_particle_final", kSparkTexture};
constexpr const char* kDustTexture = "dustCloud";
constexpr const char* kConfettiTexture = "EndOfGamePartcle";  // the art's own spelling
constexpr const char* kSmackTexture = "ButtonSmack";

// Grinding sparks: a spray at the rail under the guitarist's centre, yellowing as they fade.
constexpr int kGrindPool = 100;
constexpr int kGrindPerUpdate = 4;
constexpr float kGrindSpreadX = 0.05f;
constexpr float kGrindLowY = -0.85f;
constexpr float kGrindHighY = -0.75f;
constexpr float kGrindLife = 0.45f;
constexpr float kGrindSize = 0.15f;
constexpr float kGrindSpeed = 0.85f;
constexpr float kSparkGreening = 1.5f;  // green gained per second

// Jump dust: a few puffs at the feet, drifting sideways and a little down.
constexpr int kJumpPool = 4;
constexpr float kJumpFrameTime = 0.3f;
constexpr int kJumpFewest = 2;
constexpr int kJumpMost = 4;
constexpr float kJumpSpreadX = 0.15f;
constexpr float kJumpDipLow = -0.0035f;  // subtracted: the puff sits just above the feet
constexpr float kJumpDipHigh = -0.0015f;
constexpr float kJumpLife = 0.6f;
constexpr float kDustSize = 0.65f;
constexpr float kJumpSpeedX = 0.65f;
constexpr float kJumpSpeedY = 0.15f;

// Confetti: thrown down from above the owner, falling faster and paling as it goes.
constexpr int kConfettiPool = 500;
constexpr int kConfettiPerUpdate = 2;
constexpr float kConfettiHeight = 1.6666666f;
constexpr float kConfettiSize = 0.196f;
constexpr float kConfettiLife = 4.0f;
constexpr float kConfettiAlpha = 0.75f;
constexpr float kConfettiDriftColour = 1.0f;
constexpr float kConfettiDriftAlpha = 0.75f;
constexpr float kConfettiSpeedX = 1.25f;
constexpr float kConfettiSpeedY = 3.0f;
constexpr float kConfettiGravity = 4.5f;
constexpr float kConfettiFade = 1.25f;  // alpha at spawn, falling with the life left
constexpr float kConfettiDriftRate = 1.5f;
constexpr float kConfettiGrowth = 0.25f;

// Rail sparks: scattered along the rail's length, still, fading.
constexpr int kRailPool = 200;
constexpr int kRailPerUpdate = 4;
constexpr float kRailSpread = 0.68f;  // of the rail's scale, each side of its centre
// A rail mirrored to about nine units long keeps the narrower spread its level was tuned
// with.
constexpr float kRailNarrowSpread = 0.45f;
constexpr float kRailNarrowFrom = -10.0f;
constexpr float kRailNarrowTo = -8.0f;
constexpr float kRailSpreadY = 0.2f;
constexpr float kRailLife = 0.65f;
constexpr float kRailSize = 0.25f;

// Pushing dust: two puffs a frame at the pushed object's lower edge, left behind as it
// moves and rising slowly.
constexpr int kPushPool = 4;
constexpr float kPushFrameTime = 0.1f;
constexpr int kPushPerUpdate = 2;
constexpr float kPushRiseLow = 0.075f;
constexpr float kPushRiseHigh = 0.15f;
constexpr float kPushSpreadY = 0.05f;
// The puff's drawing fills the lower part of its cell: its lowest pixels are about 0.2
// units below the cell's centre at this size, so the cell is lifted by that much to set the
// puff on the floor the object slides on rather than sunk into it.
constexpr float kPushLift = 0.2f;
constexpr float kPushLife = 0.65f;
constexpr float kPushAlpha = 0.85f;

// Button smack: one burst over the button, far wider than it, played once.
constexpr int kSmackPool = 2;
constexpr float kSmackFrameTime = 0.3f;
constexpr int kSmackPerUpdate = 1;
constexpr float kSmackSize = 6.25f;  // times the button's scale
constexpr float kSmackLife = 1.65f;

// The pictures a spark may carry, shared by every spark generator. Looked up again
// whenever a spark generator is made: three lookups per rail or guitarist, and the list can
// never point at the textures of an engine that has since shut down.
std::array<const GraphicsSystem::Texture*, kSparkTextureNames.size()> sparkTextures{};

void FillSparkTextures() {
    for (size_t i = 0; i < kSparkTextureNames.size(); ++i) {
        sparkTextures[i] = SimpleParticleGenerator::FindPicture(kSparkTextureNames[i]);
    }
}

const GraphicsSystem::Texture* RandomSpark() {
    return sparkTextures[static_cast<size_t>(
        RandomInt(0, static_cast<int>(sparkTextures.size()) - 1))];
}

// Where the owner is and how big. An owner without a Transform is an authoring error; its
// particles spawn at the origin rather than crash the frame.
struct Placement {
    glm::vec2 at{0.0f, 0.0f};
    glm::vec2 size{1.0f, 1.0f};
};

Placement PlacementOf(GameObject* owner) {
    Components::Transform* transform = owner ? owner->GetTransform() : nullptr;
    if (!transform) {
        return {};
    }
    return {transform->GetTranslation(), transform->GetScale()};
}

// Mirrors a particle's picture on half of the spawns, so neighbours do not look cloned.
float RandomSide(float width) {
    return RandomFloat(-1.0f, 1.0f) < 0.0f ? -width : width;
}

void SpawnGrindingSpark(Particle& particle, GameObject* owner, int& spawnCount) {
    spawnCount = kGrindPerUpdate;
    const Placement where = PlacementOf(owner);
    particle.position = {where.at.x + RandomFloat(-kGrindSpreadX, kGrindSpreadX),
                         where.at.y + RandomFloat(kGrindLowY, kGrindHighY)};
    particle.color = {1.0f, 1.0f, 1.0f, 1.0f};
    particle.life = kGrindLife;
    particle.texture = RandomSpark();
    particle.scale = {kGrindSize, kGrindSize};
    particle.rotation = RandomFloat(0.0f, kTwoPi);
    particle.velocity =
        kGrindSpeed * glm::vec2(std::cos(particle.rotation), std::sin(particle.rotation));
}

void SpawnJumpDust(Particle& particle, GameObject* owner, int& spawnCount) {
    spawnCount = RandomInt(kJumpFewest, kJumpMost);
    const Placement where = PlacementOf(owner);
    particle.position = {
        where.at.x + RandomFloat(-kJumpSpreadX, kJumpSpreadX),
        where.at.y - where.size.y * kHalf - RandomFloat(kJumpDipLow, kJumpDipHigh)};
    particle.life = kJumpLife;
    particle.color.a = 1.0f;
    particle.scale = {kDustSize, kDustSize};
    particle.rotation = RandomFloat(0.0f, -kPi);
    particle.velocity = {kJumpSpeedX * std::cos(particle.rotation),
                         kJumpSpeedY * std::sin(particle.rotation)};
}

void SpawnConfetti(Particle& particle, GameObject* owner, int& spawnCount) {
    spawnCount = kConfettiPerUpdate;
    const Placement where = PlacementOf(owner);
    particle.position = {where.at.x, where.at.y + kConfettiHeight};
    particle.scale = {kConfettiSize, kConfettiSize};
    particle.maxLife = kConfettiLife;
    particle.life = kConfettiLife;
    const float red = RandomFloat(0.0f, 1.0f);
    const float green = RandomFloat(0.0f, 1.0f);
    const float blue = RandomFloat(0.0f, 1.0f);
    particle.color = {red, green, blue, kConfettiAlpha};
    particle.colorDrift = {kConfettiDriftColour, kConfettiDriftColour, kConfettiDriftColour,
                           kConfettiDriftAlpha};
    const float angle = RandomFloat(kPi, kTwoPi);
    particle.velocity = {kConfettiSpeedX * std::cos(angle), kConfettiSpeedY * std::sin(angle)};
}

void SpawnRailSpark(Particle& particle, GameObject* owner, int& spawnCount) {
    spawnCount = kRailPerUpdate;
    const Placement where = PlacementOf(owner);
    const float width = where.size.x;
    const float spread =
        (width > kRailNarrowFrom && width < kRailNarrowTo ? kRailNarrowSpread : kRailSpread) *
        width;
    particle.position = {RandomFloat(where.at.x - spread, where.at.x + spread),
                         where.at.y + RandomFloat(-kRailSpreadY, kRailSpreadY)};
    particle.color.a = 1.0f;
    particle.life = kRailLife;
    particle.texture = RandomSpark();
    particle.scale = {RandomSide(kRailSize), kRailSize};
    // Sparks above the rail hang upside down, so all of them point away from it.
    particle.rotation = particle.position.y >= where.at.y ? kPi : 0.0f;
}

void SpawnPushingDust(Particle& particle, GameObject* owner, int& spawnCount) {
    spawnCount = kPushPerUpdate;
    const Placement where = PlacementOf(owner);
    const Components::Physics* body = Components::FindBody(owner);
    particle.velocity = {body ? -body->velocity_.x : 0.0f,
                         RandomFloat(kPushRiseLow, kPushRiseHigh)};
    // At the lower edge whatever the object's height: the scale may be mirrored.
    particle.position = {where.at.x, where.at.y - std::abs(where.size.y) * kHalf +
                                         RandomFloat(-kPushSpreadY, kPushSpreadY) + kPushLift};
    particle.life = kPushLife;
    particle.color.a = kPushAlpha;
    particle.scale = {kDustSize, kDustSize};
}

void SpawnButtonSmack(Particle& particle, GameObject* owner, int& spawnCount) {
    spawnCount = kSmackPerUpdate;
    const Placement where = PlacementOf(owner);
    particle.position = where.at;
    particle.scale = where.size * kSmackSize;
    particle.scale.x = RandomSide(particle.scale.x);
    particle.color.a = 1.0f;
    particle.life = kSmackLife;
}

void Fade(float dt, Particle& particle, GameObject* /*owner*/) {
    particle.color.a -= kFadeRate * dt;
}

void UpdateSpark(float dt, Particle& particle, GameObject* /*owner*/) {
    particle.color.g += kSparkGreening * dt;
    particle.color.a -= kFadeRate * dt;
}

void UpdateConfetti(float dt, Particle& particle, GameObject* /*owner*/) {
    particle.color.a = kConfettiFade * particle.life / particle.maxLife;
    particle.velocity.y -= kConfettiGravity * dt;
    const float drift = dt / particle.maxLife * kConfettiDriftRate;
    particle.color.r += drift * particle.colorDrift.r;
    particle.color.g += drift * particle.colorDrift.g;
    particle.color.b += drift * particle.colorDrift.b;
    particle.scale += kConfettiGrowth * dt / particle.maxLife;
}
}  // namespace

GrindingSparkGenerator::GrindingSparkGenerator(GameObject* owner)
    : DerivedComponent(owner, kGrindPool, kNoAnimation, SpawnGrindingSpark, UpdateSpark,
                       kSparkTexture, kTypeName) {
    FillSparkTextures();
}

JumpLandGenerator::JumpLandGenerator(GameObject* owner)
    : DerivedComponent(owner, kJumpPool, kJumpFrameTime, SpawnJumpDust, Fade, kDustTexture,
                       kTypeName) {}

EndOfGameParticleGenerator::EndOfGameParticleGenerator(GameObject* owner)
    : DerivedComponent(owner, kConfettiPool, kNoAnimation, SpawnConfetti, UpdateConfetti,
                       kConfettiTexture, kTypeName) {}

RailSparkGenerator::RailSparkGenerator(GameObject* owner)
    : DerivedComponent(owner, kRailPool, kNoAnimation, SpawnRailSpark, Fade, kSparkTexture,
                       kTypeName) {
    FillSparkTextures();
}

PushingObjectGenerator::PushingObjectGenerator(GameObject* owner)
    : DerivedComponent(owner, kPushPool, kPushFrameTime, SpawnPushingDust, Fade, kDustTexture,
                       kTypeName) {}

ButtonSmackGenerator::ButtonSmackGenerator(GameObject* owner)
    : DerivedComponent(owner, kSmackPool, kSmackFrameTime, SpawnButtonSmack, Fade, kSmackTexture,
                       kTypeName, false) {}
