#pragma once
// The rules a level's scene file must keep for the level to be playable: what the game
// looks up in it by name and what its pieces need to work. A designer hears of a missing
// partner or a goal that leads nowhere from these rules (`loudmere --check-level`, the
// editor's "Check level", the test over every level in data/), not from a player stuck in
// front of it. The pieces say most of these faults themselves when a level starts, but only
// once somebody plays that far.
//
// A scene is a level when it holds a player, a goal, a player controller or a WinOnCollide,
// so a level that lost some of them is still checked. The menus, result screens and the
// splash hold buttons or the splash controller instead, and have no rules here. A file that
// is neither is a fault as well: otherwise a level stripped of its players and goal would
// pass without a word.
//
// The scene is read as JSON, the way the loader reads it: a missing member, or one the
// loader could not read, keeps the default of its component. Every problem is one line,
// "<file>: <rule>", in the order the rules are listed in LevelRules.cpp.
//
// The rules know the type names of components from every folder (players, goal, buttons,
// sprites, colliders, menu buttons), which is why they live in the composition root.
#include <functional>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

namespace Game {

class LevelRules {
public:
    enum class SceneKind { kLevel, kScreen, kNeither, kUnreadable };

    struct Report {
        SceneKind kind = SceneKind::kUnreadable;
        std::vector<std::string> problems;
    };

    // Whether a file of that name is in the game's data folder, where the game loads a
    // goal's next level from.
    using DataFileTest = std::function<bool(const std::string& name)>;

    explicit LevelRules(DataFileTest isDataFile);

    // Reads `text` as the scene file `file` would hold it, tells a level from a screen and
    // checks a level. A text that is not JSON, or not an object, is a problem of its own.
    Report Check(const std::string& file, const std::string& text) const;
    // The problems of `scene` (a scene file's JSON object) as a level, whatever it holds.
    std::vector<std::string> CheckLevel(const std::string& file,
                                        const rapidjson::Value& scene) const;
    static SceneKind KindOf(const rapidjson::Value& scene);

private:
    DataFileTest isDataFile;
};

}  // namespace Game
