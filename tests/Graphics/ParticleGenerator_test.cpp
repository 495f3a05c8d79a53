// Particle generators in the logic update, on a stepped clock. Nothing is drawn here and no
// texture is loaded, so every generator runs without a picture.
#include "Graphics/SimpleParticleGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/ParticleEffects.h"
#include "Physics/PhysicsTestSupport.h"

namespace {

using PhysicsTestSupport::Body;
using PhysicsTestSupport::Send;
using PhysicsTestSupport::Settle;

// 16 ms per update is 62.5 updates a second, which the lifetimes below are counted against.
constexpr unsigned kFrameMs = 16;
// Seeding in SetUp makes every random spawn draw repeat from run to run.
constexpr unsigned kSeed = 1234;
constexpr float kTolerance = 1e-4f;

// The plain generator's particles: one per update, a second of life, moving right and down.
constexpr float kLife = 1.0f;
// Units per second: each update moves a live particle by kVelocity * dt.
const glm::vec2 kVelocity{2.0f, -1.0f};

// Every particle starts at the origin, whatever the owner, with full alpha. The count of 1 set
// here is the one the generator keeps using.
void SpawnOne(Particle& particle, GameObject* /*owner*/, int& spawnCount) {
    spawnCount = 1;
    particle.life = kLife;
    particle.position = {0.0f, 0.0f};
    particle.velocity = kVelocity;
    particle.color.a = 1.0f;
}

// Alpha falls by dt each update, so it reaches 0 together with life, one second after the spawn.
void Dim(float dt, Particle& particle, GameObject* /*owner*/) {
    particle.color.a -= dt;
}

class ParticleGeneratorTest : public PhysicsTestSupport::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Seeding comes before any generator is added, so the first draws already follow kSeed.
        SeedRandom(kSeed);
        Step(kFrameMs);
    }

    // Every following update lasts `milliseconds`.
    void Step(unsigned milliseconds) {
        SetFrameTime(milliseconds);
        // dt is read back from the scene's clock because the tests identify fresh particles by
        // life == life at spawn - dt.
        dt = scene->GetTimeManager().GetDT();
        ASSERT_GT(dt, 0.0f);
    }

    GameObject* AddOwner(const glm::vec2& at, const glm::vec2& size = {1.0f, 1.0f},
                         float speed = 0.0f) {
        // The body's x speed gives the pushing dust a push to throw against. The scale is set
        // afterwards, and a negative size mirrors the owner.
        GameObject* owner = PhysicsTestSupport::AddObject(scene, "Owner", Body{at, {speed, 0.0f}});
        owner->GetTransform()->SetScale(size);
        return owner;
    }

    SimpleParticleGenerator* AddPlain(int poolSize) {
        // The picture name matches no texture, so this generator runs without a picture.
        auto* generator =
            AddOwner({0.0f, 0.0f})
                ->AddComponent<SimpleParticleGenerator>(poolSize, 0.0f, SpawnOne, Dim,
                                                        "No Such Picture", "Test Particles");
        // Settle lets the generator's connection take effect; without it the logic updates would
        // not reach the generator.
        Settle();
        return generator;
    }

    template <typename Effect>
    Effect* Add(GameObject* owner) {
        auto* effect = owner->AddComponent<Effect>();
        Settle();
        return effect;
    }

    // Each call sends the logic update that ages, moves and spawns particles.
    static void Update(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Send<EventSystem::LogicUpdateEvent>();
        }
    }

    float dt = 0.0f;
};

// At 62.5 updates a second a spark lives 28 updates, so 4 a frame would keep 112 alive; the
// pool holds 100 and must neither grow nor move.
TEST_F(ParticleGeneratorTest, GrindingSparksFillTheFixedPoolThenTakeOverParticleZero) {
    // A spark lives 0.45 s, which is 28 updates of 16 ms.
    auto* sparks = Add<GrindingSparkGenerator>(AddOwner({2.0f, 3.0f}));
    ASSERT_EQ(sparks->particles.size(), 100u);
    const Particle* storage = sparks->particles.data();
    const size_t capacity = sparks->particles.capacity();

    Update();
    EXPECT_EQ(sparks->LiveCount(), 4);
    EXPECT_EQ(sparks->spawnCount, 4);
    // nextFree holds the last slot taken, so four spawns into an empty pool leave it at 3.
    EXPECT_EQ(sparks->nextFree, 3);

    // After 25 updates, 100 sparks have spawned; the oldest has 0.45 - 25 x 0.016 = 0.05 s left,
    // so none has freed its slot yet.
    Update(24);
    EXPECT_EQ(sparks->LiveCount(), 100) << "none is old enough to have gone";
    EXPECT_EQ(sparks->nextFree, 99);

    Update();
    EXPECT_EQ(sparks->nextFree, 0);
    // Spawned and then aged once in the same update, slot 0's life is computed exactly as 0.45f -
    // dt.
    EXPECT_EQ(sparks->particles[0].life, 0.45f - dt) << "every spawn of a full pool takes 0";
    EXPECT_LT(sparks->particles[1].life, 0.45f - dt);

    // Each check confirms that the pool stays at 100 slots in the same storage.
    for (int update = 0; update < 120; ++update) {
        Update();
        ASSERT_LE(sparks->LiveCount(), 100);
        ASSERT_EQ(sparks->particles.size(), 100u);
        ASSERT_EQ(sparks->particles.capacity(), capacity);
        ASSERT_EQ(sparks->particles.data(), storage);
    }
    EXPECT_GT(sparks->LiveCount(), 90) << "the pool keeps being refilled";
}

// Lives before the update (0: free), where the search starts, and the slot that must be
// taken.
TEST_F(ParticleGeneratorTest, TheFreeSlotSearchRunsFromTheLastSlotFoundRoundThePool) {
    struct Case {
        std::vector<float> lives;
        int nextFree;
        int taken;
    };
    // In {5,0,5,5,0,5}, a search from 3 finds 4; a search from 5 wraps past 0 to 1; a search from
    // 1 takes 1 itself.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 0, 0}, {{5, 0, 5, 5, 0, 5}, 3, 4},  // on from the start
        {{5, 0, 5, 5, 0, 5}, 5, 1},                              // round the end
        {{5, 0, 5, 5, 5, 5}, 1, 1},                              // the start itself
        {{5, 5, 5, 5, 5, 5}, 3, 0},  // none free: particle 0 is taken over
    };
    SimpleParticleGenerator* generator = AddPlain(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.nextFree << " expecting " << c.taken);
        // All six lives are rewritten, so nothing carries over from the previous case.
        for (size_t i = 0; i < c.lives.size(); ++i) {
            generator->particles[i].life = c.lives[i];
        }
        generator->nextFree = c.nextFree;
        Update();
        EXPECT_EQ(generator->nextFree, c.taken);
        for (size_t i = 0; i < c.lives.size(); ++i) {
            // A slot that was alive at 5 ages to 5 - dt, so only the slot taken in this update
            // matches kLife - dt.
            const bool fresh = generator->particles[i].life == kLife - dt;
            EXPECT_EQ(fresh, static_cast<int>(i) == c.taken) << "slot " << i;
        }
    }
}

TEST_F(ParticleGeneratorTest, ALiveParticleAgesMovesAndChangesEachUpdateUntilItsLifeRunsOut) {
    SimpleParticleGenerator* generator = AddPlain(3);
    Update();
    // Stopping after the first update leaves particle 0 as the only one alive.
    generator->StopEmitting();
    const Particle& particle = generator->particles[0];
    int updates = 1;
    while (particle.life > 0.0f) {
        const float age = static_cast<float>(updates) * dt;
        EXPECT_NEAR(particle.life, kLife - age, kTolerance);
        EXPECT_NEAR(particle.position.x, kVelocity.x * age, kTolerance);
        EXPECT_NEAR(particle.position.y, kVelocity.y * age, kTolerance);
        EXPECT_NEAR(particle.color.a, 1.0f - age, kTolerance);
        Update();
        ++updates;
    }
    // After 62 updates 0.008 s of life remains, and the 63rd update takes it below zero.
    EXPECT_EQ(updates, 63) << "a second of 16 ms updates";

    const Particle gone = particle;
    Update(5);
    // Five more updates change neither position nor alpha, so the update skips free particles.
    EXPECT_EQ(particle.position, gone.position) << "a free particle neither moves";
    EXPECT_EQ(particle.color.a, gone.color.a) << "nor changes";
    EXPECT_EQ(generator->LiveCount(), 0);
}

TEST_F(ParticleGeneratorTest, DeactivateFreezesEverythingAndActivateCarriesOnWhereItStopped) {
    SimpleParticleGenerator* generator = AddPlain(8);
    Update(3);
    generator->Deactivate();
    EXPECT_FALSE(generator->active);
    EXPECT_FALSE(generator->visible);
    // The three particles spawned so far are frozen here, with ages of one, two and three steps.
    const std::vector<Particle> frozen = generator->particles;

    Update(10);
    EXPECT_TRUE(generator->emitting) << "deactivation is not a stop of the emission";
    for (size_t i = 0; i < frozen.size(); ++i) {
        EXPECT_EQ(generator->particles[i].life, frozen[i].life) << i;
        EXPECT_EQ(generator->particles[i].position, frozen[i].position) << i;
    }

    generator->Activate();
    EXPECT_TRUE(generator->active);
    EXPECT_TRUE(generator->visible);
    // The three old particles move exactly one step from their frozen places, so the ten inactive
    // updates neither moved them nor spawned any.
    Update();
    EXPECT_EQ(generator->LiveCount(), 4);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(generator->particles[i].position, frozen[i].position + kVelocity * dt) << i;
    }
}

TEST_F(ParticleGeneratorTest, StopEmittingLetsTheLiveParticlesFinish) {
    // With 100 slots, a new particle never has to take over an old one.
    SimpleParticleGenerator* generator = AddPlain(100);
    Update();
    EXPECT_EQ(generator->LiveCount(), 1) << "the spawn function's count rules from its first call";
    Update(9);
    generator->StopEmitting();
    int live = generator->LiveCount();
    EXPECT_EQ(live, 10);
    // Seventy updates exceed the 62.5 that a second of life lasts.
    for (int update = 0; update < 70; ++update) {
        Update();
        EXPECT_LE(generator->LiveCount(), live) << "nothing new while stopped";
        live = generator->LiveCount();
    }
    EXPECT_EQ(live, 0) << "a second has passed for the youngest";

    // StartEmitting resumes spawning at one particle per update.
    generator->StartEmitting();
    Update();
    EXPECT_EQ(generator->LiveCount(), 1);
}

// Each round starts from an empty pool, so every spawn of the round is a live particle.
// Every spawn draws the count again, and the loop ends once it has reached the latest draw.
TEST_F(ParticleGeneratorTest, JumpDustSpawnsTwoToFourEachUpdate) {
    auto* dust = Add<JumpLandGenerator>(AddOwner({0.0f, 0.0f}));
    std::set<int> seen;
    for (int round = 0; round < 20; ++round) {
        dust->StartEmitting();
        Update();
        const int spawned = dust->LiveCount();
        EXPECT_GE(spawned, 2);
        EXPECT_LE(spawned, 4);
        EXPECT_GE(spawned, dust->spawnCount);
        seen.insert(spawned);
        dust->StopEmitting();
        // Dust lives 0.6 s, or 37.5 updates, so 40 updates empty the pool before the next round.
        Update(40);
        ASSERT_EQ(dust->LiveCount(), 0);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

// Where each effect puts a particle at its spawn, relative to an owner at `at` scaled by
// `size`. Spawning comes before moving within an update, so the spawn point is the
// particle's position less one step of its velocity.
TEST_F(ParticleGeneratorTest, EachEffectSpawnsWhereItsOwnerIs) {
    using Check = std::function<void(const Particle&, const glm::vec2& spawn)>;
    struct Case {
        const char* effect;
        std::function<SimpleParticleGenerator*(GameObject*)> add;
        glm::vec2 at, size;
        float life;
        glm::vec2 low, high;  // the spawn rectangle, from the owner's centre
        glm::vec2 scale;      // the particle's size, mirrored or not
        Check check;
    };
    constexpr float kPi = 3.1415927f;
    const glm::vec2 at{2.0f, 3.0f};
    const float pushSpeed = 1.5f;
    // Ranges are offsets from the owner's centre for an owner of size `size`. The pushing dust's y
    // range is the lower edge at -1, plus or minus 0.05, lifted by 0.2.
    const Case cases[] = {
        {"grinding sparks",
         [this](GameObject* o) { return Add<GrindingSparkGenerator>(o); },
         at,
         {1.0f, 2.0f},
         0.45f,
         {-0.05f, -0.85f},
         {0.05f, -0.75f},
         {0.15f, 0.15f},
         [](const Particle& p, const glm::vec2&) {
             // A grinding spark flies at 0.85 in the direction of its rotation, which lies between
             // 0 and 2 pi.
             EXPECT_GE(p.rotation, 0.0f);
             EXPECT_LE(p.rotation, 2.0f * kPi + kTolerance);
             EXPECT_NEAR(p.velocity.x, 0.85f * std::cos(p.rotation), kTolerance);
             EXPECT_NEAR(p.velocity.y, 0.85f * std::sin(p.rotation), kTolerance);
         }},
        {"jump dust",
         [this](GameObject* o) { return Add<JumpLandGenerator>(o); },
         at,
         {1.0f, 2.0f},
         0.6f,
         {-0.15f, -1.0f + 0.0015f},
         {0.15f, -1.0f + 0.0035f},
         {0.65f, 0.65f},
         [](const Particle& p, const glm::vec2&) {
             // Jump dust moves at 0.65 sideways and 0.15 vertically along its rotation, which lies
             // between -pi and 0.
             EXPECT_LE(p.rotation, 0.0f) << "sideways and down";
             EXPECT_GE(p.rotation, -kPi - kTolerance);
             EXPECT_NEAR(p.velocity.x, 0.65f * std::cos(p.rotation), kTolerance);
             EXPECT_NEAR(p.velocity.y, 0.15f * std::sin(p.rotation), kTolerance);
         }},
        {"confetti",
         [this](GameObject* o) { return Add<EndOfGameParticleGenerator>(o); },
         at,
         {1.0f, 2.0f},
         4.0f,
         {0.0f, 1.6666666f},
         {0.0f, 1.6666666f},
         {0.196f, 0.196f},
         [](const Particle& p, const glm::vec2&) {
             EXPECT_EQ(p.maxLife, 4.0f);
             EXPECT_LT(p.velocity.y, 0.0f) << "thrown down";
         }},
        {"rail sparks",
         [this](GameObject* o) { return Add<RailSparkGenerator>(o); },
         at,
         {2.0f, 1.0f},
         0.65f,
         {-1.36f, -0.2f},
         {1.36f, 0.2f},
         {0.25f, 0.25f},
         [at](const Particle& p, const glm::vec2& spawn) {
             EXPECT_EQ(p.velocity, glm::vec2(0.0f, 0.0f));
             // A rail spark has no velocity; it turns by pi when spawned at or above the owner's
             // centre.
             EXPECT_EQ(p.rotation, spawn.y >= at.y ? kPi : 0.0f);
         }},
        {"rail sparks, rail mirrored to nine",
         [this](GameObject* o) { return Add<RailSparkGenerator>(o); },
         at,
         {-9.0f, 1.0f},
         0.65f,
         {-4.05f, -0.2f},
         {4.05f, 0.2f},
         {0.25f, 0.25f},
         {}},
        {"pushing dust",
         [this](GameObject* o) { return Add<PushingObjectGenerator>(o); },
         at,
         {1.0f, 2.0f},
         0.65f,
         {0.0f, -1.05f + 0.2f},
         {0.0f, -0.95f + 0.2f},
         {0.65f, 0.65f},
         [pushSpeed](const Particle& p, const glm::vec2&) {
             // The owner moves at -1.5 in x, and the dust is thrown at +1.5.
             EXPECT_EQ(p.velocity.x, pushSpeed) << "thrown back against the push";
             EXPECT_GE(p.velocity.y, 0.075f);
             EXPECT_LE(p.velocity.y, 0.15f);
         }},
        {"button smack",
         [this](GameObject* o) { return Add<ButtonSmackGenerator>(o); },
         at,
         {0.4f, 0.2f},
         1.65f,
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {2.5f, 1.25f},
         {}},
    };

    // Short steps, so that a step of confetti's gravity stays within the tolerance.
    Step(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // Each owner moves at -pushSpeed in x, the push that the pushing-dust case checks against.
        GameObject* owner = AddOwner(c.at, c.size, -pushSpeed);
        SimpleParticleGenerator* generator = c.add(owner);
        int checked = 0;
        for (int update = 0; update < 8; ++update) {
            Update();
            for (const Particle& p : generator->particles) {
                // A particle spawned in an earlier update has aged at least one further step, so
                // it fails this test.
                if (p.life != c.life - dt) {
                    continue;  // not spawned in this update
                }
                ++checked;
                const glm::vec2 spawn = p.position - p.velocity * dt;
                const glm::vec2 offset = spawn - c.at;
                EXPECT_GE(offset.x, c.low.x - kTolerance);
                EXPECT_LE(offset.x, c.high.x + kTolerance);
                EXPECT_GE(offset.y, c.low.y - kTolerance);
                EXPECT_LE(offset.y, c.high.y + kTolerance);
                // The x scale is compared by magnitude because a mirrored spawn may carry a
                // negative x.
                EXPECT_NEAR(std::abs(p.scale.x), c.scale.x, 1e-3f);
                EXPECT_NEAR(p.scale.y, c.scale.y, 1e-3f);
                if (c.check) {
                    c.check(p, spawn);
                }
            }
        }
        // At least eight fresh particles in eight updates shows that each effect spawned on
        // average at least once per update.
        EXPECT_GE(checked, 8);
        // Destroying the owner and resolving the disconnection keep later cases' updates from
        // reaching this generator.
        owner->MarkForDestruction();
        SceneManagement::ClearDestroyedObjectsFromScenes();
        SceneManagement::ResolveSceneLocalDisconnections();
    }
}

// The cloud sits at the object's lower edge wherever the object is, its cell lifted by a
// fixed amount so the puff drawn in its lower part rests on the floor.
TEST_F(ParticleGeneratorTest, PushingDustSitsAtTheLowerEdgeOfAnObjectAtAnyHeight) {
    // The puff's cell is lifted by 0.2 above the edge the spawn rectangle is centred on.
    constexpr float kLift = 0.2f;
    struct Case {
        float y, height;
    };
    for (const Case& c :
         {Case{-4.0f, 1.0f}, Case{0.5f, 1.0f}, Case{6.25f, 2.0f}, Case{3.0f, -1.5f}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.y << " height " << c.height);
        auto* dust = Add<PushingObjectGenerator>(AddOwner({1.0f, c.y}, {1.0f, c.height}));
        Update();
        // A height of -1.5 at y = 3 still gives an edge of 3 - 0.75 = 2.25, because the height is
        // taken by magnitude.
        const float edge = c.y - std::abs(c.height) / 2.0f;
        for (const Particle& p : dust->particles) {
            if (p.life <= 0.0f) {
                continue;
            }
            const float spawnY = p.position.y - p.velocity.y * dt;
            EXPECT_NEAR(spawnY - kLift, edge, 0.05f + kTolerance);
        }
        // Dust pushers from earlier cases stay in the scene, but each pointer counts only its own
        // pool, which holds two after one update.
        EXPECT_EQ(dust->LiveCount(), 2);
    }
}

}  // namespace
