/*
 * Holds the one table of skin bitmaps and the one table of cursors, and hands each out as a span
 * over a static array. Each bitmap row gives the resource id, the full width and height, the
 * number of equal cells side by side, the backdrop used when flattening, the function that draws
 * one cell, and a description. An optional last field names a deliverable's folder. Rows without a
 * folder all have distinct ids. Rows with a folder may reuse an id taken elsewhere, as 213, 219
 * and 220 do for the installer, Tessaform and Crestmark. A cursor row adds a hot spot instead of
 * cells and backdrop.
 */
#include "artwork_table.h"

#include "crestmark/crestmark_pictures.h"
#include "pictures/pictures.h"
#include "tessaform/tessaform_art.h"

namespace artwork {

namespace {

// Short name for the see-through backdrop, which most rows use: only single pictures take it, so
// their untouched pixels turn into pure white and are left out.
constexpr Backdrop kKeyed = Backdrop::kSeeThrough;

// In every row the width divides evenly by the cell count, so each cell is width / cells wide and
// full height. For example, 903 is 104 / 4 = 26 by 13, and 216 is 130 / 10 = 13 by 13. Every strip
// of more than one cell uses kPaper rather than see-through, so that a cell stays whole whether it
// is copied opaque or keyed. Only the paper tile, 117, is kOpaque, because it covers every pixel.
// Rows given a folder are written under that folder, so a repeated id there does not collide with
// the shared row or with another deliverable's row.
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
    // Tessaform's own (tessaform/<id>.bmp). Sizes chosen to fit the dialog's
    // places: the reset arrows five pixels left of a slider's end above its
    // track, the toggles and the mode switch beside their sliders, the page
    // arrows in the strip above the preview, the edit buttons in one row at
    // y 81 (x 635, 663, 689, 719) with "Back" below.
    {213, 14, 13, 1, kKeyed, DrawResetArrow, "small orange arrow turning back (reset a group)", "tessaform"},
    {219, 52, 13, 4, Backdrop::kPaper, DrawInvertToggle, "negative toggle: off, off pressed, on, on pressed",
     "tessaform"},
    {220, 52, 13, 4, Backdrop::kPaper, DrawPlacementToggle,
     "image/texture swap toggle: off, off pressed, on, on pressed", "tessaform"},
    {222, 24, 24, 1, kKeyed, DrawResetAll, "round orange button with an arrow turning back (reset all)", "tessaform"},
    {224, 20, 15, 1, kKeyed, DrawPreviousPage, "orange arrow to the left (previous viewer page)", "tessaform"},
    {225, 20, 15, 1, kKeyed, DrawNextPage, "orange arrow to the right (next viewer page)", "tessaform"},
    {226, 24, 24, 1, kKeyed, DrawRemovePattern, "pattern tile with a red minus (remove from the collection)",
     "tessaform"},
    {227, 26, 24, 1, kKeyed, DrawAddPattern, "pattern tile with a green plus (add to the collection)", "tessaform"},
    {228, 26, 20, 1, kKeyed, DrawBackToViewer, "arrow back to a grid of thumbnails (back to the viewer)", "tessaform"},
    {229, 28, 24, 1, kKeyed, DrawImportPattern, "folder with a blue arrow going in (import a pattern)", "tessaform"},
    {230, 28, 24, 1, kKeyed, DrawExportPattern, "picture with an orange arrow leaving it (export as JPEG)",
     "tessaform"},
    {231, 40, 20, 2, Backdrop::kPaper, DrawDeformationMode,
     "deformation mode: even push, push growing across the image", "tessaform"},
    {232, 37, 37, 1, kKeyed, DrawTessaformCancel, "round red cross (cancel), the size of the apply sign", "tessaform"},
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

// A 32 x 32 hand cursor whose hot spot, the pixel that counts as the click position, lies at (9,
// 1), near the raised fingertip.
const CursorArt kCursors[] = {
    {120, 32, 32, 9, 1, DrawHandCursor, "hand cursor pointing up with the index finger"},
};

}  // namespace

// The spans view static arrays whose size is deduced from their rows. They stay valid for the
// whole program and need no freeing, and a row added to a table appears in them with no other
// change.
std::span<const BitmapArt> Bitmaps() { return kBitmaps; }
std::span<const CursorArt> Cursors() { return kCursors; }

}  // namespace artwork
