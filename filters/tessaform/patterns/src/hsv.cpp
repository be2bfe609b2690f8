/*
 * Converts between 8-bit RGB and an integer HSV in which value and saturation run 0..255 and hue
 * runs 0..1535 as six sectors of 256. HsvToRgb takes the sector from the hue's high bits and
 * interpolates within it by the low 8 bits.
 */
#include "corvane/tessaform/patterns/hsv.h"

#include <algorithm>

namespace corvane::tessaform {

Hsv RgbToHsv(int red, int green, int blue) {
  Hsv out;
  const int v = std::max({red, green, blue});
  const int m = std::min({red, green, blue});
  out.v = v;
  // Black or grey: hue and saturation stay as Hsv initialises them, so d below is never 0.
  if (v == 0 || v == m) return out;
  const int d = v - m;
  out.s = d * 255 / v;
  const int r = (v - red) * 255 / d;
  const int g = (v - green) * 255 / d;
  const int b = (v - blue) * 255 / d;
  int h;
  if (red == v) {
    h = b - g;
  } else if (green == v) {
    h = r - b + 512;
  } else {
    h = g - r + 1024;
  }
  // Example: red 255, green 0, blue 128 gives d 255, g 255, b 127, h = -128, stored as 1408.
  if (h < 0) h += 1536;
  out.h = h;
  return out;
}

Rgb HsvToRgb(int h, int s, int v) {
  const int sector = h >> 8;
  const int f = h & 255;
  const int p = (255 - s) * v / 255;
  const int q = (255 - s * f / 255) * v / 255;
  const int t = (255 - s * (255 - f) / 255) * v / 255;
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

}  // namespace corvane::tessaform
