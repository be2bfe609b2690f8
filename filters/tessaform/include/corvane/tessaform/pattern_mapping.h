// Where an image pixel meets the pattern: scale, shift, perspective, mesh
// displacement, rotation and wrap-around, in 1/64 pattern pixels.
#pragma once

#include "corvane/tessaform/wrap_divisor.h"

namespace corvane::tessaform {

struct PatternMapping {
  int imageWidth = 1;
  int imageHeight = 1;
  int patternWidth = 1;
  int patternHeight = 1;
  int step = 65536;  // pattern step in 1/65536 pattern pixels per image pixel
  double perspective = 0.0;
  int shiftHorizontal = 99;
  int shiftVertical = 99;
  int meshX = 0;  // Mx, My
  int meshY = 0;
  int cos = 1024;
  int sin = 0;

  // Computes the parts of the mapping that do not vary per pixel; call after
  // setting the members above.
  void Prepare();

  // The parts of the mapping that stay the same along an image row.
  struct Row {
    double a = 1.0;
    long long vPart = 0;
  };
  Row RowAt(double yn) const;

  // Pattern row v and column u of the image position (xn, yn), both in units of
  // the image's larger side, where the local brightness deviates by `dev`.
  void Map(double xn, double yn, int dev, int& v, int& u) const { MapInRow(RowAt(yn), xn, dev, v, u); }
  // Inline: the pixel loop calls it for every pixel.
  void MapInRow(const Row& row, double xn, int dev, int& v, int& u) const {
    // Without perspective a is exactly 1, and dividing by it changes nothing.
    const double offset = row.a == 1.0 ? xn - 0.5 : (xn - 0.5) / row.a;
    const long long bigX = static_cast<long long>((offset + 0.5) * imageWidth * -32);
    long long su = (uBase_ - bigX) * (step / 8) / 128 / 32 + uShift_;
    long long sv = row.vPart;
    // Exact integers, so the terms may be taken in any order; without a
    // deviation the mesh terms are 0.
    if (dev != 0) {
      su -= static_cast<long long>(meshX) * dev / 10;
      sv -= static_cast<long long>(meshY) * dev / 10;
    }
    su -= uCentre_;
    sv -= vCentre_;
    const long long ru = (sin * sv + cos * su) / 1024;
    const long long rv = (cos * sv - sin * su) / 1024;
    u = static_cast<int>(uWrap_.Remainder(ru + uTurns_));
    v = static_cast<int>(vWrap_.Remainder(rv + vTurns_));
  }

 private:
  long long uBase_ = 0;
  long long vBase_ = 0;
  long long uShift_ = 0;
  long long vShift_ = 0;
  long long uCentre_ = 0;  // half the pattern, in 1/64 pixels
  long long vCentre_ = 0;
  long long uTurns_ = 0;  // 1024 and a half turns of the pattern, in 1/64 pixels
  long long vTurns_ = 0;
  WrapDivisor uWrap_;  // one turn of the pattern
  WrapDivisor vWrap_;
};

}  // namespace corvane::tessaform
