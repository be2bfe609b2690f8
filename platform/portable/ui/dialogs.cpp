/*
 * Turns a parsed template into a DialogSpec in pixels and runs it as a modal dialog. RunDialogSpec
 * creates the dialog window and its controls in template order, disables an enabled owner, sends
 * the init message, then shows the dialog and runs the modal loop. Afterwards it reads the stored
 * result, destroys the dialog together with its timers, screen state and capture, and re-enables
 * the owner. EndDialog only marks the window ended, stores its result and hides it; RunDialogSpec
 * collects that result once RunModalLoop returns. RunDialog and RunDialogFromTemplate parse the
 * bytes first and return -1 when parsing fails.
 */
#include "portable/ui/dialogs.h"

#include <algorithm>

#include "portable/ui/classic_look.h"
#include "portable/ui/controls/controls.h"
#include "portable/ui/event_log.h"
#include "portable/ui/headless_driver.h"
#include "portable/ui/message_dispatch.h"
#include "portable/ui/painting.h"
#include "portable/ui/screen.h"
#include "portable/ui/ui_state.h"
#include "portable/ui/win32_styles.h"

namespace corvane::platform::portable {
namespace {

// The template's font size in points to the pixel height of a line: 8 points
// (the dialogs' "MS Sans Serif" 8) is the 13-pixel line.
int LineHeightForPoints(int points) { return points > 0 ? (points * 13 + 4) / 8 : 13; }

// Controls are appended to the dialog's children in template order, which is the order
// FirstTabStop searches. Each control shares the dialog's font, and its visible and enabled flags
// come from its style bits.
void AddControl(WindowObject& dialog, const DialogItemSpec& item) {
  WindowObject& control = Ui().tree.Create(WindowRole::Control);
  control.parent = dialog.handle;
  control.style = item.style;
  control.exStyle = item.exStyle;
  control.id = item.id;
  control.classOrdinal = item.classOrdinal;
  control.text = item.text;
  control.font = dialog.font;
  control.visible = (item.style & styles::kVisible) != 0;
  control.enabled = (item.style & styles::kDisabled) == 0;
  control.rect = item.rect;
  control.control = MakeStandardControl(control.handle, item.classOrdinal, item.style);
  if (control.control != nullptr) {
    // The standard control picks its own height from the spec height, while its top stays where it
    // was. A class with no standard control keeps the spec rectangle unchanged.
    control.rect.bottom = control.rect.top + control.control->HeightFor(item.rect.Height());
    if (!item.text.empty()) control.control->SetText(item.text);
  }
  dialog.children.push_back(control.handle);
}

// Returns the first child in creation order that is visible, enabled, has the tab-stop style, and
// has a control that takes focus. Returns nullptr when none qualifies.
Window FirstTabStop(WindowObject& dialog) {
  for (Window child : dialog.children) {
    WindowObject* control = Ui().tree.Find(child);
    if (control != nullptr && control->visible && control->enabled && (control->style & styles::kTabStop) &&
        control->control != nullptr && control->control->TakesFocus()) {
      return child;
    }
  }
  return nullptr;
}

void DestroyDialog(Window handle) {
  UiState& ui = Ui();
  // Drops the timers of windows inside this dialog, and also timers whose window no longer has a
  // top-level.
  std::erase_if(ui.timers, [&](const Timer& timer) {
    WindowObject* top = ui.tree.TopLevelOf(timer.window);
    return top == nullptr || top->handle == handle;
  });
  // Works on a copy of the top-level list. The screen forgets the dialog and every top-level that
  // the dialog owns.
  for (Window top : std::vector<Window>(ui.tree.TopLevels())) {
    WindowObject* window = ui.tree.Find(top);
    if (window != nullptr && (top == handle || window->owner == handle)) CurrentScreen().Forget(*window);
  }
  // Capture held by any window in the dialog is released before the dialog leaves the tree.
  if (ui.capture != nullptr && ui.tree.TopLevelOf(ui.capture) == ui.tree.Find(handle)) ui.capture = nullptr;
  ui.tree.Destroy(handle);
}

}  // namespace

DialogSpec SpecFromTemplate(const DialogTemplate& dialogTemplate, std::string name) {
  DialogSpec spec;
  spec.name = std::move(name);
  spec.style = dialogTemplate.style;
  spec.exStyle = dialogTemplate.exStyle;
  spec.title = dialogTemplate.title;
  if (dialogTemplate.hasFont) {
    spec.font.face = dialogTemplate.fontFace;
    // When the template has no font, the spec keeps FontSpec's defaults.
    spec.font.pixelHeight = LineHeightForPoints(dialogTemplate.pointSize);
  }
  const Rect& units = dialogTemplate.units;
  // Sizes are converted from the unit width and height, not from converted edges. A 200 x 100 unit
  // template gives a 300 x 163 pixel client: (1200 + 2) / 4 = 300 and (1300 + 4) / 8 = 163.
  spec.clientSize = {HorizontalUnitsToPixels(units.Width()), VerticalUnitsToPixels(units.Height())};
  spec.centred = (dialogTemplate.style & styles::kDsCenter) != 0;
  spec.position = {HorizontalUnitsToPixels(units.left), VerticalUnitsToPixels(units.top)};
  for (const DialogItemTemplate& item : dialogTemplate.items) {
    DialogItemSpec control;
    control.classOrdinal = item.classOrdinal;
    control.style = item.style;
    control.exStyle = item.exStyle;
    control.id = item.id;
    control.text = item.title;
    int left = HorizontalUnitsToPixels(item.units.left);
    int top = VerticalUnitsToPixels(item.units.top);
    control.rect = {left, top, left + HorizontalUnitsToPixels(item.units.Width()),
                    top + VerticalUnitsToPixels(item.units.Height())};
    spec.items.push_back(std::move(control));
  }
  return spec;
}

intptr_t RunDialogSpec(const DialogSpec& spec, Window owner, DialogHandler& handler, intptr_t initParam) {
  UiState& ui = Ui();
  Screen& screen = CurrentScreen();
  // Only the outermost dialog starts the headless dialog clock; nested dialogs find the modal
  // stack non-empty.
  if (ui.modalStack.empty()) StartHeadlessDialogClock();

  WindowObject* ownerTop = ui.tree.TopLevelOf(owner);
  WindowObject& dialog = ui.tree.Create(WindowRole::Dialog);
  Window handle = dialog.handle;
  // The owner is the top-level of the given window, so passing a child window makes its top-level
  // the owner.
  dialog.owner = ownerTop != nullptr ? ownerTop->handle : nullptr;
  dialog.style = spec.style;
  dialog.exStyle = spec.exStyle;
  dialog.text = spec.title;
  dialog.name = spec.name;
  dialog.font = spec.font;
  dialog.frame = FrameForStyle(spec.style);
  dialog.handler = &handler;
  // The client is at least 1 x 1 pixel, and the outer size adds the style's frame on each side.
  Size client{std::max(spec.clientSize.width, 1), std::max(spec.clientSize.height, 1)};
  Size outer{client.width + dialog.frame.left + dialog.frame.right,
             client.height + dialog.frame.top + dialog.frame.bottom};
  Size screenSize = screen.ScreenSize();
  Point position;
  if (spec.centred) {
    // A 640 x 480 screen and a 200 x 100 outer size place the dialog at (220, 190).
    position = {(screenSize.width - outer.width) / 2, (screenSize.height - outer.height) / 2};
  } else {
    Point base = ownerTop != nullptr ? ui.tree.ClientOriginOnScreen(*ownerTop) : Point{};
    position = {base.x + spec.position.x, base.y + spec.position.y};
  }
  // Like Windows, a dialog that fits on the screen opens entirely on it.
  if (outer.width <= screenSize.width) position.x = std::clamp(position.x, 0, screenSize.width - outer.width);
  if (outer.height <= screenSize.height) position.y = std::clamp(position.y, 0, screenSize.height - outer.height);
  dialog.rect = {position.x, position.y, position.x + outer.width, position.y + outer.height};
  dialog.surface = Surface::Create(client.width, client.height);
  dialog.surface->Fill(dialog.surface->Bounds(), classic::kFace);
  for (const DialogItemSpec& item : spec.items) AddControl(dialog, item);

  LogEvent("dialog start " + spec.name);
  Window ownerHandle = ownerTop != nullptr ? ownerTop->handle : nullptr;
  // Records whether this call disabled the owner, so an owner that was already disabled is not
  // enabled afterwards.
  bool disabledOwner = false;
  if (ownerTop != nullptr && ownerTop->enabled) {
    EnableWindow(ownerHandle, false);
    disabledOwner = true;
  }
  Window focus = FirstTabStop(dialog);
  // The init message carries the first tab stop as wParam. A nonzero answer moves focus to that
  // control.
  intptr_t init = SendTo(handle, kWmInitDialog, reinterpret_cast<uintptr_t>(focus), initParam);
  // The handler may end or destroy the dialog during init. In that case it is never shown and no
  // modal loop runs.
  if (WindowObject* created = ui.tree.Find(handle); created != nullptr && !created->ended) {
    if (init != 0 && focus != nullptr) MoveFocus(*created, focus);
    created->visible = true;
    ui.tree.BringToTop(handle);
    InvalidateRect(handle, nullptr);
    screen.Update(*created);
    RunModalLoop(handle);
  }
  // The result is -1 when the dialog window no longer exists after the loop; otherwise it is the
  // value EndDialog stored.
  intptr_t result = -1;
  if (WindowObject* ended = ui.tree.Find(handle)) {
    result = ended->result;
    // The destroy message reaches the handler while the window still exists, before DestroyDialog
    // removes it.
    SendTo(handle, styles::kWmDestroy, 0, 0);
  }
  DestroyDialog(handle);
  // The owner may itself have been destroyed while the dialog ran.
  if (disabledOwner && ui.tree.Find(ownerHandle) != nullptr) EnableWindow(ownerHandle, true);
  LogEvent("dialog end " + std::to_string(result));
  // Once the last top-level window has closed, the screen is told.
  if (ui.tree.TopLevels().empty()) CurrentScreen().LastWindowGone();
  return result;
}

}  // namespace corvane::platform::portable

namespace corvane::platform {

using namespace portable;

intptr_t RunDialog(const ResourceModule& module, const ResourceId& name, Window owner, DialogHandler& handler,
                   intptr_t initParam) {
  // 5 is the Windows resource type for dialogs.
  constexpr uint16_t kResourceTypeDialog = 5;
  std::optional<std::span<const uint8_t>> bytes = module.Load(kResourceTypeDialog, name);
  std::optional<DialogTemplate> parsed = bytes ? ParseDialogTemplate(*bytes) : std::nullopt;
  // A missing resource and unparseable bytes both log a line and give -1, the same result as a
  // dialog whose window vanished.
  if (!parsed) {
    LogEvent("dialog missing " + name.ToString());
    return -1;
  }
  return RunDialogSpec(SpecFromTemplate(*parsed, name.ToString()), owner, handler, initParam);
}

intptr_t RunDialogFromTemplate(std::span<const uint8_t> dialogTemplate, Window owner, DialogHandler& handler,
                               intptr_t initParam) {
  std::optional<DialogTemplate> parsed = ParseDialogTemplate(dialogTemplate);
  if (!parsed) {
    LogEvent("dialog missing template");
    return -1;
  }
  return RunDialogSpec(SpecFromTemplate(*parsed, "template"), owner, handler, initParam);
}

// Unknown handles and windows that are not dialogs are ignored. Calling it again on the same
// dialog overwrites the stored result.
void EndDialog(Window dialog, intptr_t result) {
  UiState& ui = Ui();
  WindowObject* window = ui.tree.Find(dialog);
  if (window == nullptr || window->role != WindowRole::Dialog) return;
  window->ended = true;
  window->result = result;
  // A popup opened by one of this dialog's controls is cancelled first.
  if (WindowObject* open = ui.tree.Find(ui.popupControl); open != nullptr && open->parent == dialog) {
    open->control->CancelPopup();
  }
  // The dialog is looked up again after the popup is cancelled, and is hidden only if it is still
  // visible.
  if (WindowObject* still = ui.tree.Find(dialog); still != nullptr && still->visible) {
    still->visible = false;
    CurrentScreen().Hide(*still);
  }
}

}  // namespace corvane::platform
