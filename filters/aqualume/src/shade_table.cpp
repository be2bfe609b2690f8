#include "corvane/aqualume/shade_table.h"

#include <algorithm>

#include "corvane/aqualume/to_byte.h"
#include "corvane/presets/control_values.h"
#include "corvane/workbench/engine_math.h"

namespace corvane::aqualume {
namespace {

constexpr double kOneOver255 = 0.00392156862745098;
constexpr int kRowsPerHeight = 512;

}  // namespace

std::uint8_t ShadeEntry(std::int32_t key, int value, int level) {
  const RangeValue curve = DecodeRange(key);
  const double e = curve.first * 0.005 + 0.5;
  const double d = curve.second * 0.008;
  const double f = d + e - 1;
  const double g = 2 - 3 * d - e;

  const double t = level * kOneOver255;
  const double h = (2 * f * t + g) * t + d;
  const double base = (value * kOneOver255) / ((1 - h) * (1 - h) * 0.1 + 1);
  const double l = 2 * (h - 0.5);
  const double power = l > 0 ? 1 - (0.1 * l + 0.7) * l : (0.7 - l) * (-l) + 1;
  return TruncateToByte(engine_math::Pow(base, power) * 255);
}

void ShadeTable::Step(std::int32_t key, int passHeight) {
  if (completeKey_ == key) return;
  if (buildingKey_ != key) {
    // Rows of another key are about to be overwritten: the table no longer
    // holds the key it last completed, or a pass that goes back to that key
    // would shade with a mix of both.
    nextRow_ = 0;
    buildingKey_ = key;
    completeKey_ = -1;
  }
  const int rows = std::max(1, kRowsPerHeight / std::max(1, passHeight));
  for (int i = nextRow_; i < nextRow_ + rows; ++i) {
    if (i >= kShadeLevels) {
      nextRow_ = kShadeLevels;
      break;
    }
    for (int j = 0; j < kShadeLevels; ++j) cells_[j][i] = ShadeEntry(key, i, j);
  }
  if (nextRow_ >= kShadeLevels) {
    nextRow_ = 0;
    completeKey_ = key;
  } else {
    nextRow_ += rows;
  }
}

ShadeTable& LibraryShadeTable() {
  static ShadeTable table;
  return table;
}

}  // namespace corvane::aqualume
