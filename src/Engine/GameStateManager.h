#pragma once
// The stack of game states. The stack changes only through buffered commands (Push, Pop,
// Reset, Shutdown), executed at the end of the manager's next update; Shutdown is the
// game's one way to end: it empties the stack and raises the quit flag the frame loop
// reads at the end of the frame.
#include <string>
#include <vector>

#include "Engine/GameStateFactory.h"
#include "Engine/System.h"

namespace GameStateManager {

constexpr int kInitialState = GameStateFactory::kHalvernSplashScreen;

class GameStateManager;

struct Command {
    enum Type { Pop = 0, Reset = 1, Push = 2, Shutdown = 3 };
    int type = Pop;
    int stateID = -1;
    std::string source;
    std::string reason;
    GameStateManager* manager = nullptr;
};

class GameStateManager : public SystemManagement::System {
public:
    GameStateManager(const std::string& alias, const std::string& name);
    ~GameStateManager() override;

    void Initialize() override;

    void Push(int stateID, const std::string& source, const std::string& reason);
    void Shutdown(const std::string& source, const std::string& reason);
    // Queues any command as it stands (Pop and Reset have no other caller).
    void Queue(const Command& command) { commandQueue.push_back(command); }
    int GetCurrentState();
    bool IsQuitting() const { return quit; }
    bool IsStateInitialized() const { return stateInitialized; }
    size_t StackSize() const { return gameStateStack.size(); }

    void Update(SystemManagement::UpdateSystemsEvent* event);
    void ExecuteCommands();
    void Execute(const Command& command);

private:
    // Shadows System::Shutdown on purpose: the system's own shutdown does nothing.
    using System::Shutdown;
    void PopState();

    std::vector<GameStateFactory::GameState*> gameStateStack;
    std::vector<Command> commandQueue;
    bool quit = false;
    bool stateInitialized = false;
};

}  // namespace GameStateManager
