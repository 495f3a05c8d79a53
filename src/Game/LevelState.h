#pragma once
// What a recorded run checks of its level every few seconds: enough of the state that a
// replay which has gone another way is caught where it parted, named by the first value
// that differs, before it plays on into a different ending.
//
// The parts, in the scene's object order: for every object that takes part in play (it
// has a collider or a physics body) its "position", with a body its "velocity", for a
// player its "player" state (the state it is in, airborne, dead, the state's timer); and
// last the level's "outcome". Each part is a 32-bit FNV-1a hash of its values' bytes:
// equal only when every bit is. Scenery without a collider is left out: what the player
// sees of it (a backdrop drifting with the camera) depends on the window, not on play.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/RecordedRun.h"

namespace SceneManagement {
class Scene;
}

namespace Game {

class LevelState {
public:
    using Part = RecordedRun::StatePart;
    // The kind of part that says an object is no longer there; it has no hash of its own.
    static constexpr const char* kGone = "gone";

    // The state of `level` as it stands.
    static LevelState Of(SceneManagement::Scene& level);

    // The hash of every part, whatever order the parts are in.
    uint64_t Whole() const;
    // The parts that differ from `before` or are new since, in order, then one kGone part
    // for each object of `before` that has none here.
    std::vector<Part> ChangedSince(const LevelState& before) const;
    // The check a recorded run writes at `frame`: this state's hash and what changed since
    // `before` (the previous check's state; an empty one at the start).
    RecordedRun::StateCheck CheckSince(int frame, const LevelState& before) const;
    // This state as it is after `changed` (from ChangedSince) happened to it.
    void Apply(const std::vector<Part>& changed);
    // The first part of `actual` that differs from this state or is missing in it, as
    // `position of "Crate"`; then an object of this state that `actual` lacks. Empty when
    // the two agree.
    std::string FirstDifference(const LevelState& actual) const;

    const std::vector<Part>& Parts() const { return parts; }

private:
    const Part* Find(const std::string& what, const std::string& name) const;

    std::vector<Part> parts;
};

}  // namespace Game
