// The preview's pixels: the reduced copy of the host image (source and mask),
// the destination that preview passes write, and the state of both.
#pragma once

#include <cstdint>
#include <memory>

#include "corvane/workbench/pixel_view.h"

namespace corvane {

class PreviewImage {
 public:
  // Sizes the buffers for 500 x 500 pixels; disabled when they cannot be had.
  PreviewImage(int planeCount, bool haveMask, int reducedWidth, int reducedHeight);

  bool disabled() const { return disabled_; }
  int planeCount() const { return planeCount_; }
  int reducedWidth() const { return reducedWidth_; }
  int reducedHeight() const { return reducedHeight_; }

  // The view a preview pass works on.
  PixelView PassView() const;

  // Makes the reduced copy of every plane and of the mask and sets reduced.
  // False (and nothing reduced) when the scratch memory cannot be had.
  bool Reduce(const PixelView& hostImage, float scale);

  // Turns the destination into display pixels (rows of 1500 bytes, blue first).
  void ConvertForDisplay();
  const std::uint8_t* displayPixels() const { return destination_.get(); }

  bool reduced = false;          // the reduced copy has been made (Reduce)
  bool loaded = false;           // ...and the first drawing's pass has run over it
  bool converted = false;        // the destination holds display pixels
  bool redrawRequested = false;  // the next drawing renders first
  std::uint32_t passStartTime = 0;

 private:
  int planeCount_;
  int reducedWidth_;
  int reducedHeight_;
  bool disabled_ = false;
  std::unique_ptr<std::uint8_t[]> source_;
  std::unique_ptr<std::uint8_t[]> destination_;
  std::unique_ptr<std::uint8_t[]> mask_;
};

}  // namespace corvane
