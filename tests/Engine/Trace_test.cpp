/*
 * Tests TraceDebug's levelled trace files. Initialize(level) opens TraceError.txt from level 1,
 * TraceDebug.txt from level 2 and TraceVerbose.txt at level 3, and Initialize(0) closes them.
 * Building an ExceptionData writes an error entry even when it is never thrown. LogResolved
 * records that an error was handled, and LogDebug writes a debug entry that is copied to the
 * verbose file. Each test runs inside a ScopedWorkingDirectory, so the files it reads are the ones
 * it wrote itself.
 */
#include "Engine/Trace.h"

#include <gtest/gtest.h>

#include <csignal>

#include "TestSupport.h"

using TestSupport::FileExists;
using TestSupport::ReadFile;
using TestSupport::ScopedWorkingDirectory;

namespace {

class TraceTest : public ::testing::Test {
protected:
    // Closes every trace file after each test, so no file stays open into the next test.
    void TearDown() override { TraceDebug::Initialize(0); }
    ScopedWorkingDirectory directory;
};

TEST_F(TraceTest, LevelsOpenTheirFilesOnly) {
    struct Case {
        int level;
        bool error, debug, verbose;
    };
    for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, false},
                          Case{2, true, true, false}, Case{3, true, true, true}}) {
        // A fresh directory for each level, so files left by an earlier level cannot make
        // FileExists true.
        ScopedWorkingDirectory scratch;
        TraceDebug::Initialize(c.level);
        TraceDebug::ExceptionData("File", "Function", "Message");
        TraceDebug::LogDebug("Cat", "Function", "Message");
        EXPECT_EQ(FileExists("TraceError.txt"), c.error) << c.level;
        EXPECT_EQ(FileExists("TraceDebug.txt"), c.debug) << c.level;
        EXPECT_EQ(FileExists("TraceVerbose.txt"), c.verbose) << c.level;
        // Closes the files before scratch leaves scope and the directory changes back.
        TraceDebug::Initialize(0);
    }
}

// Each unresolved report nests the next one two spaces deeper. The thrown report sits at depth
// two, and its resolution keeps that depth with its note two spaces further in. The report after
// it stays at that depth. An empty note still prints a Note line, while N/A in an ExceptionData's
// note or line slot leaves that line out.
TEST_F(TraceTest, ErrorEntriesIndentByUnresolvedDepth) {
    TraceDebug::Initialize(1);
    TraceDebug::ExceptionData("Engine\\System.h", "GetSystemByName", "System not found!",
                              "System name: Foo", "42");
    TraceDebug::ExceptionData("F", "G", "second", "", "N/A");
    try {
        throw TraceDebug::ExceptionData("TimeManagement", "calculateDT", "DT overflow", "N/A");
    } catch (const TraceDebug::ExceptionData& error) {
        TraceDebug::LogResolved(error, "fixed", "N/A");
    }
    TraceDebug::ExceptionData("F", "G", "after");
    EXPECT_EQ(ReadFile("TraceError.txt"),
              "Trace Error Initialized.\n\n"
              "(Engine\\System.h) GetSystemByName: System not found!\n"
              "  Note: System name: Foo\n"
              "  Line: 42\n\n"
              "  (F) G: second\n"
              "    Note: \n\n"
              "    (TimeManagement) calculateDT: DT overflow\n\n"
              "    (TimeManagement) calculateDT: DT overflow - RESOLVED: fixed\n"
              "      Note: N/A\n\n"
              "    (F) G: after\n\n");
}

// Reports nobody resolves deepen the nesting for good; the indent must stop growing, or
// ten thousand of them make a file of hundreds of megabytes.
TEST_F(TraceTest, TheIndentStopsGrowing) {
    TraceDebug::Initialize(1);
    for (int i = 0; i < 10000; ++i) {
        TraceDebug::ExceptionData("F", "G", "unresolved", "note", "7");
    }
    TraceDebug::Initialize(0);
    const std::string text = ReadFile("TraceError.txt");
    const std::string last = "(F) G: unresolved\n";
    const size_t at = text.rfind(last);
    ASSERT_NE(at, std::string::npos);
    // The indent is the distance from the start of the last report's line to its text; at most 16
    // characters are allowed.
    const size_t lineStart = text.rfind('\n', at) + 1;
    EXPECT_LE(at - lineStart, 16u) << "indent of the last report";
    // Keeps the whole file under about 100 bytes a report.
    EXPECT_LT(text.size(), 10000u * 100u);
}

// The debug file prints the Line field unindented. The verbose copy marks the category with {FROM
// DEBUG} and leaves the line out.
TEST_F(TraceTest, DebugEntriesAreCopiedToVerboseWithoutLineNumbers) {
    TraceDebug::Initialize(3);
    TraceDebug::LogDebug("GSM", "Push", "buffered", "by test", "7");
    TraceDebug::LogDebug("Engine", "GameEngineShutdown", "bye");
    EXPECT_EQ(ReadFile("TraceDebug.txt"),
              "Trace debug initialized.\n\n"
              "(GSM) Push : buffered\n  Note: by test\nLine: 7\n\n"
              "(Engine) GameEngineShutdown : bye\n\n");
    EXPECT_EQ(ReadFile("TraceVerbose.txt"),
              "Trace verbose initialized.\n\n"
              "({FROM DEBUG}GSM) Push : buffered\n  Note: by test\n\n"
              "({FROM DEBUG}Engine) GameEngineShutdown : bye\n\n");
}

// An abort, not any end: a sanitizer's report in the dying child ends it with an exit code,
// which must not count as the abort.
TEST(TraceDeathTest, TerminateWritesTheErrorAndAborts) {
    // The dying child writes its trace in the directory set here, so the parent can read the file
    // once the child has been killed.
    ScopedWorkingDirectory directory;
    EXPECT_EXIT(
        {
            TraceDebug::Initialize(1);
            TraceDebug::Terminate(TraceDebug::ExceptionData("Engine", "main", "boom"),
                                  "Uncaught exception unwound stack!");
        },
        testing::KilledBySignal(SIGABRT), "");
    // The first entry comes from building the ExceptionData. Terminate then writes the message
    // with the reason appended directly, followed by the terminating banner.
    EXPECT_EQ(ReadFile("TraceError.txt"),
              "Trace Error Initialized.\n\n"
              "(Engine) main: boom\n\n\n\n"
              "(Engine) main: boomUncaught exception unwound stack!\n"
              "!!TERMINATING PROGRAM!!\n");
}

// Terminate must abort even when Initialize was never called.
TEST(TraceDeathTest, TerminateAbortsWithNoTraceOpen) {
    EXPECT_EXIT(TraceDebug::Terminate(TraceDebug::ExceptionData("a", "b", "c"), "x"),
                testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
