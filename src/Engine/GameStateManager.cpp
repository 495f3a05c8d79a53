/*
 * Runs the stack of game states as a system driven by the update event. Push, Shutdown and Queue
 * only append commands; ExecuteCommands applies them after the top state's update, so the stack
 * never changes while a state is running. A flag records whether the current top has had its
 * Initialize call, and Push and Reset clear it. Initialize fills the factory's names, then pushes
 * and applies the initial state itself before connecting Update, so the first update already finds
 * a state.
 */
#include "Engine/GameStateManager.h"

#include "Engine/EventManager.h"
#include "Engine/Trace.h"

namespace GameStateManager {

namespace {
constexpr const char* kFile = "Engine\\GameStateManager";
constexpr const char* kCategory = "GSM";
}  // namespace

GameStateManager::GameStateManager(const std::string& alias, const std::string& name)
    : System(alias, name) {}

// When the game ends without its Shutdown command (a signal, a closed window), the states
// still stacked are owned by nobody else.
GameStateManager::~GameStateManager() {
    while (!gameStateStack.empty()) {
        PopState();
    }
}

void GameStateManager::Initialize() {
    TraceDebug::LogDebug(kCategory, "Initialize", "Initializing game state manager...",
                         "Initial GameState: " + std::to_string(kInitialState));
    // Must come before Push, which logs the state's name through the factory.
    GameStateFactory::Initialize();
    Push(kInitialState, "GSM Initialize", "Pushing initial game state to stack");
    // Applied now, not at the end of the first update, so Update never sees an empty stack. With
    // kInitialState 6 the splash state is on the stack, and its Initialize runs in that first
    // update.
    ExecuteCommands();
    Connect(this, &GameStateManager::Update);
}

void GameStateManager::Push(int stateID, const std::string& source, const std::string& reason) {
    TraceDebug::LogDebug(
        kCategory, "Push",
        "Push command for gamestate " + GameStateFactory::GetStateName(stateID) + " buffered",
        "Push requested by " + source + ", Reason: " + reason);
    // The id is not checked here; an id with no state class is reported only when the command
    // executes.
    commandQueue.push_back(Command{Command::Push, stateID, source, reason, this});
}

void GameStateManager::Shutdown(const std::string& source, const std::string& reason) {
    TraceDebug::LogDebug(kCategory, "Shutdown", "Shutdown command buffered",
                         "Shutdown requested by " + source + ", Reason: " + reason);
    commandQueue.push_back(Command{Command::Shutdown, -1, source, reason, this});
}

int GameStateManager::GetCurrentState() {
    if (gameStateStack.empty()) {
        return -1;
    }
    // Every pointer that Push stores is non-null, so this case is only guarded, not expected.
    if (!gameStateStack.back()) {
        TraceDebug::ExceptionData(kFile, "GetCurrentState", "front of stack is nullptr!",
                                  "StackSize:" + std::to_string(gameStateStack.size()), TRACE_LINE);
        return -1;
    }
    return gameStateStack.back()->stateID;
}

void GameStateManager::Update(SystemManagement::UpdateSystemsEvent* /*event*/) {
    if (gameStateStack.empty()) {
        TraceDebug::ExceptionData(kFile, "Update", "gameStateStack is empty, yet being updated!",
                                  "Put stacks in here if you want the game to happen!", TRACE_LINE);
        return;
    }
    GameStateFactory::GameState* top = gameStateStack.back();
    // Runs once for each push or reset, so a state pushed during this frame's commands is
    // initialised in the next update, not this one.
    if (!stateInitialized) {
        top->Initialize();
        stateInitialized = true;
    }
    top->Update();
    ExecuteCommands();
}

void GameStateManager::ExecuteCommands() {
    // Commands queued while these execute wait for the next update.
    const size_t count = commandQueue.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, so the command stays valid even if something queued while it runs makes the
        // vector reallocate.
        const Command command = commandQueue[i];
        Execute(command);
        if (command.type == Command::Shutdown) {
            // Drops the rest of the batch as well as anything queued meanwhile. For example, with
            // [Shutdown, Push] queued, the Push never executes.
            commandQueue.clear();
            return;
        }
    }
    // Only the batch just run is removed. Commands appended during it stay queued, in order.
    commandQueue.erase(commandQueue.begin(), commandQueue.begin() + static_cast<long>(count));
}

void GameStateManager::PopState() {
    // The caller must check that the stack is not empty first; back() on an empty vector is
    // undefined.
    delete gameStateStack.back();
    gameStateStack.pop_back();
}

void GameStateManager::Execute(const Command& command) {
    const std::string from = " command from " + command.source + " for reason " + command.reason;
    switch (command.type) {
        case Command::Pop:
            // On an empty stack GetCurrentState gives -1, so this log line also triggers the
            // factory's invalid-id report.
            TraceDebug::LogDebug(
                kFile, "Execute", "Executing Pop" + from,
                "GameState being popped: " + GameStateFactory::GetStateName(GetCurrentState()));
            if (!gameStateStack.empty()) {
                // The flag is left as it was, so the state now on top is not initialised again.
                PopState();
            }
            break;
        case Command::Reset:
            TraceDebug::LogDebug(
                kFile, "Execute", "Executing Reset" + from,
                "GameState being reset: " + GameStateFactory::GetStateName(GetCurrentState()));
            // The state object is kept. Only its Initialize runs again, on the next update.
            stateInitialized = false;
            break;
        case Command::Push: {
            GameStateFactory::GameState* state = GameStateFactory::CreateGameState(command.stateID);
            TraceDebug::LogDebug(
                kFile, "Execute", "Executing Push" + from,
                "GameState being pushed: " + GameStateFactory::GetStateName(command.stateID));
            if (!state) {
                // Nothing to push: the stack and the top state's initialisation stay as
                // they were, so the top state is not initialised a second time.
                TraceDebug::ExceptionData(kFile, "Execute", "Pushed state ID yields no state!",
                                          "id value = " + std::to_string(command.stateID),
                                          TRACE_LINE);
                break;
            }
            gameStateStack.push_back(state);
            stateInitialized = false;
            break;
        }
        case Command::Shutdown:
            TraceDebug::LogDebug(kFile, "Execute", "Executing Shutdown" + from);
            while (!gameStateStack.empty()) {
                PopState();
            }
            quit = true;
            // Disconnects Update, which would otherwise report the now empty stack on every later
            // event.
            Disconnect(this, SystemManagement::UpdateSystemsEvent::id);
            break;
        default:
            // type is a plain int, so Queue can carry values outside the enum; they are reported
            // and skipped.
            TraceDebug::ExceptionData(
                kFile, "Execute", "Bad command given!",
                "Command " + std::to_string(command.type) + " has no match in the command enum!",
                TRACE_LINE);
            break;
    }
}

}  // namespace GameStateManager
