/*
 * Replaces the global operator new and delete so that every C++ allocation passes through
 * Allocate, which counts calls and requested bytes only while Start has turned counting on and
 * Stop has not yet turned it off. Reset clears the totals, and Report hands them to the benchmark
 * per iteration.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
bool counting = false;
size_t allocations = 0;
size_t allocatedBytes = 0;

void* Allocate(size_t size, size_t alignment) {
    if (counting) {
        ++allocations;
        allocatedBytes += size;
    }
    // The requested size is counted, but at least one byte is always asked for, so a zero-size new
    // still returns a unique pointer.
    const size_t bytes = size == 0 ? 1 : size;
    // aligned_alloc wants a whole number of alignments.
    void* memory =
        alignment <= alignof(std::max_align_t)
            ? std::malloc(bytes)
            : std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}
}  // namespace

// libstdc++'s array and nothrow forms forward to these, so every C++ allocation is seen.
void* operator new(size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    // Memory from malloc and from aligned_alloc are both released with free.
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace AllocationCounter {

void Reset() {
    allocations = 0;
    allocatedBytes = 0;
}

void Start() {
    counting = true;
}

void Stop() {
    counting = false;
}

void Report(benchmark::State& state) {
    using benchmark::Counter;
    // kAvgIterations divides the totals by the iteration count, so Reset must run before the
    // measured loop.
    state.counters["allocs_per_frame"] = Counter(double(allocations), Counter::kAvgIterations);
    state.counters["bytes_per_frame"] = Counter(double(allocatedBytes), Counter::kAvgIterations);
}

}  // namespace AllocationCounter
