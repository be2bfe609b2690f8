/*
 * Computes one relief layer's pattern height at image points. EvaluateShape and EvaluateShapes
 * first settle an off layer (kLayerOff) or an out-of-catalogue shape (flat 0). Otherwise ShapeAt
 * maps the point into the layer's scaled, rotated and shifted pattern coordinates U and V and
 * hands a PointOf to one of 24 shape formulas in kShapes. With CORVANE_CRESTMARK_PROFILE_LANES,
 * kLaneShapes adds two-point Lanes forms for 20 of them. kShapeRows instantiates ShapeRow per
 * shape, so EvaluateShapes picks the formula once per run rather than once per point.
 */
#include "corvane/crestmark/shape.h"

#include <array>
#include <cstddef>
#include <utility>

#include "int_ops.h"
#include "profile_lanes.h"
#include "shape_cells.h"
#include "shape_profiles.h"

namespace corvane::crestmark {
namespace {

using namespace profile;

// The point in pattern coordinates and the layer's settings as the shapes use
// them; T is double, or Lanes for two points at once.
template <class T>
struct PointOf {
  // Coordinate on the rotated row axis; it is 1 at the point (0.5, 0.5) when the layer has no
  // shift.
  T U;  // along the rows
  T V;  // along the columns
  bool g;
  double e;
  double phi;
  // NoisyStripes and NoiseBands add the seed into the noise index; WavyNoiseStripes only tests it
  // for zero.
  std::int32_t sigma;
  const NoiseTables& tables;

  double N(std::int32_t n) const { return ShapeNoise(tables, n); }
  // Added into a noise index, this per-cell offset (slot chosen by CellIndex) lets stripe or block
  // number k read its own noise.
  std::int32_t O(std::int32_t k) const { return tables.offsets[CellIndex(k)]; }

  // Values shared by the triangular shapes.
  T S() const { return 2 * U - 1.5; }
  T Tt() const { return 2 * V - 0.25; }
  T P() const { return S() * C1 + Tt() * 0.5; }
  T Q() const { return S() * 0.5 - Tt() * C1; }
};

using Point = PointOf<double>;

// Sum of three 32-bit integers, wrapping as the noise index does.
std::int32_t Sum(std::int32_t a, std::int32_t b, std::int32_t c) { return WrapAdd(WrapAdd(a, b), c); }

// Ridge turns 2V + 0.5 into a stripe number k and a cross profile r, so one stripe spans half a
// unit of V; the height is noise times r.
double NoisyStripes(const Point& p, double along) {
  const RidgeValue ridge = Ridge(2 * p.V + 0.5);
  // With gap, stripes with an even k are flat, leaving every second stripe.
  if (p.g && !IsOdd(ridge.k)) return 0;
  // The index moves 1500 per unit of along: along 0.2 reads index 300 plus seed and the stripe's
  // offset, wrapping on overflow.
  const double n = p.N(Sum(Trunc(along * 1500), p.sigma, p.O(ridge.k)));
  return (n + n + 0.7) * ridge.r;
}

// along = U / (2e), so a larger expander stretches the noise along the stripes: e = 2 halves the
// index rate.
double NoisyStripesShape(const Point& p) { return NoisyStripes(p, p.U / p.e * 0.5); }

// Truncation for x >= 0, Trunc(x - 1) below: 0.7 gives 0, -1.5 gives -2.
std::int32_t FloorCell(double x) { return x >= 0 ? Trunc(x) : Trunc(x - 1); }

// x counts 1.5e blocks per unit of V. The noise of block k1 and of the block at x + 0.5 are
// blended with Bump(x) as weight, and both read the same index m.
double NoisyBlocksShape(const Point& p) {
  const double x = p.V * p.e * 1.5 + 0.5;
  const std::int32_t k1 = FloorCell(x);
  const std::int32_t m = Trunc(p.U / p.e * 0.6666666666666666 * 1500);
  const double na = p.N(WrapAdd(m, p.O(k1)));
  const double y = x + 0.5;
  const std::int32_t k2 = FloorCell(y);
  const double nb = p.N(WrapAdd(m, p.O(WrapAdd(k2, 500))));
  const double w = Bump(x);
  // With gap only the second block's noise remains, weighted by w.
  const double d = p.g ? 0 : na;
  return (d * (1 - w) + w * nb) * 1.7;
}

// Each band carries two noises: the first index grows with i + j, the second with i - j, where i
// and j step 750 per unit of U / e and of y / e.
double NoiseBandsShape(const Point& p) {
  const double y = p.V + 0.25;
  const RidgeValue ridge = Ridge(2 * y);
  if (p.g && !IsOdd(ridge.k)) return 0;
  const std::int32_t i = Trunc(p.U / p.e * 0.5 * 1500);
  const std::int32_t j = Trunc(y / p.e * 0.5 * 1500);
  const double first = p.N(Sum(WrapAdd(j, p.sigma), i, p.O(ridge.k)));
  const double second = p.N(WrapSub(Sum(p.sigma, i, p.O(WrapAdd(ridge.k, 1111))), j));
  return (first + second) * ridge.r * 2;
}

double WavyNoiseStripesShape(const Point& p) {
  const double bend = Bump((2 * p.V + 0.5) + 0.25) * 0.2;
  // The stripes bend one way for the first layer's seed and the other way otherwise.
  const double c = p.sigma != 0 ? p.U / p.e * 0.5 + bend : p.U / p.e * 0.5 - bend;
  return NoisyStripes(p, c);
}

// Adds the Cell profile in three frames: (x1, y1), its rotation with C1 and 0.5 into (x2, y2), and
// a second rotation into (x3, y3), the last two shifted by r. The phase term d moves x1 by 2.31 d
// and grows r.
template <class T, T (*Cell)(T, T, bool)>
T HexagonalShape(const PointOf<T>& p, double d) {
  const T x1 = p.U + d * 2.31 + 0.155;
  const T y1 = p.V - 1;
  // d = 0 gives r = 0.57735..., d = 0.5 gives r = 1.1547...
  const double r = (d + 0.5) * 1.154700249704116;
  const T y2 = x1 * C1 + y1 * 0.5;
  const T x2 = x1 * 0.5 - y1 * C1;
  const T x3 = x2 * 0.5 - y2 * C1;
  const T y3 = x2 * C1 + y2 * 0.5;
  return (Cell(x3 - r, y3, p.g) + Cell(r + x2, y2, p.g) + Cell(x1, y1, p.g)) * 2.2;
}

template <class T>
T HexagonCellsShape(const PointOf<T>& p) {
  // Gap uses the full phase, otherwise half of it: phi 0.4 gives d 0.4 or 0.2.
  return HexagonalShape<T, Hex>(p, p.g ? p.phi : p.phi * 0.5);
}
template <class T>
T HexagonRingsShape(const PointOf<T>& p) {
  return HexagonalShape<T, Hex2>(p, (p.phi + 1) * 0.5);
}

template <class T>
T WovenSquaresShape(const PointOf<T>& p) {
  const T y = p.V + 1.5;
  const T x = 2 * p.U / p.e + y;
  const T s1 = Ar13(x) + Ar13(x + 1);
  const T r = Ar13(p.V + 1.5) * s1 * 1.8;
  // Gap keeps only the first row of squares; otherwise the row one unit further along V is added.
  if (p.g) return r;
  return Ar13(y + 1) * s1 * 1.8 + r;
}

template <class T>
T DoubleRidgesShape(const PointOf<T>& p) {
  const T y = 2 * p.V + 0.5;
  if (p.g) return Ar13(y);
  // Without gap there are two ridges per unit, offset by phi/2 and 1.5 phi: phi 0.2 puts them at y
  // - 0.1 and y + 0.7.
  return Ar13(y - p.phi * 0.5) + Ar13(y + 1 - p.phi * 1.5);
}

template <class T>
T WavyRailsShape(const PointOf<T>& p) {
  const T y = p.V + 1.5 - p.phi - 0.0625;
  const T o1 = y * 0.5 - Bump(y + p.phi + 0.5) * 0.5;
  const T w1 = Bump(Bump(p.U + 0.5) * 0.25 + o1) * 1.8 - 1.2;
  // Gap returns one rail, scaled but without SqPlus. Otherwise the second rail lies one unit
  // further along V, with its phase term subtracted instead of added.
  if (p.g) return w1 * 1.7;
  const T o2 = (y + 1) * 0.5 - Bump(y + 1 + 0.5 - p.phi) * 0.5;
  const T w2 = Bump(Bump(p.U + 0.5) * 0.25 + o2) * 1.8 - 1.2;
  return (SqPlus(w2) + SqPlus(w1)) * 4;
}

template <class T>
T BraidShape(const PointOf<T>& p) {
  // Two strands whose phase terms lean opposite ways: +V phi in the first, -U phi in the second.
  const T w1 = Bump(Bump(p.V + 0.5) * 0.5 + Bump(p.U + 0.5) * 0.25 + p.V * p.phi) * 1.5 - 0.5;
  if (p.g) return w1 * 1.7;
  const T w2 = Bump(Bump(p.V + 0.5) * 0.25 + (Bump(p.U + 0.5) * 0.5 - p.U * p.phi)) * 1.5 - 0.5;
  return (SqPlus(w2) + SqPlus(w1)) * 1.5;
}

template <class T>
T Squared(T v) {
  return v * v;
}

template <class T>
T KnobGridShape(const PointOf<T>& p) {
  // Gap draws one knob per cell from Check in both directions. Otherwise two grids of Bump knobs
  // are offset by 0.33 each way, with the expander stretching U and shrinking V.
  if (p.g) {
    const T x = p.U / p.e + 0.5;
    const T y = p.V * p.e + 0.5;
    return 2 - (Squared(Check(y, true)) + Squared(Check(x, true))) * 1.5;
  }
  const T x1 = p.U / p.e + 0.8300000000000001;
  const T y1 = p.V * p.e + 0.165;
  const T x2 = x1 + 0.33;
  const T y2 = y1 - 0.33;
  return (Squared(Bump(y2)) + Squared(Bump(x2)) - 1 + (Squared(Bump(y1)) + Squared(Bump(x1)) - 1)) * 1.5 + 1;
}

template <class T>
T CrossingRopesShape(const PointOf<T>& p) {
  // Two crossing ropes plus 0.7. Without gap, a second pair is moved diagonally by 0.75 phi (U
  // back, V forward) and lifted by 1 more.
  const T r = Cross(p.V + 1, p.U + 1, 0.5) + Cross(p.U + 1, p.V + 1, 0.5) + 0.7;
  if (p.g) return r;
  const double d = p.phi * 0.75;
  return Cross(p.U - d, p.V + d, 0.5) + Cross(p.V + d, p.U - d, 0.5) + r + 1;
}

template <class T>
T ScalesShape(const PointOf<T>& p) {
  const T o = Bump(p.V + Bump((p.U + 0.5) * 0.5));
  const T d = SqPlus(1.2 - (Bump(p.U + 0.5) + o) * 1.2);
  if (p.g) return d * 1.7;
  const T y = p.phi - p.V + 0.5;
  const T o2 = Bump(Bump(y * 0.5) + (-(p.U + 0.5) - 0.5 - p.phi));
  const T c = 1.2 - (Bump(y) + o2) * 1.2;
  return (SqPlus(c) + d) * 1.5;
}

template <class T>
T TwinRopeShape(const PointOf<T>& p) {
  const T r = Cross(p.V, p.U, -0.5);
  if (p.g) return r;
  return Cross((p.V - p.phi * 2) + 1, p.U + 1, -0.5) + r + 0.5;
}

template <class T>
T RopeMeshShape(const PointOf<T>& p) {
  const T r = Cross(p.U, p.V, -0.5) + Cross(p.V, p.U, -0.5) + 0.5;
  if (p.g) return r;
  const T x = p.U - p.phi + 1;
  const T y = p.V + p.phi + 1;
  return Cross(y, x, -0.5) + Cross(x, y, -0.5) + r + 1;
}

template <class T>
T StudsShape(const PointOf<T>& p) {
  // Phase raises one stud frequency and lowers the other from 1.5: phi 0.4 gives pp 1.7 and q 1.3.
  const double pp = p.phi * 0.5 + 1.5;
  const double q = 1.5 - p.phi * 0.5;
  const T c1 = 2 - (Bump(p.U + 0.5) + (Bump(p.V * q) + Bump(p.U * pp)) + Bump(p.V));
  if (p.g) return c1 * 1.7;
  const T c2 = 2 - (Bump(p.U) + (Bump(p.V + 0.5) + (Bump(p.U * q) + Bump(p.V * pp))));
  return (SqPlus(c2) + SqPlus(c1)) * 1.5;
}

// One bar of the triangular grids: every fourth row of bars (m4(z) = 0) is
// either left out (gap) or moved by one cell.
double PlatBar(double x, double z, bool g) {
  // Rows with M4(z) = 0 drop out under gap and otherwise move x by one, offsetting those bars
  // within the grid.
  if (M4(z) == 0) {
    if (g) return 0;
    x = x + 1;
  }
  return SqPlus(Plat(x) * Ar13(z));
}

#if defined(CORVANE_CRESTMARK_PROFILE_LANES)
// Branch-free form of the same rule: the M4ZeroMask lanes are zeroed under gap or take x + 1,
// where the double form branches.
Lanes PlatBar(Lanes x, Lanes z, bool g) {
  const Lanes moved = M4ZeroMask(z);
  if (g) return ZeroWhere(moved, SqPlus(Plat(x) * Ar13(z)));
  return SqPlus(Plat(Select(moved, x + 1, x)) * Ar13(z));
}
#endif

template <class T>
T TriangleBarsShape(const PointOf<T>& p) {
  const T S = p.S();
  const T Tt = p.Tt();
  const T P = p.P();
  const T Q = p.Q();
  const double c = p.phi * 4.7;
  // c = 4.7 phi moves the first and third families one way along their bars and the second the
  // other way.
  const T term1 = PlatBar((Tt - c) * K, S, p.g);
  const T term2 = PlatBar((P - 3.025 + c) * K, Q - 0.235, p.g);
  const T z = Q * 0.5 - P * C1 - 1.732;
  const T term3 = PlatBar((P * 0.5 + Q * C1 + 2.18 - c) * K, z, p.g);
  return (term1 + (term2 + term3)) * 2.2;
}

template <class T>
T StarGridShape(const PointOf<T>& p) {
  // Unlike TriangleBars, the phase moves the bars across their rows through the z arguments, and c
  // is non-zero at phase 0: 0.285 * 4.7 = 1.3395.
  const double c = (p.phi * 0.281 + 0.285) * 4.7;
  const T x = 2 * p.U - 0.24;
  const T y = 2 * p.V - 1.562;
  const T pp = x * C1 + y * 0.5;
  const T q = x * 0.5 - y * C1;
  const T term1 = PlatBar(pp * K, q - c, p.g);
  const T q2 = q * 0.5 - pp * C1;
  const T p2 = pp * 0.5 + q * C1;
  const T term2 = PlatBar((p2 - 3.025) * K, q2 - 0.235 + c, p.g);
  const T z3 = q2 * 0.5 - p2 * C1 - 1.732 - c;
  const T term3 = PlatBar((p2 * 0.5 + q2 * C1 + 2.18) * K, z3, p.g);
  return (term3 + term2 + term1) * 2.2 - 0.25;
}

// One ridge of the triangular grid of ridges, with the same rule for every fourth row as PlatBar.
double RidgeBar(double x, double z, bool g) {
  double d;
  // Ordinary rows multiply Ar13 of x and z; every fourth row is dropped under gap or takes x + 1,
  // as in PlatBar.
  if (M4(z) != 0) {
    d = Ar13(x) * Ar13(z);
  } else {
    if (g) return 0;
    d = Ar13(z) * Ar13(x + 1);
  }
  return SqPlus(d);
}

#if defined(CORVANE_CRESTMARK_PROFILE_LANES)
Lanes RidgeBar(Lanes x, Lanes z, bool g) {
  const Lanes moved = M4ZeroMask(z);
  const Lanes az = Ar13(z);
  const Lanes d = SqPlus(Select(moved, az * Ar13(x + 1), Ar13(x) * az));
  return g ? ZeroWhere(moved, d) : d;
}
#endif

template <class T>
T TriangleRidgesShape(const PointOf<T>& p) {
  const T S = p.S();
  const T Tt = p.Tt();
  const T P = p.P();
  const T Q = p.Q();
  const double c = p.phi * 4.7;
  const T term1 = RidgeBar((Tt - c) * K, S, p.g);
  const T term2 = RidgeBar((P - 3.025 + c) * K, Q - 0.235, p.g);
  const T x3 = (Q * C1 + P * 0.5 + 2.18 - c) * K;
  const T z3 = Q * 0.5 - P * C1 - 1.732;
  const T term3 = RidgeBar(x3, z3, p.g);
  return ((term2 + term3) + term1) * 2.2;
}

template <class T>
T BrickBondsShape(const PointOf<T>& p) {
  const T S = p.S();
  const double m = p.phi * 2;
  // l scales 2V + 1 by 1.73, and x and y are l shifted by +2 phi and -2 phi. The four rows at S
  // -0.6, -0.2, 0.2 and 0.6 alternate between x and y, so phase slides neighbouring rows opposite
  // ways.
  const T l = (2 * p.V + 1) * 1.73;
  const T x = (m + l) * K;
  const T y = (l - m) * K;
  const T term1 = PlatBar(x, S - 0.6, p.g);
  const T term2 = PlatBar(y, S - 0.2, p.g);
  const T term3 = PlatBar(x, S + 0.2, p.g);
  const T term4 = PlatBar(y, S + 0.6, p.g);
  return (term4 + term3 + term2 + term1) * 1.5 - 0.25;
}

template <class T>
T PillowsShape(const PointOf<T>& p) {
  const T alpha = p.V * 0.5;
  const T beta = p.U * 0.5;
  const T w = alpha + p.phi + 0.5;
  const T base = Squared(Dsm(Tri(alpha))) * Squared(Dsm(Tri(beta)));
  if (p.g) return base * 2 - 0.75;
  // Without gap, a second cushion at beta + 0.5 and alpha + phi + 0.5 is added before the common
  // scale.
  return (base + Dsm(Tri(w)) * Squared(Dsm(Tri(beta + 0.5))) * Dsm(Tri(w))) * 2 - 0.75;
}

double WovenStripsShape(const Point& p) {
  const double x = 2 * p.U;
  const double y = 2 * p.V;
  double term1 = 0;
  double pp = (y - p.phi - 0.5) * 0.25;
  // Strips where M2(x) is 0 are left out under gap; without gap they shift pp by 0.5, out of step
  // with their neighbours.
  if (M2(x) != 0 || !p.g) {
    if (M2(x) == 0) pp = pp + 0.5;
    term1 = SqPlus(Bump(pp) * Bump(x));
  }
  double term2 = 0;
  double q = (x + p.phi + 0.5) * 0.25;
  if (M2(y) != 0 || !p.g) {
    if (M2(y) == 0) q = q + 0.5;
    term2 = SqPlus(Bump(q) * Bump(y));
  }
  return (term1 + term2) * 2 - 0.5;
}

#if defined(CORVANE_CRESTMARK_PROFILE_LANES)
Lanes WovenStripsShape(const PointOf<Lanes>& p) {
  const Lanes x = 2 * p.U;
  const Lanes y = 2 * p.V;
  const Lanes pp = (y - p.phi - 0.5) * 0.25;
  const Lanes q = (x + p.phi + 0.5) * 0.25;
  const Lanes xMoved = M2ZeroMask(x);
  const Lanes yMoved = M2ZeroMask(y);
  Lanes term1, term2;
  if (p.g) {
    term1 = ZeroWhere(xMoved, SqPlus(Bump(pp) * Bump(x)));
    term2 = ZeroWhere(yMoved, SqPlus(Bump(q) * Bump(y)));
  } else {
    term1 = SqPlus(Bump(Select(xMoved, pp + 0.5, pp)) * Bump(x));
    term2 = SqPlus(Bump(Select(yMoved, q + 0.5, q)) * Bump(y));
  }
  return (term1 + term2) * 2 - 0.5;
}
#endif

double WindowPanesShape(const Point& p) {
  const double alpha = p.V * 0.5;
  const double beta = p.U * 0.5;
  const bool alphaBand = Band(alpha, p.g);
  const bool betaBand = Band(beta, p.g);
  const double c7 = alphaBand ? 0 : Sm(Half(Tri(alpha)));
  const double c4 = betaBand ? 0 : Sm(Half(Tri(beta)));
  const double c1 = betaBand ? 0 : Dsm(Tri(beta));
  const double cz = alphaBand ? 0 : Dsm(Tri(alpha));
  const double ag = 1 - Sm(1 - Sm(Tri(beta)));
  const double ae = 1 - Sm(1 - Sm(Tri(alpha)));
  // If either band flag is set, both products vanish and -1.05 remains; e weights only the
  // subtracted frame product.
  return (c7 * (Sm(Half(Tri(alpha))) * (c4 * Sm(Half(Tri(beta))))) - c1 * (Sm(ag) * (cz * Sm(ae))) * p.e * 0.6) * 3 -
         1.05;
}

#if defined(CORVANE_CRESTMARK_PROFILE_LANES)
Lanes WindowPanesShape(const PointOf<Lanes>& p) {
  const Lanes alpha = p.V * 0.5;
  const Lanes beta = p.U * 0.5;
  const Lanes alphaBand = BandMask(alpha, p.g);
  const Lanes betaBand = BandMask(beta, p.g);
  const Lanes c7 = ZeroWhere(alphaBand, Sm(Half(Tri(alpha))));
  const Lanes c4 = ZeroWhere(betaBand, Sm(Half(Tri(beta))));
  const Lanes c1 = ZeroWhere(betaBand, Dsm(Tri(beta)));
  const Lanes cz = ZeroWhere(alphaBand, Dsm(Tri(alpha)));
  const Lanes ag = 1 - Sm(1 - Sm(Tri(beta)));
  const Lanes ae = 1 - Sm(1 - Sm(Tri(alpha)));
  return (c7 * (Sm(Half(Tri(alpha))) * (c4 * Sm(Half(Tri(beta))))) - c1 * (Sm(ag) * (cz * Sm(ae))) * p.e * 0.6) * 3 -
         1.05;
}
#endif

template <class T>
T CushionsShape(const PointOf<T>& p) {
  const T alpha = p.V * 0.5;
  const T beta = p.U * 0.5;
  const T d0 = Sm(Half(Tri(alpha)));
  const T d3 = Sm(Half(Tri(beta)));
  const T d9 = Sm(Half(Tri(alpha + p.phi + 0.5)));
  const T ee = Sm(Half(Tri(beta + 0.5)));
  const T h = d0 * (d0 * (d3 * d3)) + d9 * (ee * ee) * d9;
  // Gap keeps the second cushion and changes only scale and offset: h * 3 - 3.3 instead of h * 2 -
  // 1.7.
  return p.g ? h * 3 - 3.3 : h * 2 - 1.7;
}

using ShapeFunction = double (*)(const Point&);

// In the order of EmblemShape.
constexpr ShapeFunction kShapes[kShapeCount] = {
    NoisyStripesShape,
    NoisyBlocksShape,
    NoiseBandsShape,
    WavyNoiseStripesShape,
    HexagonCellsShape<double>,
    HexagonRingsShape<double>,
    WovenSquaresShape<double>,
    DoubleRidgesShape<double>,
    WavyRailsShape<double>,
    BraidShape<double>,
    KnobGridShape<double>,
    CrossingRopesShape<double>,
    ScalesShape<double>,
    TwinRopeShape<double>,
    RopeMeshShape<double>,
    StudsShape<double>,
    TriangleBarsShape<double>,
    StarGridShape<double>,
    TriangleRidgesShape<double>,
    BrickBondsShape<double>,
    PillowsShape<double>,
    WovenStripsShape,
    WindowPanesShape,
    CushionsShape<double>,
};

// The layer's pattern coordinates of (a, b) (b and the result double, or
// Lanes for two points at once), then its shape there.
template <class T>
T ShapeAt(double a, T b, const LayerShape& layer, const NoiseTables& tables, T (*shape)(const PointOf<T>&)) {
  // Frequency scales distances from the point (0.5, 0.5), so the pattern grows or shrinks about
  // it.
  const double s = layer.frequency;
  const double A = (a - 0.5) * s;
  const T B = (b - 0.5) * s;
  // Rotation by the layer's sine and cosine, then the shift 2 h s. For example, a = 0.75, b = 0.5,
  // s = 2, with no rotation or shift, gives A = 0.5, U = 1.5 and V = 1.
  const T U = A * layer.cosine - B * layer.sine - 2 * (layer.shiftVertical * s) + 1;
  const T V = B * layer.cosine + A * layer.sine - 2 * (layer.shiftHorizontal * s) + 1;
  const PointOf<T> point{U, V, layer.gap != 0, layer.expander, layer.phase, layer.seed, tables};
  return shape(point);
}

#if defined(CORVANE_CRESTMARK_PROFILE_LANES)
using LaneShapeFunction = Lanes (*)(const PointOf<Lanes>&);

// The shapes that also evaluate two points at once, in the order of
// EmblemShape; null where a shape has only its one-point form.
constexpr LaneShapeFunction kLaneShapes[kShapeCount] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    HexagonCellsShape<Lanes>,
    HexagonRingsShape<Lanes>,
    WovenSquaresShape<Lanes>,
    DoubleRidgesShape<Lanes>,
    WavyRailsShape<Lanes>,
    BraidShape<Lanes>,
    KnobGridShape<Lanes>,
    CrossingRopesShape<Lanes>,
    ScalesShape<Lanes>,
    TwinRopeShape<Lanes>,
    RopeMeshShape<Lanes>,
    StudsShape<Lanes>,
    TriangleBarsShape<Lanes>,
    StarGridShape<Lanes>,
    TriangleRidgesShape<Lanes>,
    BrickBondsShape<Lanes>,
    PillowsShape<Lanes>,
    WovenStripsShape,
    WindowPanesShape,
    CushionsShape<Lanes>,
};
#endif

// A shape along a run of points, its code inlined into the loop; pairs of
// points at once where the shape has a two-point form.
template <std::size_t kIndex>
void ShapeRow(double a, const double* b, int count, const LayerShape& layer, const NoiseTables& tables,
              double* values) {
  int i = 0;
#if defined(CORVANE_CRESTMARK_PROFILE_LANES)
  // Chosen per instantiation: shapes without a two-point form get only the loop below.
  if constexpr (kLaneShapes[kIndex] != nullptr) {
    for (; i + 2 <= count; i += 2) {
      _mm_storeu_pd(values + i, ShapeAt(a, _mm_loadu_pd(b + i), layer, tables, kLaneShapes[kIndex]));
    }
  }
#endif
  for (; i < count; ++i) values[i] = ShapeAt(a, b[i], layer, tables, kShapes[kIndex]);
}

using ShapeRowFunction = void (*)(double, const double*, int, const LayerShape&, const NoiseTables&, double*);

// Expands to ShapeRow<0> through ShapeRow<23>, so kShapeRows[n] runs kShapes[n].
template <std::size_t... kIndex>
constexpr std::array<ShapeRowFunction, kShapeCount> MakeShapeRows(std::index_sequence<kIndex...>) {
  return {ShapeRow<kIndex>...};
}

// ShapeRow of each entry of kShapes.
constexpr std::array<ShapeRowFunction, kShapeCount> kShapeRows = MakeShapeRows(std::make_index_sequence<kShapeCount>());

}  // namespace

double EvaluateShape(double a, double b, const LayerShape& layer, const NoiseTables& tables) {
  // The intensity test comes first, so an off layer returns kLayerOff even with an out-of-range
  // shape.
  if (layer.intensity < 0.005) return kLayerOff;
  if (layer.shape < 0 || layer.shape >= kShapeCount) return 0;
  return ShapeAt(a, b, layer, tables, kShapes[layer.shape]);
}

void EvaluateShapes(double a, const double* b, int count, const LayerShape& layer, const NoiseTables& tables,
                    double* values) {
  // The same tests in the same order as EvaluateShape, so the flat cases match it point for point.
  if (layer.intensity < 0.005 || layer.shape < 0 || layer.shape >= kShapeCount) {
    const double flat = layer.intensity < 0.005 ? kLayerOff : 0.0;
    for (int i = 0; i < count; ++i) values[i] = flat;
    return;
  }
  kShapeRows[layer.shape](a, b, count, layer, tables, values);
}

}  // namespace corvane::crestmark
