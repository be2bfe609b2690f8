// Surfaces of the portable build: plain buffers; text through the portable
// text renderer.
#include <memory>
#include <vector>

#include "corvane/platform/surface.h"
#include "portable/text_render.h"

namespace corvane::platform {
namespace {

class BufferSurface final : public Surface {
 public:
  BufferSurface(int width, int height) {
    if (width < 1 || height < 1) return;
    pixels_.assign(size_t(SurfaceStride(width)) * size_t(height), 0);
    SetPixels(pixels_.data(), width, height, SurfaceStride(width));
  }

  void WriteText(int x, int y, std::string_view text, const FontSpec& font, Colour colour) override {
    portable::DrawTextOnto(*this, x, y, text, font, colour);
  }
  Size MeasureText(std::string_view text, const FontSpec& font) override {
    return portable::MeasureTextExtent(text, font);
  }

 private:
  std::vector<uint8_t> pixels_;
};

}  // namespace

std::unique_ptr<Surface> Surface::Create(int width, int height) {
  return std::make_unique<BufferSurface>(width, height);
}

}  // namespace corvane::platform
