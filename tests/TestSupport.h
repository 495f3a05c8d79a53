#pragma once
// Shared test fixtures: a scratch working directory, trace capture, and a reset of the
// engine's process-wide state between tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Ticks.h"

namespace TestSupport {

// Reads a whole file; empty when it does not exist.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);
// The names in a folder, sorted, without "." and "..".
std::vector<std::string> ListFolder(const std::string& path);
std::string FixturePath(const std::string& name);
// Replaces the numbers of "Line: N" texts with "#", so expected traces survive edits.
std::string MaskLineNumbers(const std::string& text);

// A fresh empty folder named after `prefix`, inside this test program's own scratch
// parent: one private folder per process under $TMPDIR (else /tmp), removed with all it
// holds when the program ends. Tests run side by side with other programs on a busy
// machine, so no test may look at a folder it did not make; empty when none can be made.
std::string MakeScratchFolder(const std::string& prefix);

// Makes a fresh scratch folder the working directory for its lifetime.
class ScopedWorkingDirectory {
public:
    ScopedWorkingDirectory();
    ~ScopedWorkingDirectory();
    const std::string& Path() const { return path; }

private:
    std::string previous;
    std::string path;
};

// What start-up prints in a working directory without the game's data: the window's
// lines, then one report per sound, per shader source and for the logo. SDL's own words
// for a failure (the missing icon, a display it cannot open) differ between its versions:
// compare through MaskSystemWords, which puts kSystemWords in their place. An empty
// reason is left as it is, so it shows.
std::string StartupOutputWithoutGameData();
extern const std::string kSystemWords;
std::string MaskSystemWords(const std::string& text);

// A float as exact hex text ("%a"), for comparing states across processes bit for bit.
std::string Hex(float value);

// Runs `program` with `arguments` in a new process, with `variables` ("NAME=value") added
// to the environment and its output written to `log`; its exit code, or -1 when it could
// not start or did not exit by itself.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& variables, const std::string& log);

// Runs this test program again in a new process, only the tests `filter` picks
// ("--gtest_filter=..."), with `variables` ("NAME=value") added to the environment and its
// output written to `log`. True when it ran and exited with 0 (else the log is reported).
bool RunThisProgram(const std::string& filter, const std::vector<std::string>& variables,
                    const std::string& log);

// Deletes every scene and resolves the global event manager, leaving no listener and no
// pending request behind; the process-wide switches and flags (cheats, outlines, the
// level's outcome, the player's settings in memory) go back to their start values.
void ResetEngineState();

// Points XDG_CONFIG_HOME at a fresh empty folder for its lifetime, so a test can write
// or damage the player's settings file (PlayerSettings::SettingsFilePath) without
// touching another test's. The settings in memory start from the defaults and go back to
// them.
class ScopedConfigHome {
public:
    ScopedConfigHome();
    ~ScopedConfigHome();

private:
    std::string previous;
    std::string path;
};

// Runs a test at trace level 3 in a scratch folder, so reports can be read back.
class TracedTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string ErrorTrace() const;
    // The error trace with its line numbers masked.
    std::string MaskedErrorTrace() const { return MaskLineNumbers(ErrorTrace()); }
    std::string DebugTrace() const;
    std::string VerboseTrace() const;
    ScopedWorkingDirectory* directory = nullptr;
};

// A traced test on a clock it sets itself: SetFrameTime makes every time manager's next
// steps last the given time.
class SteppedTest : public TracedTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void SetFrameTime(unsigned milliseconds);
    Platform::ManualClock clock;
};

}  // namespace TestSupport
