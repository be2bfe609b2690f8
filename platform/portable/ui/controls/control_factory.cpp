/*
 * Builds the drawn control for a dialog template item from its class ordinal, returning null for
 * classes that are not drawn. Combo boxes are the only class whose style is read: the type bits
 * choose between an editable field and a drop-down list, and the sort bit makes the item list
 * sorted.
 */
#include <memory>

#include "portable/ui/controls/button.h"
#include "portable/ui/controls/combo_box.h"
#include "portable/ui/controls/controls.h"
#include "portable/ui/controls/edit_control.h"
#include "portable/ui/controls/list_box.h"
#include "portable/ui/win32_styles.h"

namespace corvane::platform::portable {

std::unique_ptr<StandardControl> MakeStaticText(Window self);  // static_text.cpp

std::unique_ptr<StandardControl> MakeStandardControl(Window self, uint16_t classOrdinal, uint32_t style) {
  switch (classOrdinal) {
    case styles::kClassButton:
      return std::make_unique<ButtonControl>(self);
    case styles::kClassEdit:
      return std::make_unique<EditControl>(self);
    case styles::kClassStatic:
      return MakeStaticText(self);
    case styles::kClassListBox:
      return std::make_unique<ListBoxControl>(self);
    case styles::kClassComboBox: {
      // A simple combo (list always shown) is drawn as an editable one.
      bool editable = (style & styles::kCbsTypeMask) != styles::kCbsDropDownList;
      return std::make_unique<ComboBox>(self, editable, (style & styles::kCbsSort) != 0);
    }
    default:
      return nullptr;
  }
}

}  // namespace corvane::platform::portable
