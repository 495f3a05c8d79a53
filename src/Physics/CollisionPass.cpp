#include "Physics/CollisionPass.h"

// The pass must call Resolve for the pairs the plain double loop over the scene's list would,
// in the loop's order (row by row, the earlier object as A), each pair seeing the objects as
// the pairs before it left them: callbacks and pushes move objects, and gameplay depends on
// the order and on the places alike. A pair that Resolve gets through without passing its
// checks (both active, groups that meet, shapes that overlap) changes nothing, so leaving it
// out changes nothing either.
//
// So the pass keeps one invariant: whenever Resolve is called, the grid holds the reach of
// every later object's collider as it is at that moment. It is built as the pass starts. A
// row asks it for the later objects its collider may touch and calls Resolve for them in
// ascending order. After a pair that got through its checks, the pass looks again at what the
// pair could have changed: the two objects when no callback ran (the push moves only them),
// every later object when one did (a callback may do anything). A changed reach is written to
// the grid, and when the row's own collider or an object still ahead in the row changed, the
// rest of the row is asked again. An object moved during the pass is thus met where it now
// is, by the rest of its row and by every later row, as the plain loop would meet it.
//
// A callback may add objects: the list is indexed afresh each time, and the new ones wait for
// the next frame. Removals are deferred to the end of the frame and cannot happen here.

#include <cstdint>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Physics/Collider.h"
#include "Physics/ColliderGrid.h"

namespace Components {

namespace {

using Objects = std::vector<SceneManagement::ObjectEntry>;

Collider* ColliderAt(const Objects& objects, size_t index) {
    GameObject* object = objects[index].object.get();
    return object ? object->GetCollider() : nullptr;
}

Collider::Reach ReachAt(const Objects& objects, size_t index) {
    const Collider* collider = ColliderAt(objects, index);
    return collider ? collider->GetReach() : Collider::Reach{};
}

// Writes the object's reach to the grid when it changed; says whether it did.
bool Refresh(ColliderGrid& grid, const Objects& objects, size_t index) {
    const Collider::Reach now = ReachAt(objects, index);
    if (now == grid.ReachOf(index)) {
        return false;
    }
    grid.Update(index, now);
    return true;
}

// Memory kept from pass to pass, so that a steady frame allocates nothing.
struct Scratch {
    ColliderGrid grid;
    std::vector<Collider::Reach> reaches;
    std::vector<uint32_t> row;
    bool inUse = false;
};

// After a pair got through Resolve's checks: brings the grid up to date with what the pair
// could have changed, and says whether an object after `j` changed.
bool RefreshAfterContact(ColliderGrid& grid, const Objects& objects, size_t count, size_t i,
                         size_t j, bool callbacksRan) {
    if (!callbacksRan) {
        Refresh(grid, objects, j);
        return false;
    }
    bool aheadChanged = false;
    for (size_t k = i + 1; k < count; ++k) {
        const bool changed = Refresh(grid, objects, k);
        aheadChanged = aheadChanged || (changed && k > j);
    }
    return aheadChanged;
}

// One row: the pairs of object i with the later objects, in order.
void ResolveRow(Objects& objects, size_t count, size_t i, ColliderGrid& grid,
                std::vector<uint32_t>& row) {
    Collider* a = ColliderAt(objects, i);
    if (!a) {
        return;
    }
    // Up to date in the grid, like every later object's, and the grid's copy is at hand.
    Collider::Reach rowReach = grid.ReachOf(i);
    grid.Query(rowReach, i, row);
    size_t next = 0;
    while (next < row.size()) {
        const size_t j = row[next++];
        Collider* b = ColliderAt(objects, j);
        if (!b) {
            continue;
        }
        const bool callbacks = a->callback || b->callback;
        if (!a->Resolve(*b)) {
            continue;
        }
        const bool aheadChanged = RefreshAfterContact(grid, objects, count, i, j, callbacks);
        const Collider::Reach now = a->GetReach();
        if (aheadChanged || now != rowReach) {
            rowReach = now;
            grid.Query(rowReach, j, row);
            next = 0;
        }
    }
}

void Run(SceneManagement::Scene& scene, Scratch& scratch) {
    Objects& objects = scene.GetObjects();
    const size_t count = objects.size();
    scratch.reaches.clear();
    for (size_t i = 0; i < count; ++i) {
        scratch.reaches.push_back(ReachAt(objects, i));
    }
    scratch.grid.Build(scratch.reaches);
    for (size_t i = 0; i < count; ++i) {
        ResolveRow(objects, count, i, scratch.grid, scratch.row);
    }
}

}  // namespace

void PairSceneColliders(SceneManagement::Scene& scene) {
    static Scratch shared;
    if (shared.inUse) {
        // Only a callback that runs another scene's pass could bring us back here.
        Scratch own;
        Run(scene, own);
        return;
    }
    shared.inUse = true;
    Run(scene, shared);
    shared.inUse = false;
}

void PairSceneCollidersAllPairs(SceneManagement::Scene& scene) {
    Objects& objects = scene.GetObjects();
    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
        Collider* a = ColliderAt(objects, i);
        if (!a) {
            continue;
        }
        for (size_t j = i + 1; j < count; ++j) {
            if (Collider* b = ColliderAt(objects, j)) {
                a->Resolve(*b);
            }
        }
    }
}

}  // namespace Components
