// Where an image pixel meets the pattern: scale, shift, perspective, mesh
// displacement, rotation and wrap-around, in 1/64 pattern pixels.
#pragma once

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
  void MapInRow(const Row& row, double xn, int dev, int& v, int& u) const;

 private:
  long long uBase_ = 0;
  long long vBase_ = 0;
  long long uShift_ = 0;
  long long vShift_ = 0;
};

}  // namespace corvane::tessaform
