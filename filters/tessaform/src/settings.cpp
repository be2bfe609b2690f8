#include "corvane/tessaform/settings.h"

namespace corvane::tessaform {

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

void ResetSettings(std::int32_t* p) {
  constexpr std::int32_t kCentredPad = EncodePad(25, 25);
  p[kShiftVertical] = 99;
  p[kShiftHorizontal] = 99;
  p[kOneToOne] = 0;
  p[kScaling] = 25;
  p[kRotation] = 25;
  p[kPatternHue] = 50;
  p[kPatternSaturation] = 50;
  p[kPatternBrightness] = 50;
  p[kImageHue] = 50;
  p[kImageSaturation] = 50;
  p[kImageBrightness] = EncodeRange(50, 0);
  p[kSingleFrame] = 0;
  p[kFrameShape] = 0;
  p[kFrameSize] = EncodeRange(100, 0);
  p[kTextureSideFuzziness] = 0;
  p[kTexturePlacement] = 0;
  p[kFrameProportion] = 0;
  p[kInnerSideFuzziness] = 0;
  p[kOpacityLevels] = EncodeRange(100, 0);
  p[kOpacityLowFuzziness] = 20;
  p[kOpacityHighFuzziness] = 20;
  p[kRelief] = kCentredPad;
  p[kPatternBlur] = 5;
  p[kDeformation] = kCentredPad;
  p[kMeshDisplacement] = kCentredPad;
  p[kMeshSmoothness] = 5;
  p[kInvertNuances] = 0;
  p[kNuanceDark] = 50;
  p[kNuanceBright] = 0;
  p[kEffectLimiter] = EncodeRange(100, 0);
  p[kDeformationMode] = 1;
  p[kPerspective] = 0;
}

}  // namespace corvane::tessaform
