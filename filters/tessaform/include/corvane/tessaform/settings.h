// The texture filter's parameter slots, decoded from their control encodings.
#pragma once

#include <cstdint>

#include "corvane/presets/control_values.h"
#include "corvane/tessaform/tessaform_params.h"

namespace corvane::tessaform {

// Everything the renderer reads from the parameter block, once per pass.
struct Settings {
  int shiftVertical = 99;
  int shiftHorizontal = 99;
  std::uint32_t patternId = 0;
  bool oneToOne = false;
  int scaling = 25;
  int rotation = 25;
  int patternHue = 50;
  int patternSaturation = 50;
  int patternBrightness = 50;
  int imageHue = 50;
  int imageSaturation = 50;
  RangeValue imageBrightness{50, 0};
  bool singleFrame = false;
  int frameShape = 0;
  RangeValue frameSize{100, 0};
  int textureSideFuzziness = 0;
  bool texturePlacement = false;
  int frameProportion = 0;
  int innerSideFuzziness = 0;
  ColourValue backgroundColor;
  RangeValue opacityLevels{100, 0};
  int opacityLowFuzziness = 20;
  int opacityHighFuzziness = 20;
  PadValue relief{25, 25};
  int patternBlur = 5;
  PadValue deformation{25, 25};
  PadValue meshDisplacement{25, 25};
  int meshSmoothness = 5;
  bool invertNuances = false;
  int nuanceDark = 50;
  int nuanceBright = 0;
  RangeValue effectLimiter{100, 0};
  int deformationMode = 1;
  int perspective = 0;
};

Settings DecodeSettings(const std::int32_t* params);

// Writes the values of "Reset All Settings" into the slots; the pattern
// identifier and the background colour are left as they are.
void ResetSettings(std::int32_t* params);

}  // namespace corvane::tessaform
