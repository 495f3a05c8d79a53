#pragma once
// What an event manager knows a listener by, and the base that makes a listener's
// connections its own.
//
// A bare address is no identity: once a listener is freed, the next object may be built at
// the same address and would inherit whatever still named the old one (a queued event, a
// disconnection that has not been resolved yet). So every Listener takes a ListenerId, a
// slot and the generation that slot had when it was taken. Destroying the listener moves the
// slot on to its next generation: from that moment no connection made under the old id is
// called, and a later listener in the same slot has another id.
//
// A Listener also keeps the ledger of where it connected (which managers, which event types,
// which message targets). When it goes, it asks each manager still alive to drop those
// connections, in the manager's next disconnection pass and in the order of any other
// disconnection queued there: components, systems, scenes and cameras never disconnect by
// hand on their way out.
//
// Listeners are not copied: a copy is a new listener with no connections, and an assignment
// keeps the target's own identity and connections.
#include <cstdint>
#include <utility>
#include <vector>

class EventManager;

namespace EventSystem {

struct ListenerId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    // One number for tables keyed by listener.
    uint64_t Key() const { return (static_cast<uint64_t>(slot) << 32) | generation; }
    bool operator==(const ListenerId& other) const {
        return slot == other.slot && generation == other.generation;
    }
};

// Slot 0 never changes generation: the id of listeners that are not Listeners (a test's
// plain struct), which stay known by their address alone and are always taken as alive.
constexpr ListenerId kUntracked{};

// A fresh id, and the end of one: its holder is gone, and the slot may be taken again.
ListenerId AcquireListenerId();
void ReleaseListenerId(ListenerId id);

// The generation each slot has now. The table only grows, and every id's slot is in it; a
// reference stays good for the whole run (the entries move as it grows).
using Generations = std::vector<uint32_t>;
const Generations& CurrentGenerations();

// Whether the holder of `id` still exists. The first form is for loops that ask for many.
inline bool IsAlive(const Generations& generations, ListenerId id) {
    return generations[id.slot] == id.generation;
}
inline bool IsAlive(ListenerId id) {
    return IsAlive(CurrentGenerations(), id);
}

class Listener {
public:
    Listener() : id(AcquireListenerId()) {}
    Listener(const Listener& /*other*/) : Listener() {}
    Listener& operator=(const Listener& /*other*/) { return *this; }
    ~Listener();

    ListenerId GetListenerId() const { return id; }

    // Entered by the managers when they take a connection, so that the listener's end can
    // name exactly what it connected. Repeats are kept once.
    void NoteEventConnection(EventManager& manager, unsigned eventID);
    void NoteMessageConnection(EventManager& manager, unsigned messageID, void* target);
    // A disconnection by hand from one event type (or every type, AllEvents' id).
    void NoteDisconnection(const EventManager& manager, unsigned eventID);

    // Whether this listener has asked `manager` for `eventID` and not asked it away since.
    // A connection that is still waiting for its pass counts: this is for a listener that
    // connects from more than one place and wants to do it once.
    bool IsConnectedTo(const EventManager& manager, unsigned eventID) const;

    // What the ledger holds for one manager; `manager` may be gone by the time it is read,
    // so it is only followed while `managerId` is alive.
    struct Connections {
        EventManager* manager = nullptr;
        ListenerId managerId;
        std::vector<unsigned> events;
        std::vector<std::pair<unsigned, void*>> messages;
    };

private:
    Connections& LedgerFor(EventManager& manager);
    const Connections* FindLedger(const EventManager& manager) const;

    ListenerId id;
    std::vector<Connections> ledger;
};

// A pointer kept to a listener owned elsewhere (a system a component talks to): it reads
// null once that listener is gone, whatever is built at its address afterwards.
template <typename T>
class ListenerRef {
public:
    ListenerRef() = default;
    // Implicit, so that a lookup's result can be kept as it is.
    ListenerRef(T* listener)  // NOLINT(google-explicit-constructor)
        : listener(listener), id(listener ? listener->GetListenerId() : ListenerId{}) {}

    T* Get() const { return listener && IsAlive(id) ? listener : nullptr; }

private:
    T* listener = nullptr;
    ListenerId id;
};

}  // namespace EventSystem
