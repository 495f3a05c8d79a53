/*
 * Hands out listener ids from one process-wide table of slot generations, and keeps each
 * Listener's ledger of the managers, event types and message targets it connected to.
 * AcquireListenerId reuses the most recently freed slot at the generation its release already
 * moved it to, or appends a slot at generation 1. ReleaseListenerId moves the generation on, so
 * every id taken before then reads as dead through IsAlive. Managers fill the ledger through the
 * Note methods. The destructor releases the id first, then passes each entry whose manager is
 * still alive to that manager's DropConnectionsOf.
 */
#include "Engine/Listener.h"

#include <algorithm>

#include "Engine/EventManager.h"

namespace EventSystem {

namespace {
// Indexed by slot: generations holds each slot's current generation, and freeSlots holds the
// released slots, which are reused last in, first out.
struct IdTable {
    // Slot 0 is kUntracked's and keeps generation 0 for good.
    std::vector<uint32_t> generations{0};
    std::vector<uint32_t> freeSlots;
};

// Never destroyed: listeners built during static initialisation or destroyed after main
// returns still take and give back ids.
IdTable& Table() {
    static IdTable* table = new IdTable();
    return *table;
}
}  // namespace

const Generations& CurrentGenerations() {
    return Table().generations;
}

ListenerId AcquireListenerId() {
    IdTable& table = Table();
    if (table.freeSlots.empty()) {
        // A new slot is the table's last index: with generations {0, 3}, the id given is {2, 1}.
        table.generations.push_back(1);
        return ListenerId{static_cast<uint32_t>(table.generations.size() - 1), 1};
    }
    const uint32_t slot = table.freeSlots.back();
    table.freeSlots.pop_back();
    return ListenerId{slot, table.generations[slot]};
}

void ReleaseListenerId(ListenerId id) {
    IdTable& table = Table();
    // An id already released no longer matches its slot's generation, so a second release returns
    // here and never pushes the slot onto freeSlots twice.
    if (id.slot == 0 || id.slot >= table.generations.size() || !IsAlive(id)) {
        return;
    }
    uint32_t& generation = table.generations[id.slot];
    // Generation 0 is the untracked slot's alone.
    generation = generation == UINT32_MAX ? 1 : generation + 1;
    table.freeSlots.push_back(id.slot);
}

Listener::~Listener() {
    // Dead first, so that nothing reaches this listener while its connections wait for the
    // disconnection pass.
    ReleaseListenerId(id);
    // Entries whose manager is gone are skipped, because their pointer may name freed memory.
    for (const Connections& connections : ledger) {
        if (IsAlive(connections.managerId)) {
            connections.manager->DropConnectionsOf(id, connections);
        }
    }
}

const Listener::Connections* Listener::FindLedger(const EventManager& manager) const {
    for (const Connections& connections : ledger) {
        // Comparing the id as well keeps a destroyed manager's entry from being taken by a new
        // manager built at the same address.
        if (connections.manager == &manager && connections.managerId == manager.GetId()) {
            return &connections;
        }
    }
    return nullptr;
}

Listener::Connections& Listener::LedgerFor(EventManager& manager) {
    if (const Connections* found = FindLedger(manager)) {
        return const_cast<Connections&>(*found);
    }
    // A manager that went is forgotten when another comes.
    ledger.erase(std::remove_if(ledger.begin(), ledger.end(),
                                [](const Connections& connections) {
                                    return !IsAlive(connections.managerId);
                                }),
                 ledger.end());
    ledger.push_back(Connections{&manager, manager.GetId(), {}, {}});
    return ledger.back();
}

void Listener::NoteDisconnection(const EventManager& manager, unsigned eventID) {
    const Connections* found = FindLedger(manager);
    if (!found) {
        return;
    }
    std::vector<unsigned>& events = const_cast<Connections*>(found)->events;
    // Only the event list is cleared; message connections stay in the ledger.
    if (eventID == AllEvents::id) {
        events.clear();
    } else {
        events.erase(std::remove(events.begin(), events.end(), eventID), events.end());
    }
}

bool Listener::IsConnectedTo(const EventManager& manager, unsigned eventID) const {
    const Connections* connections = FindLedger(manager);
    return connections && std::find(connections->events.begin(), connections->events.end(),
                                    eventID) != connections->events.end();
}

void Listener::NoteEventConnection(EventManager& manager, unsigned eventID) {
    std::vector<unsigned>& events = LedgerFor(manager).events;
    if (std::find(events.begin(), events.end(), eventID) == events.end()) {
        events.push_back(eventID);
    }
}

void Listener::NoteMessageConnection(EventManager& manager, unsigned messageID, void* target) {
    std::vector<std::pair<unsigned, void*>>& messages = LedgerFor(manager).messages;
    const std::pair<unsigned, void*> connection{messageID, target};
    if (std::find(messages.begin(), messages.end(), connection) == messages.end()) {
        messages.push_back(connection);
    }
}

}  // namespace EventSystem
