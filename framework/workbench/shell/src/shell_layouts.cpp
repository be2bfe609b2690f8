/*
 * Fixed main-dialog layouts of three filters: title and version, client size, where each common
 * control sits, how the window is placed, whether a small screen is warned about, and which help
 * document and home page to open.
 */
#include "corvane/shell/shell_layout.h"

namespace corvane::shell {

namespace {

// Builds a rectangle from a corner and a size, so Box(576, 472, 160, 10) is {576, 472, 736, 482}.
constexpr platform::Rect Box(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

}  // namespace

// Centred on the screen, with a small-screen warning. The preview is 500 pixels square, the most
// PreviewArea keeps. The performance meter, {24, 528, 54, 543}, sits just left of the hint line.
const ShellLayout kAqualumeLayout = {
    .title = "Aqualume",
    .version = "1.15",
    .clientSize = {776, 546},
    .presetList = Box(576, 472, 160, 10),
    .hintLine = {62, 528, 300, 542},
    .warnsOnSmallScreen = true,
    .placement = Placement::kCentreOnScreen,
    .apply = {608, 500},
    .cancel = {661, 500},
    .cancelPicture = 235,
    .help = {749, 3},
    .random = {641, 432},
    .undo = {628, 412},
    .redo = {656, 412},
    .homePageLink = {606, 5},
    .performanceMeter = Box(24, 528, 30, 15),
    .preview = {26, 22, 526, 522},
    .progressStrip = {326, 7},
    .progressLength = 160,
    .sideButtonsUndo = false,
    .helpDocument = "Aqualume.htm",
    .homePage = "aqualume/",
};

// Like Aqualume it is centred on the screen and warns on a small screen. Its preview starts five
// pixels from the client's corner.
const ShellLayout kCrestmarkLayout = {
    .title = "Crestmark",
    .version = "1.12",
    .clientSize = {750, 529},
    .presetList = Box(555, 455, 160, 10),
    .hintLine = {41, 511, 300, 525},
    .warnsOnSmallScreen = true,
    .placement = Placement::kCentreOnScreen,
    .apply = {587, 483},
    .cancel = {640, 483},
    .cancelPicture = 235,
    .help = {723, 502},
    .random = {589, 419},
    .undo = {655, 425},
    .redo = {683, 425},
    .homePageLink = {603, 2},
    .performanceMeter = Box(3, 511, 30, 15),
    .preview = {5, 5, 505, 505},
    .progressStrip = {345, 515},
    .progressLength = 160,
    .sideButtonsUndo = false,
    .helpDocument = "Crestmark.chm",
    .homePage = "crestmark/",
};

// The only layout here that keeps the template's client centre, does not warn on a small screen,
// and lets the mouse's side buttons undo and redo.
const ShellLayout kTessaformLayout = {
    .title = "Tessaform",
    .version = "1.31",
    .clientSize = {831, 543},
    .presetList = Box(567, 502, 160, 10),
    .hintLine = {71, 526, 450, 540},
    .warnsOnSmallScreen = false,
    .placement = Placement::kKeepTemplateClientCentre,
    .apply = {739, 494},
    .cancel = {785, 494},
    .cancelPicture = 232,
    .help = {804, 3},
    .random = {667, 411},
    .undo = {654, 391},
    .redo = {682, 391},
    .homePageLink = {617, 5},
    .performanceMeter = Box(19, 526, 30, 15),
    .preview = {21, 21, 521, 521},
    .progressStrip = {281, 7},
    .progressLength = 180,
    .sideButtonsUndo = true,
    .helpDocument = "Tessaform.chm",
    .homePage = "tessaform/",
};

}  // namespace corvane::shell
