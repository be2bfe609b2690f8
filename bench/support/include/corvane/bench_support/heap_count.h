// Heap bytes held by the process, counted through the replaced operator new,
// so that a benchmark can report the memory an engine needs.
#pragma once

#include <cstdint>

namespace corvane::bench_support {

// The bytes held by live allocations now.
std::int64_t LiveHeapBytes();
// The most bytes held at once since the last ResetHeapPeak.
std::int64_t PeakHeapBytes();
// Starts a new peak at the bytes held now, and returns them.
std::int64_t ResetHeapPeak();

}  // namespace corvane::bench_support
