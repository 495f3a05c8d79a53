/*
 * Gives every test program one private scratch folder under the system's temporary directory, made
 * on first use and removed at exit by the process that made it. Also at start-up, the video and
 * audio drivers and a private settings folder are forced into the environment. Scoped helpers
 * switch the working directory or XDG_CONFIG_HOME to a fresh scratch folder and put the old value
 * back on destruction. TracedTest enters its folder before turning tracing on, and on teardown
 * resets engine state before turning tracing off and leaving. SteppedTest adds a manual clock on
 * top of that. RunProgram and RunThisProgram start child processes that inherit this environment
 * plus the given variables.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "Audio/SoundEngine.h"
#include "Engine/EventManager.h"
#include "Engine/LevelCheckpoint.h"
#include "Engine/PlayerSettings.h"
#include "Engine/SceneManagement.h"
#include "Engine/TimeManagement.h"
#include "Engine/Trace.h"
#include "Engine/WindowManagement.h"
#include "Gameplay/CheatSystem.h"
#include "Gameplay/LevelOutcome.h"
#include "Graphics/DebugDraw.h"
#include "Graphics/Graphics.h"
#include "Platform/Paths.h"

// The process's own environment, copied after the given variables into every child started by
// RunProgram.
extern char** environ;

namespace TestSupport {

namespace {
// This process's private parent of every scratch folder, made on first use. Never freed:
// the folder is removed at exit, after static strings may already be gone.
const std::string& ScratchParent() {
    // Built once, on the first call, and never deleted. The string is empty when no temporary
    // directory is known or mkdtemp fails, and MakeScratchFolder then gives empty too.
    static const std::string* parent = [] {
        // The system's place for temporary files ($TMPDIR when set); only the folder made
        // here is ever looked into.
        std::error_code noTemp;
        const std::filesystem::path base = std::filesystem::temp_directory_path(noTemp);
        auto* made = new std::string((base / "loudmere-tests-XXXXXX").string());
        // mkdtemp creates the folder and writes its unique name over the XXXXXX in place.
        if (noTemp || !mkdtemp(made->data())) {
            made->clear();
            return made;
        }
        // Recorded once, in the process that made the folder, for the exit handler to compare
        // against.
        static const pid_t owner = getpid();
        std::atexit([] {
            // A forked child that exits shares the name but not the ownership.
            if (getpid() == owner) {
                std::error_code ignored;
                // Calling ScratchParent here returns the same leaked string, which is still valid
                // at exit.
                std::filesystem::remove_all(ScratchParent(), ignored);
            }
        });
        return made;
    }();
    return *parent;
}

// Unit tests run without a display and every test without a sound card, whatever the
// shell that started them has set; a test that wants SDL's disk audio sets it itself.
const bool driversChosen = [] {
    // The bool is never read; the initializer runs for its side effects at static initialization,
    // before any test starts. Overwrite is 1, so a value set by the shell is replaced.
    setenv("SDL_VIDEODRIVER", LOUDMERE_TEST_VIDEO_DRIVER, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The player's settings file must never be the tester's own: every test program keeps
    // its own, empty at start, in a fresh folder its child runs share.
    if (!getenv("LOUDMERE_TEST_CONFIG_HOME")) {
        // A child started through RunProgram inherits LOUDMERE_TEST_CONFIG_HOME and so skips this
        // branch and uses the parent's folder.
        const std::string folder = MakeScratchFolder("config");
        // When no scratch folder can be made, both variables stay as the shell left them.
        if (!folder.empty()) {
            setenv("LOUDMERE_TEST_CONFIG_HOME", folder.c_str(), 1);
            setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        }
    }
    return true;
}();
}  // namespace

// With prefix "work", this makes a folder such as "<parent>/work-ab12cd". It is empty when there
// is no parent or mkdtemp fails.
std::string MakeScratchFolder(const std::string& prefix) {
    if (ScratchParent().empty()) {
        return {};
    }
    std::string pattern = ScratchParent() + "/" + prefix + "-XXXXXX";
    // mkdtemp writes the final name into pattern, which is what gets returned.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened leaves the stream failed, so the two iterators meet at once and
    // the result is empty.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& text) {
    // Truncates any old content. A failure to open is not reported.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

std::string MaskLineNumbers(const std::string& text) {
    // "Line: 123" becomes "Line: #".
    return std::regex_replace(text, std::regex("Line: [0-9]+"), "Line: #");
}

bool FileExists(const std::string& path) {
    struct stat info {};
    // True for any kind of entry, directories included.
    return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    // directory_iterator throws std::filesystem::filesystem_error when the folder cannot be
    // opened.
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted so the result does not depend on the order the file system lists entries.
    std::sort(names.begin(), names.end());
    return names;
}

const std::string kSystemWords = "<the system's words>";

std::string MaskSystemWords(const std::string& text) {
    // The "$1" group keeps the prefix up to ": " and the rest of the line is replaced. [^\n]+
    // needs at least one character, so an empty reason is left as it is. For example, "Failed to
    // Initialize SDL: No available video device" becomes "Failed to Initialize SDL: <the system's
    // words>".
    static const std::regex sdlWords(
        "((Failed to load icon [^\n:]*|Failed to Initialize SDL): )[^\n]+");
    return std::regex_replace(text, sdlWords, "$1" + kSystemWords);
}

std::string StartupOutputWithoutGameData() {
    std::string output = "OpenGL Project\nFailed to load icon " +
                         Platform::ResolvePath(WindowSystem::kIconFile) + ": " + kSystemWords +
                         "\n";
    for (const SoundFile& file : kSoundFiles) {
        output += "Sound: \"" + SoundFilePath(file) +
                  "\" did not load (no such file); it will not play\n";
    }
    using namespace GraphicsSystem;
    for (const char* source : {kDefaultVertexShader, kDefaultFragmentShader, kTextureVertexShader,
                               kTextureFragmentShader, kDebugVertexShader, kDebugFragmentShader,
                               kTiledVertexShader, kTiledFragmentShader}) {
        // strerror(ENOENT) is this platform's own text for a missing file.
        output += std::string("Error: Unable to read Shader file.") + source +
                  ". Error information: " + std::strerror(ENOENT) + "\n";
    }
    // The backslash in this path is literal.
    return output + "Error while loading texture: Assets\\HalvernLogo.png\n";
}

std::string FixturePath(const std::string& name) {
    return std::string(LOUDMERE_TEST_FIXTURES) + "/" + name;
}

ScopedWorkingDirectory::ScopedWorkingDirectory() {
    char buffer[4096];
    // When the current path does not fit the buffer, "." is kept, and the destructor's chdir then
    // stays where it is.
    previous = getcwd(buffer, sizeof(buffer)) ? buffer : ".";
    path = MakeScratchFolder("work");
    // EXPECT rather than ASSERT, since a constructor cannot return early. The failure is recorded
    // and the test goes on.
    EXPECT_FALSE(path.empty());
    EXPECT_EQ(chdir(path.c_str()), 0);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
    EXPECT_EQ(chdir(previous.c_str()), 0);
    std::error_code ignored;
    // Removes the folder with everything the test left in it; errors are ignored.
    std::filesystem::remove_all(path, ignored);
}

void ResetEngineState() {
    // Scenes go first, so the resolves that follow run over whatever their destruction left
    // queued.
    SceneManagement::DestroyAllScenes();
    ResolveConnects();
    ResolveCallbacks();
    ResolveDisconnects();
    CheatSystem::ResetState();
    debugDrawEnabled = false;
    LevelOutcome::Current().BeginLevel();
    LevelCheckpoint::Forget();
    PlayerSettings::Reset();
}

ScopedConfigHome::ScopedConfigHome() {
    const char* current = getenv("XDG_CONFIG_HOME");
    // An unset variable and one set to the empty string are both recorded as empty, and the
    // destructor then unsets it.
    previous = current ? current : "";
    path = MakeScratchFolder("settings");
    setenv("XDG_CONFIG_HOME", path.c_str(), 1);
    // Reset only after the variable points at the new folder, so the settings in memory start from
    // the defaults.
    PlayerSettings::Reset();
}

ScopedConfigHome::~ScopedConfigHome() {
    // Reset again before the old folder is restored, so no settings read under the scratch folder
    // outlive it.
    PlayerSettings::Reset();
    if (previous.empty()) {
        unsetenv("XDG_CONFIG_HOME");
    } else {
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    }
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void TracedTest::SetUp() {
    // Owned by the fixture and deleted in TearDown. The working directory changes before tracing
    // starts, and the trace file names are relative, so ErrorTrace and the others read back the
    // files of this test's folder.
    directory = new ScopedWorkingDirectory();
    TraceDebug::Initialize(3);
}

void TracedTest::TearDown() {
    // The reset runs while tracing is still on and the scratch folder is still current, so
    // anything traced during it lands in the test's own files.
    ResetEngineState();
    TraceDebug::Initialize(0);
    delete directory;
    directory = nullptr;
}

std::string TracedTest::ErrorTrace() const {
    return ReadFile(TraceDebug::kErrorFileName);
}
std::string TracedTest::DebugTrace() const {
    return ReadFile(TraceDebug::kDebugFileName);
}
std::string TracedTest::VerboseTrace() const {
    return ReadFile(TraceDebug::kVerboseFileName);
}

void SteppedTest::SetUp() {
    TracedTest::SetUp();
    // The fixture's ManualClock becomes the tick source; TearDown sets it back to nullptr.
    Platform::SetTickSource(&clock);
}

void SteppedTest::TearDown() {
    // Time is reinitialized while the manual clock is still the source, before it is removed.
    TimeManagement::InitializeTime();
    Platform::SetTickSource(nullptr);
    TracedTest::TearDown();
}

void SteppedTest::SetFrameTime(unsigned milliseconds) {
    // Time is restarted, the clock is advanced, and the step is measured. SetDT then sets it to
    // the raw milliseconds, so SetFrameTime(500) gives a step of 500 whatever cap UpdateDT
    // applied.
    TimeManagement::InitializeTime();
    clock.Advance(milliseconds);
    TimeManagement::UpdateDT();
    // Past the game's cap: these tests check rules that hold for a step of any length.
    TimeManagement::SetDT(static_cast<float>(milliseconds));
    TimeManagement::UpdateTimeManagersEvent event;
    // Sent immediately rather than queued, so every time manager takes the new step before the
    // test continues.
    SendEventNOW(&event, "Test", "Frame time");
}

std::string Hex(float value) {
    char text[32];
    // "%a" prints every bit of the float; 1.0f gives "0x1p+0".
    std::snprintf(text, sizeof(text), "%a", value);
    return text;
}

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& variables, const std::string& log) {
    // Copied because posix_spawn takes non-const char pointers. own and words must stay alive
    // until the spawn returns.
    std::vector<std::string> own = variables;
    std::vector<char*> environment;
    for (std::string& variable : own) {
        environment.push_back(variable.data());
    }
    for (char** entry = environ; *entry; ++entry) {
        environment.push_back(*entry);
    }
    environment.push_back(nullptr);
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout opens on the log, truncated, and stderr is then made a copy of it, so
    // both streams go to one file in the order written.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return -1;
    }
    int status = 0;
    // A child killed by a signal has no exit status and gives -1.
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool RunThisProgram(const std::string& filter, const std::vector<std::string>& variables,
                    const std::string& log) {
    char self[4096];
    // readlink does not add a null terminator, so one byte is kept free for it.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0) {
        ADD_FAILURE() << "cannot find this program";
        return false;
    }
    self[length] = '\0';
    // The filter is the only argument.
    const bool passed = RunProgram(self, {filter}, variables, log) == 0;
    EXPECT_TRUE(passed) << filter << " failed:\n" << ReadFile(log);
    return passed;
}

}  // namespace TestSupport
