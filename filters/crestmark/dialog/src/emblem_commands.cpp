#include "corvane/crestmark/emblem_commands.h"

#include <algorithm>
#include <array>

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/presets/control_values.h"

namespace corvane::crestmark {
namespace {

constexpr int kLayer1 = 0, kLayer2 = 1, kLayer3 = 2;

bool IsHexagonShape(int shape) { return shape == 4 || shape == 5; }

// Draws are written one statement each: their order is the generator's.
class Draws {
 public:
  explicit Draws(CrtRandom& random) : random_(random) {}
  int Int(int a, int b) { return RandomInt(random_, a, b); }
  // Int(a, b), replaced by `fallback` when above `limit`.
  int Capped(int a, int b, int limit, int fallback) { return RandomPick(random_, a, b, limit, fallback); }
  // 0 or 2: off, or on for a draw of Int(0, b) from 50 up.
  int Toggle(int b) { return (Int(0, b) / 50) * kToggleOn; }

 private:
  CrtRandom& random_;
};

// A layer's shifts: mostly centred (20), sometimes moved along one axis or
// both by steps of five or ten, now and then anywhere.
void PickShift(Draws& draw, EmblemSlots& slots, const LayerSlots& layer) {
  const int a = draw.Int(0, 40);
  if (a < 8) {
    slots.Write(layer.shiftVertical, a * 5);
    slots.Write(layer.shiftHorizontal, draw.Int(0, 8) * 5);
  } else if (a < 16) {
    const int both = draw.Int(1, 3) * 10;
    slots.Write(layer.shiftVertical, both);
    slots.Write(layer.shiftHorizontal, both);
  } else if (a < 39) {
    slots.Write(layer.shiftVertical, 20);
    slots.Write(layer.shiftHorizontal, 20);
  } else {
    slots.Write(layer.shiftVertical, draw.Int(0, 40));
    slots.Write(layer.shiftHorizontal, draw.Int(0, 40));
  }
}

// The next three pick offsets p (layer 1) and q (layer 2) from the neutral
// middle 50 of their sliders, with rules for the layers' shapes.
struct Offsets {
  int p = 0;
  int q = 0;
};

void WriteOffsets(EmblemSlots& slots, int slot1, int slot2, Offsets o) {
  slots.Write(slot1, o.p + 50);
  slots.Write(slot2, o.q + 50);
}

Offsets PickExpanders(Draws& draw, int shape1, int shape2) {
  Offsets o;
  const int a = draw.Int(0, 15);
  if (a <= 1) {
    o.p = 25;
  } else if (a <= 3) {
    o.q = -25;
  } else if (a <= 6) {
    o.p = -50;
  } else if (a <= 9) {
    o.q = 50;
  } else if (a <= 11) {
    o.p = draw.Int(0, 100) - 50;
    o.q = draw.Int(0, 100) - 50;
  }
  // The twin rope and the double ridges take only some proportions.
  if (shape1 == 13 && o.p != 0) o.p = -50;
  if (shape2 == 13 && o.q != 0) o.q = 50;
  if (shape1 == 7 && o.p != 0 && o.p != 25) o.p = -50;
  if (shape2 == 7 && o.q != 0 && o.q != -25) o.q = 50;
  return o;
}

Offsets PickFrequencies(Draws& draw, int shape1, int shape2) {
  Offsets o;
  const int a = draw.Int(0, 10);
  if (a == 0) {
    o.p = 25;
  } else if (a == 1) {
    o.q = 25;
  } else if (a <= 3) {
    o.p = 12;
  } else if (a <= 5) {
    o.q = 12;
  } else if (a >= 9) {
    o.p = draw.Int(40, 75) - 50;
    o.q = draw.Int(40, 75) - 50;
  }
  // Hexagons are not made coarser.
  if (IsHexagonShape(shape1) && o.p < 0) o.p = 0;
  if (IsHexagonShape(shape2) && o.q < 0) o.q = 0;
  return o;
}

// Hexagons turn by 45 degrees (25) where other shapes turn by about 53 (29).
int HexagonTurn(int offset, int shape) {
  if (!IsHexagonShape(shape)) return offset;
  if (offset == -29) return -25;
  if (offset == 29) return 25;
  return offset;
}

Offsets PickRotations(Draws& draw, int shape1, int shape2) {
  Offsets o;
  const int a = draw.Int(0, 10);
  if (a == 0) {
    o.p = -29;
  } else if (a == 1) {
    o.q = 29;
  } else if (a == 2) {
    o.p = 25;
  } else if (a == 3) {
    o.q = -25;
  } else if (a <= 6) {
    o.q = 50;
  } else if (a >= 9) {
    o.p = draw.Int(0, 100) - 50;
    o.q = draw.Int(0, 100) - 50;
  }
  return {HexagonTurn(o.p, shape1), HexagonTurn(o.q, shape2)};
}

void PickShapes(Draws& draw, EmblemSlots& slots, bool third) {
  const int shape1 = draw.Int(4, 23);
  slots.Write(kLayerSlots[kLayer1].shape, shape1);
  int shape2 = 0;
  if (draw.Int(0, 100) > 70) {
    shape2 = shape1;
    if (IsHexagonShape(shape2)) shape2 = draw.Int(4, 5);
  } else {
    shape2 = draw.Int(4, 23);
  }
  slots.Write(kLayerSlots[kLayer2].shape, shape2);
  if (third) {
    // Layer 3 may take a noise shape (0..3), which the other layers never get.
    const int noiseShape = draw.Int(0, 3);
    slots.Write(kLayerSlots[kLayer3].shape, draw.Capped(0, 31, 23, noiseShape));
  }
}

void PickGapsAndConvexities(Draws& draw, EmblemSlots& slots, bool third) {
  slots.Write(kLayerSlots[kLayer1].gap, draw.Toggle(90));
  slots.Write(kLayerSlots[kLayer2].gap, draw.Toggle(90));
  if (third) slots.Write(kLayerSlots[kLayer3].gap, draw.Toggle(90));
  slots.Write(kLayerSlots[kLayer1].convexity, draw.Toggle(90));
  slots.Write(kLayerSlots[kLayer2].convexity, draw.Toggle(90));
  if (third) slots.Write(kLayerSlots[kLayer3].convexity, draw.Toggle(99));
}

}  // namespace

void RandomiseShapes(CrtRandom& random, EmblemSlots& slots, bool variation) {
  Draws draw(random);
  const LayerSlots& one = kLayerSlots[kLayer1];
  const LayerSlots& two = kLayerSlots[kLayer2];
  const LayerSlots& three = kLayerSlots[kLayer3];

  // Draws of 80 and more (about one in five) bring layer 3 in.
  const bool third = draw.Int(0, 100) / 80 != 0;
  const bool rollThird = third || variation;
  slots.Write(one.visibility, kToggleOn);
  slots.Write(two.visibility, kToggleOn);
  if (!variation) {
    slots.Write(three.visibility, third ? kToggleOn : kToggleOff);
    PickShapes(draw, slots, third);
  }
  PickShift(draw, slots, one);
  PickShift(draw, slots, two);
  if (rollThird) {
    slots.Write(three.shiftVertical, draw.Capped(0, 30, 8, 4) * 5);
    slots.Write(three.shiftHorizontal, draw.Capped(0, 30, 8, 4) * 5);
  }
  if (!variation) PickGapsAndConvexities(draw, slots, third);
  if (rollThird) slots.Write(three.frequency, draw.Int(60, 90));
  slots.Write(one.intensity, draw.Capped(50, 120, 80, 50));
  slots.Write(two.intensity, draw.Capped(50, 120, 80, 50));
  if (rollThird) {
    slots.Write(three.intensity, draw.Capped(40, 120, 90, 50));
    slots.Write(three.expander, draw.Capped(0, 200, 100, 50));
  }
  const int shape1 = slots.Value(one.shape), shape2 = slots.Value(two.shape);
  WriteOffsets(slots, one.expander, two.expander, PickExpanders(draw, shape1, shape2));
  WriteOffsets(slots, one.frequency, two.frequency, PickFrequencies(draw, shape1, shape2));
  WriteOffsets(slots, one.rotation, two.rotation, PickRotations(draw, shape1, shape2));
  if (rollThird) slots.Write(three.rotation, draw.Capped(0, 200, 100, 100));
}

void VaryLightAndShadow(CrtRandom& random, EmblemSlots& slots) {
  Draws draw(random);
  const int brightness = draw.Int(0, 65);
  const int shadow = std::max(0, draw.Int(0, 30) + brightness - 20);
  int refraction = draw.Int(25, 60);
  const int light = draw.Int(0, 75);
  // A flat light wants more refraction to show the relief, and so does a
  // finer pattern.
  if (shadow < 20 || brightness < 20) refraction += 15;
  refraction += (50 - slots.Value(kGlobalFrequency)) / 2;
  refraction = std::clamp(refraction, 20, 90);
  slots.Write(kBrightnessOfEffect, brightness);
  slots.Write(kShadowDensity, shadow);
  slots.Write(kRefraction, refraction);
  slots.Write(kLightAngle, light);
}

std::span<const int> LayerResetSlots(int layer) {
  static const auto kResetSlots = [] {
    std::array<std::array<int, 6>, kLayerCount> slots{};
    for (int i = 0; i < kLayerCount; ++i) {
      const LayerSlots& l = kLayerSlots[i];
      slots[i] = {l.shiftVertical, l.shiftHorizontal, l.frequency, l.intensity, l.expander, l.rotation};
    }
    return slots;
  }();
  return kResetSlots[std::clamp(layer, 0, kLayerCount - 1)];
}

void ResetLayer(EmblemSlots& slots, int layer) {
  for (int slot : LayerResetSlots(layer)) slots.Write(slot, kCrestmarkParameters[slot].reset.value);
}

void ResetAll(EmblemSlots& slots) {
  // The table's reset rules: every slider; shapes, colour and toggles keep.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const ResetRule& rule = kCrestmarkParameters[slot].reset;
    if (rule.resets) slots.Write(slot, rule.value);
  }
}

}  // namespace corvane::crestmark
