/*
 * Checks the game state manager: a stack of game states changed only by queued commands, which run
 * at the end of an update. A pushed state is initialised once, in the first update that reaches
 * the manager. SetUp writes the splash scene file and builds a fresh manager, and TearDown
 * disconnects it before freeing it. Frame plays the manager's part of one frame: it resolves the
 * deferred connects, then sends an update event at once. SplashSceneLoaded tells whether the
 * splash state's Initialize has run since the last check, by whether its load request produced the
 * scene.
 */
#include "Engine/GameStateManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/EventManager.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "TestSupport.h"

namespace {

using GameStateManager::Command;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kSplash = GameStateFactory::kHalvernSplashScreen;
constexpr int kLevelOne = GameStateFactory::kLevelOne;

class GameStateManagerTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        // An empty scene file is enough to see the splash state's load request carried out.
        TestSupport::WriteFile(GameStateClasses::kSplashSceneFile, "{}");
        // The first argument is the name the debug trace prints for the manager's own entries, as
        // in "(GSM) Initialize".
        manager = std::make_unique<GameStateManager::GameStateManager>("GSM", "GameStateManager");
    }
    void TearDown() override {
        // Systems do not disconnect themselves; the manager goes before the global event
        // manager resolves.
        Disconnect(manager.get());
        manager.reset();
        TracedTest::TearDown();
    }

    // The manager's share of one frame: the deferred connects of the previous frame, then
    // the systems' update.
    void Frame() {
        // Connects queued during Initialize take effect only here, so an update sent before this
        // point does not reach the manager.
        ResolveConnects();
        SystemManagement::UpdateSystemsEvent event;
        SendEventNOW(&event, "Test", "frame");
    }

    // Runs the frame's load pass and tells whether the splash scene was loaded by it; the
    // scene is deleted again so that a later request is seen afresh.
    bool SplashSceneLoaded() {
        SceneManagement::HandleLoadRequests();
        // The pointer that FindScene returns reads as true only when the load pass made the scene.
        const bool loaded = SceneManagement::FindScene(GameStateClasses::kSplashSceneName);
        TestSupport::ResetEngineState();
        return loaded;
    }

    void QueueCommand(int type, const std::string& reason) {
        // A command straight onto the queue, with "Test" and the reason shown in its trace entry;
        // the test uses it for types that have no helper.
        manager->Queue(Command{type, -1, "Test", reason, manager.get()});
    }

    std::unique_ptr<GameStateManager::GameStateManager> manager;
};

TEST_F(GameStateManagerTest, InitializeStacksTheSplashStateWithoutInitialisingIt) {
    manager->Initialize();
    EXPECT_EQ(manager->GetCurrentState(), kSplash);
    EXPECT_EQ(manager->StackSize(), 1u);
    // Initialize runs the Push command at once, so the splash state is on the stack, but it is not
    // initialised until an update.
    EXPECT_FALSE(manager->IsStateInitialized());
    EXPECT_FALSE(manager->IsQuitting());
    EXPECT_FALSE(SplashSceneLoaded());

    const std::string debug = DebugTrace();
    EXPECT_THAT(debug, HasSubstr("(GSM) Initialize : Initializing game state manager...\n"
                                 "  Note: Initial GameState: 6\n\n"
                                 "(GSF) Initialize : Initializing game state factory...\n\n"
                                 "(GSM) Push : Push command for gamestate HalvernSplashScreen "
                                 "buffered\n"
                                 "  Note: Push requested by GSM Initialize, Reason: Pushing "
                                 "initial game state to stack\n\n"
                                 "(Engine\\GameStateManager) Execute : Executing Push command "
                                 "from GSM Initialize for reason Pushing initial game state to "
                                 "stack\n"
                                 "  Note: GameState being pushed: HalvernSplashScreen\n\n"));
    // Nothing is reported while the manager starts.
    EXPECT_EQ(ErrorTrace(), "Trace Error Initialized.\n\n");
}

TEST_F(GameStateManagerTest, TheSplashStateInitialisesInTheFirstUpdateAfterConnectsResolve) {
    manager->Initialize();
    SystemManagement::UpdateSystemsEvent event;
    // Sent before the connects resolve, this update does not reach the manager.
    SendEventNOW(&event, "Test", "connection still queued");
    EXPECT_FALSE(manager->IsStateInitialized());

    Frame();
    EXPECT_TRUE(manager->IsStateInitialized());
    EXPECT_TRUE(SplashSceneLoaded());

    // Only once per push.
    Frame();
    // A second update does not initialise the same push again, so no new load request appears.
    EXPECT_FALSE(SplashSceneLoaded());
}

TEST_F(GameStateManagerTest, CommandsRunInRequestOrderAtTheEndOfTheUpdate) {
    manager->Initialize();
    // Pop then Push: the splash state is popped and LevelOne pushed, which leaves one state on the
    // stack.
    QueueCommand(Command::Pop, "Out");
    manager->Push(kLevelOne, "Test", "In");
    // Queued commands wait for the update; the stack is unchanged until then.
    EXPECT_EQ(manager->GetCurrentState(), kSplash);

    Frame();
    // The splash state was initialised before the commands replaced it.
    EXPECT_TRUE(SplashSceneLoaded());
    EXPECT_EQ(manager->GetCurrentState(), kLevelOne);
    EXPECT_EQ(manager->StackSize(), 1u);
    // The new top is not initialised in the frame that pushed it, only in the next.
    EXPECT_FALSE(manager->IsStateInitialized());
    Frame();
    EXPECT_TRUE(manager->IsStateInitialized());

    // The other order keeps the state that was there.
    manager->Push(GameStateFactory::kSandboxBirch, "Test", "In");
    QueueCommand(Command::Pop, "Out");
    Frame();
    EXPECT_EQ(manager->GetCurrentState(), kLevelOne);
    EXPECT_EQ(manager->StackSize(), 1u);
    // A Pop keeps the flag: the state below carries on without a new Initialize.
    EXPECT_FALSE(manager->IsStateInitialized());

    const std::string debug = DebugTrace();
    // The positions of the two entries in the debug trace show which command ran first.
    const size_t pop = debug.find(
        "(Engine\\GameStateManager) Execute : Executing Pop command from Test for reason Out\n"
        "  Note: GameState being popped: HalvernSplashScreen\n");
    const size_t push = debug.find(
        "(Engine\\GameStateManager) Execute : Executing Push command from Test for reason In\n"
        "  Note: GameState being pushed: LevelOne\n");
    ASSERT_NE(pop, std::string::npos);
    ASSERT_NE(push, std::string::npos);
    EXPECT_LT(pop, push);
}

TEST_F(GameStateManagerTest, ShutdownEmptiesTheStackQuitsAndDropsLaterCommands) {
    manager->Initialize();
    Frame();
    // Queued before Shutdown, so it still runs; the Push after Shutdown is dropped.
    manager->Push(kLevelOne, "Test", "Before");
    manager->Shutdown("Quit Button", "A quit button was clicked");
    manager->Push(kLevelOne, "Test", "Too late");
    Frame();
    EXPECT_EQ(manager->StackSize(), 0u);
    // With the stack empty, the current state reads -1.
    EXPECT_EQ(manager->GetCurrentState(), -1);
    EXPECT_TRUE(manager->IsQuitting());

    // The dropped command never runs, not even at a later update.
    manager->ExecuteCommands();
    EXPECT_EQ(manager->StackSize(), 0u);

    // The manager has queued its own disconnection: once resolved, updates no longer reach
    // it and its empty stack is not reported.
    ResolveDisconnects();
    Frame();
    EXPECT_THAT(ErrorTrace(), Not(HasSubstr("gameStateStack is empty")));

    const std::string debug = DebugTrace();
    EXPECT_THAT(debug, HasSubstr("(GSM) Shutdown : Shutdown command buffered\n"
                                 "  Note: Shutdown requested by Quit Button, Reason: A quit button "
                                 "was clicked\n"));
    EXPECT_THAT(debug, HasSubstr("Execute : Executing Push command from Test for reason Before\n"));
    EXPECT_THAT(debug, HasSubstr("(Engine\\GameStateManager) Execute : Executing Shutdown command "
                                 "from Quit Button for reason A quit button was clicked\n\n"));
    EXPECT_THAT(debug, Not(HasSubstr("Executing Push command from Test for reason Too late")));
}

TEST_F(GameStateManagerTest, AnEmptyStackIsReportedOnUpdate) {
    // Update on an empty stack reports it; the argument is not needed to reach that report.
    manager->Update(nullptr);
    EXPECT_EQ(MaskedErrorTrace(),
              "Trace Error Initialized.\n\n"
              "(Engine\\GameStateManager) Update: gameStateStack is empty, yet being updated!\n"
              "  Note: Put stacks in here if you want the game to happen!\n"
              "  Line: #\n\n");
}

TEST_F(GameStateManagerTest, PopOnAnEmptyStackOnlyWritesItsEntry) {
    // Without the manager's Initialize the factory must be set up here, so that the trace can look
    // up state names.
    GameStateFactory::Initialize();
    QueueCommand(Command::Pop, "Nothing there");
    manager->ExecuteCommands();
    EXPECT_EQ(manager->StackSize(), 0u);
    // A Pop on an empty stack changes nothing and does not start quitting; its trace entry names
    // the state as -1.
    EXPECT_FALSE(manager->IsQuitting());
    EXPECT_THAT(DebugTrace(),
                HasSubstr("(Engine\\GameStateManager) Execute : Executing Pop command from Test "
                          "for reason Nothing there\n"
                          "  Note: GameState being popped: -1\n\n"));
}

TEST_F(GameStateManagerTest, ResetRunsTheTopStatesInitializeAgain) {
    manager->Initialize();
    Frame();
    ASSERT_TRUE(SplashSceneLoaded());

    QueueCommand(Command::Reset, "Again");
    Frame();
    // Reset clears the initialised flag without changing the stack, and the state's Initialize
    // runs in the next update.
    EXPECT_FALSE(manager->IsStateInitialized());
    EXPECT_EQ(manager->StackSize(), 1u);
    EXPECT_FALSE(SplashSceneLoaded());

    Frame();
    EXPECT_TRUE(manager->IsStateInitialized());
    EXPECT_TRUE(SplashSceneLoaded());
    EXPECT_THAT(DebugTrace(),
                HasSubstr("(Engine\\GameStateManager) Execute : Executing Reset command from Test "
                          "for reason Again\n"
                          "  Note: GameState being reset: HalvernSplashScreen\n\n"));
}

TEST_F(GameStateManagerTest, APushThatYieldsNoStateIsReportedAndChangesNothing) {
    manager->Initialize();
    Frame();
    ASSERT_TRUE(SplashSceneLoaded());

    // Alder has no class, QuitState has a name but no class, and 42 lies outside the table; each
    // yields no state.
    for (int id : {GameStateFactory::kSandboxAlder, GameStateFactory::kQuitState, 42}) {
        TraceDebug::Initialize(3);
        manager->Push(id, "Test", "Nothing to make");
        Frame();
        // A failed Push leaves the stack, the top state and its initialised flag as they were.
        EXPECT_EQ(manager->StackSize(), 1u) << id;
        EXPECT_EQ(manager->GetCurrentState(), kSplash) << id;
        EXPECT_TRUE(manager->IsStateInitialized()) << id;
        EXPECT_THAT(MaskedErrorTrace(),
                    HasSubstr("(Engine\\GameStateManager) Execute: Pushed state ID yields no "
                              "state!\n"))
            << id;
        // The unmasked trace is read here to check that the note gives the failed id.
        EXPECT_THAT(ErrorTrace(), HasSubstr("Note: id value = " + std::to_string(id) + "\n"));
    }
    // The splash state was not initialised a second time.
    Frame();
    EXPECT_FALSE(SplashSceneLoaded());
}

TEST_F(GameStateManagerTest, UnknownCommandTypesAreReportedAndSkipped) {
    manager->Initialize();
    // 9 matches no command type; it is reported and skipped, and the Push queued after it still
    // runs.
    QueueCommand(9, "Nonsense");
    manager->Push(kLevelOne, "Test", "After");
    manager->ExecuteCommands();
    EXPECT_EQ(manager->GetCurrentState(), kLevelOne);
    EXPECT_THAT(MaskedErrorTrace(),
                HasSubstr("(Engine\\GameStateManager) Execute: Bad command given!\n"
                          "  Note: Command 9 has no match in the command enum!\n"
                          "  Line: #\n"));
}

}  // namespace
