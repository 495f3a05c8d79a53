#include "Engine/TimeManagement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Engine/EventManager.h"
#include "Engine/Trace.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"

namespace {

using TimeManagement::TimeManager;
using TimeManagement::UpdateTimeManagersEvent;

constexpr uint32_t kStart = 1000;

class TimeManagementTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        Platform::SetTickSource(&clock);
        TimeManagement::InitializeTime();
    }
    void TearDown() override {
        Platform::SetTickSource(nullptr);
        TracedTest::TearDown();
    }

    // The end of one frame as the loop runs it: measure the step, then update the time
    // managers.
    void EndFrame(uint32_t milliseconds) {
        clock.Advance(milliseconds);
        TimeManagement::UpdateDT();
        UpdateTimeManagersEvent event;
        SendEventNOW(&event, "Test", "end of frame");
    }

    Platform::ManualClock clock{kStart};
};

TEST_F(TimeManagementTest, CalculateDTSubtractsOrThrows) {
    EXPECT_EQ(TimeManagement::calculateDT(10, 5), 5u);
    EXPECT_EQ(TimeManagement::calculateDT(5, 5), 0u);
    try {
        TimeManagement::calculateDT(5, 10);
        FAIL() << "no throw";
    } catch (const TraceDebug::ExceptionData& error) {
        EXPECT_EQ(error.file, "TimeManagement");
        EXPECT_EQ(error.function, "calculateDT");
        EXPECT_EQ(error.message, "DT overflow");
        EXPECT_EQ(error.note, "Previous frame time: 10");
        EXPECT_EQ(error.line, "N/A");
    }
}

TEST_F(TimeManagementTest, WrappedTicksGiveTheStepModuloTheCounterAndAreResolved) {
    EXPECT_EQ(TimeManagement::MeasureDT(4, 4294967290u), 10.0f);
    EXPECT_EQ(ErrorTrace(),
              "Trace Error Initialized.\n\n"
              "(TimeManagement) calculateDT: DT overflow\n"
              "  Note: Previous frame time: 4294967290\n\n"
              "(TimeManagement) calculateDT: DT overflow - RESOLVED: Calculated actual dt based "
              "on overflow.\n"
              "  Note: new dt value: 10.000000\n\n");
}

TEST_F(TimeManagementTest, TheFirstFrameMeasuresFromStartUpInMilliseconds) {
    EXPECT_EQ(TimeManagement::GetDT(), 0.0f);
    clock.Advance(16);
    TimeManagement::UpdateDT();
    EXPECT_FLOAT_EQ(TimeManagement::GetFrameMilliseconds(), 16.0f);
    EXPECT_FLOAT_EQ(TimeManagement::GetDT(), 0.016f);

    clock.Advance(20);
    TimeManagement::UpdateDT();
    EXPECT_FLOAT_EQ(TimeManagement::GetFrameMilliseconds(), 20.0f);
    EXPECT_EQ(ErrorTrace(), "Trace Error Initialized.\n\n");
}

TEST_F(TimeManagementTest, ASteadyClockMeasuresEveryFrameExactly) {
    for (int frame = 0; frame < 600; ++frame) {
        clock.Advance(16);
        TimeManagement::UpdateDT();
        ASSERT_EQ(TimeManagement::GetFrameMilliseconds(), 16.0f) << "frame " << frame;
    }
}

TEST_F(TimeManagementTest, UpdateDTRecoversWhenTheTickCounterWraps) {
    clock.Set(4294967290u);
    TimeManagement::InitializeTime();
    clock.Set(4);
    TimeManagement::UpdateDT();
    EXPECT_EQ(TimeManagement::GetFrameMilliseconds(), 10.0f);
    EXPECT_NE(ErrorTrace().find("(TimeManagement) calculateDT: DT overflow - RESOLVED: "
                                "Calculated actual dt based on overflow.\n"
                                "  Note: new dt value: 10.000000\n"),
              std::string::npos);

    clock.Advance(16);
    TimeManagement::UpdateDT();
    EXPECT_EQ(TimeManagement::GetFrameMilliseconds(), 16.0f);
}

// After hours of running, a float in seconds no longer holds a millisecond: a frame then
// measured negative and wrapped to weeks, throwing every body to infinity. Ticks are
// integers end to end, so the hundredth hour measures like the first.
TEST_F(TimeManagementTest, AHundredHoursInEveryFrameStillMeasuresExactly) {
    constexpr uint32_t kHundredHours = 100u * 60u * 60u * 1000u;
    clock.Set(kHundredHours);
    TimeManagement::InitializeTime();
    for (uint32_t step : {16u, 0u, 1u, 17u, 15u, 16u, 0u, 33u}) {
        clock.Advance(step);
        TimeManagement::UpdateDT();
        ASSERT_EQ(TimeManagement::GetFrameMilliseconds(), static_cast<float>(step))
            << "step " << step;
    }
    EXPECT_EQ(ErrorTrace(), "Trace Error Initialized.\n\n");
}

// A standing body sinks 25 dt^2 a step and falls through a floor once a step passes about
// a quarter of a second: however long a frame really took, the game is handed at most a
// thirtieth of a second, and a load or a return from the background counts as one frame.
TEST_F(TimeManagementTest, NoStepIsLongerThanAThirtiethOfASecondAndALoadIsAnOrdinaryFrame) {
    TimeManager game;
    TimeManager opening;
    opening.FollowWallClock(true);
    ResolveConnects();
    struct Case {
        uint32_t elapsed;
        bool skipped;  // a scene loaded, or the window came back, in this frame
        float step;    // what the game is handed, in milliseconds
        float wall;    // what a scene that follows the wall clock is handed
    };
    const Case cases[] = {
        {16, false, 16.0f, 16.0f},
        {33, false, 33.0f, 33.0f},
        {34, false, 1000.0f / 30.0f, 34.0f},
        {90, false, 1000.0f / 30.0f, 90.0f},
        {1200, false, 1000.0f / 30.0f, 1200.0f},
        {1200, true, 16.0f, 16.0f},
        {2000, true, 16.0f, 16.0f},
        {20, false, 20.0f, 20.0f},
    };
    for (const Case& c : cases) {
        if (c.skipped) {
            TimeManagement::SkipElapsedTime();
        }
        EndFrame(c.elapsed);
        EXPECT_FLOAT_EQ(TimeManagement::GetFrameMilliseconds(), c.step) << c.elapsed;
        EXPECT_FLOAT_EQ(game.GetDT(), c.step / 1000.0f) << c.elapsed;
        EXPECT_FLOAT_EQ(opening.GetDT(), c.wall / 1000.0f) << c.elapsed;
    }
}

TEST_F(TimeManagementTest, PaceFrameWaitsForTheRestOfTheBudget) {
    struct Case {
        uint32_t elapsed;
        uint32_t wait;
    };
    for (const Case& c : {Case{0, 16}, Case{5, 11}, Case{15, 1}, Case{16, 0}, Case{40, 0}}) {
        Platform::ManualClock frameClock(kStart);
        Platform::SetTickSource(&frameClock);
        TimeManagement::InitializeTime();
        frameClock.Advance(20);
        TimeManagement::UpdateDT();

        frameClock.Advance(c.elapsed);
        TimeManagement::PaceFrame();
        EXPECT_EQ(frameClock.LastWait(), c.wait) << c.elapsed;
        // Pacing measures only: the step stays the previous frame's.
        EXPECT_FLOAT_EQ(TimeManagement::GetFrameMilliseconds(), 20.0f) << c.elapsed;
    }
    Platform::SetTickSource(&clock);
}

// Recorded runs rely on it: the same keys must meet the same steps in every replay.
TEST_F(TimeManagementTest, OnAFixedStepClockEveryFrameMeasuresExactlyTheBudget) {
    Platform::FixedStepClock fixed(false);
    Platform::SetTickSource(&fixed);
    TimeManagement::InitializeTime();
    for (int frame = 0; frame < 200; ++frame) {
        TimeManagement::PaceFrame();
        TimeManagement::UpdateDT();
        ASSERT_FLOAT_EQ(TimeManagement::GetFrameMilliseconds(), 16.0f) << frame;
    }
    EXPECT_EQ(fixed.GetTicks(), 200u * TimeManagement::kFrameBudgetMs);
    Platform::SetTickSource(&clock);
}

TEST_F(TimeManagementTest, PaceFrameInTheFirstFrameMeasuresFromStartUp) {
    clock.Advance(4);
    TimeManagement::PaceFrame();
    EXPECT_EQ(clock.LastWait(), 12u);
    TimeManagement::UpdateDT();
    EXPECT_FLOAT_EQ(TimeManagement::GetFrameMilliseconds(), 4.0f);
}

TEST_F(TimeManagementTest, ATimeManagerScalesTheFrameStep) {
    TimeManager manager(0.5f);
    ResolveConnects();
    EndFrame(20);
    EXPECT_FLOAT_EQ(manager.GetDT(), 0.01f);
    EXPECT_FLOAT_EQ(TimeManagement::GetDT(), 0.02f);
}

TEST_F(TimeManagementTest, PauseAndUnpauseTakeEffectAtTheNextUpdate) {
    TimeManager manager;
    ResolveConnects();
    EndFrame(16);
    EXPECT_FLOAT_EQ(manager.GetDT(), 0.016f);

    manager.Pause();
    EXPECT_FALSE(manager.IsPaused());
    EXPECT_FLOAT_EQ(manager.GetDT(), 0.016f);
    EndFrame(16);
    EXPECT_TRUE(manager.IsPaused());
    EXPECT_EQ(manager.GetDT(), 0.0f);
    // The global step ignores every pause.
    EXPECT_FLOAT_EQ(TimeManagement::GetDT(), 0.016f);

    manager.Unpause();
    EXPECT_EQ(manager.GetDT(), 0.0f);
    EndFrame(20);
    EXPECT_FALSE(manager.IsPaused());
    EXPECT_FLOAT_EQ(manager.GetDT(), 0.02f);
}

TEST_F(TimeManagementTest, PauseAndUnpauseInOneFrameCancel) {
    TimeManager manager;
    ResolveConnects();
    manager.Pause();
    manager.Unpause();
    EndFrame(16);
    EXPECT_FALSE(manager.IsPaused());
    EXPECT_FLOAT_EQ(manager.GetDT(), 0.016f);

    // Also from paused: the unpause wins.
    manager.Pause();
    EndFrame(16);
    manager.Pause();
    manager.Unpause();
    EndFrame(16);
    EXPECT_FALSE(manager.IsPaused());
}

TEST_F(TimeManagementTest, ATimeManagerListensOnlyAfterConnectsResolve) {
    TimeManager manager;
    EndFrame(16);
    EXPECT_EQ(manager.GetDT(), 0.0f);
    ResolveConnects();
    EndFrame(16);
    EXPECT_FLOAT_EQ(manager.GetDT(), 0.016f);
}

}  // namespace
