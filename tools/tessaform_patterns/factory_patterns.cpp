/*
 * Draws the factory patterns into RGB canvases. Each Draw function visits every pixel and turns
 * its position into tile coordinates u and v in [0, 1). It shades the pixel from the periodic
 * noise, cell noise and hashes of tiling_noise and stores it through Canvas::Set, which clamps and
 * rounds. FactoryPatterns ties each drawer to a display name, an optional preset name and a 256 by
 * 256 size, and main runs them in that order. Every random choice comes from a fixed seed or hash,
 * so each run draws the same bytes.
 */
#include "factory_patterns.h"

#include <algorithm>

#include "corvane/workbench/engine_math.h"
#include "tiling_noise.h"

namespace corvane::tools {
namespace {

using engine_math::Cos;
using engine_math::Sin;
using engine_math::Sqrt;

constexpr double kPi = 3.141592653589793;

double Channel(double v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Low 24 bits of a hash as a fraction in [0, 1): 0x800000 gives 0.5.
double Unit(std::uint32_t h) { return (h & 0xFFFFFF) / 16777216.0; }

// Wrapped distance between two tile coordinates in [0, 1).
double WrapDelta(double a, double b) {
  // Shortest signed offset around the tile: a = 0.9, b = 0.1 gives 0.8, wrapped to -0.2.
  double d = a - b;
  if (d > 0.5) d -= 1.0;
  if (d < -0.5) d += 1.0;
  return d;
}

// Shading of a round thread crossing: t across the thread (0..1), s along it.
double ThreadHeight(double t, double s) {
  // Half-circle profile across the thread: 1 at t = 0.5 and 0 at both edges. Along the thread the
  // height rises from 0.55 at s = 0 to 1 at s = 0.5.
  const double across = Sqrt(std::max(0.0, 1.0 - (2 * t - 1) * (2 * t - 1)));
  return across * (0.55 + 0.45 * Sin(kPi * s));
}

// Plain weave: `thread` pixels per thread, warp over weft where (i + j) is even.
void DrawWeave(Canvas& c, int thread, int gap, double wobble, const double base[3], const double dark[3],
               std::uint32_t seed) {
  // A cell is one thread followed by its gap. With gap 0 every pixel lies on both a warp and a
  // weft, so only warpOnTop decides and the dark colour is never drawn.
  const int period = thread + gap;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const double u = static_cast<double>(x) / c.width;
      const double v = static_cast<double>(y) / c.height;
      // Threads wander a little; the offsets come from tiling noise.
      const double ox = wobble * PeriodicNoise(u, v, 8, seed + 1);
      const double oy = wobble * PeriodicNoise(u, v, 8, seed + 2);
      // Adding the width keeps px and py positive while the wobble stays below it, so the int
      // casts below act as floor.
      const double px = x + ox + c.width;
      const double py = y + oy + c.height;
      const int i = static_cast<int>(px / period);
      const int j = static_cast<int>(py / period);
      // fx and fy run from 0 to period / thread inside a cell, and below 1 is on the thread. With
      // thread 12 and gap 4, the last 4 pixels of each 16 reach 1.0 to 1.33 and fall into the gap.
      const double fx = (px - i * period) / thread;
      const double fy = (py - j * period) / thread;
      const bool inWarp = fx < 1.0;
      const bool inWeft = fy < 1.0;
      const bool warpOnTop = ((i + j) & 1) == 0;
      double height;
      double fibre;
      // Warp shows where it is on top or where no weft crosses it, weft shows otherwise, and
      // pixels on neither are gap.
      if (inWarp && (warpOnTop || !inWeft)) {
        // fy * thread / period is the position within the whole cell, in [0, 1), so each crossing
        // crests mid-cell.
        height = ThreadHeight(fx, fy * thread / period);
        fibre = PeriodicNoise(u * 6, v, 64, seed + 3);
      } else if (inWeft) {
        height = ThreadHeight(fy, fx * thread / period);
        fibre = PeriodicNoise(u, v * 6, 64, seed + 4);
      } else {
        height = -1.0;  // the gap between threads
        fibre = 0.0;
      }
      const double tint = 1.0 + 0.08 * PeriodicFbm(u, v, 4, 3, 0.5, seed + 5);
      if (height < 0) {
        c.Set(x, y, dark[0], dark[1], dark[2]);
        continue;
      }
      // At height 1, no fibre and tint 1 the base colour shows unchanged; at height 0 it drops to
      // 58 percent.
      const double shade = (0.58 + 0.42 * height + 0.10 * fibre) * tint;
      c.Set(x, y, base[0] * shade, base[1] * shade, base[2] * shade);
    }
  }
}

void DrawCanvas(Canvas& c) {
  const double base[3] = {232, 219, 194};
  const double dark[3] = {120, 108, 90};
  // 4-pixel threads without gaps; 256 / 4 is 64, an even count, so the over-under parity continues
  // across the seam.
  DrawWeave(c, 4, 0, 0.6, base, dark, 11);
}

void DrawCoarseFabric(Canvas& c) {
  const double base[3] = {186, 150, 104};
  const double dark[3] = {52, 40, 28};
  DrawWeave(c, 12, 4, 2.2, base, dark, 23);
}

void DrawMatting(Canvas& c) {
  // Basket weave of flat strips: blocks of two strips, turning by 90 degrees
  // from block to block like a checkerboard.
  const int block = 32;
  // Blocks of 32 pixels split into two 16-pixel strips. 256 / 32 is 8 blocks, an even count, so
  // the checkerboard turn repeats with the tile.
  const int strips = 2;
  const double strip = static_cast<double>(block) / strips;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const double u = static_cast<double>(x) / c.width;
      const double v = static_cast<double>(y) / c.height;
      const int bx = x / block;
      const int by = y / block;
      const bool horizontal = ((bx + by) & 1) == 0;
      const double across = horizontal ? (y % block) : (x % block);
      const double along = horizontal ? (x % block) : (y % block);
      // t is the position across the current strip at the pixel centre. Across 0 gives 0.5 / 16,
      // across 15 gives 15.5 / 16, and across 16 starts the second strip again at 0.5 / 16.
      const double t = (across - static_cast<int>(across / strip) * strip + 0.5) / strip;
      // With reversed edges SmoothStep falls, so the product is 1 mid-strip and fades to 0 within
      // 12 percent of either side.
      const double edge = SmoothStep(0.0, 0.12, t) * SmoothStep(1.0, 0.88, t);
      const double dome = 0.82 + 0.18 * Sin(kPi * t);
      const double ends = 0.9 + 0.1 * Sin(kPi * (along + 0.5) / block);
      // Fibres stretch along the strip. The multipliers 3 and 24 are whole numbers, so these
      // lookups still repeat with the tile.
      const double fibre = horizontal ? PeriodicNoise(u * 3, v * 24, 32, 31) : PeriodicNoise(u * 24, v * 3, 32, 32);
      const double shade = (0.62 + 0.38 * edge) * dome * ends + 0.035 * fibre;
      c.Set(x, y, 240 * shade, 234 * shade, 218 * shade);
    }
  }
}

void DrawBrickWall(Canvas& c) {
  const int brickW = 64;
  const int brickH = 32;
  const double mortar = 3.0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const double u = static_cast<double>(x) / c.width;
      const double v = static_cast<double>(y) / c.height;
      const int row = y / brickH;
      // Odd rows shift by half a brick; 8 rows of 32 pixels keep the alternation even across the
      // vertical seam.
      const int shifted = x + (row & 1) * (brickW / 2);
      // Taking the column modulo the four bricks per row gives the brick cut by the right edge the
      // same column as its part at the left. In row 1, x = 240 shifts to 272, column 0, as does x
      // = 0.
      const int col = (shifted / brickW) % (c.width / brickW);
      const double bx = shifted % brickW + 0.5;
      const double by = y % brickH + 0.5;
      // Ragged joints: the mortar edge moves with noise.
      const double rag = 1.2 * PeriodicNoise(u, v, 32, 41);
      // Distance from the nearest joint, less the mortar width and the noisy rag. Negative means
      // mortar, and inside blends over -0.6 to 0.9.
      const double dx = std::min(bx, brickW - bx) - mortar - rag;
      const double dy = std::min(by, brickH - by) - mortar - rag;
      const double inside = SmoothStep(-0.6, 0.9, std::min(dx, dy));
      // One hash per brick sets its tone, 0.82 to 1.12. Other bits of it darken about one brick in
      // five to 72 percent.
      const std::uint32_t h = Hash3(col, row, 42);
      const double tone = 0.82 + 0.3 * Unit(h);
      const double grit = 0.10 * PeriodicFbm(u, v, 16, 4, 0.55, 43) + 0.05 * PeriodicNoise(u, v, 128, 44);
      // Bricks dim to 85 percent at the joint and reach full brightness 4 pixels in.
      const double bevel = 0.85 + 0.15 * SmoothStep(0.0, 4.0, std::min(dx, dy));
      const double burnt = Unit(h >> 7) < 0.2 ? 0.72 : 1.0;
      const double br = 168 * tone * burnt * bevel * (1 + grit);
      const double bg = 84 * tone * burnt * bevel * (1 + grit * 1.2);
      const double bb = 60 * tone * burnt * bevel * (1 + grit * 1.2);
      const double m = 92 * (1 + 0.25 * PeriodicFbm(u, v, 32, 3, 0.6, 45));
      c.Set(x, y, Mix(m, br, inside), Mix(m * 0.96, bg, inside), Mix(m * 0.9, bb, inside));
    }
  }
}

// Ring (dark) and core (tan) cover of one leopard rosette at offset (dx, dy)
// from its centre, in cell units.
void RosetteCover(double dx, double dy, std::uint32_t id, double& ring, double& core) {
  // Rosette radius is 0.30 to 0.40 cell units, taken from the hash; r is the distance in those
  // radii.
  const double size = 0.30 + 0.10 * Unit(id);
  const double r = Sqrt(dx * dx + dy * dy) / size;
  // About 22 percent of rosettes are solid spots, which leave core untouched.
  if (Unit(id >> 3) < 0.22) {
    // A solid spot.
    ring = std::max(ring, SmoothStep(0.5, 0.4, r));
    return;
  }
  // A thick dark ring broken by two or three irregular gaps.
  const double angle = engine_math::Atan2(dy, dx);
  const double phase = 6.283185307179586 * Unit(id >> 5);
  // Two sines of the angle with a per-rosette phase. Where their sum passes 0.75 the ring fades,
  // reaching nothing at 1.15, which cuts the gaps.
  const double breaks = Sin(angle * 2 + phase) + 0.7 * Sin(angle * 5 + 2.3 * phase);
  // The ring band spans about r 0.5..0.62 on the inside to 0.9..1.05 outside. std::max merges
  // overlapping rosettes without passing full cover.
  ring = std::max(ring, SmoothStep(0.5, 0.62, r) * SmoothStep(1.05, 0.9, r) * SmoothStep(1.15, 0.75, breaks));
  core = std::max(core, SmoothStep(0.62, 0.48, r));
}

void DrawLeopard(Canvas& c) {
  const int cells = 5;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const double u = static_cast<double>(x) / c.width;
      const double v = static_cast<double>(y) / c.height;
      // Organic outlines: the lookup position is pushed around by noise.
      const double wu = u + 0.022 * PeriodicNoise(u, v, 6, 51) + 0.008 * PeriodicNoise(u, v, 20, 52);
      const double wv = v + 0.022 * PeriodicNoise(u, v, 6, 53) + 0.008 * PeriodicNoise(u, v, 20, 54);
      // The warped position is wrapped back into [0, 1) before it is scaled to five cells, so the
      // lookup stays on the tile.
      const double px = (wu - std::floor(wu)) * cells;
      const double py = (wv - std::floor(wv)) * cells;
      const int cx = static_cast<int>(std::floor(px));
      const int cy = static_cast<int>(std::floor(py));
      // Every nearby rosette contributes, so neighbours overlap instead of cutting each other.
      double ring = 0.0;
      double core = 0.0;
      // Centres lie 0.2 to 0.8 into their cell and rings reach at most 0.42 cell units, so only
      // the 3 by 3 neighbourhood can touch the pixel.
      for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
          // Cell indices wrap modulo five, so a rosette across the edge hashes the same on both
          // sides. The centre keeps the unwrapped cell so that offsets stay local.
          const std::uint32_t h = Hash3(((cx + i) % cells + cells) % cells, ((cy + j) % cells + cells) % cells, 55);
          const double centreX = cx + i + 0.5 + 0.6 * ((h & 0xFFFF) / 65535.0 - 0.5);
          const double centreY = cy + j + 0.5 + 0.6 * (((h >> 16) & 0xFFFF) / 65535.0 - 0.5);
          RosetteCover(px - centreX, py - centreY, h, ring, core);
        }
      }
      // The dark ring covers the tan core where they overlap.
      core *= 1.0 - ring;
      const double fur = 0.07 * PeriodicFbm(u, v, 16, 4, 0.55, 56) + 0.05 * PeriodicNoise(u * 0.5, v * 6, 96, 57);
      const double light = 1.0 + fur + 0.08 * PeriodicNoise(u, v, 2, 58);
      double red = 224 * light;
      double green = 166 * light;
      double blue = 84 * light;
      red = Mix(red, 176 * light, core);
      green = Mix(green, 104 * light, core);
      blue = Mix(blue, 42 * light, core);
      c.Set(x, y, Mix(red, 36, ring), Mix(green, 24, ring), Mix(blue, 14, ring));
    }
  }
}

void DrawSpatter(Canvas& c) {
  struct Drop {
    double u, v, radius;
  };
  std::vector<Drop> drops;
  // Fixed seed: the draws below happen in a fixed order, and reordering them changes every drop.
  TileRandom random(61);
  for (int i = 0; i < 420; ++i) {
    const double size = random.Unit();
    // Cubing size makes most drops small. The radius in pixels is 0.8 + 9 size^3, which is 1.925
    // at size 0.5 and 9.8 at size 1; it is stored in tile units.
    Drop d{random.Unit(), random.Unit(), (0.8 + 9.0 * size * size * size) / c.width};
    drops.push_back(d);
    // Big drops throw a few small satellites.
    if (d.radius * c.width > 5) {
      for (int k = 0; k < 4; ++k) {
        const double a = random.Range(0, 2 * kPi);
        const double dist = d.radius * random.Range(1.6, 3.0);
        drops.push_back({d.u + dist * Cos(a), d.v + dist * Sin(a), random.Range(0.6, 1.6) / c.width});
      }
    }
  }
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const double u = (x + 0.5) / c.width;
      const double v = (y + 0.5) / c.height;
      double ink = 0.0;
      for (const Drop& d : drops) {
        // Centres are folded into [0, 1) and the offset is wrapped across the seam, so drops near
        // an edge also ink the other side.
        const double du = WrapDelta(u, d.u - std::floor(d.u)) * c.width;
        const double dv = WrapDelta(v, d.v - std::floor(d.v)) * c.height;
        const double r = d.radius * c.width;
        // A box test skips drops more than 2 pixels beyond their radius before any noise is
        // evaluated.
        if (std::abs(du) > r + 2 || std::abs(dv) > r + 2) continue;
        const double wobbly = r * (1.0 + 0.18 * PeriodicNoise(u, v, 64, 62));
        // Anti-aliased rim 1.4 pixels wide around a radius the noise moves by up to about 18
        // percent; max keeps the darkest overlap.
        ink = std::max(ink, SmoothStep(wobbly + 0.7, wobbly - 0.7, Sqrt(du * du + dv * dv)));
      }
      const double paper = 1.0 + 0.04 * PeriodicFbm(u, v, 8, 4, 0.5, 63);
      c.Set(x, y, Mix(238 * paper, 34, ink), Mix(234 * paper, 36, ink), Mix(224 * paper, 46, ink));
    }
  }
}

void DrawStoneSurface(Canvas& c) {
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const double u = static_cast<double>(x) / c.width;
      const double v = static_cast<double>(y) / c.height;
      const double base = PeriodicFbm(u, v, 4, 6, 0.55, 71);
      // 1 - |fbm| peaks where the noise crosses zero, so the crack step keeps only thin lines
      // along those crossings.
      const double vein = 1.0 - std::abs(PeriodicFbm(u, v, 3, 4, 0.5, 72));
      const double crack = SmoothStep(0.972, 0.994, vein);
      const CellSample grain = PeriodicCells(u, v, 64, 73, 1.0);
      // speck is 1 within 0.2 cell units of a grain's point and 0 beyond 0.45.
      const double speck = SmoothStep(0.45, 0.2, grain.f1);
      const double kind = Unit(grain.id);
      double shade = 150 + 42 * base;
      // The grain's hash decides its kind: a quarter become dark specks, about 15 percent light
      // ones, and the rest none.
      if (kind < 0.25) shade = Mix(shade, 72, speck * 0.8);
      else if (kind > 0.85) shade = Mix(shade, 222, speck * 0.7);
      shade = Mix(shade, 84, crack * 0.75);
      c.Set(x, y, shade * 1.02, shade * 0.99, shade * 0.93);
    }
  }
}

void DrawCheckers(Canvas& c) {
  const int square = 32;
  const double bevel = 4.0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const double u = static_cast<double>(x) / c.width;
      const double v = static_cast<double>(y) / c.height;
      // 256 / 32 gives 8 squares per row, an even count, so the colours match across the seam.
      const bool dark = (((x / square) + (y / square)) & 1) != 0;
      const double fx = x % square + 0.5;
      const double fy = y % square + 0.5;
      // Lit from the upper left: top and left rims bright, bottom and right dim.
      double light = 0.0;
      // Each pixel of the 4-pixel rim takes the side it is nearest, so the rims meet on the
      // diagonals. At a corner tie, fx = fy = 1.5 fails fx < fy and takes the top rim, +0.30.
      if (fx < bevel && fx < fy && fx < square - fy) light = 0.22;
      else if (fy < bevel && fy <= fx && fy < square - fx) light = 0.30;
      else if (square - fx < bevel && square - fx < square - fy) light = -0.22;
      else if (square - fy < bevel) light = -0.30;
      const double grain = 0.04 * PeriodicFbm(u, v, 16, 3, 0.5, 81);
      const double tone = (dark ? 64.0 : 206.0) * (1.0 + light + grain);
      c.Set(x, y, tone, tone * (dark ? 0.98 : 0.99), tone * (dark ? 1.04 : 0.95));
    }
  }
}

void DrawBoardFrame(Canvas& c) {
  const int plank = 32;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const double u = static_cast<double>(x) / c.width;
      const double v = static_cast<double>(y) / c.height;
      const int row = y / plank;
      // One hash per plank row sets its joint position and its tone.
      const std::uint32_t h = Hash3(row, 0, 91);
      // One butt joint per plank, at its own place along the tile.
      const double joint = Unit(h) * c.width;
      // Distance from the joint is measured around the tile, so a joint near one edge also grooves
      // the other.
      const double distanceToJoint = std::abs(WrapDelta(x / static_cast<double>(c.width), joint / c.width)) * c.width;
      const double across = y % plank + 0.5;
      const double edge = std::min(across, plank - across);
      // groove is 0 within half a pixel of a plank edge or the joint and reaches 1 about 2 pixels
      // away. The final Mix shows dark brown where it is 0.
      const double groove = SmoothStep(0.5, 2.0, edge) * SmoothStep(0.5, 1.8, distanceToJoint);
      // Grain: stretched noise bent into growth rings.
      const double warp = PeriodicFbm(u, v, 2, 3, 0.5, 92 + row);
      const double rings = Sin((v * 48 + 5.0 * warp + 2.0 * PeriodicNoise(u, v, 4, 93)) * kPi);
      const double streak = 0.10 * PeriodicNoise(u * 0.25, v * 8, 64, 94);
      const double tone = (0.78 + 0.22 * Unit(h >> 8)) * (0.86 + 0.10 * rings + streak);
      const double round = 0.88 + 0.12 * Sin(kPi * across / plank);
      const double s = tone * round;
      c.Set(x, y, Mix(40, 172 * s, groove), Mix(26, 114 * s, groove), Mix(16, 68 * s, groove));
    }
  }
}

void DrawWhiteStucco(Canvas& c) {
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const double u = static_cast<double>(x) / c.width;
      const double v = static_cast<double>(y) / c.height;
      // Trowel marks: flat plateaus with soft ridges between them.
      const CellSample cell = PeriodicCells(u, v, 10, 101, 1.0);
      // f2 - f1 is small near the border between two cells, so ridges follow the cell boundaries.
      const double ridge = SmoothStep(0.18, 0.0, cell.f2 - cell.f1);
      const double plateau = 0.5 * Unit(cell.id) + 0.5 * PeriodicFbm(u, v, 8, 4, 0.5, 102);
      const double fine = 0.03 * PeriodicNoise(u, v, 96, 103);
      const double swirl = PeriodicFbm(u, v, 3, 5, 0.6, 104);
      const double shade = 0.86 + 0.05 * plateau + 0.035 * ridge + 0.06 * swirl + fine;
      c.Set(x, y, 246 * shade, 243 * shade, 236 * shade);
    }
  }
}

}  // namespace

void Canvas::Set(int x, int y, double r, double g, double b) {
  // x must be in [0, width) and y in [0, height); pixels are three bytes each, stored row by row.
  std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  // Clamping first keeps the sum at most 255.5, the +0.5 rounds under truncation, and the test
  // caps the result: 254.6 gives 255, 100.4 gives 100.
  p[0] = static_cast<std::uint8_t>(Channel(r) + 0.5 > 255 ? 255 : Channel(r) + 0.5);
  p[1] = static_cast<std::uint8_t>(Channel(g) + 0.5 > 255 ? 255 : Channel(g) + 0.5);
  p[2] = static_cast<std::uint8_t>(Channel(b) + 0.5 > 255 ? 255 : Channel(b) + 0.5);
}

const std::vector<FactoryPattern>& FactoryPatterns() {
  // Built once on the first call; main draws and writes the patterns in this order. For a null
  // preset, main looks up no preset identifier.
  static const std::vector<FactoryPattern> patterns = {
      {"Canvas", "CANVAS", 256, 256, DrawCanvas},
      {"Coarse fabric", "COARSE", 256, 256, DrawCoarseFabric},
      {"Brick wall", "THE_WALL", 256, 256, DrawBrickWall},
      {"Leopard skin", "LEOPARDESS", 256, 256, DrawLeopard},
      {"Matting", "MATTING", 256, 256, DrawMatting},
      {"Spatter", "SPATTER", 256, 256, DrawSpatter},
      {"Stone surface", "STONESURF", 256, 256, DrawStoneSurface},
      {"Checkers", "X-CHECKERS", 256, 256, DrawCheckers},
      {"Board frame", nullptr, 256, 256, DrawBoardFrame},
      {"White stucco", nullptr, 256, 256, DrawWhiteStucco},
  };
  return patterns;
}

}  // namespace corvane::tools
