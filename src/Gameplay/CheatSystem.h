#pragma once
// Shortcuts for developers and testers playing a level: fullscreen, straight to the goal,
// straight to the end of the game, music off, collider outlines, the mouse cursor, and an
// instant loss.
//
// They are off at start: only the grave accent key (left of 1) is bound, and its first
// press binds the seven others for the rest of the run. Every shortcut is a command in the
// input system's binding table run on key-down, so a key the keyboard repeats while it is
// held runs its shortcut again. Commands run inside the input system's update, before the
// frame's simulation; the scene loads and unloads they ask for happen in the frame's
// deferred passes.
#include <string>

#include "Engine/InputSystem.h"
#include "Engine/System.h"

// The grave key flips it; the cheat keys stay bound whatever it says once they are.
extern bool cheatsEnabled;
// Whether the seven cheat keys are in the binding table.
extern bool cheatsRegistered;
// Whether the mute key has silenced the music group.
extern bool musicMuted;
// Whether any of the seven cheat keys has acted since it was last cleared; the grave key
// alone changes nothing and does not count. A recorded run clears it when its level starts,
// so a level won through a cheat is never taken for one won by playing it.
extern bool cheatsUsed;

class CheatSystem : public SystemManagement::System {
public:
    // Where the end-of-game key goes.
    static constexpr const char* kEndOfGameScene = "WinScreen";
    static constexpr const char* kEndOfGameFile = "WinScreen.json";

    // The grave accent key: switches the cheats on.
    class EnableCheatCodes : public InputHandling::InputCommand {
    public:
        static constexpr unsigned kScancode = 53;
        EnableCheatCodes();
    };

    // Binds the grave key. Its scancode lies outside the keys the input system clears when
    // it starts, so the binding survives that.
    CheatSystem(const std::string& alias, const std::string& name);
    ~CheatSystem() override;

    // Binds the cheat keys only if they were switched on before the system started.
    void Initialize() override;

    // Binds the seven cheat keys once, and only while the cheats are on.
    static void RegisterCheats();

    // Back to the start: off, unbound, music not muted, none used (tests; the bindings
    // themselves go with the input system's state).
    static void ResetState();
};

namespace CheatHandles {

// F11: desktop fullscreen and back; the choice is kept for the next start.
class ToggleFullscreen : public InputHandling::InputCommand {
public:
    static constexpr unsigned kScancode = 68;
    ToggleFullscreen();
};

// 1: both players onto the level's goal, which then wins as if they had walked there.
class SkipToNextLevel : public InputHandling::InputCommand {
public:
    static constexpr unsigned kScancode = 30;
    SkipToNextLevel();
};

// 2: every scene closes, menus included, and the end-of-game screen opens.
class SkipToEndOfGame : public InputHandling::InputCommand {
public:
    static constexpr unsigned kScancode = 31;
    SkipToEndOfGame();
};

// 3: the music group silent, then at full volume, and so on.
class MuteMusic : public InputHandling::InputCommand {
public:
    static constexpr unsigned kScancode = 32;
    MuteMusic();
};

// 4: collider outlines on or off.
class ToggleDebugDraw : public InputHandling::InputCommand {
public:
    static constexpr unsigned kScancode = 33;
    ToggleDebugDraw();
};

// 5: the mouse cursor hidden or shown.
class ToggleMouseCursor : public InputHandling::InputCommand {
public:
    static constexpr unsigned kScancode = 34;
    ToggleMouseCursor();
};

// 6: the level is lost at once, through the closing fade onto the lose screen.
class LoseButton : public InputHandling::InputCommand {
public:
    static constexpr unsigned kScancode = 35;
    LoseButton();
};

}  // namespace CheatHandles
