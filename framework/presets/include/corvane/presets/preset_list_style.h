// Where the filters' preset lists and save dialogs differ from each other.
#pragma once

namespace corvane {

struct PresetListStyle {
  int userPresetLimit = 150;     // user presets listed at most
  bool opensOnLastUsed = false;  // the first fill selects ">Last Used" (else the default factory preset)
  bool exportButton = false;     // the save dialog offers to export the user presets (picture 237)
  int labelIndent = 14;          // "Enter Preset Name:" starts this far right of the name field
};

}  // namespace corvane
