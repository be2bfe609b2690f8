/*
 * Backs the portable Surface with a 24-bit top-down DIB section selected into a memory device
 * context, and hands its pixel memory to the base class through SetPixels, so GDI text and direct
 * pixel access share one buffer. MakeBitmap makes and zeroes a bitmap without touching the current
 * one. Adopt then selects it, keeps the context's first bitmap for restoring, deletes the bitmap
 * it displaced and republishes the pointer and stride. Resize copies the overlap into the new
 * bitmap before adopting it, and the text calls select a font only for the length of the call.
 */
#include "win32/ui/dib_surface.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "win32/ui/font_cache.h"

namespace corvane::platform {

// Every surface made through the portable factory on this build is a DIB surface; a size below 1
// by 1 leaves it with a context but no bitmap.
std::unique_ptr<Surface> Surface::Create(int width, int height) {
  return std::make_unique<win32::DibSurface>(width, height);
}

namespace win32 {
namespace {

// GDI text calls take an int count, so a view longer than INT_MAX is cut to INT_MAX characters
// rather than wrapping to a negative count.
int TextLength(std::string_view text) { return int(std::min<size_t>(text.size(), INT_MAX)); }

}  // namespace

DibSurface::DibSurface(int width, int height) {
  dc_ = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  uint8_t* bits = nullptr;
  if (MakeBitmap(width, height, bitmap, bits)) Adopt(bitmap, bits, width, height);
}

DibSurface::~DibSurface() {
  // The DIB is swapped out for the original bitmap first, since GDI will not delete a bitmap that
  // is still selected into a context.
  if (dc_ != nullptr && originalBitmap_ != nullptr) SelectObject(dc_, originalBitmap_);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  if (dc_ != nullptr) DeleteDC(dc_);
}

bool DibSurface::MakeBitmap(int width, int height, HBITMAP& bitmap, uint8_t*& bits) {
  bitmap = nullptr;
  bits = nullptr;
  if (dc_ == nullptr || width < 1 || height < 1) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  // Three bytes per pixel, and GDI pads each DIB row to a multiple of four bytes (width 5: 15
  // bytes of pixels in a 16-byte row), so the code steps rows by SurfaceStride(width).
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  // On failure both out-parameters end null and the surface's current bitmap is left as it was.
  if (bitmap == nullptr || pixels == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    bitmap = nullptr;
    return false;
  }
  bits = static_cast<uint8_t*>(pixels);
  // A new bitmap starts all zero, padding included.
  std::memset(bits, 0, size_t(SurfaceStride(width)) * size_t(height));
  return true;
}

void DibSurface::Adopt(HBITMAP bitmap, uint8_t* bits, int width, int height) {
  HGDIOBJ previous = SelectObject(dc_, bitmap);
  // Only the first selection returns the context's own bitmap; later ones return the DIB being
  // replaced, which is deleted next, once it is no longer selected.
  if (originalBitmap_ == nullptr) originalBitmap_ = previous;
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  SetPixels(bits, width, height, SurfaceStride(width));
}

void DibSurface::Resize(int width, int height, Colour fill) {
  if (width == Width() && height == Height()) return;
  HBITMAP bitmap = nullptr;
  uint8_t* bits = nullptr;
  // Failing (for example at a zero size) drops the current bitmap, restoring the original before
  // deleting it, and leaves the surface without pixels.
  if (!MakeBitmap(width, height, bitmap, bits)) {
    if (bitmap_ != nullptr) {
      SelectObject(dc_, originalBitmap_);
      DeleteObject(bitmap_);
      bitmap_ = nullptr;
    }
    SetPixels(nullptr, 0, 0, 0);
    return;
  }
  GdiFlush();  // pending GDI drawing reaches the old pixels before they are copied
  const int keptWidth = std::min(width, Width());
  const int keptHeight = std::min(height, Height());
  const int stride = SurfaceStride(width);
  // Row(y) still reads the old bitmap, which is replaced only afterwards. Shrinking 100x50 to
  // 80x60 copies 240 bytes from each of the 50 old rows.
  for (int y = 0; y < keptHeight; ++y) std::memcpy(bits + ptrdiff_t(y) * stride, Row(y), size_t(keptWidth) * 3);
  Adopt(bitmap, bits, width, height);
  // The right strip over the full height, then the strip below the kept rows under the kept
  // columns; for 100x50 to 80x60 the first is empty ({80,0,80,60}) and the second is {0,50,80,60}.
  Fill({keptWidth, 0, width, height}, fill);
  Fill({0, keptHeight, keptWidth, height}, fill);
}

void DibSurface::WriteText(int x, int y, std::string_view text, const FontSpec& font, Colour colour) {
  if (bitmap_ == nullptr || text.empty()) return;
  SelectedFont selected(dc_, font);
  SetBkMode(dc_, TRANSPARENT);
  // The top byte is cleared, since a COLORREF holds a plain RGB colour only in its low three
  // bytes.
  SetTextColor(dc_, colour & 0x00FFFFFF);
  // y is the top of the text cell, and the given point is used instead of the context's current
  // position.
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  TextOutA(dc_, x, y, text.data(), TextLength(text));
  // GDI may batch its drawing; the kit reads the pixels directly next.
  GdiFlush();
}

Size DibSurface::MeasureText(std::string_view text, const FontSpec& font) {
  // Only the context is needed, so measuring works even when the surface has no bitmap.
  if (dc_ == nullptr) return {};
  SelectedFont selected(dc_, font);
  SIZE extent{};
  // An empty view may hold a null pointer, so a literal is passed instead; a failed measurement
  // gives a zero size.
  if (!GetTextExtentPoint32A(dc_, text.empty() ? "" : text.data(), TextLength(text), &extent)) return {};
  return {int(extent.cx), int(extent.cy)};
}

}  // namespace win32
}  // namespace corvane::platform
