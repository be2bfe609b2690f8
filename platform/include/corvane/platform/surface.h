#pragma once
// Drawing surfaces and text. A surface is a 24-bit top-down image that the
// kit owns and draws every pixel of: rows of blue, green, red bytes, each row
// padded to a multiple of four bytes (the layout of a 24-bit DIB). Every read
// and write is clipped to the surface, so a control placed partly outside a
// window never writes outside its pixels.
//
// Windows: a DIB section selected into a memory device context, so GDI draws
// text into it and it can be block-copied to a window. Portable: a plain
// buffer; text is drawn with FreeType from the font the module carries.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace corvane::platform {

// A colour as Windows' COLORREF holds it: red in the low byte, then green,
// then blue; the top byte is ignored by every drawing call.
using Colour = uint32_t;
constexpr Colour Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return Colour(red) | Colour(green) << 8 | Colour(blue) << 16;
}
constexpr uint8_t RedOf(Colour c) { return uint8_t(c); }
constexpr uint8_t GreenOf(Colour c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOf(Colour c) { return uint8_t(c >> 16); }

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// A rectangle as Windows' RECT: right and bottom are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect Intersect(const Rect& other) const;
  Rect Union(const Rect& other) const;  // the smallest rectangle holding both; empty ones ignored
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  bool operator==(const Rect&) const = default;
};

// A font by description; the platform creates and caches the real font.
// Windows: CreateFont with this face and pixel height (negative height, i.e.
// the character height). Portable: every face is drawn with the carried
// DejaVu Sans, scaled so that its line height matches the requested one.
struct FontSpec {
  std::string face = "MS Sans Serif";
  int pixelHeight = 13;
  bool underline = false;
  bool bold = false;
  bool operator==(const FontSpec&) const = default;
};

class Surface {
 public:
  // A new surface filled with black. Sizes below 1 give an empty surface
  // (width and height 0) on which every call does nothing.
  static std::unique_ptr<Surface> Create(int width, int height);
  virtual ~Surface() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }
  // Row y's first byte (blue of pixel 0); y must be inside the surface.
  uint8_t* Row(int y) { return bits_ + ptrdiff_t(y) * stride_; }
  const uint8_t* Row(int y) const { return bits_ + ptrdiff_t(y) * stride_; }

  // Outside the surface: GetPixel gives 0xFFFFFFFF, SetPixel does nothing.
  Colour GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Colour colour);
  void Fill(const Rect& rect, Colour colour);
  // Copies `size` pixels from `source` at `from` to `to` on this surface
  // (BitBlt with SRCCOPY), clipped to both surfaces. The two may be the same
  // surface (overlapping copies behave as if through a temporary).
  void CopyFrom(const Surface& source, Point from, Point to, Size size);
  // A 1-pixel outline of the rectangle (GDI Rectangle with a black pen and no
  // fill when `colour` is black).
  void FrameRect(const Rect& rect, Colour colour);

  // Text drawn with a transparent background, its top-left cell corner at
  // (x, y), clipped to the surface. Text is the system's 8-bit text (ASCII
  // in practice; bytes 0x80-0xFF as Windows-1252).
  virtual void WriteText(int x, int y, std::string_view text, const FontSpec& font,
                        Colour colour) = 0;
  // Width and height of the text as WriteText would draw it (GetTextExtent).
  virtual Size MeasureText(std::string_view text, const FontSpec& font) = 0;

  // The platform's own handle behind the surface (a memory HDC on Windows,
  // null elsewhere); only platform code uses it.
  virtual void* NativeHandle() const { return nullptr; }

  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

 protected:
  Surface() = default;
  // Set by the implementation once the pixels exist.
  void SetPixels(uint8_t* bits, int width, int height, int stride) {
    bits_ = bits;
    width_ = width;
    height_ = height;
    stride_ = stride;
  }

 private:
  uint8_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};

// Bytes per row of a 24-bit image `width` pixels wide (padded to 4 bytes).
constexpr int SurfaceStride(int width) { return (width * 3 + 3) & ~3; }

}  // namespace corvane::platform
