#include "Platform/Signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

class SignalsTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        Platform::ClearStopRequest();
    }
};

TEST_F(SignalsTest, CtrlCAndTerminateOnlyRequestAStop) {
    Platform::InstallStopSignalHandlers();
    for (int signal : {SIGINT, SIGTERM}) {
        Platform::ClearStopRequest();
        EXPECT_FALSE(Platform::StopRequested()) << signal;
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(Platform::StopRequested()) << signal;
    }
}

}  // namespace
