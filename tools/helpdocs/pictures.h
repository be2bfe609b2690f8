#pragma once
// Operations on the help's pictures: scaling, and strips of panels with
// captions (before and after, one setting in several steps).

#include <string>
#include <vector>

#include "corvane/hostapp/image.h"

namespace helpdocs {

using corvane::hostapp::Image;

// The colours of the dialogs' skin, which the help pages share.
struct Rgb {
  int r, g, b;
};
inline constexpr Rgb kPaper{227, 217, 203};
inline constexpr Rgb kInk{62, 40, 24};
inline constexpr Rgb kOutline{120, 92, 66};
inline constexpr Rgb kOrange{247, 150, 44};

// Area-average scaling of an RGB or RGBA image to width x height.
Image Scale(const Image& image, int width, int height);

// The same picture at `width`, height to keep its proportions.
Image ScaleToWidth(const Image& image, int width);

// RGB copy; transparency is laid over the paper colour.
Image OverPaper(const Image& image);

// Panels side by side on paper, each outlined, with a caption under each when
// any caption is given. Panels are scaled to the first panel's height.
Image Strip(const std::vector<Image>& panels, const std::vector<std::string>& captions);

}  // namespace helpdocs
