/*
 * Turns a level into a checkpoint of named 32-bit part hashes and compares such checkpoints. Of
 * walks the scene's objects and hashes position, velocity and player state, then the outcome.
 * Whole folds every part into one 64-bit hash in an order sorted by kind and name. ChangedSince
 * and Apply turn a state into a list of changes and back, so a recording stores only what changed
 * between checks and a replay rebuilds the expected state by applying those lists in order.
 * FirstDifference then names where a rebuilt state and the actual one part.
 */
#include "Game/LevelState.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/DrummerPlayerController.h"
#include "Gameplay/GuitaristPlayerController.h"
#include "Gameplay/LevelOutcome.h"
#include "Physics/Physics.h"

namespace Game {

namespace {
// The 32- and 64-bit FNV-1a offset bases and primes.
constexpr uint32_t kFnv32Offset = 0x811c9dc5u;
constexpr uint32_t kFnv32Prime = 0x01000193u;
constexpr uint64_t kFnv64Offset = 0xcbf29ce484222325ULL;
constexpr uint64_t kFnv64Prime = 0x100000001b3ULL;

constexpr const char* kPosition = "position";
constexpr const char* kVelocity = "velocity";
constexpr const char* kPlayer = "player";
constexpr const char* kOutcome = "outcome";

// The bytes of each value in turn: floats by their bits, so -0 and 0 differ as they
// would in the next frame's arithmetic.
class PartHash {
public:
    template <typename T>
    PartHash& Add(const T& value) {
        // The value's bytes in memory order, e.g. the four bytes of a float or the single byte of
        // a bool.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            // FNV-1a step: xor the byte in, then multiply, wrapping modulo 2^32.
            hash = (hash ^ byte) * kFnv32Prime;
        }
        return *this;
    }
    uint32_t Value() const { return hash; }

private:
    uint32_t hash = kFnv32Offset;
};

const PlayerController::GenericPlayerController* FindController(GameObject& object) {
    // An object with both controllers is hashed as the drummer.
    if (auto* drummer = object.GetComponent<PlayerController::DrummerPlayerController>()) {
        return drummer;
    }
    return object.GetComponent<PlayerController::GuitaristPlayerController>();
}

using PartIndex = std::map<std::pair<std::string, std::string>, size_t>;

// Where each part is, by its kind and object: a large level has thousands of parts.
PartIndex IndexOf(const std::vector<LevelState::Part>& parts) {
    PartIndex index;
    for (size_t i = 0; i < parts.size(); ++i) {
        // emplace keeps the first index for a kind and name, so with two objects of one name only
        // the first one's part is found.
        index.emplace(std::make_pair(parts[i].what, parts[i].name), i);
    }
    return index;
}

std::string Describe(const LevelState::Part& part) {
    // "the outcome" for the nameless outcome part, `position of "Crate"` for a named one.
    return part.name.empty() ? "the " + part.what : part.what + " of \"" + part.name + "\"";
}
}  // namespace

LevelState LevelState::Of(SceneManagement::Scene& level) {
    LevelState state;
    for (SceneManagement::ObjectEntry& entry : level.GetObjects()) {
        GameObject* object = entry.object.get();
        if (!object) {
            continue;
        }
        auto* body = object->GetComponent<Components::Physics>();
        Components::Transform* transform = object->GetTransform();
        // Only objects with a transform and either a physics body or a collider count.
        if ((!body && !object->GetCollider()) || !transform) {
            continue;
        }
        const std::string& name = object->GetName();
        const glm::vec2 at = transform->GetTranslation();
        state.parts.push_back({kPosition, name, PartHash().Add(at.x).Add(at.y).Value()});
        if (body) {
            const glm::vec2 velocity = body->GetVelocity();
            state.parts.push_back(
                {kVelocity, name, PartHash().Add(velocity.x).Add(velocity.y).Value()});
        }
        if (const PlayerController::GenericPlayerController* player = FindController(*object)) {
            state.parts.push_back({kPlayer, name,
                                   PartHash()
                                       .Add(player->CurrentState())
                                       .Add(player->Airborne())
                                       .Add(player->playerDead)
                                       .Add(player->stateTimer)
                                       .Value()});
        }
    }
    const LevelOutcome::Outcome& outcome = LevelOutcome::Current();
    // The outcome part has an empty name and always comes last.
    state.parts.push_back(
        {kOutcome, "",
         PartHash().Add(outcome.Won()).Add(outcome.Lost()).Add(outcome.Screamed()).Value()});
    return state;
}

// In the order of the parts' kinds and objects, not the scene's: a state added up from a
// run's checks holds an object made during play at the end, where the scene has it in its
// place.
uint64_t LevelState::Whole() const {
    // Pointers are sorted, so the parts themselves keep the scene's order.
    std::vector<const Part*> sorted;
    for (const Part& part : parts) {
        sorted.push_back(&part);
    }
    std::sort(sorted.begin(), sorted.end(), [](const Part* a, const Part* b) {
        return std::tie(a->what, a->name) < std::tie(b->what, b->name);
    });
    uint64_t hash = kFnv64Offset;
    auto add = [&hash](const std::string& text) {
        for (char byte : text) {
            hash = (hash ^ static_cast<unsigned char>(byte)) * kFnv64Prime;
        }
        hash *= kFnv64Prime;  // a separator: "ab" then "c" is not "a" then "bc"
    };
    for (const Part* part : sorted) {
        add(part->what);
        add(part->name);
        // The part's 32-bit hash goes in low byte first, four bytes.
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((part->hash >> shift) & 0xffu)) * kFnv64Prime;
        }
    }
    return hash;
}

// A linear search; the first part of that kind and name.
const LevelState::Part* LevelState::Find(const std::string& what, const std::string& name) const {
    for (const Part& part : parts) {
        if (part.what == what && part.name == name) {
            return &part;
        }
    }
    return nullptr;
}

std::vector<LevelState::Part> LevelState::ChangedSince(const LevelState& before) const {
    std::vector<Part> changed;
    std::set<std::string> names;
    const PartIndex index = IndexOf(before.parts);
    for (const Part& part : parts) {
        // Every name with some part here; an object counts as gone only when it has no part left
        // at all, so a single part vanishing from a present object is not listed.
        names.insert(part.name);
        const auto was = index.find({part.what, part.name});
        if (was == index.end() || before.parts[was->second].hash != part.hash) {
            changed.push_back(part);
        }
    }
    std::set<std::string> gone;
    for (const Part& part : before.parts) {
        if (!names.count(part.name) && gone.insert(part.name).second) {
            // One kGone part per name, with hash 0, even if the object had several parts before.
            changed.push_back({kGone, part.name, 0});
        }
    }
    return changed;
}

RecordedRun::StateCheck LevelState::CheckSince(int frame, const LevelState& before) const {
    // Whole covers the entire state, the list only its changes; the first check is taken against
    // an empty state, so it lists every part.
    return {frame, Whole(), ChangedSince(before)};
}

void LevelState::Apply(const std::vector<Part>& changed) {
    std::set<std::string> gone;
    PartIndex index = IndexOf(parts);
    for (const Part& change : changed) {
        if (change.what == kGone) {
            gone.insert(change.name);
            continue;
        }
        // Changes update the part in place; a new kind and name is appended and indexed, so a
        // later change to it in the same list finds it.
        const auto found = index.find({change.what, change.name});
        if (found != index.end()) {
            parts[found->second].hash = change.hash;
        } else {
            index.emplace(std::make_pair(change.what, change.name), parts.size());
            parts.push_back(change);
        }
    }
    // Objects named by a kGone part lose all their parts after the updates, whatever else the list
    // said about them.
    if (!gone.empty()) {
        std::vector<Part> kept;
        for (const Part& part : parts) {
            if (!gone.count(part.name)) {
                kept.push_back(part);
            }
        }
        parts.swap(kept);
    }
}

std::string LevelState::FirstDifference(const LevelState& actual) const {
    // Parts of `actual` are tried in its own order: a new part is reported before any that differs
    // later in the list, e.g. a new crate before a velocity that differs further on.
    for (const Part& part : actual.parts) {
        const Part* expected = Find(part.what, part.name);
        if (!expected) {
            return Describe(part) + " is new";
        }
        if (expected->hash != part.hash) {
            return Describe(part) + " differs";
        }
    }
    // Only when every part of `actual` matches does a part of this state that `actual` lacks get
    // named.
    for (const Part& part : parts) {
        if (!actual.Find(part.what, part.name)) {
            return Describe(part) + " is missing";
        }
    }
    return {};
}

}  // namespace Game
