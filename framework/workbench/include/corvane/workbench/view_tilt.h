// The view angle of the ripple and emblem engines: the image plane tilted away
// from the viewer, so that rows further down come nearer and are widened.
// Positions are in units of the image's larger side.
#pragma once

namespace corvane {

// What the tilt does to the row at position y.
struct TiltedRow {
  double stretch;  // how much the row is widened: (y - 0.5) tilt + 1
  double depth;    // stretch / (tilt + 1)
  double a;        // the row's coordinate on the plane

  // The coordinate on the plane of the column at position x (T: double, or
  // lanes of engine_math_lanes.h).
  template <class T>
  T Column(T x) const {
    return (x - 0.5) / stretch + 0.5;
  }
  // depth x stretch: how much the tilt scales a slope across the rows.
  double SlopeScale() const { return depth * stretch; }
};

// `tilt` 0 is seen from straight above: every row as it is.
inline TiltedRow TiltRow(double tilt, double y) {
  TiltedRow row;
  row.stretch = (y - 0.5) * tilt + 1;
  row.depth = row.stretch / (tilt + 1);
  row.a = (y - 0.5) / row.depth + 0.5;
  return row;
}

}  // namespace corvane
