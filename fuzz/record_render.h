// What the record fuzzers share: a record as a run unpacks it, rendered by the
// filter's engine over a small image, as the plug-in's full-image pass does.
// Input: one byte each for the width and height (1 to 24) and the layout
// (bit 0: transparency, bit 1: a selection mask), the 64-byte record (missing
// bytes are 0), then any number of bytes that seed the pixels.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "corvane/presets/field_table.h"
#include "corvane/workbench/pixel_view.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/workbench.h"

namespace corvane::fuzz {

constexpr int kMaxSide = 24;
constexpr std::size_t kRecordStart = 3;
constexpr std::size_t kPixelSeedStart = kRecordStart + 64;

struct FuzzImage {
  int width = 1;
  int height = 1;
  int bytesPerPixel = 3;
  std::vector<std::uint8_t> source, destination, mask;

  PixelView View() {
    PixelView view;
    view.source = source.data();
    view.destination = destination.data();
    view.mask = mask.empty() ? nullptr : mask.data();
    view.bytesPerPixel = bytesPerPixel;
    view.width = width;
    view.height = height;
    view.sourceStride = view.destinationStride = static_cast<std::ptrdiff_t>(width) * bytesPerPixel;
    view.maskStride = width;
    return view;
  }
};

inline FuzzImage ImageFromInput(const std::uint8_t* data, std::size_t size) {
  auto byteAt = [&](std::size_t i) -> std::uint8_t { return i < size ? data[i] : 0; };
  FuzzImage image;
  image.width = byteAt(0) % kMaxSide + 1;
  image.height = byteAt(1) % kMaxSide + 1;
  image.bytesPerPixel = (byteAt(2) & 1) ? 4 : 3;
  const std::size_t bytes = static_cast<std::size_t>(image.width) * image.height * image.bytesPerPixel;
  image.source.resize(bytes);
  image.destination.assign(bytes, 0);
  // The pixels repeat the seed bytes (or a gradient without any).
  for (std::size_t i = 0; i < bytes; ++i)
    image.source[i] = size > kPixelSeedStart ? data[kPixelSeedStart + i % (size - kPixelSeedStart)]
                                             : static_cast<std::uint8_t>(i * 37);
  if (byteAt(2) & 2) {
    image.mask.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < image.mask.size(); ++i) image.mask[i] = static_cast<std::uint8_t>(i * 29 + 7);
  }
  return image;
}

// Unpacks the record into the run's slots and renders the whole image.
inline void RenderRecord(RunContext& context, EngineHooks& engine, FuzzImage& image, const std::uint8_t* data,
                         std::size_t size) {
  if (size > kRecordStart) std::memcpy(context.record, data + kRecordStart, std::min<std::size_t>(size - kRecordStart, 64));
  context.planeCount = image.bytesPerPixel;
  context.haveHostImage = true;
  context.hostImage = image.View();
  Workbench workbench(context, engine);
  workbench.Render();  // no preview attached: one pass over the whole image
}

}  // namespace corvane::fuzz
