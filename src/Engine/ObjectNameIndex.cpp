#include "Engine/ObjectNameIndex.h"

namespace SceneManagement {

void ObjectNameIndex::Add(const std::string& name, GameObject* object, size_t slot) {
    places.emplace(name, Place{object, slot});
}

size_t ObjectNameIndex::Remove(const std::string& name, const GameObject* object) {
    auto [first, last] = places.equal_range(name);
    for (auto place = first; place != last; ++place) {
        if (place->second.object == object) {
            const size_t slot = place->second.slot;
            places.erase(place);
            return slot;
        }
    }
    return kNotListed;
}

void ObjectNameIndex::Move(const std::string& name, const GameObject* object, size_t slot) {
    auto [first, last] = places.equal_range(name);
    for (auto place = first; place != last; ++place) {
        if (place->second.object == object) {
            place->second.slot = slot;
            return;
        }
    }
}

GameObject* ObjectNameIndex::Find(const std::string& name) const {
    auto [first, last] = places.equal_range(name);
    const Place* earliest = nullptr;
    for (auto place = first; place != last; ++place) {
        if (!earliest || place->second.slot < earliest->slot) {
            earliest = &place->second;
        }
    }
    return earliest ? earliest->object : nullptr;
}

}  // namespace SceneManagement
