/*
 * Holds the name of each game state id and builds a new state object for an id. Initialize must
 * run before anything asks for a name: until then every name is an empty string. The splash state
 * reads a file-scope first-scene setting to pick which scene it loads.
 */
#include "Engine/GameStateFactory.h"

#include <array>

#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"

namespace GameStateFactory {

namespace {
constexpr const char* kFile = "Engine\\GameStateFactory";

// Function-local static, so the array exists before Initialize and before any other static that
// asks for a name.
std::array<std::string, kStateCount>& Names() {
    static std::array<std::string, kStateCount> names;
    return names;
}

// Each id gets its own text, so the check after the real names are set can tell which id was
// skipped.
std::string Placeholder(int id) {
    return "Error: Uninitialized statename for state ID #" + std::to_string(id);
}

void ReportInvalid(const char* function, int id) {
    TraceDebug::ExceptionData(kFile, function, "Invalid state ID",
                              "id value = " + std::to_string(id), TRACE_LINE);
}
}  // namespace

GameState::~GameState() = default;

void Initialize() {
    TraceDebug::LogDebug("GSF", "Initialize", "Initializing game state factory...");
    auto& names = Names();
    for (int i = 0; i < kStateCount; ++i) {
        names[i] = Placeholder(i);
    }
    names[kSandboxAlder] = "SandboxAlder";
    names[kSandboxBirch] = "SandboxBirch";
    names[kSandboxCedar] = "SandboxCedar";
    names[kSandboxDogwood] = "SandboxDogwood";
    names[kSandboxElm] = "SandboxElm";
    names[kLevelOne] = "LevelOne";
    names[kHalvernSplashScreen] = "HalvernSplashScreen";
    names[kQuitState] = "QuitState";
    // An id left with its placeholder is only reported; its placeholder text stays as its name.
    for (int i = 0; i < kStateCount; ++i) {
        if (names[i] == Placeholder(i)) {
            TraceDebug::ExceptionData(kFile, "Initialize", "GameState ID# " + std::to_string(i),
                                      "Every game state must have its name set in the "
                                      "factory's name array!",
                                      TRACE_LINE);
        }
    }
}

GameState* CreateGameState(int id) {
    switch (id) {
        case kErrorState:
            TraceDebug::ExceptionData(kFile, "CreateGameState",
                                      "Requested creation of Error state!",
                                      "Request will not be fulfilled, obviously.", TRACE_LINE);
            return nullptr;
        // Returns null without a report, unlike the error state and unknown ids.
        case kSandboxAlder:
            return nullptr;
        case kSandboxBirch:
            return new GameStateClasses::SandboxBirch(id);
        case kSandboxCedar:
            return new GameStateClasses::SandboxCedar(id);
        case kSandboxDogwood:
            return new GameStateClasses::SandboxDogwood(id);
        case kSandboxElm:
            return new GameStateClasses::SandboxElm(id);
        case kLevelOne:
            return new GameStateClasses::LevelOne(id);
        case kHalvernSplashScreen:
            return new GameStateClasses::HalvernSplash(id);
        // kQuitState has no case of its own, so it is reported as invalid here, like any id
        // outside the switch.
        default:
            ReportInvalid("CreateGameState", id);
            return nullptr;
    }
}

std::string GetStateName(int id) {
    if (id < 0 || id >= kStateCount) {
        ReportInvalid("GetStateName", id);
        // Callers get "-1" instead of an empty name, so a log line with a bad id still shows
        // something.
        return "-1";
    }
    return Names()[id];
}

}  // namespace GameStateFactory

namespace GameStateClasses {

const char* const kSplashSceneFile = "SplashScene.json";
const char* const kSplashSceneName = "LogoScene";

namespace {
std::string& FirstScene() {
    static std::string file;
    return file;
}
}  // namespace

void SetFirstScene(const std::string& file) {
    FirstScene() = file;
}

// With a first scene set, the scene is loaded under an empty name rather than kSplashSceneName.
void HalvernSplash::Initialize() {
    if (FirstScene().empty()) {
        SceneManagement::LoadScene(kSplashSceneFile, kSplashSceneName);
    } else {
        SceneManagement::LoadScene(FirstScene(), "");
    }
}

}  // namespace GameStateClasses
