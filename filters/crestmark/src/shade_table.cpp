#include "shade_table.h"

#include "corvane/workbench/engine_math.h"
#include "int_ops.h"

namespace corvane::crestmark {

ShadeTable& ShadeTable::Loaded() {
  static ShadeTable table;
  return table;
}

void ShadeTable::BuildRow(int i) {
  const double x = i * 0.00392156862745098;
  for (int j = 0; j < kSize; ++j) {
    const double f = j * 0.00392156862745098;
    const double base = x / ((1 - f) * (1 - f) * 0.1 + 1);
    const double g = (f - 0.5) * 2;
    double exponent;
    if (g > 0) {
      exponent = 1 - (g * 0.1 + 0.7) * g;
    } else {
      const double n = -g;
      exponent = (n + 0.7) * n + 1;
    }
    std::int32_t value = Trunc(engine_math::Pow(base, exponent) * 255);
    if (value < 0) value = 0;
    if (value > 255) value = 255;
    byLevel_[j][i] = static_cast<std::uint8_t>(value);
  }
}

void ShadeTable::Step(int key, int height) {
  if (builtKey_ == key) return;
  if (buildingKey_ != key) {
    buildingKey_ = key;
    cursor_ = 0;
  }
  int rows = height > 0 ? 512 / height : 512;
  if (rows < 1) rows = 1;
  for (; rows > 0 && cursor_ < kSize; --rows) BuildRow(cursor_++);
  if (cursor_ >= kSize) {
    cursor_ = 0;
    builtKey_ = key;
  }
}

void ShadeTable::Complete(int key) {
  while (!IsBuilt(key)) Step(key, 1);
}

}  // namespace corvane::crestmark
