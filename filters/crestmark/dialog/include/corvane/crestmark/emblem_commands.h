// The emblem dialog's commands that write settings: the three random
// generators and the resets. They read and write parameter slots through
// GeneratorSlots (the dialog's controls, or plain values in tests) and draw
// from the C runtime's generator the dialog shares.
#pragma once

#include <cstdint>
#include <span>

#include "corvane/shell/generator_slots.h"
#include "corvane/workbench/random.h"

namespace corvane::crestmark {

using EmblemSlots = shell::GeneratorSlots;

// "Random Settings Generator" (variation false) and "Shape Variations"
// (variation true): layers 1 and 2 always visible, new shifts, intensities,
// expanders, frequencies and rotations; the generator also picks shapes,
// gaps and convexities and shows layer 3 about once in five runs, the
// variation keeps those and re-rolls layer 3's sliders whether it shows or not.
void RandomiseShapes(CrtRandom& random, EmblemSlots& slots, bool variation);

// "Light/Shadow Variations": brightness, shadow density, light angle and a
// refraction within 20..90 that leans on the global frequency.
void VaryLightAndShadow(CrtRandom& random, EmblemSlots& slots);

// The slots "Reset Layer Settings" puts back for layer 0, 1 or 2: its shifts,
// intensity, frequency, expander and rotation (shape, gap, convexity and
// visibility stay).
std::span<const int> LayerResetSlots(int layer);
// "Reset Layer Settings" of one layer, and "Reset All": every slider (shapes,
// background colour and toggles keep their values). Values from the parameter
// table's reset rules.
void ResetLayer(EmblemSlots& slots, int layer);
void ResetAll(EmblemSlots& slots);

}  // namespace corvane::crestmark
