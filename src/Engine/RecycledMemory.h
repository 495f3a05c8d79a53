#pragma once
// Memory for a message or event type that is sent buffered many times a frame.
//
// The event manager deletes what it delivered at the end of ResolveCallbacks. A type that
// derives from RecycledMemory<T> as well as from its message or event template keeps the
// blocks those deletes free, and hands them to the next ones made: once a level has had
// its busiest frame, no later frame takes memory from the heap for that type. The blocks
// stay with the type for the rest of the program, as many as were ever alive at once.
//
// Only blocks of exactly sizeof(T) are kept; a larger type derived from T goes to the
// heap as usual. The frame runs on one thread, and so does every user: nothing here locks.
#include <cstddef>
#include <new>

namespace EventSystem {

template <typename T>
class RecycledMemory {
public:
    static void* operator new(std::size_t size) {
        if (size == sizeof(T) && freeBlocks) {
            FreeBlock* block = freeBlocks;
            freeBlocks = block->next;
            block->~FreeBlock();
            return block;
        }
        return ::operator new(size);
    }

    static void operator delete(void* memory, std::size_t size) noexcept {
        static_assert(sizeof(T) >= sizeof(FreeBlock), "a freed block holds the link to the next");
        if (!memory) {
            return;
        }
        if (size != sizeof(T)) {
            ::operator delete(memory);
            return;
        }
        freeBlocks = new (memory) FreeBlock{freeBlocks};
    }

private:
    // Laid in a freed block: the blocks waiting to be handed out form a list through them.
    struct FreeBlock {
        FreeBlock* next;
    };
    static inline FreeBlock* freeBlocks = nullptr;
};

}  // namespace EventSystem
