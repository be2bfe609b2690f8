// Crestmark's part of the main dialog: three layer groups of shape controls
// and a global group beside the preview, the shape icons of the gallery
// selectors, the random generators and the resets.
#pragma once

#include <cstdint>
#include <memory>

#include "corvane/shell/filter_dialog.h"

namespace corvane::crestmark {

// Notification numbers of the emblem dialog's own controls.
inline constexpr std::int32_t kSettingChanged = 2000;
// Layers 1 and 3 report their intensity with the preview's number; either
// way the handling is a render.
inline constexpr std::int32_t kIntensityChanged = 2001;
inline constexpr std::int32_t kColourChanged = 2012;
// A shape picked in the gallery of layer 1 or 3, and of layer 2; a right click
// on the gallery reports the number + 1 and only renders again.
inline constexpr std::int32_t kShapePicked = 300;
inline constexpr std::int32_t kLayer2ShapePicked = 302;
inline constexpr std::int32_t kShapeVariations = 197;
inline constexpr std::int32_t kLightShadowVariations = 198;
inline constexpr std::int32_t kResetAll = 219;
inline constexpr std::int32_t kResetLayer1 = 667;  // 668 and 669 for layers 2 and 3

std::unique_ptr<shell::FilterDialog> CreateEmblemDialog();

}  // namespace corvane::crestmark
