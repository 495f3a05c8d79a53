#pragma once
// The collision pass's broad phase: the reaches of one scene's colliders in a spatial hash,
// by the objects' places in the scene's list. Each collision group has its own cells, so a
// row looks only among the groups its own group meets, and a level's tiles, which never
// meet each other, never see each other here. A collider that spans many cells (a
// background, a reach made infinite) is kept in its group's list of large ones instead, which
// every query tests one by one.
//
// An object's entry can be replaced while queries go on: the old entries stay in the cells
// and are told apart from the new by where they were written (see placedFrom). Nothing
// here depends on an address, so two runs of one level meet their pairs alike.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Physics/Collider.h"

namespace Components {

class ColliderGrid {
public:
    // Starts over with one reach per object, in the order of the scene's list; the cells
    // are sized from these reaches and kept until the next Build.
    void Build(const std::vector<Collider::Reach>& reaches);
    // What the object's collider reaches as far as the grid knows.
    const Collider::Reach& ReachOf(size_t object) const { return reaches[object]; }
    // Moves the object's entry to `reach` (out of the grid when it collides with nothing).
    void Update(size_t object, const Collider::Reach& reach);
    // Fills `found`, in ascending order, with every object after `after` whose reach
    // overlaps `reach` and whose group meets `reach.group`.
    void Query(const Collider::Reach& reach, size_t after, std::vector<uint32_t>& found);

private:
    struct Entry {
        uint32_t object;
        // The next entry of the same cell, or kEnd.
        uint32_t next;
    };
    struct CellRange {
        int32_t lowX;
        int32_t lowY;
        int32_t highX;
        int32_t highY;
    };

    CellRange CellsOf(const Collider::Reach& reach) const;
    static bool IsLarge(const CellRange& cells);
    uint32_t& Head(int group, int32_t x, int32_t y);
    void Place(size_t object);
    void Consider(uint32_t entry, const Collider::Reach& reach, size_t after,
                  std::vector<uint32_t>& found);
    void ScanEveryObject(const Collider::Reach& reach, size_t after, std::vector<uint32_t>& found);

    std::vector<Collider::Reach> reaches;
    // The first entry of an object's current placing: its entries before it are stale. Past
    // every entry for an object outside the grid.
    std::vector<uint32_t> placedFrom;
    // The query that last saw each object, so that one spread over several cells is
    // considered once.
    std::vector<uint32_t> seenBy;
    uint32_t queryCount = 0;
    std::vector<Entry> entries;
    // The first entry of each hash bucket; cells of any group may share a bucket.
    std::vector<uint32_t> heads;
    uint32_t bucketMask = 0;
    // The first entry of each group's list of large colliders.
    uint32_t largeHeads[Collider::kGroupCount] = {};
    // How many objects each group has in the grid: a row skips the groups without any.
    uint32_t members[Collider::kGroupCount] = {};
    // The group table as the queries ask it, for a reach's group (always inside the table).
    bool meets[Collider::kGroupCount][Collider::kGroupCount] = {};
    float inverseCellSize = 1.0f;
    // Kept between builds only for its memory, like every vector here: a steady frame
    // allocates nothing.
    std::vector<float> sizes;
};

}  // namespace Components
