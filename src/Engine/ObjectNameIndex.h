#pragma once
// Which of a scene's objects answers to each name, so that a lookup by name costs the same
// in a level of ten objects as in one of ten thousand: loading adds every object after a
// look for its name, and gameplay looks its players, prompts and leaders up every frame.
//
// The scene keeps it in step with its object list: every object the list holds is here
// under its current name with its place in the list, and nothing else is. A scene makes
// names unique as objects arrive, but a later rename can give two objects one name; a
// lookup then answers with the one earliest in the list, as a walk of the list would.
#include <cstddef>
#include <string>
#include <unordered_map>

class GameObject;

namespace SceneManagement {

class ObjectNameIndex {
public:
    // What Remove gives for an object that was not there under that name.
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    // `object`, named `name`, sits at `slot` of the list.
    void Add(const std::string& name, GameObject* object, size_t slot);
    // Forgets `object` under `name` and gives the slot it had, or kNotListed.
    size_t Remove(const std::string& name, const GameObject* object);
    // `object`, named `name`, now sits at `slot`.
    void Move(const std::string& name, const GameObject* object, size_t slot);
    // The object named `name` earliest in the list; null when none is.
    GameObject* Find(const std::string& name) const;

private:
    struct Place {
        GameObject* object;
        size_t slot;
    };
    // A name has one place unless a rename doubled it up, so a multimap's range is
    // nearly always a single node.
    std::unordered_multimap<std::string, Place> places;
};

}  // namespace SceneManagement
