// Wave parameters from the slots and the twenty waveforms.
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/aqualume/wave.h"
#include "corvane/workbench/engine_math_quad_lanes.h"

namespace {

using namespace corvane::aqualume;

// Stored values 0 to 10 map to the listed multipliers; the table is not monotonic, jumping from 6
// to -8 between 4 and 5.
TEST(Spirality, StoredValuesGiveTheTabledMultipliers) {
  const int expected[11] = {0, 1, 3, 4, 6, -8, -6, -5, -3, -2, 0};
  for (int s = 0; s <= 10; ++s) EXPECT_EQ(SpiralityFromSlot(s), expected[s]) << "stored " << s;
}

// The static array is recopied from the GRIDDLE preset on each call, so slot edits made by earlier
// tests do not carry over; every caller shares the same storage.
std::int32_t* GriddleSlots() {
  static std::int32_t slots[kSlotCount];
  for (const FactoryPreset& p : kFactoryPresets) {
    if (std::string(p.name) == "GRIDDLE") std::copy_n(p.slots, kSlotCount, slots);
  }
  return slots;
}

TEST(MakeWave, FrequencyEnds) {
  struct Case {
    int shape, frequency;
    double F;
  };
  const Case cases[] = {
      {2, 0, 4.0}, {2, 100, 24.0}, {2, 57, 15.0},  // whole numbers of spiral arms
      {0, 0, 5.0}, {0, 100, 25.0}, {7, 50, 15.0},
  };
  for (const Case& c : cases) {
    std::int32_t* slots = GriddleSlots();
    slots[kWave1Shape] = c.shape;
    slots[kWave1Frequency] = c.frequency;
    // Exact equality: for each case the test expects F to come out as precisely the tabled value.
    EXPECT_EQ(MakeWave(slots, WaveIndex::kFirst).params.F, c.F) << "shape " << c.shape << " frequency " << c.frequency;
  }
}

TEST(MakeWave, DecayEndsCentreAndRotation) {
  std::int32_t* slots = GriddleSlots();
  slots[kWave2Decay] = 0;
  // Decay 0 and 100 give D = 25/15 and 125/15.
  EXPECT_DOUBLE_EQ(MakeWave(slots, WaveIndex::kSecond).params.D, 25.0 / 15);
  slots[kWave2Decay] = 100;
  EXPECT_DOUBLE_EQ(MakeWave(slots, WaveIndex::kSecond).params.D, 125.0 / 15);

  slots[kWave2PlacementVertical] = 100;
  slots[kWave2PlacementHorizontal] = 0;
  slots[kWave2Rotation] = 50;
  // Rotation 50 must give sinR exactly 0 and cosR exactly 1, with no rounding residue.
  const WaveParams P = MakeWave(slots, WaveIndex::kSecond).params;
  EXPECT_EQ(P.cr, 0.5);  // half the larger side from the top
  EXPECT_EQ(P.cc, -0.5);
  EXPECT_EQ(P.sinR, 0.0);
  EXPECT_EQ(P.cosR, 1.0);
}

TEST(MakeWave, HiddenWaveIsFlatWhateverItsOtherSlots) {
  std::int32_t* slots = GriddleSlots();
  slots[kWave1Visibility] = 0;
  slots[kWave1Intensity] = 100;
  const Wave wave = MakeWave(slots, WaveIndex::kFirst);
  // A hidden wave gets amplitude 0 even at full intensity, so every shape evaluates to h 0, s 1
  // and w 0.
  EXPECT_EQ(wave.params.A, 0.0);
  for (int shape = 0; shape < kWaveShapeCount; ++shape) {
    const WaveSample s = EvaluateWave(0.3, 0.7, wave.params, shape);
    EXPECT_EQ(s.h, 0.0);
    EXPECT_EQ(s.s, 1.0);
    EXPECT_EQ(s.w, 0.0);
  }
  slots[kWave1Visibility] = 1;  // a pressed state counts as shown
  EXPECT_EQ(MakeWave(slots, WaveIndex::kFirst).params.A, 1.0);
}

TEST(MakeWave, UnknownShapeNumbersRenderAsShapeZero) {
  // Stored values 1 to 19 are kept and anything else, including 20, negatives and 63, becomes 0.
  for (int stored : {0, 20, 25, 63, -1}) EXPECT_EQ(ShapeFromSlot(stored), 0) << stored;
  for (int stored = 1; stored < 20; ++stored) EXPECT_EQ(ShapeFromSlot(stored), stored);
  std::int32_t* slots = GriddleSlots();
  slots[kWave1Shape] = 25;
  EXPECT_EQ(MakeWave(slots, WaveIndex::kFirst).shape, 0);
}

// A second, independent reading of the waveform table (library maths, pow for
// powers). It agrees with the engine to rounding, which catches a misread term.
WaveSample ReferenceWave(double a, double b, const WaveParams& P, int shape) {
  // ReferenceWave recomputes each waveform with plain library calls, so that a term misread in the
  // engine shows up as a mismatch.
  const double pi = M_PI;
  // Amplitude below 0.005 gives the same flat sample as a hidden wave.
  if (P.A < 0.005) return {0, 1, 0};
  const double p = a - P.cr, q = b - P.cc;
  // The point is taken relative to the centre (cr, cc) and rotated into u and v by the rotation's
  // sine and cosine.
  const double v = q * P.cosR + p * P.sinR, u = p * P.cosR - q * P.sinR;
  // th comes from atan2(u, v), so the angle is measured from the v axis.
  const double th = std::atan2(u, v), r = std::hypot(u, v), M = P.M, S = P.S;
  // d starts as the plain radius; the first switch replaces it with a shape-specific distance.
  double d = r;
  // soft is a smoothed distance of |x| from o that never reaches zero: x = 0 and o = 0 give
  // sqrt(0.0002 + 0.0002) = 0.02.
  auto soft = [](double x, double o) { return std::sqrt(std::pow(std::sqrt(x * x + 0.0002) - o, 2) + 0.0002); };
  switch (shape) {
    case 1: d = std::sqrt(u * u + 0.0001) + std::sqrt(v * v + 0.0001); break;
    case 4: d = std::sqrt(u * u + 0.0002) + std::sqrt(v * v + 0.0002); break;
    case 5: d = soft(0.8 * (u + v), 0.25) + soft(0.8 * (u - v), 0.25); break;
    case 6: d = std::sqrt(u * u + 0.0002) + u + std::sqrt(v * v + 0.0002) + v; break;
    case 7: case 10: d = std::sqrt(v * v + 0.0005); break;
    case 9: d = std::sqrt((1 + 0.3 * std::sin((M / 24 + 1) * pi + 3 * th)) * r * r); break;
    case 12: d = r - 0.5 * std::sin(th); break;
    case 14: d = std::sqrt((1 + 0.5 * std::sin((M / 8 + 1) * pi / 2 + 4 * th)) * r * r); break;
    case 15: d = std::sqrt((1 + 0.2 * std::sin((M / 8 + 1) * pi / 2 + 4 * th)) * r * r); break;
    case 16: d = std::sqrt((1 + 0.1 * std::sin(5 * th)) * r * r); break;
    case 17: d = std::sqrt((1 + 0.5 * std::sin(5 * th)) * r * r); break;
    case 19: d = std::hypot(soft(u, 0.14), soft(v, 0.14)); break;
    default: break;
  }
  const double rho = d - S;
  // Positive E is scaled by 0.6, while negative E is used as is.
  const double Ep = P.E > 0 ? 0.6 * P.E : P.E;
  // The frequency is reduced near rho = 0, where the factor is 1 - Ep, and tends back to c x F as
  // |rho| grows.
  auto Fe = [&](double c) { return c * P.F * (1 - Ep / (8 * rho * rho + 1)); };
  // The envelope equals A at rho = 0 and falls off with the fourth power of c x D x rho.
  auto env = [&](double c) { return P.A / (std::pow(c * P.D * rho, 4) + 1); };
  // g2 is 0 at t = 0 and tends to 1; t = 1/3 gives (1 - 1/2) squared = 0.25, which is what damps
  // the centre.
  auto g2 = [](double t) { return std::pow(1 - 1 / (9 * t * t + 1), 2); };
  const double sw = 2 * pi * S;
  // N is M / 3 + 1 for M >= 0 and M / 3 otherwise: M = 0 gives 1, M = -8 gives about -2.667.
  const double N = M >= 0 ? M / 3 + 1 : M / 3;
  double w = 0, h = 0, s = 0;
  switch (shape) {
    case 1: {
      const double a1 = std::sqrt(u * u + 0.0001), b1 = std::sqrt(v * v + 0.0001);
      w = env(0.7); h = std::cos(Fe(0.7) * a1 * pi) * std::cos(Fe(0.7) * b1 * pi) * w;
      s = 0.4 * (0.1 * Fe(0.7) + 1) * Fe(0.7) * w + 1; break;
    }
    // Adding 0.01 to r keeps the s term finite at the centre.
    case 2: w = env(1) * g2(4 * r); h = std::sin(2 * M * r + P.F * th - sw) * w;
      s = 0.27 * w * (0.7 * std::abs(M) + P.F) / (r + 0.01) + 1; break;
    case 3: w = env(0.9) * g2(8 * r); h = std::cos(Fe(0.7) * r * pi + M * th / 3 - sw) * std::sin(10 * th) * w;
      s = 0.8 * Fe(0.7) * w / (r + 0.5) + 1; break;
    case 4: w = env(1.5) * g2(8 * d); h = std::cos(M * std::pow(th, 3) * 5 / (3 * pi * pi) + Fe(0.8) * d * pi - sw) * w;
      s = 1.4 * Fe(0.8) * w + 1; break;
    case 5: w = env(1.3) * g2(8 * d); h = std::cos(Fe(0.8) * d * pi - sw) * w; s = 1.4 * Fe(0.8) * w + 1; break;
    case 6: w = env(0.6) * g2(2 * d); h = std::cos(Fe(0.4) * d * pi + M * th - sw) * w; s = 2 * Fe(0.4) * w + 1; break;
    case 7: {
      const double k7 = M >= 0 ? (M / 3 + 1) / 2 : (M / 3 - 2) / 2;
      const double m7 = 0.2 * (std::cos(k7 * pi * Fe(1) * d - sw) + 1);
      const double c7 = 1 - m7 + m7 * std::cos(k7 * Fe(1) * (u + v));
      w = env(1) * c7; h = std::cos(Fe(1) * d * pi - sw) * c7 * w; s = Fe(1) * w + 1; break;
    }
    case 8: {
      const double k8 = M >= 0 ? M / 3 : M / 3 - 1;
      const double m8 = 0.2 * (std::cos(Fe(1) * r * pi - sw) + 1);
      const double c8 = 1 - m8 + m8 * std::cos(40 * r + 7 * th);
      w = env(1) * g2(4 * r) * c8; h = std::cos(k8 * th + Fe(1) * r * pi - sw) * c8 * w; s = Fe(1) * w + 1; break;
    }
    case 10: w = M != 0 ? env(1) * g2(150 * r * r) : env(1); h = std::cos(Fe(1) * d * pi + 2 * M * th - sw) * w;
      s = Fe(1) * w + 1; break;
    case 11: {
      const double c = 0.7 + 0.3 * std::cos(20 * std::abs(N) * r + 4 * N * th);
      w = env(1) * g2(8 * r) * c; h = std::cos(Fe(1) * r * pi + 4 * N * th - sw) * c * w;
      s = (0.3 * std::abs(N) + 1) * Fe(1) * w + 1; break;
    }
    case 12: w = env(1) * g2(2 * r); h = std::cos(Fe(1) * d * pi + M * th - sw) * w; s = Fe(1) * w + 1; break;
    case 13: {
      const double c = 0.7 + 0.3 * std::cos(4 * N * th - 20 * std::abs(N) * r);
      w = env(1) * g2(8 * r) * c; h = std::cos(Fe(1) * r * pi + 4 * N * th - sw) * c * w;
      s = 0.6 * (0.3 * std::abs(N) + 1) * Fe(1) * w + 1; break;
    }
    case 14: case 17: w = env(1) * g2(8 * d); h = std::cos(Fe(1) * d * pi + M * th - sw) * w; s = 1.3 * Fe(1) * w + 1; break;
    case 15: case 9: w = env(1) * g2(8 * d); h = std::cos(Fe(1) * d * pi + M * th - sw) * w; s = Fe(1) * w + 1; break;
    case 16: w = env(1) * g2(20 * d); h = std::cos(Fe(1) * d * pi + M * th - sw) * w; s = Fe(1) * w + 1; break;
    case 18: {
      const double k18 = M >= 0 ? M / 3 + 1 : M / 3 - 1;
      w = env(1) * g2(8 * r); h = std::cos(Fe(1) * r * pi + std::pow(th, 3) * (5 / (pi * pi)) * k18 - sw) * w;
      s = Fe(1) * w + 1; break;
    }
    case 19: {
      const double k19 = M >= 0 ? M + 2 : M - 2;
      w = env(1) * g2(150 * r * r); h = std::cos(Fe(1) * d * pi + k19 * th - sw) * w; s = Fe(1) * w + 1; break;
    }
    // Shape 0 and any unlisted number fall here.
    default: w = env(1) * g2(8 * r); h = std::cos(Fe(1) * r * pi + M * th - sw) * w; s = Fe(1) * w + 1; break;
  }
  return {h, s, w};
}

// Every shape is checked at five points under four variants of M, E and S; the points include one
// just left of column 0.
TEST(EvaluateWave, EveryShapeFollowsTheWaveformTable) {
  const double points[][2] = {{0.31, 0.52}, {0.05, 0.9}, {0.47, 0.49}, {-0.002, 0.66}, {0.8, 0.1}};
  struct Variant {
    double M, E, S;
  };
  const Variant variants[] = {{0, 0.4, 0.15}, {4, -0.6, 0.0}, {-8, 1.0, 0.6}, {-2, 0.0, 0.3}};
  for (int shape = 0; shape < kWaveShapeCount; ++shape) {
    for (const Variant& var : variants) {
      WaveParams P;
      // Shape 2 gets F = 9 while every other shape uses 11.4.
      P.A = 0.7; P.F = shape == 2 ? 9 : 11.4; P.D = 65.0 / 15; P.S = var.S;
      P.sinR = std::sin(0.3); P.cosR = std::cos(0.3); P.E = var.E; P.M = var.M; P.cr = 0.38; P.cc = 0.55;
      for (const auto& pt : points) {
        const WaveSample got = EvaluateWave(pt[0], pt[1], P, shape);
        const WaveSample want = ReferenceWave(pt[0], pt[1], P, shape);
        // The tolerance is relative, 1e-9 x (1 + |expected|), so results only need to agree to
        // rounding.
        const auto near = [](double x, double y) { return std::abs(x - y) <= 1e-9 * (1 + std::abs(y)); };
        EXPECT_TRUE(near(got.h, want.h) && near(got.s, want.s) && near(got.w, want.w))
            << "shape " << shape << " M " << var.M << " at (" << pt[0] << ", " << pt[1] << "): h " << got.h << " vs "
            << want.h << ", s " << got.s << " vs " << want.s << ", w " << got.w << " vs " << want.w;
      }
    }
  }
}

// Each listed shape multiplies w by g2 of a multiple of r, so at r = 0 both w and h must be
// exactly zero.
TEST(EvaluateWave, CentreIsDampedToRest) {
  WaveParams P;
  P.A = 1; P.F = 10; P.D = 2; P.cr = 0.5; P.cc = 0.5;
  for (int shape : {0, 2, 3, 8, 11, 13, 18}) {
    const WaveSample s = EvaluateWave(0.5, 0.5, P, shape);
    EXPECT_EQ(s.w, 0.0) << shape;
    EXPECT_EQ(s.h, 0.0) << shape;
  }
}

// A row of points through each shape gives the one-point bits in both the
// two-lane and the AVX2 form. The row is long enough to take whole stages,
// groups of four and two, and single points, and it passes through the
// wave's centre (zeros for the angle) and through points far outside.
TEST(EvaluateWaveRow, GivesTheOnePointBitsInEveryForm) {
  // kRowA equals cr, so column 0.55 below lands exactly on the wave centre.
  constexpr double kRowA = 0.38;  // the centre's row
  std::vector<double> columns;
  // There are 71 columns from -0.3 in steps of 0.0197; three of them are replaced below.
  for (int i = 0; i < 71; ++i) columns.push_back(-0.3 + i * 0.0197);
  columns[43] = 0.55;  // the centre itself
  // 1e6 and -1e300 push the evaluation far outside the image.
  columns[44] = 1e6;
  columns[45] = -1e300;
  struct Variant {
    double M, E;
  };
  for (bool avx2 : {false, true}) {
    corvane::engine_math::AllowAvx2(avx2);
    // The trace names the form actually in use, as reported after the request.
    SCOPED_TRACE(corvane::engine_math::Avx2Enabled() ? "AVX2" : "two lanes");
    for (int shape = 0; shape < kWaveShapeCount; ++shape) {
      for (const Variant& var : {Variant{0, 0.4}, Variant{-8, 1.0}, Variant{5, 0.0}}) {
        WaveParams P;
        P.A = 0.7; P.F = 11.4; P.D = 65.0 / 15; P.S = 0.3; P.E = var.E; P.M = var.M;
        P.sinR = std::sin(0.3); P.cosR = std::cos(0.3); P.cr = kRowA; P.cc = 0.55;
        std::vector<WaveSample> row(columns.size());
        EvaluateWaveRow(kRowA, columns.data(), static_cast<int>(columns.size()), P, shape, row.data());
        for (std::size_t i = 0; i < columns.size(); ++i) {
          const WaveSample one = EvaluateWave(kRowA, columns[i], P, shape);
          // The comparison is on raw bits, stricter than ==: 0.0 and -0.0 differ.
          const auto same = [](double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); };
          EXPECT_TRUE(same(row[i].h, one.h) && same(row[i].s, one.s) && same(row[i].w, one.w))
              << "shape " << shape << " M " << var.M << " column " << columns[i];
        }
      }
    }
  }
  // AVX2 is allowed again so that later tests run with the default.
  corvane::engine_math::AllowAvx2(true);
}

}  // namespace
