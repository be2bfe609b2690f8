// The texture filter's parameter slots, decoded from their control encodings.
#pragma once

#include <cstdint>

#include "corvane/presets/control_values.h"
#include "corvane/tessaform/tessaform_params.h"

namespace corvane::tessaform {

// Everything the renderer reads from the parameter block, once per pass. The
// values after "Reset All Settings" are in kTessaformParameters.
struct Settings {
  int shiftVertical;
  int shiftHorizontal;
  std::uint32_t patternId;
  bool oneToOne;
  int scaling;
  int rotation;
  int patternHue;
  int patternSaturation;
  int patternBrightness;
  int imageHue;
  int imageSaturation;
  RangeValue imageBrightness;
  bool singleFrame;
  int frameShape;
  RangeValue frameSize;
  int textureSideFuzziness;
  bool texturePlacement;
  int frameProportion;
  int innerSideFuzziness;
  ColourValue backgroundColor;
  RangeValue opacityLevels;
  int opacityLowFuzziness;
  int opacityHighFuzziness;
  PadValue relief;
  int patternBlur;
  PadValue deformation;
  PadValue meshDisplacement;
  int meshSmoothness;
  bool invertNuances;
  int nuanceDark;
  int nuanceBright;
  RangeValue effectLimiter;
  int deformationMode;
  int perspective;
};

Settings DecodeSettings(const std::int32_t* params);

// Writes the values of "Reset All Settings" into the slots; the pattern
// identifier and the background colour are left as they are.
void ResetSettings(std::int32_t* params);

}  // namespace corvane::tessaform
