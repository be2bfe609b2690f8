/*
 * Loads skin pictures from a resource module and shares them through a fixed, process-wide cache
 * keyed by id with use counts. It copies them onto target surfaces tiled, by columns, by block,
 * transposed, or keyed so that pure white is left out. A constructor reuses a live entry with the
 * same id, or else loads the picture and claims a free entry; the destructor releases that entry.
 * When the cache is full, the object keeps its own pixels instead. A picture without pixels draws
 * as a black fill.
 */
#include "corvane/kit/skin_bitmap.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "corvane/kit/dib_decode.h"

namespace corvane::kit {

using platform::Colour;
using platform::Rect;
using platform::Surface;

namespace {

struct CacheEntry {
  uint32_t id = 0;
  int uses = 0;  // free when 0
  int width = 0;
  int height = 0;
  std::unique_ptr<Surface> pixels;
};

// Process-wide, empty when the module starts. Every entry is freed by its
// last release, so nothing is left behind when the module is unloaded.
std::array<CacheEntry, kBitmapCacheEntries>& Cache() {
  static std::array<CacheEntry, kBitmapCacheEntries> cache;
  return cache;
}

struct Loaded {
  int width = 0;
  int height = 0;
  std::unique_ptr<Surface> pixels;  // null for a canvas without area
};

Loaded Load(const platform::ResourceModule& module, uint32_t id) {
  // Only the low 16 bits name a resource, and a name of zero skips loading altogether.
  const uint16_t name = uint16_t(id & 0xFFFF);
  if (name != 0) {
    if (auto bytes = module.Load(platform::kResourceTypeBitmap, platform::ResourceId(name))) {
      if (std::unique_ptr<Surface> image = DecodeDib(*bytes)) {
        const int width = image->Width(), height = image->Height();
        return {width, height, std::move(image)};
      }
    }
  }
  // No such picture: the id codes a blank canvas.
  Loaded canvas{int(id & 0x3FF), int((id >> 16) & 0x3FF), nullptr};
  if (canvas.width > 0 && canvas.height > 0) canvas.pixels = Surface::Create(canvas.width, canvas.height);
  return canvas;
}

// Pixels are stored as three bytes, and pure white is the see-through key.
bool IsSeeThrough(const uint8_t* bgr) { return bgr[0] == 255 && bgr[1] == 255 && bgr[2] == 255; }

}  // namespace

SkinBitmap::SkinBitmap(const platform::ResourceModule& module, uint32_t id) : id_(id) {
  auto& cache = Cache();
  for (int i = 0; i < kBitmapCacheEntries; ++i) {
    CacheEntry& entry = cache[i];
    // Only entries in use can match, because a freed entry is reset to empty.
    if (entry.uses > 0 && entry.id == id) {
      ++entry.uses;
      slot_ = i;
      width_ = entry.width;
      height_ = entry.height;
      pixels_ = entry.pixels.get();
      return;
    }
  }

  Loaded loaded = Load(module, id);
  width_ = loaded.width;
  height_ = loaded.height;
  pixels_ = loaded.pixels.get();
  loadedItself_ = true;
  for (int i = 0; i < kBitmapCacheEntries; ++i) {
    CacheEntry& entry = cache[i];
    if (entry.uses == 0) {
      // The entry takes ownership of the pixels. pixels_ stays valid because moving a unique_ptr
      // keeps the object it points to.
      entry = CacheEntry{id, 1, width_, height_, std::move(loaded.pixels)};
      slot_ = i;
      return;
    }
  }
  own_ = std::move(loaded.pixels);  // a full cache only costs the sharing
}

SkinBitmap::~SkinBitmap() {
  if (slot_ < 0) return;  // own_ goes with the object
  CacheEntry& entry = Cache()[slot_];
  // The last release resets the entry, which frees its pixels and makes the slot free again.
  if (entry.uses > 0 && --entry.uses == 0) entry = CacheEntry{};
}

void SkinBitmap::FillTiled(Surface& target, const Rect& area) const {
  // A canvas without area (a missing 117 gives 117 x 0) has nothing to repeat.
  if (pixels_ == nullptr || width_ <= 0 || height_ <= 0) return;
  const Rect r = area.Intersect(target.Bounds());
  if (r.IsEmpty()) return;
  for (int y = r.top; y < r.bottom; ++y) {
    // Tiles repeat by wrapping y on height_ and x on width_. Example: a tile 32 wide with r.left
    // at 40 starts at tileX 8 and copies 24 pixels, then full runs of 32.
    const uint8_t* tileRow = pixels_->Row(y % height_);
    uint8_t* out = target.Row(y) + r.left * 3;
    for (int x = r.left; x < r.right;) {
      const int tileX = x % width_;
      const int run = std::min(width_ - tileX, r.right - x);
      std::memmove(out, tileRow + tileX * 3, size_t(run) * 3);
      out += run * 3;
      x += run;
    }
  }
}

void SkinBitmap::CopyPixel(Surface& target, int targetX, int targetY, int sourceX, int sourceY,
                           bool keyed) const {
  // pixels_ must not be null here, and each caller checks this first. Positions outside the source
  // or target are dropped one pixel at a time.
  if (sourceX < 0 || sourceY < 0 || sourceX >= pixels_->Width() || sourceY >= pixels_->Height()) return;
  if (targetX < 0 || targetY < 0 || targetX >= target.Width() || targetY >= target.Height()) return;
  const uint8_t* from = pixels_->Row(sourceY) + sourceX * 3;
  if (keyed && IsSeeThrough(from)) return;
  uint8_t* to = target.Row(targetY) + targetX * 3;
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

void SkinBitmap::DrawKeyed(Surface& target, int x, int y, int dx, int dy) const {
  const int left = x + dx, top = y + dy;
  if (pixels_ == nullptr) {
    // Without pixels, the picture's size is filled black.
    target.Fill({left, top, left + width_, top + height_}, platform::Rgb(0, 0, 0));
    return;
  }
  for (int v = 0; v < height_; ++v) {
    for (int u = 0; u < width_; ++u) CopyPixel(target, left + u, top + v, u, v, true);
  }
}

void SkinBitmap::CopyColumns(Surface& target, int from, int x, int to, int y) const {
  if (pixels_ == nullptr) {
    target.Fill({x, y, x + (to - from), y + height_}, platform::Rgb(0, 0, 0));
    return;
  }
  target.CopyFrom(*pixels_, {from, 0}, {x, y}, {to - from, height_});
}

void SkinBitmap::CopyColumnsKeyed(Surface& target, int from, int x, int to, int y) const {
  if (pixels_ == nullptr) {
    target.Fill({x, y, x + (to - from), y + height_}, platform::Rgb(0, 0, 0));
    return;
  }
  for (int v = 0; v < height_; ++v) {
    for (int u = 0; u < to - from; ++u) CopyPixel(target, x + u, y + v, from + u, v, true);
  }
}

void SkinBitmap::CopyColumnsTransposed(Surface& target, int from, int x, int to, int y) const {
  // A true transpose: the cell's (to - from) x height pixels land in a
  // height x (to - from) area, also for cells that are not square.
  if (pixels_ == nullptr) {
    target.Fill({x, y, x + height_, y + (to - from)}, platform::Rgb(0, 0, 0));
    return;
  }
  for (int a = 0; a < to - from; ++a) {
    // Source pixel (from + a, b) goes to target pixel (x + b, y + a).
    for (int b = 0; b < height_; ++b) CopyPixel(target, x + b, y + a, from + a, b, false);
  }
}

void SkinBitmap::CopyBlock(Surface& target, const Rect& area, int sourceX, int sourceY) const {
  if (pixels_ == nullptr) {
    target.Fill(area, platform::Rgb(0, 0, 0));
    return;
  }
  target.CopyFrom(*pixels_, {sourceX, sourceY}, {area.left, area.top}, {area.Width(), area.Height()});
}

void SkinBitmap::CopyBlockTransposed(Surface& target, const Rect& area, int sourceX,
                                     int sourceY) const {
  const int w = area.Width(), h = area.Height();
  if (pixels_ == nullptr) {
    target.Fill({area.left, area.top, area.left + h, area.top + w}, platform::Rgb(0, 0, 0));
    return;
  }
  for (int u = 0; u < w; ++u) {
    // As with the columns, source (u, v) lands at target (v, u), each relative to its own origin.
    for (int v = 0; v < h; ++v) CopyPixel(target, area.left + v, area.top + u, sourceX + u, sourceY + v, false);
  }
}

// Returns how many objects share the id's entry, or 0 when the id is not cached.
int BitmapCacheUseCount(uint32_t id) {
  for (const CacheEntry& entry : Cache()) {
    if (entry.uses > 0 && entry.id == id) return entry.uses;
  }
  return 0;
}

int BitmapCacheEntriesInUse() {
  const auto& cache = Cache();
  return int(std::count_if(cache.begin(), cache.end(), [](const CacheEntry& e) { return e.uses > 0; }));
}

}  // namespace corvane::kit
