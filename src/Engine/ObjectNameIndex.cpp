/*
 * Keeps, for each name, the objects that hold it and a NameCount of the objects that arrived under
 * it as a base name. A Name keeps its first holder inline and any further holders in `others`.
 * Remove refills a freed place from the back of `others`, so `first` is empty only when nobody
 * holds the name. Admit gives a newcomer its base name or the first free suffixed one. Find picks
 * the holder with the smallest slot, and Move updates an object's slot when it shifts in the list.
 */
#include "Engine/ObjectNameIndex.h"

#include <algorithm>

namespace SceneManagement {

void ObjectNameIndex::Name::Add(Place place) {
    if (!first.object) {
        first = place;
    } else {
        others.push_back(place);
    }
}

ObjectNameIndex::Place* ObjectNameIndex::Name::PlaceOf(const GameObject* object) {
    if (first.object == object) {
        return &first;
    }
    for (Place& place : others) {
        if (place.object == object) {
            return &place;
        }
    }
    return nullptr;
}

// For example, with first A and others [B, C], removing A leaves first C and others [B].
void ObjectNameIndex::Name::Remove(Place* place) {
    if (others.empty()) {
        *place = Place{};
        return;
    }
    *place = others.back();
    others.pop_back();
}

// A name taken by an object that got it as a suffix ("Door ( 1)", say, cloned again) has
// no count of its own, so whether a listed object holds it is asked too.
std::string ObjectNameIndex::Admit(const std::string& baseName, GameObject* object, size_t slot) {
    Name& base = names[baseName];
    NameCount& count = base.count;
    if (count.liveCount == 0 && !base.first.object) {
        count.liveCount = 1;
        count.nextSuffix = 1;
        base.Add(Place{object, slot});
        return baseName;
    }
    ++count.liveCount;
    // A name listed only through Add has a holder but a zero count, so the suffix is raised to at
    // least 1 here.
    count.nextSuffix = std::max(count.nextSuffix, 1);
    std::string unique;
    do {
        // For example, with nextSuffix 2 and "Door ( 2)" held after a rename, "Door ( 3)" is given
        // and nextSuffix ends at 4.
        unique = baseName + " ( " + std::to_string(count.nextSuffix++) + ")";
    } while (Find(unique));
    // Only the base name's count moves; the suffixed name's entry gets a holder but no count of
    // its own.
    names[unique].Add(Place{object, slot});
    return unique;
}

void ObjectNameIndex::Departed(const std::string& baseName) {
    --names[baseName].count.liveCount;
}

void ObjectNameIndex::Add(const std::string& name, GameObject* object, size_t slot) {
    names[name].Add(Place{object, slot});
}

size_t ObjectNameIndex::Remove(const std::string& name, const GameObject* object) {
    auto found = names.find(name);
    Place* place = found == names.end() ? nullptr : found->second.PlaceOf(object);
    if (!place) {
        return kNotListed;
    }
    const size_t slot = place->slot;
    found->second.Remove(place);
    // A name nobody holds and nobody arrived under is as good as never seen.
    if (found->second.Unused()) {
        names.erase(found);
    }
    return slot;
}

void ObjectNameIndex::Move(const std::string& name, const GameObject* object, size_t slot) {
    auto found = names.find(name);
    if (found == names.end()) {
        return;
    }
    if (Place* place = found->second.PlaceOf(object)) {
        place->slot = slot;
    }
}

GameObject* ObjectNameIndex::Find(const std::string& name) const {
    auto found = names.find(name);
    if (found == names.end() || !found->second.first.object) {
        return nullptr;
    }
    const Name& holders = found->second;
    const Place* earliest = &holders.first;
    for (const Place& place : holders.others) {
        if (place.slot < earliest->slot) {
            earliest = &place;
        }
    }
    return earliest->object;
}

}  // namespace SceneManagement
