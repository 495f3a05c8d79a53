/*
 * Checks the game state factory: the table from state id to name, the class CreateGameState builds
 * for each id, and the exact error reports for ids without a class or outside the table. The
 * fixture initialises the factory after the trace is set up. Report builds the whole expected
 * error trace for one report, and it is compared with MaskedErrorTrace, where the line number
 * reads as "#".
 */
#include "Engine/GameStateFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "TestSupport.h"

namespace {

using GameStateFactory::CreateGameState;
using GameStateFactory::GameState;
using GameStateFactory::GetStateName;

// What a freshly started error trace holds; equality with it means nothing was reported.
const std::string kHeader = "Trace Error Initialized.\n\n";

class GameStateFactoryTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        GameStateFactory::Initialize();
    }
    // The error trace of a fresh trace, holding one report of the factory.
    static std::string Report(const std::string& function, const std::string& message,
                              const std::string& note) {
        // Layout of one report: the header, then the source and function, the message, an indented
        // note, the masked line and a blank line.
        return kHeader + "(Engine\\GameStateFactory) " + function + ": " + message +
               "\n  Note: " + note + "\n  Line: #\n\n";
    }
};

TEST_F(GameStateFactoryTest, InitializeNamesEveryState) {
    const char* names[] = {"SandboxAlder", "SandboxBirch", "SandboxCedar",        "SandboxDogwood",
                           "SandboxElm",   "LevelOne",     "HalvernSplashScreen", "QuitState"};
    // Ids 0 to kStateCount - 1 index the names array, so the factory's table must match it entry
    // by entry.
    for (int id = 0; id < GameStateFactory::kStateCount; ++id) {
        EXPECT_EQ(GetStateName(id), names[id]) << id;
    }
    EXPECT_EQ(ErrorTrace(), kHeader);
    EXPECT_EQ(DebugTrace(),
              "Trace debug initialized.\n\n"
              "(GSF) Initialize : Initializing game state factory...\n\n");
}

TEST_F(GameStateFactoryTest, NamesOutsideTheTableAreReported) {
    // -1 lies below the table and 8 lies one past its last entry; each gives the name "-1" and one
    // report.
    for (int id : {-1, 8, 100}) {
        TraceDebug::Initialize(3);
        EXPECT_EQ(GetStateName(id), "-1") << id;
        EXPECT_EQ(MaskedErrorTrace(),
                  Report("GetStateName", "Invalid state ID", "id value = " + std::to_string(id)))
            << id;
    }
}

TEST_F(GameStateFactoryTest, CreateGameStateMakesTheClassOfEachId) {
    struct Case {
        int id;
        const std::type_info& type;
    };
    const Case cases[] = {
        {1, typeid(GameStateClasses::SandboxBirch)},   {2, typeid(GameStateClasses::SandboxCedar)},
        {3, typeid(GameStateClasses::SandboxDogwood)}, {4, typeid(GameStateClasses::SandboxElm)},
        {5, typeid(GameStateClasses::LevelOne)},       {6, typeid(GameStateClasses::HalvernSplash)},
    };
    for (const Case& c : cases) {
        // The unique_ptr takes ownership of the made state; typeid of the dereferenced state gives
        // its dynamic class.
        std::unique_ptr<GameState> state(CreateGameState(c.id));
        ASSERT_NE(state, nullptr) << c.id;
        EXPECT_EQ(typeid(*state), c.type) << c.id;
        // Each state keeps the id it was made from.
        EXPECT_EQ(state->stateID, c.id);
    }
    EXPECT_EQ(ErrorTrace(), kHeader);
}

TEST_F(GameStateFactoryTest, IdsWithoutAClassYieldNull) {
    struct Case {
        int id;
        std::string expectedTrace;
    };
    // Each id yields null but reports differently: -1 has its own message, 0 is silent, and 7 has
    // a name but no class.
    const Case cases[] = {
        {-1, Report("CreateGameState", "Requested creation of Error state!",
                    "Request will not be fulfilled, obviously.")},
        // The sandbox without a class is silent.
        {0, kHeader},
        // QuitState has a name but no class.
        {7, Report("CreateGameState", "Invalid state ID", "id value = 7")},
        {8, Report("CreateGameState", "Invalid state ID", "id value = 8")},
        {-2, Report("CreateGameState", "Invalid state ID", "id value = -2")},
    };
    for (const Case& c : cases) {
        TraceDebug::Initialize(3);
        EXPECT_EQ(CreateGameState(c.id), nullptr) << c.id;
        EXPECT_EQ(MaskedErrorTrace(), c.expectedTrace) << c.id;
    }
}

TEST_F(GameStateFactoryTest, TheSplashStateRequestsTheSplashSceneOnInitialize) {
    TestSupport::WriteFile("SplashScene.json", "{}");
    std::unique_ptr<GameState> splash(CreateGameState(GameStateFactory::kHalvernSplashScreen));
    // Creating the state alone requests no load: after a load pass, LogoScene still does not
    // exist.
    SceneManagement::HandleLoadRequests();
    EXPECT_EQ(SceneManagement::FindScene("LogoScene"), nullptr);

    splash->Initialize();
    // A request: nothing is loaded before the frame's load pass.
    EXPECT_EQ(SceneManagement::FindScene("LogoScene"), nullptr);
    SceneManagement::HandleLoadRequests();
    SceneManagement::Scene* scene = SceneManagement::FindScene("LogoScene");
    ASSERT_NE(scene, nullptr);
    // The scene is named LogoScene but read from SplashScene.json, the file written at the start
    // of the test.
    EXPECT_EQ(scene->GetFileName(), "SplashScene.json");
}

}  // namespace
