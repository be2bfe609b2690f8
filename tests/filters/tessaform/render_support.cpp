/*
 * Supplies synthetic inputs and a one-call render for the texture engine tests. The Make functions
 * build deterministic images, masks and a brick pattern; FixedPatterns serves chosen patterns to
 * the engine by identifier. Render and RenderWithLibrary both end in RenderWith, which fills a
 * Workbench with parameter slots, runs the full-image passes into a padded destination and returns
 * the rows packed. FactorySlots and ResetSlots supply the parameter arrays.
 */
#include "render_support.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/settings.h"
#include "corvane/tessaform/tessaform_engine.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"

namespace corvane::tessaform::testing {

Image MakeTestImage(int width, int height, int bytesPerPixel, int padding) {
  Image image;
  image.width = width;
  image.height = height;
  image.bytesPerPixel = bytesPerPixel;
  image.stride = static_cast<std::ptrdiff_t>(width) * bytesPerPixel + padding;
  // Padding bytes keep 0xA5 because the loop writes only the row bytes.
  image.pixels.assign(image.stride * height, 0xA5);
  const int cx = width / 2;
  const int cy = height / 2;
  const int radius = std::min(width, height) / 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.At(y, x);
      // For width 97, x 0 gives 0 and x 96 gives 255; a one-pixel width gets 128 and avoids
      // dividing by zero.
      int r = width > 1 ? x * 255 / (width - 1) : 128;
      int g = height > 1 ? y * 255 / (height - 1) : 128;
      int b = (x * 7 + y * 13) % 256;
      const int dx = x - cx;
      const int dy = y - cy;
      // For 97 by 61 the disc is centred at (48, 30) with radius 20.
      if (dx * dx + dy * dy <= radius * radius) {
        r = 240 - r / 2;
        g = 200;
        b = 30;
      }
      // Later rules overwrite earlier ones: the bar covers the disc and the checker patch covers
      // both. For height 61 the bar is rows 13 to 15.
      if (y > height / 5 && y < height / 5 + 4) r = g = b = 250;  // a bright bar
      if (x < width / 4 && y > height * 2 / 3) {                  // checker patch
        const bool dark = ((x / 3) + (y / 3)) % 2 == 0;
        r = g = b = dark ? 10 : 245;
      }
      p[0] = static_cast<std::uint8_t>(r);
      p[1] = static_cast<std::uint8_t>(g);
      p[2] = static_cast<std::uint8_t>(b);
      // Alpha runs from 56 to 255, so it differs from pixel to pixel.
      if (bytesPerPixel == 4) p[3] = static_cast<std::uint8_t>(255 - (x + 2 * y) % 200);
    }
  }
  return image;
}

Image Repadded(const Image& image, int padding) {
  Image out = image;
  const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(image.width) * image.bytesPerPixel;
  out.stride = row + padding;
  // Padding gets 0x5A, unlike MakeTestImage's 0xA5, so both padding width and contents change
  // while the row bytes are copied unchanged.
  out.pixels.assign(out.stride * image.height, 0x5A);
  for (int y = 0; y < image.height; ++y) std::memcpy(out.At(y, 0), image.At(y, 0), row);
  return out;
}

std::vector<std::uint8_t> MakeSoftMask(int width, int height) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // For width 100: x 25 gives 0, x 50 gives 127, x 75 gives 255, and x 0 gives -127, clamped
      // to 0. The max guards a zero width.
      const int ramp = (4 * x - width) * 255 / std::max(1, 2 * width);
      mask[y * width + x] = static_cast<std::uint8_t>(std::clamp(ramp, 0, 255));
    }
  }
  return mask;
}

Image MakeTestPattern(int width, int height) {
  Image pattern;
  pattern.width = width;
  pattern.height = height;
  pattern.bytesPerPixel = 3;
  pattern.stride = width * 3;
  pattern.pixels.resize(pattern.stride * height);
  // A fixed seed makes the grain, drawn from bits 16 to 20 and shifted into -16 to 15, identical
  // on every run.
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 214013u + 2531011u;
      const int grain = static_cast<int>((state >> 16) & 31) - 16;
      // Mortar lines fall on every 12th row and every 16th column, shifted by 8 columns on
      // alternate 12-row courses.
      const bool mortar = y % 12 == 0 || (x + (y / 12 % 2) * 8) % 16 == 0;
      const int base = mortar ? 200 : 110;
      std::uint8_t* p = pattern.At(y, x);
      p[0] = static_cast<std::uint8_t>(std::clamp(base + 40 + grain, 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(base + grain, 0, 255));
      p[2] = static_cast<std::uint8_t>(std::clamp(base - 30 + grain, 0, 255));
    }
  }
  return pattern;
}

// Adding an identifier again replaces its earlier pattern.
void FixedPatterns::Add(std::uint32_t id, const Image& pattern) { patterns_[id] = pattern; }

PatternView FixedPatterns::Select(std::uint32_t id, const PixelView& image, bool) {
  PatternView view;
  auto it = patterns_.find(id);
  // Unknown identifiers get a view with only size and stride set here; no pixels or means are
  // assigned.
  if (it == patterns_.end()) {
    // The flat pattern keeps the size of the pattern before it (at first the image's).
    view.width = lastWidth_ > 0 ? lastWidth_ : image.width;
    view.height = lastHeight_ > 0 ? lastHeight_ : image.height;
    view.stride = view.width * 3;
    return view;
  }
  const Image& p = it->second;
  view.pixels = p.pixels.data();
  view.width = p.width;
  view.height = p.height;
  view.stride = p.stride;
  view.bytesPerPixel = p.bytesPerPixel;
  // The means are truncated per-channel averages over every pixel: two red values 10 and 11 give
  // 21 / 2 = 10.
  long long sums[3] = {0, 0, 0};
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      for (int c = 0; c < 3; ++c) sums[c] += p.At(y, x)[c];
    }
  }
  const long long count = static_cast<long long>(p.width) * p.height;
  view.meanRed = static_cast<int>(sums[0] / count);
  view.meanGreen = static_cast<int>(sums[1] / count);
  view.meanBlue = static_cast<int>(sums[2] / count);
  view.id = id;
  // Remembered so a later unknown identifier reports this pattern's size.
  lastWidth_ = p.width;
  lastHeight_ = p.height;
  return view;
}

PixelView SourceView(const Image& image, const std::uint8_t* mask) {
  return test_support::WholeImageView(image.pixels.data(), image.stride, nullptr, 0, mask, image.width, image.height,
                                      image.bytesPerPixel);
}

std::vector<std::uint8_t> Render(const std::int32_t* params, const RenderRequest& request, PatternProvider& patterns) {
  // The engine is local, so no state carries over between calls.
  TessaformEngine engine(patterns);
  engine.SetHostImageScale(request.scale);
  return RenderWith(engine, params, request);
}

std::vector<std::uint8_t> RenderWithLibrary(const std::string& folder, const std::int32_t* params,
                                            const RenderRequest& request) {
  TessaformRun run(folder, SourceView(*request.image, request.mask), request.scale);
  return RenderWith(run, params, request);
}

std::vector<std::uint8_t> RenderWith(EngineHooks& engine, const std::int32_t* params, const RenderRequest& request) {
  const Image& image = *request.image;
  // Built afresh per call, together with the Workbench below.
  RunContext context(kTessaformFieldTable, kFilterId, kRevision, "");
  Workbench wb(context, engine);
  // Exactly kParamSlots values are copied, so params must hold at least that many.
  std::copy(params, params + kParamSlots, wb.params);

  const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(image.width) * image.bytesPerPixel;
  const std::ptrdiff_t destinationStride = row + request.destinationPadding;
  // The 0xEE fill makes any pixel the run leaves unwritten show up in the result.
  std::vector<std::uint8_t> destination(destinationStride * image.height, 0xEE);

  PixelView view = SourceView(image, request.mask);
  view.destination = destination.data();
  view.destinationStride = destinationStride;
  // A non-zero return from the passes gives an empty result, never partial pixels.
  if (RunFullImagePasses(wb, view, request.scale, nullptr) != 0) return {};

  std::vector<std::uint8_t> packed;
  packed.reserve(row * image.height);
  for (int y = 0; y < image.height; ++y) {
    // Dropping the padding lets results rendered with different destinationPadding compare byte
    // for byte.
    const std::uint8_t* start = destination.data() + y * destinationStride;
    packed.insert(packed.end(), start, start + row);
  }
  return packed;
}

std::vector<std::int32_t> FactorySlots(const std::string& name) {
  std::vector<std::int32_t> slots(kParamSlots, 0);
  for (const FactoryPreset& preset : kFactoryPresets) {
    // An unknown name leaves all slots zero; if names repeat, the last match wins.
    if (name == preset.name) slots.assign(preset.slots, preset.slots + kParamSlots);
  }
  return slots;
}

std::vector<std::int32_t> ResetSlots() {
  std::vector<std::int32_t> slots(kParamSlots, 0);
  // ResetSettings writes into already zeroed slots, so any slot it leaves alone stays 0.
  ResetSettings(slots.data());
  return slots;
}

}  // namespace corvane::tessaform::testing
