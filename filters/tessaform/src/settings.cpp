#include "corvane/tessaform/settings.h"

namespace corvane::tessaform {

// Unpacks the flat int32 parameter array into Settings through named indices, so p must hold every
// index used. Flags become true when nonzero. Packed values go through DecodeRange, DecodePad or
// DecodeColour. The pattern id is converted to unsigned, keeping its bits.
Settings DecodeSettings(const std::int32_t* p) {
  Settings s;
  s.shiftVertical = p[kShiftVertical];
  s.shiftHorizontal = p[kShiftHorizontal];
  s.patternId = static_cast<std::uint32_t>(p[kPatternId]);
  s.oneToOne = p[kOneToOne] != 0;
  s.scaling = p[kScaling];
  s.rotation = p[kRotation];
  s.patternHue = p[kPatternHue];
  s.patternSaturation = p[kPatternSaturation];
  s.patternBrightness = p[kPatternBrightness];
  s.imageHue = p[kImageHue];
  s.imageSaturation = p[kImageSaturation];
  s.imageBrightness = DecodeRange(p[kImageBrightness]);
  s.singleFrame = p[kSingleFrame] != 0;
  s.frameShape = p[kFrameShape];
  s.frameSize = DecodeRange(p[kFrameSize]);
  s.textureSideFuzziness = p[kTextureSideFuzziness];
  s.texturePlacement = p[kTexturePlacement] != 0;
  s.frameProportion = p[kFrameProportion];
  s.innerSideFuzziness = p[kInnerSideFuzziness];
  s.backgroundColor = DecodeColour(p[kBackgroundColor]);
  s.opacityLevels = DecodeRange(p[kOpacityLevels]);
  s.opacityLowFuzziness = p[kOpacityLowFuzziness];
  s.opacityHighFuzziness = p[kOpacityHighFuzziness];
  s.relief = DecodePad(p[kRelief]);
  s.patternBlur = p[kPatternBlur];
  s.deformation = DecodePad(p[kDeformation]);
  s.meshDisplacement = DecodePad(p[kMeshDisplacement]);
  s.meshSmoothness = p[kMeshSmoothness];
  s.invertNuances = p[kInvertNuances] != 0;
  s.nuanceDark = p[kNuanceDark];
  s.nuanceBright = p[kNuanceBright];
  s.effectLimiter = DecodeRange(p[kEffectLimiter]);
  s.deformationMode = p[kDeformationMode];
  s.perspective = p[kPerspective];
  return s;
}

// Defaults are written in place through ApplyResets and the parameter description.
void ResetSettings(std::int32_t* p) { ApplyResets(kTessaformParameters, p); }

}  // namespace corvane::tessaform
