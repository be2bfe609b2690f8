/*
 * Turns the generator and reset commands into writes of control values through a GeneratorTarget.
 * RunGeneratorCommand derives three flags from the command (all, mode, random) and hands them to a
 * Blocks object made for that one call, whose Run picks the blocks to run. Each block first writes
 * fixed values to its slots and, only when random is set, overwrites some of them with random
 * picks. Blocks read values that earlier writes left behind (frame size, deformation), so the
 * order in Run and RunAll matters. C can raise mode_ to 2, which changes what F and IC do later in
 * the same run.
 */
#include "corvane/tessaform/dialog/generator_commands.h"

#include <algorithm>
#include <cstdlib>

#include "corvane/presets/control_values.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/workbench/random.h"

namespace corvane::tessaform {

namespace {

// Marks that R got no third argument, so the pick goes to RandomInt over a to b.
constexpr int kAlways = 0xFFFFFF;
// How many random picks PickPattern makes before it gives up and leaves the pattern unchanged.
constexpr int kPatternTries = 20;
// Both axes at 25, the centre of a pad value; E writes it into relief, deformation and mesh
// displacement before any random pick.
constexpr std::int32_t kCentre = EncodePad(25, 25);

// R(a, b, c, d) of the blocks; R(a, b, always) is RandomInt(a, b).
int R(int a, int b, int c = kAlways, int d = 0) { return c == kAlways ? RandomInt(a, b) : RandomPick(a, b, c, d); }

class Blocks {
 public:
  Blocks(GeneratorTarget& target, bool all, int mode, bool random)
      : t_(target), all_(all), mode_(mode), random_(random) {}

  // Random Settings and Colour Variations both start with C, but only Random Settings has all_ set
  // and goes on to RunAll, whose blocks then see any mode_ of 2 that C set.
  void Run(std::int32_t command) {
    switch (command) {
      case kCommandRandomSettings:
      case kCommandColourVariations:
        C();
        if (all_) RunAll();
        return;
      // Reset All has all_ set but skips C, so pattern and image colours come only from PC and IC.
      case kCommandResetAll:
        RunAll();
        return;
      case kCommandResetOpacity: O(); return;
      case kCommandRandomPatterns:
      case kCommandResetPattern:
        P();
        // For Random Patterns and Reset Pattern mode_ is 0, so PC follows P every time here.
        if (mode_ == 0) PC();
        return;
      case kCommandResetPatternColour: PC(); return;
      case kCommandFrameVariations:
      case kCommandResetFrame: F(); return;
      case kCommandResetImageColour: IC(); return;
      case kCommandEffectVariations:
      case kCommandResetEffects:
        E();
        O();
        return;
      default:
        return;
    }
  }

 private:
  // "Reset All"'s work: the rotation, then every block after C once.
  void RunAll() {
    // P overwrites this rotation when random_ is set, so the 25 stands only for Reset All.
    t_.Write(kRotation, 25);
    P();
    PC();
    F();
    IC();
    E();
    O();
  }

  // The gap between the two values packed in the frame size range; C and E use it to tell a wide
  // band from a narrow one.
  int FrameBand() const {
    const RangeValue size = DecodeRange(t_.Value(kFrameSize));
    return size.first - size.second;
  }

  // Pattern colours are always picked; image colours are picked only for a band under 50, and
  // otherwise mode_ becomes 2, which sends F to its last branch and makes IC do nothing.
  void C() {
    t_.Write(kPatternHue, R(0, 150, 100, 50));
    t_.Write(kPatternSaturation, R(20, 110, 80, 50));
    t_.Write(kPatternBrightness, R(40, 110, 80, 50));
    if (FrameBand() < 50) {
      t_.Write(kImageHue, R(45, 110, 55, 50));
      t_.Write(kImageSaturation, R(20, 110, 80, 50));
      const int gamma = R(40, 110, 80, 50);
      const int lift = R(0, 50, 20, 10);
      t_.Write(kImageBrightness, EncodeRange(gamma, lift));
    } else {
      mode_ = 2;
    }
  }

  void P() {
    t_.Write(kPatternBlur, 5);
    // Perspective is kept only when mode_ is 0 and all_ is unset, which is Random Patterns or
    // Reset Pattern on their own.
    if (mode_ != 0 || all_) t_.Write(kPerspective, 0);
    t_.Write(kShiftVertical, 99);
    t_.Write(kShiftHorizontal, 99);
    // The reset path turns 1:1 off and sets scaling 25; the pattern and rotation stay as they are.
    if (!random_) {
      t_.Write(kOneToOne, kToggleOff);
      t_.Write(kScaling, 25);
      return;
    }
    PickPattern();
    // One of seven steps of 12.5, rounded down by integer division: a pick of 3 gives 75 / 2 = 37,
    // so rotation runs from 12 to 87.
    t_.Write(kRotation, R(1, 7) * 25 / 2);
    // Scaling is picked only while 1:1 is off; a pick above 50 is cut to 50 and, outside mode 0, a
    // random perspective is written instead.
    if (!ToggleIsOn(t_.Value(kOneToOne))) {
      int scaling = R(0, 100, 75, 25);
      if (scaling > 50) {
        scaling = 50;
        if (mode_ != 0) t_.Write(kPerspective, R(50, 100, 75, 0));
      }
      t_.Write(kScaling, scaling);
    }
    t_.Write(kPatternBlur, R(0, 50, 15, 5));
  }

  // A random pattern from the loaded ones beyond the two built in; when no
  // try finds one that can be used, the pattern stays as it is.
  void PickPattern() {
    const int count = t_.PatternCount();
    // At least four patterns are needed; picks run from index 2 to the last, so the first two are
    // never chosen.
    if (count <= 3) return;
    for (int attempt = 0; attempt < kPatternTries; ++attempt) {
      const int index = R(2, count - 1);
      if (t_.PatternUsable(index)) {
        t_.UsePattern(index);
        return;
      }
    }
  }

  void PC() {
    for (int slot : {kPatternHue, kPatternSaturation, kPatternBrightness}) {
      // Each of the three channels gets its own pick when random, or 50 otherwise.
      t_.Write(slot, random_ ? R(30, 150, 70, 50) : 50);
    }
  }

  // Every call first restores the frame defaults; the random part then sizes the frame from how
  // far the deformation sits from its centre.
  void F() {
    t_.Write(kFrameSize, EncodeRange(100, 0));
    t_.Write(kTextureSideFuzziness, 0);
    t_.Write(kInnerSideFuzziness, 0);
    t_.Write(kTexturePlacement, kToggleOff);
    t_.Write(kFrameProportion, 0);
    if (!random_) {
      t_.Write(kSingleFrame, kToggleOff);
      t_.Write(kFrameShape, 0);
      return;
    }
    const PadValue deformation = DecodePad(t_.Value(kDeformation));
    // z is the larger offset from 25 on either axis, times two thirds: deformation (31, 22) has
    // offsets 6 and 3, so z = 6 * 2 / 3 = 4. In RunAll this reads the deformation from before E
    // rewrites it.
    const int z = std::max(std::abs(deformation.x - 25), std::abs(deformation.y - 25)) * 2 / 3;
    if (mode_ < 2) {
      // The frame range runs from z to 10 to 30 above z: with z = 4 and a pick of 5,
      // EncodeRange(19, 4).
      const int inner = R(0, 20) + z + 10;
      t_.Write(kFrameSize, EncodeRange(inner, z));
      if (R(0, 100) < 50) {
        t_.Write(kTexturePlacement, kToggleOn);
        t_.Write(kTextureSideFuzziness, R(0, 40));
        t_.Write(kInnerSideFuzziness, R(0, 10));
        t_.Write(kFrameProportion, R(20, 90));
      } else {
        t_.Write(kFrameProportion, R(20, 70, 50, 0));
        t_.Write(kTextureSideFuzziness, R(0, 20));
        t_.Write(kInnerSideFuzziness, R(0, 20, 10, 0));
      }
    } else if (R(0, 100) >= 25) {
      t_.Write(kFrameProportion, R(0, 10, 5, 0));
      t_.Write(kInnerSideFuzziness, R(0, 10));
      t_.Write(kFrameSize, EncodeRange(100, z));
    }
  }

  void IC() {
    // Image colours are reset only in mode 0, so in Random Settings they keep what C wrote.
    if (mode_ != 0) return;
    t_.Write(kImageHue, 50);
    t_.Write(kImageSaturation, 50);
    t_.Write(kImageBrightness, EncodeRange(50, 0));
  }

  // Writes the effect defaults first; the random part then picks nuances, a signed deformation
  // offset, relief and sometimes mesh displacement.
  void E() {
    t_.Write(kEffectLimiter, EncodeRange(100, 0));
    t_.Write(kInvertNuances, kToggleOff);
    t_.Write(kDeformationMode, 1);
    t_.Write(kNuanceDark, 50);
    t_.Write(kNuanceBright, 0);
    for (int slot : {kRelief, kDeformation, kMeshDisplacement}) t_.Write(slot, kCentre);
    t_.Write(kMeshSmoothness, 5);
    if (!random_) return;
    t_.Write(kNuanceDark, R(10, 90, 50, 50));
    t_.Write(kNuanceBright, R(0, 80, 40, 0));
    if (R(0, 100) < 15) t_.Write(kInvertNuances, kToggleOn);
    const int a = R(2, 10);
    // Both offsets start from the same base a (2 to 10) plus 0 to 3 each, so they differ by at
    // most 3.
    int ex = a + R(0, 3);
    int ey = a + R(0, 3);
    // The first roll negates x alone; the second negates both, so when both hit, x is back to
    // positive and y is negative.
    if (R(0, 100) < 30) ex = -ex;
    if (R(0, 100) < 30) {
      ex = -ex;
      ey = -ey;
    }
    // Division by 51 gives 0 or 1 for either range (35 / 51 = 0, 100 / 51 = 1); a band under 50
    // draws from 35 to 100, so 1 comes more often there.
    t_.Write(kDeformationMode, (FrameBand() < 50 ? R(35, 100) : R(0, 80)) / 51);
    t_.Write(kDeformation, EncodePad(25 - ex, 25 - ey));
    const int rx = R(14, 36);
    const int ry = R(14, 36);
    // A relief with both axes within 18 to 32 keeps the full effect limiter; any other relief
    // narrows it to a top of 70 to 90 and a bottom of 0 to 30.
    const auto calm = [](int v) { return v >= 18 && v <= 32; };
    if (!(calm(rx) && calm(ry))) {
      const int high = 90 - R(0, 20);
      const int low = R(0, 30);
      t_.Write(kEffectLimiter, EncodeRange(high, low));
    }
    t_.Write(kRelief, EncodePad(rx, ry));
    if (R(0, 100) < 15) {
      const int mx = R(10, 40);
      const int my = R(10, 40);
      t_.Write(kMeshDisplacement, EncodePad(mx, my));
      t_.Write(kMeshSmoothness, R(0, 5));
    }
  }

  // Opacity has no random part: every command that runs O writes the same values.
  void O() {
    t_.Write(kOpacityLevels, EncodeRange(100, 0));
    t_.Write(kOpacityLowFuzziness, 20);
    t_.Write(kOpacityHighFuzziness, 20);
  }

  GeneratorTarget& t_;
  bool all_;
  int mode_;
  bool random_;
};

}  // namespace

// The two ranges cover every command numbered between their ends, not just the named ones.
bool IsGeneratorCommand(std::int32_t command) {
  return command == kCommandRandomSettings || command == kCommandRandomPatterns ||
         command == kCommandFrameVariations || (command >= kCommandEffectVariations && command <= kCommandColourVariations) ||
         (command >= kCommandResetAll && command <= kCommandResetEffects);
}

void RunGeneratorCommand(std::int32_t command, GeneratorTarget& target) {
  if (!IsGeneratorCommand(command)) return;
  // "Random Settings Generator" runs every block at random and in its first
  // mode; the variation commands run their block at random; the RANDOM flag
  // lives only for the command that set it.
  const bool all = command == kCommandRandomSettings || command == kCommandResetAll;
  // Mode 1 only for Random Settings; every other command starts in mode 0.
  const int mode = command == kCommandRandomSettings ? 1 : 0;
  const bool random = command == kCommandRandomSettings || command == kCommandRandomPatterns ||
                      command == kCommandFrameVariations || command == kCommandEffectVariations;
  // A new Blocks for each command, so a mode_ of 2 set by C ends with this call.
  Blocks(target, all, mode, random).Run(command);
}

}  // namespace corvane::tessaform
