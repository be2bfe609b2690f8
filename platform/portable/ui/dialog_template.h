#pragma once
// Classic dialog templates (DLGTEMPLATE followed by DLGITEMTEMPLATE records),
// the bytes a Windows resource compiler writes for a DIALOG statement and the
// kit builds in memory for its popups.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "corvane/platform/surface.h"

namespace corvane::platform::portable {

struct DialogItemTemplate {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  Rect units;               // dialog units: x, y, x + cx, y + cy
  int id = 0;               // the 16-bit id, as a non-negative number
  uint16_t classOrdinal = 0;  // 0 when the class is named
  std::string className;
  std::string title;
};

struct DialogTemplate {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  Rect units;
  std::string title;
  bool hasFont = false;
  int pointSize = 0;
  std::string fontFace;
  std::vector<DialogItemTemplate> items;
};

// nullopt for bytes that are too short, extended templates, or items that
// run past the end.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const uint8_t> bytes);

// Dialog units to pixels with the portable font's base units (6 x 13),
// rounded as MapDialogRect does.
int HorizontalUnitsToPixels(int units);
int VerticalUnitsToPixels(int units);

}  // namespace corvane::platform::portable
