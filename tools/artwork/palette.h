#pragma once
// The colours of the skin. Light falls from the top left everywhere; shadows
// are warm and soft; accents are orange.

#include <cairo.h>

namespace artwork {

struct Colour {
  int r, g, b;
};

// The dialog's paper: the tile's average, and what the kit paints as the
// panel's own background colour.
inline constexpr Colour kPaper{227, 217, 203};
// Highlight and shadow tones that match the kit's groove lines.
inline constexpr Colour kPaperLight{255, 244, 227};
inline constexpr Colour kPaperShade{179, 171, 160};
// Ink: dark warm brown instead of black.
inline constexpr Colour kInk{62, 40, 24};
// Outlines of controls.
inline constexpr Colour kOutline{120, 92, 66};
// Ivory for light faces (never the see-through white).
inline constexpr Colour kIvory{253, 250, 243};

// Orange accents, light to dark.
inline constexpr Colour kOrangeLight{255, 208, 138};
inline constexpr Colour kOrange{247, 150, 44};
inline constexpr Colour kOrangeDeep{222, 110, 18};
inline constexpr Colour kOrangeEdge{160, 72, 10};

// Sign colours of the round buttons.
inline constexpr Colour kGreenLight{156, 222, 110};
inline constexpr Colour kGreen{64, 158, 46};
inline constexpr Colour kGreenDeep{30, 104, 28};
inline constexpr Colour kRedLight{248, 136, 112};
inline constexpr Colour kRed{214, 52, 36};
inline constexpr Colour kRedDeep{140, 22, 16};
inline constexpr Colour kBlueLight{134, 190, 246};
inline constexpr Colour kBlue{44, 112, 204};
inline constexpr Colour kBlueDeep{20, 62, 140};

inline void SetColour(cairo_t* cr, Colour c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

inline void AddStop(cairo_pattern_t* p, double offset, Colour c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// A colour part of the way from a to b.
inline Colour Mix(Colour a, Colour b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

}  // namespace artwork
