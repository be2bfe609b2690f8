// Test images, patterns and a one-call render of the texture engine.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "corvane/tessaform/pattern_provider.h"
#include "corvane/test_support/pixel_buffers.h"

namespace corvane::tessaform::testing {

using Image = test_support::StridedImage;

// Gradients, a disc, a bar and a checker patch; odd sizes catch off-by-ones.
// `padding` extra bytes per row make the stride differ from the row length.
Image MakeTestImage(int width, int height, int bytesPerPixel, int padding = 0);
// Same pixels as `image`, with another row padding.
Image Repadded(const Image& image, int padding);
// 0 on the left quarter, 255 on the right quarter, a ramp between.
std::vector<std::uint8_t> MakeSoftMask(int width, int height);
// A small irregular pattern (bricks with grain), red-green-blue.
Image MakeTestPattern(int width, int height);

// Fixed patterns by identifier; unknown identifiers give the flat default
// pattern, as the pattern library does.
class FixedPatterns : public PatternProvider {
 public:
  void Add(std::uint32_t id, const Image& pattern);
  PatternView Select(std::uint32_t id, const PixelView& image, bool finalPass) override;

 private:
  std::map<std::uint32_t, Image> patterns_;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
};

struct RenderRequest {
  const Image* image = nullptr;
  const std::uint8_t* mask = nullptr;  // width bytes per row
  float scale = 1.0f;
  int destinationPadding = 0;
};

// Renders `params` (100 slots) with `engine` in one full-image run. Returns
// the destination pixels packed without padding (empty when the run failed).
std::vector<std::uint8_t> RenderWith(EngineHooks& engine, const std::int32_t* params, const RenderRequest& request);
// The same with a texture engine of its own over `patterns`.
std::vector<std::uint8_t> Render(const std::int32_t* params, const RenderRequest& request, PatternProvider& patterns);
// The same as the plug-in runs it: patterns from the library in `folder`.
std::vector<std::uint8_t> RenderWithLibrary(const std::string& folder, const std::int32_t* params,
                                            const RenderRequest& request);

// The pixel view of an image as a host hands it over (destination not set).
PixelView SourceView(const Image& image, const std::uint8_t* mask);

// Slots of the factory record with this resource name.
std::vector<std::int32_t> FactorySlots(const std::string& name);
// Slots after "Reset All Settings", pattern 0, background 0.
std::vector<std::int32_t> ResetSlots();

using test_support::Fnv1a64;

}  // namespace corvane::tessaform::testing
