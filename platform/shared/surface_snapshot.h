#pragma once
// What a drawing changed on a surface: a copy of its pixels taken before,
// compared afterwards, so that windowing code puts only the changed part of a
// window surface on the screen. Drawing reaches the pixels through Row() as
// well as through the surface's calls, so comparing is the one sure way.
#include <cstdint>
#include <vector>

#include "corvane/platform/surface.h"

namespace corvane::platform {

class SurfaceSnapshot {
 public:
  void Take(const Surface& surface);
  // The smallest rectangle holding every pixel that differs from the copy;
  // the whole surface when its size changed since the copy was taken.
  Rect ChangedArea(const Surface& surface) const;

 private:
  std::vector<uint8_t> pixels_;  // rows packed without padding
  int width_ = 0;
  int height_ = 0;
};

}  // namespace corvane::platform
