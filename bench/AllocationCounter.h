#pragma once
// Counts the heap allocations made while a measured piece of work runs. The program it is
// linked into has its global operator new and delete replaced (AllocationCounter.cpp), so
// every C++ allocation is seen; allocations made by C libraries are not.
#include <benchmark/benchmark.h>

namespace AllocationCounter {

// Forgets what was counted before.
void Reset();
// Counting runs only between these two.
void Start();
void Stop();
// Puts what was counted on `state` as "allocs_per_frame" and "bytes_per_frame", averaged
// over the iterations.
void Report(benchmark::State& state);

}  // namespace AllocationCounter
