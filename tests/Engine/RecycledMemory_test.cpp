// RecycledMemory: what a type's deletes free comes back to its next objects, also through
// the event manager's buffered sends, and nothing of another size ever does.
#include "Engine/RecycledMemory.h"

#include <gtest/gtest.h>

#include <set>

#include "Engine/EventManager.h"

namespace {

class Knock : public EventSystem::MessageTemplate<Knock>,
              public EventSystem::RecycledMemory<Knock> {
public:
    using MessageTemplate::MessageTemplate;
    int strength = 0;
};

// Larger than a Knock, so its blocks are not a Knock's to keep.
class LoudKnock : public Knock {
public:
    using Knock::Knock;
    double echo[4] = {};
};

TEST(RecycledMemoryTest, AFreedBlockGoesToTheNextObjectOfTheType) {
    auto* first = new Knock(nullptr, nullptr);
    const void* block = first;
    delete first;
    auto* second = new Knock(nullptr, nullptr);
    EXPECT_EQ(static_cast<const void*>(second), block);
    delete second;
}

TEST(RecycledMemoryTest, BufferedMessagesReuseWhatTheLastResolutionFreed) {
    EventManager events;
    int target = 0;
    auto sendRound = [&] {
        std::set<const void*> blocks;
        for (int i = 0; i < 3; ++i) {
            auto* knock = new Knock(nullptr, &target);
            blocks.insert(knock);
            events.EMSendMessage(knock, "RecycledMemoryTest", "a round of knocks");
        }
        events.ResolveCallbacks();
        return blocks;
    };
    const std::set<const void*> first = sendRound();
    EXPECT_EQ(sendRound(), first);
}

TEST(RecycledMemoryTest, ALargerDerivedTypeLeavesTheKeptBlocksAlone) {
    auto* knock = new Knock(nullptr, nullptr);
    const void* kept = knock;
    delete knock;
    Knock* loud = new LoudKnock(nullptr, nullptr);
    EXPECT_NE(static_cast<const void*>(loud), kept) << "a Knock's block is too small for it";
    delete loud;
    auto* next = new Knock(nullptr, nullptr);
    EXPECT_EQ(static_cast<const void*>(next), kept) << "the larger block was not kept";
    delete next;
}

}  // namespace
