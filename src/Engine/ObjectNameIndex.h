#pragma once
// A scene's table of names: which of its objects answers to each name, and how many
// objects arrived under it, so that a lookup by name, and naming a newcomer, cost the same
// in a level of ten objects as in one of ten thousand. Loading names every object it adds,
// and gameplay looks its players, prompts and leaders up every frame.
//
// The scene keeps it in step with its object list: every object the list holds is here
// under its current name with its place in the list, and nothing else is. Newcomers get
// names no listed object holds, but a later rename can give two objects one name; a
// lookup then answers with the one earliest in the list, as a walk of the list would.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class GameObject;

namespace SceneManagement {

struct NameCount {
    int nextSuffix = 0;
    int liveCount = 0;
};

class ObjectNameIndex {
public:
    // What Remove gives for an object that was not there under that name.
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    // Lists `object`, which arrives under `baseName`, at `slot`: under that name when no
    // listed object holds it and none that arrived under it is left, else under the first
    // "baseName ( N)" that no listed object holds. Gives the name it was listed under.
    std::string Admit(const std::string& baseName, GameObject* object, size_t slot);
    // An object that arrived under `baseName` has left the list.
    void Departed(const std::string& baseName);
    // `object`, named `name`, sits at `slot` of the list.
    void Add(const std::string& name, GameObject* object, size_t slot);
    // Forgets `object` under `name` and gives the slot it had, or kNotListed.
    size_t Remove(const std::string& name, const GameObject* object);
    // `object`, named `name`, now sits at `slot`.
    void Move(const std::string& name, const GameObject* object, size_t slot);
    // The object named `name` earliest in the list; null when none is.
    GameObject* Find(const std::string& name) const;
    // Room for `count` names in all, so a load that knows its size does not rehash.
    void Reserve(size_t count) { names.reserve(count); }

private:
    struct Place {
        GameObject* object = nullptr;  // null: the place is free
        size_t slot = 0;
    };
    struct Name {
        NameCount count;
        // The objects holding the name now, in no order. Nearly always there is one or
        // none, so the first is kept here and only a name a rename doubled up uses
        // `others`.
        Place first;
        std::vector<Place> others;

        void Add(Place place);
        Place* PlaceOf(const GameObject* object);
        void Remove(Place* place);
        bool Unused() const {
            return !first.object && count.nextSuffix == 0 && count.liveCount == 0;
        }
    };

    // One lookup of the name for the common newcomer, whose name is free.
    std::unordered_map<std::string, Name> names;
};

}  // namespace SceneManagement
