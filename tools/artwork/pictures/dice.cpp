// 211 and 212: a die seen from above at an angle, ivory with rounded
// corners: the top face (lit) shows one red pip, the left face two and the
// right face (in shade) three.
#include <cmath>
#include <vector>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

// Used both for positions and for edge vectors of a face.
struct Point {
  double x, y;
};
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }

// A closed polygon whose corners are rounded off by `r` pixels.
void RoundedPolygon(cairo_t* cr, const std::vector<Point>& p, double r) {
  const size_t n = p.size();
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < n; ++i) {
    // Indices wrap, so corner 0's predecessor is the last point; adding n first keeps the unsigned
    // index above zero.
    Point prev = p[(i + n - 1) % n], corner = p[i], next = p[(i + 1) % n];
    Point in = corner - prev, out = next - corner;
    double li = std::hypot(in.x, in.y), lo = std::hypot(out.x, out.y);
    // a lies r back along the incoming edge and b lies r along the outgoing one, so consecutive
    // points must differ.
    Point a = corner - in * (r / li), b = corner + out * (r / lo);
    if (i == 0) {
      cairo_move_to(cr, a.x, a.y);
    } else {
      // The straight part of each edge, from the previous corner's b; close_path adds the last
      // one.
      cairo_line_to(cr, a.x, a.y);
    }
    cairo_curve_to(cr, corner.x, corner.y, corner.x, corner.y, b.x, b.y);
  }
  cairo_close_path(cr);
}

// A face: its corner and the two edge vectors; (a, b) in 0..1 maps onto it.
struct Face {
  Point origin, e1, e2;
  Point At(double a, double b) const { return origin + e1 * a + e2 * b; }
};

void Pips(cairo_t* cr, const Face& face, const std::vector<Point>& spots, double radius, Colour colour) {
  for (Point s : spots) {
    cairo_save(cr);
    // Maps face units onto the face: x' = e1.x·a + e2.x·b + origin.x, so a pip circle becomes an
    // ellipse lying flat on the face and its radius is a fraction of the edge.
    cairo_matrix_t m{face.e1.x, face.e1.y, face.e2.x, face.e2.y, face.origin.x, face.origin.y};
    cairo_transform(cr, &m);
    cairo_new_path(cr);
    cairo_arc(cr, s.x, s.y, radius, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
  }
}

void FillFace(cairo_t* cr, const Face& f, double round, Colour from, Colour to) {
  std::vector<Point> corners{f.origin, f.origin + f.e1, f.origin + f.e1 + f.e2, f.origin + f.e2};
  cairo_new_path(cr);
  RoundedPolygon(cr, corners, round);
  Point p0 = f.origin, p1 = f.origin + f.e1 + f.e2;
  cairo_pattern_t* g = cairo_pattern_create_linear(p0.x, p0.y, p1.x, p1.y);
  AddStop(g, 0, from);
  AddStop(g, 1, to);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // Cover the hairline gaps between faces.
  cairo_set_line_width(cr, 0.6);
  // The context holds its own reference to the gradient, so this stroke still paints with it after
  // the destroy.
  cairo_stroke(cr);
}

void DrawDie(cairo_t* cr, const Cell& cell, double edge, double cx, double top, double pip) {
  // Isometric edges at 30 degrees: for edge 11.4, u ≈ 9.87 and v = 5.7, so every face edge is 11.4
  // long.
  const double u = edge * std::cos(M_PI / 6), v = edge * 0.5;
  const Point a{cx, top}, b{cx + u, top + v}, c{cx, top + 2 * v}, d{cx - u, top + v};
  const Point down{0, edge};
  // The hexagon around all three faces; for the large die it spans x 1.73 to 21.47 and y 0.9 to
  // 23.7.
  const std::vector<Point> outline{a, b, b + down, c + down, d + down, d};
  const double round = edge * 0.16;

  SoftShadow(cr, cell, [&](cairo_t* k) {
    cairo_new_path(k);
    RoundedPolygon(k, outline, round * 1.5);
  }, 1.0, 1.2, 0.9, 0.45);

  const Face topFace{a, b - a, d - a};
  const Face leftFace{d, c - d, down};
  const Face rightFace{c, b - c, down};
  // The top face is lightest and the right face darkest; each gradient runs from the face's origin
  // to its opposite corner.
  FillFace(cr, topFace, round * 0.6, kIvory, Colour{242, 236, 224});
  FillFace(cr, leftFace, round * 0.6, Colour{236, 228, 214}, Colour{220, 209, 192});
  FillFace(cr, rightFace, round * 0.6, Colour{208, 196, 178}, Colour{184, 170, 150});

  Pips(cr, topFace, {{0.5, 0.5}}, pip * 1.35, kRed);
  Pips(cr, leftFace, {{0.28, 0.3}, {0.72, 0.7}}, pip, kInk);
  Pips(cr, rightFace, {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}}, pip, kInk);

  // The outline comes last, on the same rounding as the shadow, so it covers the seams between
  // faces.
  cairo_new_path(cr);
  RoundedPolygon(cr, outline, round * 1.5);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 0.9);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace

void DrawLargeDie(cairo_t* cr, const Cell& cell) { DrawDie(cr, cell, 11.4, 11.6, 0.9, 0.12); }
void DrawSmallDie(cairo_t* cr, const Cell& cell) { DrawDie(cr, cell, 8.4, 8.8, 0.7, 0.14); }

}  // namespace artwork
