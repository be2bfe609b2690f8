#include "corvane/tessaform/shared_source_colours.h"

#include <algorithm>

namespace corvane::tessaform {

namespace {

// Beyond this many pixels the pass keeps to its cached rows rather than ask
// for a block the size of the image (a 32-bit host's address space is small).
constexpr std::size_t kMaxPixels = sizeof(void*) > 4 ? std::size_t{1} << 26 : std::size_t{1} << 24;

}  // namespace

bool SharedSourceColours::Allocate(int width, int height) {
  entries_.reset();
  if (width <= 0 || height <= 0) return false;
  // (Compared by division: the product may not fit a 32-bit size.)
  if (static_cast<std::size_t>(width) > kMaxPixels / static_cast<std::size_t>(height)) return false;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  entries_.reset(static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t))));
  width_ = width;
  return entries_ != nullptr;
}

void SharedSourceColours::FillGroup(const PixelView& view, const ColourCorrection& correction, int row, int first,
                                    std::uint32_t* colours) const {
  const int count = std::min(4, view.width - first);
  correction.ComputeFour(view.SourcePixel(row, first), view.bytesPerPixel, count, colours);
  std::uint32_t* entries = entries_.get() + static_cast<std::size_t>(row) * width_ + first;
  for (int i = 0; i < count; ++i) {
    colours[i] |= kHeld;
    std::atomic_ref<std::uint32_t>(entries[i]).store(colours[i], std::memory_order_relaxed);
  }
}

void SharedSourceColours::FillRow(const PixelView& view, const ColourCorrection& correction, int row) const {
  std::uint32_t* entries = entries_.get() + static_cast<std::size_t>(row) * width_;
  for (int first = 0; first < view.width; first += 4) {
    // Groups are filled whole, so the first entry tells (one that another
    // thread is still filling is finished by At, with the same values).
    if (std::atomic_ref<std::uint32_t>(entries[first]).load(std::memory_order_relaxed) & kHeld) continue;
    std::uint32_t colours[4];
    FillGroup(view, correction, row, first, colours);
  }
}

std::uint32_t SharedSourceColours::Fill(const PixelView& view, const ColourCorrection& correction, int row,
                                        int column) const {
  // The first sample of a row fills all of it: the source row read front to
  // back costs far less than scattered misses, and rows that no sample
  // reaches (under a frame, or outside the deformation) are never corrected.
  FillRow(view, correction, row);
  std::uint32_t& entry = entries_[static_cast<std::size_t>(row) * width_ + column];
  return std::atomic_ref<std::uint32_t>(entry).load(std::memory_order_relaxed);
}

}  // namespace corvane::tessaform
