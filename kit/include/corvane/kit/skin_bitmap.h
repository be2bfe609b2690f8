#pragma once
// Skin bitmaps: the pictures of the kit's controls, loaded from the module's
// bitmap resources by numeric id and drawn pixel-exactly onto surfaces.
//
// Pixels are shared: a process-wide cache of 50 entries keeps one copy per
// 32-bit id with a use count; every SkinBitmap object is one use. An id whose
// low 16 bits name no bitmap resource describes a blank (black) canvas
// instead, width = id & 0x3FF and height = (id >> 16) & 0x3FF, which the
// filters paint at run time (0x80828068 is 104 x 130).
//
// Every drawing call clips to the target surface and skips source pixels
// outside the bitmap; where the bitmap has no pixels at all (a canvas with
// zero width or height) it draws black, except FillTiled, which draws nothing.

#include <cstdint>
#include <memory>

#include "corvane/platform/resources.h"
#include "corvane/platform/surface.h"

namespace corvane::kit {

inline constexpr int kBitmapCacheEntries = 50;
inline constexpr platform::Colour kSeeThrough = platform::Rgb(255, 255, 255);

class SkinBitmap {
 public:
  // Shares the cached pixels of `id`, or loads them (resource, else canvas)
  // and caches them in the first free entry; with a full cache the object
  // keeps its own pixels.
  SkinBitmap(const platform::ResourceModule& module, uint32_t id);
  // Releases this use; the last use of a cached entry frees its pixels.
  ~SkinBitmap();
  SkinBitmap(const SkinBitmap&) = delete;
  SkinBitmap& operator=(const SkinBitmap&) = delete;

  uint32_t Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Null when the bitmap has no pixels. Canvases are painted through it (and
  // every object sharing the id sees the change).
  platform::Surface* Pixels() const { return pixels_; }
  // This object loaded the pixels rather than finding them in the cache.
  bool LoadedItself() const { return loadedItself_; }
  // The pixels are in the cache (false once all 50 entries were in use).
  bool IsCached() const { return slot_ >= 0; }

  // Fills `area` with copies of the bitmap laid edge to edge on a grid
  // anchored at the target's origin, so any part of a background can be
  // restored without visible joins.
  void FillTiled(platform::Surface& target, const platform::Rect& area) const;
  // The whole bitmap with its top-left at (x + dx, y + dy), leaving out pure
  // white pixels.
  void DrawKeyed(platform::Surface& target, int x, int y, int dx = 0, int dy = 0) const;
  // Full-height columns [from, to) with the first at (x, y); the keyed form
  // leaves out pure white pixels.
  void CopyColumns(platform::Surface& target, int from, int x, int to, int y) const;
  void CopyColumnsKeyed(platform::Surface& target, int from, int x, int to, int y) const;
  // The cell of columns [from, to) turned on its side: bitmap pixel
  // (from + a, b) lands on (x + b, y + a), so the cell's rows become columns.
  void CopyColumnsTransposed(platform::Surface& target, int from, int x, int to, int y) const;
  // The block of the area's size from (sourceX, sourceY) to the area's top-left.
  void CopyBlock(platform::Surface& target, const platform::Rect& area, int sourceX,
                 int sourceY) const;
  // The same block turned on its side: target (left + v, top + u) takes
  // bitmap (sourceX + u, sourceY + v) for u < area width, v < area height.
  void CopyBlockTransposed(platform::Surface& target, const platform::Rect& area, int sourceX,
                           int sourceY) const;

 private:
  void CopyPixel(platform::Surface& target, int targetX, int targetY, int sourceX, int sourceY,
                 bool keyed) const;

  uint32_t id_ = 0;
  int width_ = 0;
  int height_ = 0;
  platform::Surface* pixels_ = nullptr;
  bool loadedItself_ = false;
  int slot_ = -1;                            // cache entry, -1 when not cached
  std::unique_ptr<platform::Surface> own_;   // the pixels when not cached
};

// The cache's use count of `id` (0 when no entry holds it), and the number of
// entries in use; for tests and diagnostics.
int BitmapCacheUseCount(uint32_t id);
int BitmapCacheEntriesInUse();

}  // namespace corvane::kit
