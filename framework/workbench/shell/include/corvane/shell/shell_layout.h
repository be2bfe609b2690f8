// Where a filter's main dialog puts the shell's parts: its client size, the
// preset list, the hint line, the common buttons, the link, the performance
// meter, the preview and the progress strip, and what the dialog calls itself.
#pragma once

#include <cstdint>

#include "corvane/platform/surface.h"

namespace corvane::shell {

// How the dialog window is placed once it has its client size.
enum class Placement {
  kCentreOnScreen,           // the whole window centred on the screen
  kKeepTemplateClientCentre  // the client area keeps the centre the template gave it
};

struct ShellLayout {
  const char* title;    // the filter's display name, first word of the caption
  const char* version;  // shown after it: "Aqualume 1.15"
  platform::Size clientSize;
  platform::Rect presetList;  // where the preset list 1033 is moved (its height is the closed box's)
  platform::Rect hintLine;
  bool warnsOnSmallScreen;  // below 1000 x 740 the user is told the dialog may not fit
  Placement placement;

  platform::Point apply;
  platform::Point cancel;
  std::uint32_t cancelPicture;  // 235; Tessaform's own is 232
  platform::Point help;
  platform::Point random;
  platform::Point undo;
  platform::Point redo;
  platform::Point homePageLink;
  platform::Rect performanceMeter;  // hover area and where a pass's time is printed
  platform::Rect preview;           // the 500 x 500 preview area
  platform::Point progressStrip;    // origin of the strip of cells
  int progressLength;               // its length in pixels

  bool sideButtonsUndo;      // the mouse's side buttons act as undo and redo
  const char* helpDocument;  // the help file opened, written beside its pictures
  const char* homePage;      // the filter's page, after the family's site address
};

// The main dialogs of the three filters.
extern const ShellLayout kAqualumeLayout;
extern const ShellLayout kCrestmarkLayout;
extern const ShellLayout kTessaformLayout;

}  // namespace corvane::shell
