// PushingDust: dust, the slide sound and the camera shake follow a pushed object's speed.
#include "Gameplay/PushingDust.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Audio/SoundEngine.h"
#include "AudioTestSupport.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/ParticleEffects.h"
#include "Physics/Physics.h"
#include "Physics/PhysicsTestSupport.h"
#include "TestSupport.h"

namespace {

using AudioTestSupport::LoopCount;
using AudioTestSupport::Playing;
using AudioTestSupport::Volume;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Send;
using PhysicsTestSupport::Settle;

void Update() {
    Send<EventSystem::LogicUpdateEvent>();
}

// Writes the x velocity straight into Physics; the next update reads it.
void SetSpeed(GameObject* block, float speed) {
    block->GetComponent<Components::Physics>()->velocity_.x = speed;
}

// No systems at all: the dust and the flags work without a sound system.
class PushingDustTest : public PhysicsTestSupport::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        SetFrameTime(16);
    }

    // A crate at the origin moving along x at `speed`, with PushingDust, settled before it is
    // returned.
    GameObject* AddBlock(float speed) {
        GameObject* block = PhysicsTestSupport::AddObject(scene, "Crate", Body{{0, 0}, {speed, 0}});
        block->AddComponent<PushingDust>();
        Settle();
        return block;
    }
};

// PushingDust creates its own generator, reachable through GetGenerator, and it starts inactive
// and invisible.
TEST_F(PushingDustTest, StartsWithItsGeneratorSwitchedOffAndIsAFileComponent) {
    GameObject* block = AddBlock(0.0f);
    auto* pushing = block->GetComponent<PushingDust>();
    auto* dust = block->GetComponent<PushingObjectGenerator>();
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(pushing->GetGenerator(), dust);
    EXPECT_FALSE(dust->active);
    EXPECT_FALSE(dust->visible);
    EXPECT_FALSE(pushing->IsSliding());

    // PushingDust is a file component with no members that needs Transform then Physics.
    const RTTI::TypeData* type = RTTI::FindType(PushingDust::kTypeName);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isComponent);
    EXPECT_TRUE(type->members.empty());
    EXPECT_EQ(type->dependencies,
              (std::vector<std::string>{"Components::Transform", "Components::Physics"}));
    // Neither generator type is registered, so a file cannot place one by itself.
    EXPECT_EQ(RTTI::FindType(SimpleParticleGenerator::kTypeName), nullptr);
    EXPECT_EQ(RTTI::FindType(PushingObjectGenerator::kTypeName), nullptr);
}

// The speed check runs before the generator in the same update, so a push that starts
// puts its first puffs out at once. Exactly 0.5 counts as stopped.
TEST_F(PushingDustTest, DustFlowsOnlyAboveHalfAUnitASecond) {
    struct Case {
        float speed;
        bool sliding;
    };
    // Sliding means a speed above 0.5 either way: 0.5 and -0.5 are stopped, while 0.51 and -0.8
    // slide.
    for (const Case& c : {Case{0.0f, false}, Case{0.5f, false}, Case{-0.5f, false},
                          Case{0.51f, true}, Case{-0.8f, true}, Case{3.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        GameObject* block = AddBlock(c.speed);
        auto* dust = block->GetComponent<PushingObjectGenerator>();
        Update();
        EXPECT_EQ(block->GetComponent<PushingDust>()->IsSliding(), c.sliding);
        EXPECT_EQ(dust->active, c.sliding);
        EXPECT_EQ(dust->visible, c.sliding);
        EXPECT_EQ(dust->emitting, c.sliding);
        // A starting push puts out two puffs in that same update.
        EXPECT_EQ(dust->LiveCount(), c.sliding ? 2 : 0);
    }
}

TEST_F(PushingDustTest, StoppingLetsThePuffsFinishWithTheGeneratorStillOn) {
    GameObject* block = AddBlock(2.0f);
    auto* dust = block->GetComponent<PushingObjectGenerator>();
    Update();
    Update();
    // Two sliding updates give four puffs, two each.
    ASSERT_EQ(dust->LiveCount(), 4);

    // A speed of exactly 0.5 stops it: emitting ends while the four puffs live on.
    SetSpeed(block, 0.5f);
    Update();
    EXPECT_FALSE(block->GetComponent<PushingDust>()->IsSliding());
    EXPECT_FALSE(dust->emitting);
    EXPECT_TRUE(dust->active) << "live puffs go on drawing and fading";
    EXPECT_EQ(dust->LiveCount(), 4);
    // Forty-five more updates at 16 each leave time for all four puffs to fade.
    for (int update = 0; update < 45; ++update) {
        Update();
    }
    EXPECT_EQ(dust->LiveCount(), 0);
}

// Components that start other components while a scene file loads are the loader's
// business too: the block must arrive with its dust and without a report.
TEST_F(PushingDustTest, ABlockFromASceneFileArrivesWithItsDust) {
    // The file gives only Transform, Physics and PushingDust. The generator has to come from
    // PushingDust as the scene loads.
    TestSupport::WriteFile("crate.json", R"({"Scene Name": "Crates", "Crate": {
        "Components::Transform": {}, "Components::Physics": {}, "PushingDust": {}}})");
    SceneManagement::HandleLoadRequest(SceneManagement::LoadRequest{"", "crate.json", true});
    GameObject* crate = SceneManagement::FindScene("Crates")->FindObject("Crate");
    ASSERT_NE(crate, nullptr);
    auto* dust = crate->GetComponent<PushingObjectGenerator>();
    ASSERT_NE(dust, nullptr);
    EXPECT_FALSE(dust->active);
    // The trace holds only its opening line, so loading reported nothing.
    EXPECT_EQ(DebugTrace(), "Trace debug initialized.\n\n");
}

TEST_F(PushingDustTest, ACopyMakesItsOwnGenerator) {
    GameObject* block = AddBlock(0.0f);
    // The copy's generator must belong to the copy, as Holds checks, and start off.
    GameObject* copy = block->Clone(scene);
    auto* copied = copy->GetComponent<PushingDust>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->GetGenerator(), nullptr);
    EXPECT_TRUE(copy->Holds(copied->GetGenerator()));
    EXPECT_FALSE(copied->GetGenerator()->active);
}

// With a running sound system: the slide loops on slot 1 at a quarter volume, then follows
// the speed (k = 0.25 v^0.75, volume 0.25 k) and shakes the camera for 0.2 s.
class PushingDustSoundTest : public AudioTestSupport::SoundSystemTest {
protected:
    // A long tone is written as the slide sound before the system starts. The scene and crate are
    // then made in the running system.
    void SetUp() override {
        SoundSystemTest::SetUp();
        WriteSound(SoundNames::kObjectSlide, AudioTestSupport::LongTone());
        Start();
        scene = SceneManagement::CreateScene("Level");
        block = PhysicsTestSupport::AddObject(scene, "Crate");
        block->AddComponent<PushingDust>();
        Settle();
    }

    // The audio channel on PushingDust's slide slot.
    Platform::Audio::Channel Slide() const { return Slot(PushingDust::kSoundSlot); }

    SceneManagement::Scene* scene = nullptr;
    GameObject* block = nullptr;
};

TEST_F(PushingDustSoundTest, TheSlideLoopsOnSlotOneWhileTheBlockMoves) {
    SetSpeed(block, 16.0f);
    Update();
    const Platform::Audio::Channel slide = Slide();
    EXPECT_TRUE(Playing(slide));
    // A loop count of -1 means the slide repeats until stopped.
    EXPECT_EQ(LoopCount(slide), -1);
    EXPECT_FLOAT_EQ(Volume(slide), 0.25f);
    EXPECT_EQ(scene->GetCamera().GetShakeTime(), 0.0f) << "the first update only starts";

    struct Case {
        float speed;
        float volume;
    };
    // At 16, k = 0.25 × 8 = 2 and the volume is 0.5. At -1, k = 0.25 and the volume is 0.0625. At
    // 0.51, k ≈ 0.25 × 0.6035 ≈ 0.1509 and the volume ≈ 0.0377.
    for (const Case& c : {Case{16.0f, 0.5f}, Case{-1.0f, 0.0625f}, Case{0.51f, 0.03772f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        SetSpeed(block, c.speed);
        Update();
        EXPECT_NEAR(Volume(slide), c.volume, 1e-4f);
        // Every sliding update after the first sets the camera shake to 0.2.
        EXPECT_FLOAT_EQ(scene->GetCamera().GetShakeTime(), 0.2f);
        EXPECT_TRUE(Playing(slide)) << "not started again";
    }

    // At 0.5 the block counts as stopped and the slide sound ends.
    SetSpeed(block, 0.5f);
    Update();
    EXPECT_FALSE(Playing(slide));
    EXPECT_FALSE(block->GetComponent<PushingDust>()->IsSliding());

    SetSpeed(block, 2.0f);
    Update();
    // Slide() is asked again, because the new loop is looked up afresh rather than reused from the
    // old channel.
    EXPECT_TRUE(Playing(Slide())) << "a new push starts the loop again";
}

// The slide loops forever: a block that goes mid-slide (its level unloads) must take its
// sound with it.
TEST_F(PushingDustSoundTest, ABlockDestroyedMidSlideStopsItsSound) {
    SetSpeed(block, 2.0f);
    Update();
    const Platform::Audio::Channel slide = Slide();
    ASSERT_TRUE(Playing(slide));

    // The block is destroyed through the scene's own clearing steps, with no stop call of its own.
    block->MarkForDestruction();
    SceneManagement::ClearDestroyedObjectsFromScenes();
    SceneManagement::ResolveSceneLocalDisconnections();
    EXPECT_FALSE(Playing(slide));
}

}  // namespace
