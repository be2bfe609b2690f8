// Surfaces of the portable build: plain buffers; text through the portable
// text renderer.
#include <algorithm>
#include <memory>
#include <vector>

#include "corvane/platform/surface.h"
#include "portable/surface_buffer.h"
#include "portable/text_render.h"

namespace corvane::platform {
namespace {

// Owns its pixel bytes and hands the base class a pointer into them through SetPixels, so every
// reallocation must be followed by SetPixels.
class BufferSurface final : public Surface {
 public:
  BufferSurface(int width, int height) {
    // SetPixels is not called, so no buffer is attached.
    if (width < 1 || height < 1) return;
    // Rows are SurfaceStride(width) bytes apart, and the buffer starts zeroed.
    pixels_.assign(size_t(SurfaceStride(width)) * size_t(height), 0);
    SetPixels(pixels_.data(), width, height, SurfaceStride(width));
  }

  void Resize(int width, int height, Colour fill) {
    if (width < 1 || height < 1) {
      pixels_.clear();
      SetPixels(nullptr, 0, 0, 0);
      return;
    }
    // The old bytes are moved out, and the old sizes read, before SetPixels replaces them, so the
    // area both sizes share can be copied.
    std::vector<uint8_t> old = std::move(pixels_);
    int oldWidth = Width();
    int oldHeight = Height();
    int oldStride = Stride();
    pixels_.assign(size_t(SurfaceStride(width)) * size_t(height), 0);
    SetPixels(pixels_.data(), width, height, SurfaceStride(width));
    // Fills the whole new area, and the copy below overwrites the shared top-left part. For
    // example, 100x50 to 80x60 keeps 80x50 and fills the rest.
    Fill(Bounds(), fill);
    int keepWidth = std::min(width, oldWidth);
    for (int y = 0; y < std::min(height, oldHeight); ++y) {
      // Copies three bytes per pixel of each kept row.
      std::copy_n(old.data() + size_t(y) * size_t(oldStride), size_t(keepWidth) * 3, Row(y));
    }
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

// False for any surface not created by Surface::Create.
bool portable::ResizeSurface(Surface& surface, Size size, Colour fill) {
  auto* buffer = dynamic_cast<BufferSurface*>(&surface);
  if (buffer == nullptr) return false;
  buffer->Resize(size.width, size.height, fill);
  return true;
}

}  // namespace corvane::platform
