// Integer hue, saturation and value as the texture engine and the pattern
// statistics use them: hue 0..1535 (256 units per sector), saturation and
// value 0..255.
#pragma once

#include <cstdint>

namespace corvane::tessaform {

struct Hsv {
  int h = 0;
  int s = 0;
  int v = 0;
};

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

Hsv RgbToHsv(int red, int green, int blue);
Rgb HsvToRgb(int h, int s, int v);

}  // namespace corvane::tessaform
