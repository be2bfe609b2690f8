// The image colour correction of every source pixel of a full-image pass,
// shared by the pass's threads and filled as they ask: for deformations that
// reach further than a thread's cached rows, each pixel is then corrected
// about once instead of once per tap.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "corvane/tessaform/colour_correction.h"
#include "corvane/workbench/pixel_view.h"

namespace corvane::tessaform {

class SharedSourceColours {
 public:
  // Room for an image of width x height, every entry empty. False, holding
  // nothing, when the image is too large for it or memory is short: the
  // threads then keep their own rows.
  bool Allocate(int width, int height);
  void Release() { entries_.reset(); }
  bool Allocated() const { return entries_ != nullptr; }

  // The corrected colour of source pixel (row, column) as 0x00BBGGRR, plus a
  // flag in bit 24 that ColourCorrection::Unpack ignores. Any thread may ask;
  // two threads may both fill an entry, with the same value.
  std::uint32_t At(const PixelView& view, const ColourCorrection& correction, int row, int column) const {
    std::uint32_t& entry = entries_[static_cast<std::size_t>(row) * width_ + column];
    const std::uint32_t held = std::atomic_ref<std::uint32_t>(entry).load(std::memory_order_relaxed);
    if (held & kHeld) return held;
    return Fill(view, correction, row, column);
  }

 private:
  static constexpr std::uint32_t kHeld = 1u << 24;

  // Fills the pixel's row and returns its entry.
  std::uint32_t Fill(const PixelView& view, const ColourCorrection& correction, int row, int column) const;
  // Fills every entry of the row that no thread has filled yet, front to back.
  void FillRow(const PixelView& view, const ColourCorrection& correction, int row) const;
  // Corrects and stores the group of four from column `first`; `colours` gets them as stored.
  void FillGroup(const PixelView& view, const ColourCorrection& correction, int row, int first,
                 std::uint32_t* colours) const;

  struct Free {
    void operator()(std::uint32_t* p) const { std::free(p); }
  };
  // calloc: large blocks come as zeroed pages, with no pass over them here.
  std::unique_ptr<std::uint32_t[], Free> entries_;
  int width_ = 0;
};

}  // namespace corvane::tessaform
