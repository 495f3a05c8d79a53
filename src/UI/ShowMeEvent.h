#pragma once
// The pause menu's "Show me": the paused level is to play its winning run by itself, as a
// demonstration, and then be handed back to the players from its start. The menu only
// asks; the game's demonstration, which knows where the runs are kept, hears it.
#include <string>

#include "Engine/Events.h"

class ShowMeEvent : public EventSystem::EventTemplate<ShowMeEvent> {
public:
    explicit ShowMeEvent(std::string levelName = {}) : levelName(std::move(levelName)) {}

    std::string levelName;  // the paused level's scene name
};
