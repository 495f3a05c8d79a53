#include "Physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Components {

namespace {
using Interaction = Collider::Interaction;

// Marks the end of a cell's chain, and a placing past every entry.
constexpr uint32_t kEnd = UINT32_MAX;
// Cells twice the median collider's size: a collider of that size lies in one to four
// cells, and a cell of a tiled floor holds a handful of tiles.
constexpr float kCellPerMedianSize = 2.0f;
// Bounds on a cell's side, so that its inverse is finite and not zero whatever the sizes.
constexpr float kSmallestCell = 1e-6f;
constexpr float kLargestCell = 1e30f;
// A scene whose reaches are all infinite has no size to go by.
constexpr float kDefaultCell = 1.0f;
// More cells than this across, on either axis, makes a collider a large one.
constexpr int32_t kLargeSpan = 8;
// Cell coordinates are clamped here before they become integers, so that no place, however
// far, overflows; clamping keeps overlapping ranges overlapping, and two clamped ends are
// never further apart than an int32_t can count.
constexpr float kCellLimit = 536870912.0f;  // 2^29
// Buckets per collider at the start of a pass: a collider lies in up to four cells, and
// the chains stay short with room to spare.
constexpr size_t kBucketsPerCollider = 4;
constexpr size_t kFewestBuckets = 16;
// Multipliers that spread neighbouring cells and the groups over the buckets.
constexpr uint32_t kHashX = 73856093u;
constexpr uint32_t kHashY = 19349663u;
constexpr uint32_t kHashGroup = 83492791u;

int32_t CellCoordinate(float value, float inverseCellSize) {
    const float cell = std::floor(value * inverseCellSize);
    return static_cast<int32_t>(std::clamp(cell, -kCellLimit, kCellLimit));
}

float CellSizeFor(const std::vector<Collider::Reach>& reaches, std::vector<float>& sizes) {
    sizes.clear();
    for (const Collider::Reach& reach : reaches) {
        const glm::vec2 size = reach.high - reach.low;
        if (reach.collides && std::isfinite(size.x) && std::isfinite(size.y)) {
            sizes.push_back(std::max(size.x, size.y));
        }
    }
    if (sizes.empty()) {
        return kDefaultCell;
    }
    const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), middle, sizes.end());
    return std::clamp(*middle * kCellPerMedianSize, kSmallestCell, kLargestCell);
}
}  // namespace

void ColliderGrid::Build(const std::vector<Collider::Reach>& newReaches) {
    for (int a = 0; a < Collider::kGroupCount; ++a) {
        for (int b = 0; b < Collider::kGroupCount; ++b) {
            meets[a][b] = Collider::GroupInteraction(a, b) != Interaction::None;
        }
    }
    std::fill(std::begin(members), std::end(members), 0);
    reaches.assign(newReaches.begin(), newReaches.end());
    placedFrom.assign(reaches.size(), kEnd);
    seenBy.assign(reaches.size(), 0);
    queryCount = 0;
    entries.clear();
    inverseCellSize = 1.0f / CellSizeFor(reaches, sizes);
    size_t buckets = kFewestBuckets;
    while (buckets < reaches.size() * kBucketsPerCollider) {
        buckets *= 2;
    }
    heads.assign(buckets, kEnd);
    bucketMask = static_cast<uint32_t>(buckets - 1);
    std::fill(std::begin(largeHeads), std::end(largeHeads), kEnd);
    for (size_t object = 0; object < reaches.size(); ++object) {
        Place(object);
    }
}

void ColliderGrid::Update(size_t object, const Collider::Reach& reach) {
    if (reaches[object].collides) {
        --members[reaches[object].group];
    }
    reaches[object] = reach;
    Place(object);
}

void ColliderGrid::Query(const Collider::Reach& reach, size_t after, std::vector<uint32_t>& found) {
    found.clear();
    if (!reach.collides) {
        return;
    }
    if (++queryCount == 0) {
        std::fill(seenBy.begin(), seenBy.end(), 0);
        queryCount = 1;
    }
    const CellRange cells = CellsOf(reach);
    if (IsLarge(cells)) {
        ScanEveryObject(reach, after, found);
        return;
    }
    for (int group = 0; group < Collider::kGroupCount; ++group) {
        if (!meets[reach.group][group] || members[group] == 0) {
            continue;
        }
        for (int32_t y = cells.lowY; y <= cells.highY; ++y) {
            for (int32_t x = cells.lowX; x <= cells.highX; ++x) {
                for (uint32_t e = Head(group, x, y); e != kEnd; e = entries[e].next) {
                    Consider(e, reach, after, found);
                }
            }
        }
        for (uint32_t e = largeHeads[group]; e != kEnd; e = entries[e].next) {
            Consider(e, reach, after, found);
        }
    }
    if (found.size() > 1) {
        std::sort(found.begin(), found.end());
    }
}

ColliderGrid::CellRange ColliderGrid::CellsOf(const Collider::Reach& reach) const {
    return {CellCoordinate(reach.low.x, inverseCellSize),
            CellCoordinate(reach.low.y, inverseCellSize),
            CellCoordinate(reach.high.x, inverseCellSize),
            CellCoordinate(reach.high.y, inverseCellSize)};
}

bool ColliderGrid::IsLarge(const CellRange& cells) {
    return cells.highX - cells.lowX >= kLargeSpan || cells.highY - cells.lowY >= kLargeSpan;
}

uint32_t& ColliderGrid::Head(int group, int32_t x, int32_t y) {
    const uint32_t hash = static_cast<uint32_t>(x) * kHashX ^ static_cast<uint32_t>(y) * kHashY ^
                          static_cast<uint32_t>(group) * kHashGroup;
    return heads[hash & bucketMask];
}

// Entries are only ever appended, so an object's current ones are those from placedFrom on.
void ColliderGrid::Place(size_t object) {
    placedFrom[object] = static_cast<uint32_t>(entries.size());
    const Collider::Reach& reach = reaches[object];
    if (!reach.collides) {
        return;
    }
    ++members[reach.group];
    const auto index = static_cast<uint32_t>(object);
    const CellRange cells = CellsOf(reach);
    if (IsLarge(cells)) {
        uint32_t& head = largeHeads[reach.group];
        entries.push_back({index, head});
        head = static_cast<uint32_t>(entries.size() - 1);
        return;
    }
    for (int32_t y = cells.lowY; y <= cells.highY; ++y) {
        for (int32_t x = cells.lowX; x <= cells.highX; ++x) {
            uint32_t& head = Head(reach.group, x, y);
            entries.push_back({index, head});
            head = static_cast<uint32_t>(entries.size() - 1);
        }
    }
}

void ColliderGrid::Consider(uint32_t entry, const Collider::Reach& reach, size_t after,
                            std::vector<uint32_t>& found) {
    const uint32_t object = entries[entry].object;
    if (object <= after || entry < placedFrom[object] || seenBy[object] == queryCount) {
        return;
    }
    seenBy[object] = queryCount;
    const Collider::Reach& other = reaches[object];
    if (meets[reach.group][other.group] && reach.Overlaps(other)) {
        found.push_back(object);
    }
}

// A large reach would visit more cells than there are colliders nearby; one look at each
// later object costs less and finds them in order.
void ColliderGrid::ScanEveryObject(const Collider::Reach& reach, size_t after,
                                   std::vector<uint32_t>& found) {
    for (size_t object = after + 1; object < reaches.size(); ++object) {
        const Collider::Reach& other = reaches[object];
        if (other.collides && meets[reach.group][other.group] && reach.Overlaps(other)) {
            found.push_back(static_cast<uint32_t>(object));
        }
    }
}

}  // namespace Components
