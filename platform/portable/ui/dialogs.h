#pragma once
// Modal dialogs of the portable window tree: a dialog described in pixels
// (from a template, or built by the platform for its message boxes and
// choosers), created, run in a nested modal loop with its owner disabled, and
// destroyed.

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/platform/window.h"
#include "portable/ui/dialog_template.h"

namespace corvane::platform::portable {

struct DialogItemSpec {
  uint16_t classOrdinal = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  Rect rect;  // client pixels; a combo box's height includes its list
  int id = 0;
  std::string text;
};

struct DialogSpec {
  std::string name;  // for the event log
  uint32_t style = 0;
  uint32_t exStyle = 0;
  std::string title;
  FontSpec font;
  Size clientSize;
  bool centred = false;
  Point position;  // when not centred: from the owner's client origin (or the screen's)
  std::vector<DialogItemSpec> items;
};

// Dialog units to pixels with the base units of the portable font.
DialogSpec SpecFromTemplate(const DialogTemplate& dialogTemplate, std::string name);

intptr_t RunDialogSpec(const DialogSpec& spec, Window owner, DialogHandler& handler, intptr_t initParam);

}  // namespace corvane::platform::portable
