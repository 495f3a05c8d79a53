#pragma once
// Game states and the factory that makes them from their ids. The states are thin: the
// splash state only asks for the splash scene, and from then on the scenes' own
// controllers drive the game.
#include <string>

namespace GameStateFactory {

constexpr int kErrorState = -1;
constexpr int kStateCount = 8;
constexpr int kSandboxAlder = 0;
constexpr int kSandboxBirch = 1;
constexpr int kSandboxCedar = 2;
constexpr int kSandboxDogwood = 3;
constexpr int kSandboxElm = 4;
constexpr int kLevelOne = 5;
constexpr int kHalvernSplashScreen = 6;
constexpr int kQuitState = 7;

class GameState {
public:
    explicit GameState(int stateID) : stateID(stateID) {}
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    virtual void Update() {}
    virtual ~GameState() = 0;
    virtual void Initialize() {}

    int stateID;
};

void Initialize();
// A new state (owned by the caller), or null for ids without a class.
GameState* CreateGameState(int id);
// The state's name, or "-1" for an id outside 0 to 7.
std::string GetStateName(int id);

}  // namespace GameStateFactory

namespace GameStateClasses {

extern const char* const kSplashSceneFile;
extern const char* const kSplashSceneName;

// The scene file the game opens with in place of the splash (a level a recorded run
// plays); empty, the default, for the splash.
void SetFirstScene(const std::string& file);

// Asks for the splash scene (or the first scene set); the scene's own controller takes it
// from there.
class HalvernSplash : public GameStateFactory::GameState {
public:
    using GameState::GameState;
    ~HalvernSplash() override = default;
    void Initialize() override;
};

#define LOUDMERE_EMPTY_STATE(Name)                    \
    class Name : public GameStateFactory::GameState { \
    public:                                           \
        using GameState::GameState;                   \
        ~Name() override = default;                   \
    }

LOUDMERE_EMPTY_STATE(LevelOne);
LOUDMERE_EMPTY_STATE(SandboxBirch);
LOUDMERE_EMPTY_STATE(SandboxCedar);
LOUDMERE_EMPTY_STATE(SandboxDogwood);
LOUDMERE_EMPTY_STATE(SandboxElm);

#undef LOUDMERE_EMPTY_STATE

}  // namespace GameStateClasses
