#include "Platform/Signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

class SignalsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int signal : {SIGINT, SIGTERM, SIGXFSZ}) {
            std::signal(signal, SIG_DFL);
        }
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

// A file-size limit reached mid-save neither kills the game nor ends it: the write fails
// and is reported (Files_test.cpp).
TEST_F(SignalsTest, AFileSizeLimitSignalIsIgnored) {
    Platform::InstallStopSignalHandlers();
    ASSERT_EQ(std::raise(SIGXFSZ), 0);
    EXPECT_FALSE(Platform::StopRequested());
}

}  // namespace
