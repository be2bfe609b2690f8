/*
 * Keeps a reduced copy of the host image for previewing, in buffers sized for a full kPreviewSide
 * square: interleaved source planes, an interleaved destination, and an optional one-byte mask. If
 * any allocation fails, the constructor sets disabled_, and after that Reduce and
 * ConvertForDisplay do nothing. Reduce fills the source and mask from the host image. PassView
 * hands all three buffers to a pass with the reduced width and height but full-square strides.
 * ConvertForDisplay then works on the destination that the pass wrote.
 */
#include "corvane/workbench/preview_image.h"

#include <new>
#include <vector>

#include "corvane/workbench/image_transfer.h"

namespace corvane {
namespace {

// The buffers are sized from this full square, not from the reduced width and height, so their
// size does not depend on the reduced size.
constexpr std::size_t kSidePixels = static_cast<std::size_t>(kPreviewSide) * kPreviewSide;

std::unique_ptr<std::uint8_t[]> Allocate(std::size_t bytes) {
  // With nothrow, a failed allocation gives null instead of throwing, and the () zero-fills the
  // bytes.
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[bytes]());
}

}  // namespace

PreviewImage::PreviewImage(int planeCount, bool haveMask, int reducedWidth, int reducedHeight)
    : planeCount_(planeCount), reducedWidth_(reducedWidth), reducedHeight_(reducedHeight) {
  source_ = Allocate(kSidePixels * planeCount);
  destination_ = Allocate(kSidePixels * planeCount);
  if (haveMask) mask_ = Allocate(kSidePixels);
  // A mask that was not asked for does not disable the image; a missing buffer that was asked for
  // does.
  disabled_ = !source_ || !destination_ || (haveMask && !mask_);
}

PixelView PreviewImage::PassView() const {
  PixelView view;
  view.source = source_.get();
  view.destination = destination_.get();
  view.mask = mask_.get();
  view.bytesPerPixel = planeCount_;
  view.width = reducedWidth_;
  view.height = reducedHeight_;
  // Strides are in bytes. For example, a side of 100 with 3 planes gives 300 bytes per row,
  // however narrow the reduced image is.
  view.sourceStride = static_cast<std::ptrdiff_t>(kPreviewSide) * planeCount_;
  view.destinationStride = view.sourceStride;
  view.maskStride = kPreviewSide;
  return view;
}

bool PreviewImage::Reduce(const PixelView& hostImage, float scale) {
  if (disabled_) return false;
  std::vector<std::uint8_t> scratch;
  try {
    // A failed scratch allocation returns false and leaves `reduced` as it was.
    scratch.resize(ReduceScratchSize(hostImage.width, hostImage.height, scale));
  } catch (const std::bad_alloc&) {
    return false;
  }
  PlaneReduction r;
  r.width = hostImage.width;
  r.height = hostImage.height;
  r.scale = scale;
  for (int p = 0; p < planeCount_; ++p) {
    // Host pixels are interleaved, so plane p starts p bytes in and steps by bytesPerPixel;
    // ReducePlane writes it back interleaved at planeIndex p.
    r.plane = hostImage.source + p;
    r.pixelStride = hostImage.bytesPerPixel;
    r.rowStride = hostImage.sourceStride;
    r.preview = source_.get();
    r.previewPixelStride = planeCount_;
    r.planeIndex = p;
    ReducePlane(r, scratch.data());
  }
  // The mask is reduced only when this image has a mask buffer and the host supplies a mask.
  if (mask_ && hostImage.mask) {
    r.plane = hostImage.mask;
    r.pixelStride = 1;
    r.rowStride = hostImage.maskStride;
    r.preview = mask_.get();
    r.previewPixelStride = 1;
    r.planeIndex = 0;
    ReducePlane(r, scratch.data());
  }
  reduced = true;
  return true;
}

void PreviewImage::ConvertForDisplay() {
  if (disabled_) return;
  corvane::ConvertForDisplay(destination_.get(), planeCount_, reducedWidth_, reducedHeight_);
  converted = true;
}

}  // namespace corvane
