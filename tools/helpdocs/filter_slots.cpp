#include "filter_slots.h"

#include <cstdlib>
#include <stdexcept>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/crestmark/crestmark_params.h"
#include "corvane/tessaform/tessaform_params.h"

namespace helpdocs {

namespace {

namespace aq = corvane::aqualume;
namespace cm = corvane::crestmark;
namespace tf = corvane::tessaform;

constexpr SlotKind P = SlotKind::kPlain, Pad = SlotKind::kPad, R = SlotKind::kRange, C = SlotKind::kColour;

const FilterSlots& Aqualume() {
  static const FilterSlots slots{
      "Aqualume", aq::kFilterId, aq::kRevision, &aq::kAqualumeFieldTable,
      {{"Wave1PlacementVertical", aq::kWave1PlacementVertical, P},
       {"Wave1PlacementHorizontal", aq::kWave1PlacementHorizontal, P},
       {"Wave2PlacementVertical", aq::kWave2PlacementVertical, P},
       {"Wave2PlacementHorizontal", aq::kWave2PlacementHorizontal, P},
       {"Wave1Intensity", aq::kWave1Intensity, P},
       {"Wave2Intensity", aq::kWave2Intensity, P},
       {"Wave1Frequency", aq::kWave1Frequency, P},
       {"Wave2Frequency", aq::kWave2Frequency, P},
       {"Wave1Decay", aq::kWave1Decay, P},
       {"Wave2Decay", aq::kWave2Decay, P},
       {"Wave1Sweep", aq::kWave1Sweep, P},
       {"Wave2Sweep", aq::kWave2Sweep, P},
       {"Wave1Shape", aq::kWave1Shape, P},
       {"Wave2Shape", aq::kWave2Shape, P},
       {"Lighting", aq::kLighting, Pad},
       {"BrightnessCorrection", aq::kBrightnessCorrection, R},
       {"BackgroundColor", aq::kBackgroundColor, C},
       {"ViewAngle", aq::kViewAngle, P},
       {"Refraction", aq::kRefraction, P},
       {"Wave1Rotation", aq::kWave1Rotation, P},
       {"Wave2Rotation", aq::kWave2Rotation, P},
       {"Wave1Expander", aq::kWave1Expander, P},
       {"Wave2Expander", aq::kWave2Expander, P},
       {"Contrast", aq::kContrast, P},
       {"Wave1Spirality", aq::kWave1Spirality, P},
       {"Wave2Spirality", aq::kWave2Spirality, P},
       {"Wave1Visibility", aq::kWave1Visibility, P},
       {"Wave2Visibility", aq::kWave2Visibility, P},
       {"TransparencyMask", aq::kTransparencyMask, P},
       {"ShowEdges", aq::kShowEdges, P}}};
  return slots;
}

const FilterSlots& Crestmark() {
  static const FilterSlots slots{
      "Crestmark", cm::kFilterId, cm::kRevision, &cm::kCrestmarkFieldTable,
      {{"Layer1ShiftVertical", cm::kLayer1ShiftVertical, P},
       {"Layer1ShiftHorizontal", cm::kLayer1ShiftHorizontal, P},
       {"Layer2ShiftVertical", cm::kLayer2ShiftVertical, P},
       {"Layer2ShiftHorizontal", cm::kLayer2ShiftHorizontal, P},
       {"Layer1Intensity", cm::kLayer1Intensity, P},
       {"Layer2Intensity", cm::kLayer2Intensity, P},
       {"Layer1Frequency", cm::kLayer1Frequency, P},
       {"Layer2Frequency", cm::kLayer2Frequency, P},
       {"Layer1Expander", cm::kLayer1Expander, P},
       {"Layer2Expander", cm::kLayer2Expander, P},
       {"Layer1Shape", cm::kLayer1Shape, P},
       {"Layer2Shape", cm::kLayer2Shape, P},
       {"BackgroundColor", cm::kBackgroundColor, C},
       {"ViewAngle", cm::kViewAngle, P},
       {"Refraction", cm::kRefraction, P},
       {"OpacityLevels", cm::kOpacityLevels, R},
       {"Layer1Rotation", cm::kLayer1Rotation, P},
       {"Layer2Rotation", cm::kLayer2Rotation, P},
       {"Layer1Gap", cm::kLayer1Gap, P},
       {"Layer2Gap", cm::kLayer2Gap, P},
       {"ShadowDensity", cm::kShadowDensity, P},
       {"Layer1Convexity", cm::kLayer1Convexity, P},
       {"Layer2Convexity", cm::kLayer2Convexity, P},
       {"Layer1Visibility", cm::kLayer1Visibility, P},
       {"Layer2Visibility", cm::kLayer2Visibility, P},
       {"BrightnessOfEffect", cm::kBrightnessOfEffect, P},
       {"GlobalFrequency", cm::kGlobalFrequency, P},
       {"GlobalRotation", cm::kGlobalRotation, P},
       {"LightAngle", cm::kLightAngle, P},
       {"OpacityLowFuzziness", cm::kOpacityLowFuzziness, P},
       {"OpacityHighFuzziness", cm::kOpacityHighFuzziness, P},
       {"Layer3ShiftVertical", cm::kLayer3ShiftVertical, P},
       {"Layer3ShiftHorizontal", cm::kLayer3ShiftHorizontal, P},
       {"Layer3Intensity", cm::kLayer3Intensity, P},
       {"Layer3Frequency", cm::kLayer3Frequency, P},
       {"Layer3Expander", cm::kLayer3Expander, P},
       {"Layer3Shape", cm::kLayer3Shape, P},
       {"Layer3Rotation", cm::kLayer3Rotation, P},
       {"Layer3Gap", cm::kLayer3Gap, P},
       {"Layer3Convexity", cm::kLayer3Convexity, P},
       {"Layer3Visibility", cm::kLayer3Visibility, P}}};
  return slots;
}

const FilterSlots& Tessaform() {
  static const FilterSlots slots{
      "Tessaform", tf::kFilterId, tf::kRevision, &tf::kTessaformFieldTable,
      {{"ShiftVertical", tf::kShiftVertical, P},
       {"ShiftHorizontal", tf::kShiftHorizontal, P},
       {"PatternId", tf::kPatternId, P},
       {"OneToOne", tf::kOneToOne, P},
       {"Scaling", tf::kScaling, P},
       {"Rotation", tf::kRotation, P},
       {"PatternHue", tf::kPatternHue, P},
       {"PatternSaturation", tf::kPatternSaturation, P},
       {"PatternBrightness", tf::kPatternBrightness, P},
       {"ImageHue", tf::kImageHue, P},
       {"ImageSaturation", tf::kImageSaturation, P},
       {"ImageBrightness", tf::kImageBrightness, R},
       {"SingleFrame", tf::kSingleFrame, P},
       {"FrameShape", tf::kFrameShape, P},
       {"FrameSize", tf::kFrameSize, R},
       {"TextureSideFuzziness", tf::kTextureSideFuzziness, P},
       {"TexturePlacement", tf::kTexturePlacement, P},
       {"FrameProportion", tf::kFrameProportion, P},
       {"InnerSideFuzziness", tf::kInnerSideFuzziness, P},
       {"BackgroundColor", tf::kBackgroundColor, C},
       {"OpacityLevels", tf::kOpacityLevels, R},
       {"OpacityLowFuzziness", tf::kOpacityLowFuzziness, P},
       {"OpacityHighFuzziness", tf::kOpacityHighFuzziness, P},
       {"Relief", tf::kRelief, Pad},
       {"PatternBlur", tf::kPatternBlur, P},
       {"Deformation", tf::kDeformation, Pad},
       {"MeshDisplacement", tf::kMeshDisplacement, Pad},
       {"MeshSmoothness", tf::kMeshSmoothness, P},
       {"InvertNuances", tf::kInvertNuances, P},
       {"NuanceDark", tf::kNuanceDark, P},
       {"NuanceBright", tf::kNuanceBright, P},
       {"EffectLimiter", tf::kEffectLimiter, R},
       {"DeformationMode", tf::kDeformationMode, P},
       {"Perspective", tf::kPerspective, P}}};
  return slots;
}

bool ParseInt(const std::string& text, long& value, int base = 10) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, base);
  return end != nullptr && *end == '\0';
}

}  // namespace

const NamedSlot* FilterSlots::Find(const std::string& name) const {
  for (const NamedSlot& s : slots)
    if (name == s.name) return &s;
  return nullptr;
}

const FilterSlots& SlotsOf(const std::string& filter) {
  if (filter == "Aqualume") return Aqualume();
  if (filter == "Crestmark") return Crestmark();
  if (filter == "Tessaform") return Tessaform();
  throw std::invalid_argument("no help renders for the filter " + filter);
}

std::optional<std::int32_t> EncodeSlotValue(SlotKind kind, const std::string& text) {
  long a = 0, b = 0;
  switch (kind) {
    case SlotKind::kPlain:
      if (!ParseInt(text, a)) return std::nullopt;
      return static_cast<std::int32_t>(a);
    case SlotKind::kPad:
    case SlotKind::kRange: {
      const std::size_t cut = text.find(kind == SlotKind::kPad ? ',' : '/');
      if (cut == std::string::npos || !ParseInt(text.substr(0, cut), a) || !ParseInt(text.substr(cut + 1), b))
        return std::nullopt;
      if (a < 0 || b < 0 || a > (kind == SlotKind::kPad ? 127 : 511)) return std::nullopt;
      return static_cast<std::int32_t>(kind == SlotKind::kPad ? (b << 7) + a : (b << 9) + a);
    }
    case SlotKind::kColour: {
      const std::size_t cut = text.find(':');
      if (cut == std::string::npos || text.size() != cut + 7 || !ParseInt(text.substr(0, cut), a) || a < 0 || a > 3 ||
          !ParseInt(text.substr(cut + 1), b, 16))
        return std::nullopt;
      const long red = (b >> 16) & 0xFF, green = (b >> 8) & 0xFF, blue = b & 0xFF;
      return static_cast<std::int32_t>((a << 24) + (blue << 16) + (green << 8) + red);
    }
  }
  return std::nullopt;
}

}  // namespace helpdocs
