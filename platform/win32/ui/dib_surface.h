#pragma once
// Surfaces of the Windows build: a 24-bit top-down DIB section selected into a
// memory device context, so GDI draws text into the same pixels the kit
// reads and writes, and the surface can be block-copied to a window.
#include <windows.h>

#include "corvane/platform/surface.h"

namespace corvane::platform::win32 {

class DibSurface final : public Surface {
 public:
  DibSurface(int width, int height);
  ~DibSurface() override;

  void WriteText(int x, int y, std::string_view text, const FontSpec& font, Colour colour) override;
  Size MeasureText(std::string_view text, const FontSpec& font) override;
  void* NativeHandle() const override { return dc_; }
  HDC Dc() const { return dc_; }

  // Gives the surface a new size in place (references to it stay valid),
  // keeping the pixels both sizes share and filling the rest with `fill`.
  void Resize(int width, int height, Colour fill);

 private:
  // A fresh zeroed bitmap selected into the context; false (and an empty
  // surface) when the size is empty or GDI cannot make it.
  bool MakeBitmap(int width, int height, HBITMAP& bitmap, uint8_t*& bits);
  void Adopt(HBITMAP bitmap, uint8_t* bits, int width, int height);

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;  // the context's own 1x1 bitmap
};

}  // namespace corvane::platform::win32
