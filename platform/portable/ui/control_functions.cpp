// The program's side of the standard controls: combo box items, selection,
// exact search and limits, and clicking a button.
#include "corvane/platform/window.h"
#include "portable/ui/controls/button.h"
#include "portable/ui/controls/combo_box.h"
#include "portable/ui/controls/edit_control.h"
#include "portable/ui/message_dispatch.h"
#include "portable/ui/ui_state.h"

namespace corvane::platform {

using namespace portable;

namespace {

// Each function below that answers with an int returns this when the handle does not lead to a
// ComboBox control.
constexpr int kComboError = -1;

// Looks the handle up in the UI tree and casts its control to the wanted kind. The result is null
// for an unknown handle, a window without a control, or a control of another kind (the
// dynamic_cast fails), so each caller falls back to its error value instead of acting on the wrong
// control.
template <typename Control>
Control* ControlOf(Window window) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr || object->control == nullptr) return nullptr;
  return dynamic_cast<Control*>(object->control.get());
}

}  // namespace

int ComboAddString(Window combo, std::string_view text) {
  ComboBox* box = ControlOf<ComboBox>(combo);
  return box != nullptr ? box->Add(text) : kComboError;
}

int ComboInsertString(Window combo, int index, std::string_view text) {
  ComboBox* box = ControlOf<ComboBox>(combo);
  return box != nullptr ? box->Insert(index, text) : kComboError;
}

int ComboDeleteString(Window combo, int index) {
  ComboBox* box = ControlOf<ComboBox>(combo);
  return box != nullptr ? box->Remove(index) : kComboError;
}

void ComboResetContent(Window combo) {
  if (ComboBox* box = ControlOf<ComboBox>(combo)) box->Clear();
}

int ComboGetCount(Window combo) {
  ComboBox* box = ControlOf<ComboBox>(combo);
  return box != nullptr ? box->Count() : kComboError;
}

int ComboGetCurSel(Window combo) {
  ComboBox* box = ControlOf<ComboBox>(combo);
  return box != nullptr ? box->Selection() : kComboError;
}

int ComboSetCurSel(Window combo, int index) {
  ComboBox* box = ControlOf<ComboBox>(combo);
  return box != nullptr ? box->Select(index) : kComboError;
}

// An unknown handle yields an empty string, which looks the same as an empty item.
std::string ComboGetItemText(Window combo, int index) {
  ComboBox* box = ControlOf<ComboBox>(combo);
  return box != nullptr ? box->Item(index) : std::string();
}

int ComboFindStringExact(Window combo, int startAfter, std::string_view text) {
  ComboBox* box = ControlOf<ComboBox>(combo);
  return box != nullptr ? box->FindExact(startAfter, text) : kComboError;
}

// Both casts are tried, so a handle whose control is an EditControl also gets the limit; this
// function then works on plain edit fields as well as combo boxes.
void ComboLimitText(Window combo, int maxCharacters) {
  if (ComboBox* box = ControlOf<ComboBox>(combo)) box->LimitText(maxCharacters);
  if (EditControl* edit = ControlOf<EditControl>(combo)) edit->LimitText(maxCharacters);
}

// Only an enabled button is clicked; unknown handles, disabled windows and non-button controls are
// ignored.
void ClickButton(Window button) {
  ButtonControl* control = ControlOf<ButtonControl>(button);
  WindowObject* object = Ui().tree.Find(button);
  if (control == nullptr || object == nullptr || !object->enabled) return;
  // As a real click would, the button takes the keyboard focus first.
  if (WindowObject* dialog = Ui().tree.Find(object->parent)) MoveFocus(*dialog, button);
  // The click goes through ButtonControl::Click, so the dialog gets the same notification as from
  // the mouse or the space bar, with the button already focused.
  control->Click();
}

}  // namespace corvane::platform
