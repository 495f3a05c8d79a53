// Animation timing on a stepped clock, through the logic updates its scene forwards.
#include "Graphics/Animation.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/AnimationSequence.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Sprite.h"
#include "TestSupport.h"

namespace {

using Components::Animation;
using Components::Sprite;

constexpr float kTolerance = 1e-4f;

// An object with a 22-cell sheet on its sprite. The sheet is made without a GL context:
// its stand-in's image fails to load (see Sprite_test.cpp).
class AnimationTest : public TestSupport::SteppedTest {
protected:
    void SetUp() override {
        SteppedTest::SetUp();
        testing::internal::CaptureStdout();
        GraphicsResources::LoadTexture("StandIn.png", 1, 1, "StandIn");
        GraphicsResources::LoadTexture("StandIn", 2, 11, "Walk");
        testing::internal::GetCapturedStdout();

        scene = SceneManagement::CreateScene("Level");
        auto* object = new GameObject("Walker", scene);
        object->AddComponent<Components::Transform>();
        sprite = object->AddComponent<Sprite>();
        sprite->SetTexture("Walk");
        animation = object->AddComponent<Animation>();
        Settle();
        GraphicsSystem::assetsLoaded = true;
    }

    void TearDown() override {
        GraphicsSystem::assetsLoaded = false;
        SteppedTest::TearDown();
        GraphicsResources::ReleaseAll();
    }

    static void Settle() {
        ResolveConnects();
        SceneManagement::ResolveSceneLocalConnections();
    }

    static void Update() {
        EventSystem::LogicUpdateEvent event;
        SendEventNOW(&event, "Test", "Logic update");
    }

    SceneManagement::Scene* scene = nullptr;
    Sprite* sprite = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, LoopingAnimationWrapsAndKeepsItsAverageRate) {
    constexpr unsigned kFrameMs = 17;
    constexpr unsigned kDurationMs = 450;
    SetFrameTime(kFrameMs);
    animation->Play(4, 0.45f, true);
    EXPECT_EQ(sprite->frameIndex, 0u);

    // The overshoot carries, so the k-th advance comes with the first update past k x 0.45 s:
    // the frame is the number of whole durations passed. Dropping the overshoot would lose
    // 9 ms a frame and fall an update behind every other frame.
    unsigned advances = 0;
    for (unsigned update = 1; update <= 400; ++update) {
        Update();
        const unsigned passed = (update * kFrameMs - 1) / kDurationMs;
        const bool wrapped = passed != advances && passed % 4 == 0;
        advances = passed;
        ASSERT_EQ(animation->frameIndex_, passed % 4) << "update " << update;
        ASSERT_EQ(sprite->frameIndex, passed % 4) << "update " << update;
        ASSERT_EQ(animation->isDone_, wrapped) << "update " << update;
    }
    EXPECT_EQ(advances, 15u);
    EXPECT_TRUE(animation->isRunning_);
}

TEST_F(AnimationTest, OneShotStopsOnItsLastFrameAndIsDoneForOneUpdate) {
    SetFrameTime(16);
    animation->Play(22, 0.17f, false);
    int updates = 0;
    while (animation->isRunning_ && updates < 1000) {
        EXPECT_FALSE(animation->isDone_);
        Update();
        ++updates;
    }
    // The first 16 ms step past 22 x 0.17 s = 3.74 s.
    EXPECT_EQ(updates, 234);
    EXPECT_EQ(animation->frameIndex_, 21u);
    EXPECT_EQ(sprite->frameIndex, 21u);
    EXPECT_TRUE(animation->isDone_);
    EXPECT_EQ(animation->frameDelay_, 0.0f);

    Update();
    EXPECT_FALSE(animation->isDone_);
    EXPECT_FALSE(animation->isRunning_);
    EXPECT_EQ(sprite->frameIndex, 21u);
}

TEST_F(AnimationTest, AdvancesOneFramePerUpdateAndCarriesTheDebt) {
    SetFrameTime(16);
    animation->Play(4, 0.005f, true);
    const unsigned expected[] = {1, 2, 3, 0, 1};
    for (unsigned update = 1; update <= 5; ++update) {
        Update();
        EXPECT_EQ(animation->frameIndex_, expected[update - 1]);
        EXPECT_NEAR(animation->frameDelay_, 0.005f * (update + 1) - 0.016f * update, kTolerance);
    }
}

// Counted in frames, the opening's spray (played before the assets load) took four times as
// long at 15 frames a second as at 60.
TEST_F(AnimationTest, BeforeAssetsAreLoadedTheSceneTimeCountsAsAfter) {
    GraphicsSystem::assetsLoaded = false;
    SetFrameTime(100);
    animation->Play(4, 0.47f, true);
    // 4 x 0.1 s < 0.47 s < 5 x 0.1 s; the overshoot carries, so the second advance comes
    // with the first update past 0.94 s.
    for (int update = 1; update <= 10; ++update) {
        Update();
        const unsigned expected = update < 5 ? 0u : update < 10 ? 1u : 2u;
        ASSERT_EQ(animation->frameIndex_, expected) << "update " << update;
    }
    EXPECT_NEAR(animation->frameDelay_, 3 * 0.47f - 10 * 0.1f, kTolerance);
}

TEST_F(AnimationTest, AnOwnerWithoutASpriteStillCounts) {
    auto* alone = (new GameObject("Metronome", scene))->AddComponent<Animation>();
    Settle();
    SetFrameTime(16);
    alone->Play(3, 0.025f, true);
    const unsigned expected[] = {0, 1, 1, 2, 0};
    for (unsigned frame : expected) {
        Update();
        EXPECT_EQ(alone->frameIndex_, frame);
    }
    alone->SetFrameIndex(1);
    EXPECT_EQ(alone->frameIndex_, 1u);
}

TEST_F(AnimationTest, SetFrameIndexShowsAFrameAndLeavesTheTiming) {
    SetFrameTime(16);
    animation->Play(22, 0.17f, false);
    Update();
    animation->SetFrameIndex(5);
    EXPECT_EQ(animation->frameIndex_, 5u);
    EXPECT_EQ(sprite->frameIndex, 5u);
    EXPECT_NEAR(animation->frameDelay_, 0.154f, kTolerance);
    EXPECT_TRUE(animation->isRunning_);

    // The sprite refuses a cell its sheet lacks; the animation takes the number anyway.
    animation->SetFrameIndex(30);
    EXPECT_EQ(animation->frameIndex_, 30u);
    EXPECT_EQ(sprite->frameIndex, 5u);

    Animation stopped;
    stopped.SetFrameIndex(2);
    EXPECT_FALSE(stopped.isRunning_);
    EXPECT_EQ(stopped.frameIndex_, 2u);
}

TEST_F(AnimationTest, AnAttachedSequenceChoosesCellsAndDurationsUntilPlay) {
    GraphicsSystem::AnimationSequence sequence;
    sequence.entries = {{7, 0.1f}, {12, 0.3f}, {2, 0.05f}};
    SetFrameTime(16);
    animation->Play(3, 0.2f, true);
    animation->sequence = &sequence;

    animation->SetFrameIndex(1);
    EXPECT_EQ(sprite->frameIndex, 12u);
    EXPECT_FLOAT_EQ(animation->frameDuration_, 0.3f);

    // 0.2 s left of the delay Play set: the 13th update of 16 ms advances to entry 2,
    // whose 0.05 s is added to the overshoot.
    for (int update = 1; update <= 13; ++update) {
        Update();
    }
    EXPECT_EQ(animation->frameIndex_, 2u);
    EXPECT_EQ(sprite->frameIndex, 2u);
    EXPECT_FLOAT_EQ(animation->frameDuration_, 0.05f);
    EXPECT_NEAR(animation->frameDelay_, 0.2f - 13 * 0.016f + 0.05f, kTolerance);

    animation->Play(4, 0.45f, true);
    EXPECT_EQ(animation->sequence, nullptr);
    animation->SetFrameIndex(1);
    EXPECT_EQ(sprite->frameIndex, 1u);
    EXPECT_FLOAT_EQ(animation->frameDuration_, 0.45f);
}

TEST_F(AnimationTest, CopiesAndSceneFilesKeepTheSevenMembers) {
    SetFrameTime(16);
    animation->Play(22, 0.17f, true);
    for (int update = 0; update < 12; ++update) {
        Update();
    }
    ASSERT_EQ(animation->frameIndex_, 1u);
    auto expectSame = [&](const Animation& other) {
        EXPECT_EQ(other.frameIndex_, animation->frameIndex_);
        EXPECT_EQ(other.frameCount_, animation->frameCount_);
        EXPECT_FLOAT_EQ(other.frameDelay_, animation->frameDelay_);
        EXPECT_FLOAT_EQ(other.frameDuration_, animation->frameDuration_);
        EXPECT_EQ(other.isRunning_, animation->isRunning_);
        EXPECT_EQ(other.isLooping_, animation->isLooping_);
        EXPECT_EQ(other.isDone_, animation->isDone_);
    };

    SceneManagement::ExportScene("Level");
    SceneManagement::HandleLoadRequest({"Loaded", "Level.json", true});
    SceneManagement::Scene* loaded = SceneManagement::FindScene("Loaded");
    ASSERT_NE(loaded, nullptr);
    auto* read = loaded->FindObject("Walker")->GetComponent<Animation>();
    ASSERT_NE(read, nullptr);
    expectSame(*read);

    auto* copy = scene->FindObject("Walker")->Clone(scene)->GetComponent<Animation>();
    ASSERT_NE(copy, nullptr);
    expectSame(*copy);

    // Each counts one step per update: connected once, whether built by the loader or
    // by the copy constructor and then initialised. The new scene's time manager learns
    // the step from the next time update.
    Settle();
    SetFrameTime(16);
    const float before = animation->frameDelay_;
    Update();
    EXPECT_NEAR(read->frameDelay_, before - 0.016f, kTolerance);
    EXPECT_NEAR(copy->frameDelay_, before - 0.016f, kTolerance);
}

}  // namespace
