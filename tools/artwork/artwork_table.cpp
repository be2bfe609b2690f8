#include "artwork_table.h"

#include "crestmark/crestmark_pictures.h"
#include "pictures/pictures.h"

namespace artwork {

namespace {

constexpr Backdrop kKeyed = Backdrop::kSeeThrough;

const BitmapArt kBitmaps[] = {
    {117, 57, 82, 1, Backdrop::kOpaque, DrawPaperTile, "background tile, light beige paper"},
    {121, 9, 9, 1, kKeyed, DrawSliderKnob, "slider thumb, small orange knob"},
    {128, 52, 13, 4, Backdrop::kPaper, DrawCheckBox,
     "check box: unchecked, unchecked pressed, checked, checked pressed"},
    {131, 12, 5, 1, kKeyed, DrawMeterCell, "progress meter cell, orange bar"},
    {200, 25, 17, 1, kKeyed, DrawUndoArrow, "undo arrow"},
    {201, 25, 17, 1, kKeyed, DrawRedoArrow, "redo arrow"},
    {202, 37, 37, 1, kKeyed, DrawApplySign, "round green check (apply)"},
    {203, 58, 20, 1, kKeyed, DrawCancelButton, "orange rounded button \"Cancel\""},
    {204, 56, 20, 1, kKeyed, DrawDeleteButton, "orange rounded button \"Delete\""},
    {205, 47, 20, 1, kKeyed, DrawSaveButton, "orange rounded button \"Save\""},
    {211, 25, 25, 1, kKeyed, DrawLargeDie, "die (random settings)"},
    {212, 19, 19, 1, kKeyed, DrawSmallDie, "small die (variations)"},
    {215, 24, 24, 1, kKeyed, DrawHelpSign, "round blue question mark (help)"},
    {217, 64, 16, 4, Backdrop::kPaper, DrawEyeToggle,
     "visibility toggle: crossed-out eye, pressed, eye, pressed"},
    {235, 38, 37, 1, kKeyed, DrawCancelSign, "round red cross (cancel)"},
    {237, 26, 24, 1, kKeyed, DrawExportButton, "diskette with an arrow (export the user presets)"},
    // Aqualume's own: 216 may mean another picture in another deliverable.
    {216, 130, 13, 10, Backdrop::kPaper, DrawSpiralityStrip,
     "spirality: none, S-curve, four-armed whirl, mirrored whirl, mirrored S-curve; each pressed "
     "cell shows the state a release steps to",
     "aqualume"},
    // The installer only.
    {213, 170, 106, 1, kKeyed, DrawInstallerLogo, "the family's logo, a raven badge and the name", "installer"},
    {219, 58, 20, 1, kKeyed, DrawInstallButton, "orange rounded button \"Install\"", "installer"},
    {220, 61, 20, 1, kKeyed, DrawEnjoyButton, "orange rounded button \"Enjoy\"", "installer"},
    // The kit showcase (a test program of the kit) only.
    {901, 104, 130, 1, Backdrop::kPaper, DrawGallerySheet, "showcase: gallery sheet, 20 emblems of 26 x 26"},
    {902, 130, 13, 10, Backdrop::kPaper, DrawLevelSwitch, "showcase: five-level switch, each also pressed"},
    {903, 104, 13, 4, Backdrop::kPaper, DrawSlideSwitch, "showcase: slide switch: off, pressed, on, pressed"},
    {904, 50, 21, 1, kKeyed, DrawResetButton, "showcase: ivory \"Reset\" button"},
    {905, 50, 21, 1, kKeyed, DrawResetButtonPressed, "showcase: ivory \"Reset\" button, pressed"},
    {906, 20, 20, 1, kKeyed, DrawPlayButton, "showcase: round orange play button"},
    // Crestmark's own pictures.
    {218, 64, 16, 4, Backdrop::kPaper, DrawConvexityToggle,
     "convexity toggle: raised bead, pressed, dimple, pressed", "crestmark"},
    {219, 64, 20, 1, kKeyed, DrawResetAllButton, "orange rounded button \"Reset All\"", "crestmark"},
    {220, 64, 16, 4, Backdrop::kPaper, DrawGapToggle,
     "gap toggle: four tiles, pressed, every other tile left out, pressed", "crestmark"},
    {666, 18, 18, 1, kKeyed, DrawResetLayerButton, "round orange reset button with a turning arrow", "crestmark"},
};

const CursorArt kCursors[] = {
    {120, 32, 32, 9, 1, DrawHandCursor, "hand cursor pointing up with the index finger"},
};

}  // namespace

std::span<const BitmapArt> Bitmaps() { return kBitmaps; }
std::span<const CursorArt> Cursors() { return kCursors; }

}  // namespace artwork
