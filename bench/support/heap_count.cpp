/*
 * Replaces the global allocation operators so every heap byte is counted. Each block is malloced
 * with a max_align_t-wide header that holds the requested size, and delete reads that header back
 * to subtract it. ResetHeapPeak restarts the peak at the live total, so a caller can measure
 * growth over a baseline.
 */
#include "corvane/bench_support/heap_count.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};

void Count(std::int64_t delta) {
  // fetch_add returns the old total, so adding delta gives the total after this change.
  const std::int64_t now = g_live.fetch_add(delta) + delta;
  std::int64_t peak = g_peak.load();
  // On failure compare_exchange_weak reloads peak, so the loop ends once the stored peak is at
  // least now: with peak 100 and now 150, it stores 150.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

namespace corvane::bench_support {

std::int64_t LiveHeapBytes() { return g_live.load(); }
std::int64_t PeakHeapBytes() { return g_peak.load(); }
std::int64_t ResetHeapPeak() {
  const std::int64_t live = g_live.load();
  g_peak = live;
  return live;
}

}  // namespace corvane::bench_support

// Every allocation carries its size in front so that delete can count it.
void* operator new(std::size_t size) {
  void* block = std::malloc(size + sizeof(std::max_align_t));
  if (!block) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  Count(static_cast<std::int64_t>(size));
  return static_cast<char*>(block) + sizeof(std::max_align_t);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* p) noexcept {
  if (!p) return;
  // Steps back over the same header width that operator new added.
  char* block = static_cast<char*>(p) - sizeof(std::max_align_t);
  Count(-static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(block)));
  std::free(block);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
