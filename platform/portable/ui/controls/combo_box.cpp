/*
 * Implements combo boxes: a closed box that shows either the selected item or an edit field, plus
 * a drop-down list that lives in a separate popup window while open. The ComboBox owns the items,
 * the edit model and the list view; the popup's ComboListView only forwards drawing back to
 * DrawList. While the list is open, popup_ is non-null and Ui().popupControl points at the box,
 * and mouse and key input reaching the box is routed to the list handling. Program-side list
 * changes pass through AfterListChange to relayout an open list, while user actions send
 * notifications to the dialog.
 */
#include "portable/ui/controls/combo_box.h"

#include <algorithm>

#include "portable/ui/classic_look.h"
#include "portable/ui/controls/controls.h"
#include "portable/ui/message_dispatch.h"
#include "portable/ui/painting.h"
#include "portable/ui/screen.h"
#include "portable/ui/ui_state.h"
#include "portable/ui/win32_styles.h"

namespace corvane::platform::portable {
namespace {

// Rows of an open list: as many as the template's height holds, but at least
// a comfortable dozen (dialogs often shrink the box to the closed height) and
// never more than the items.
constexpr int kMinRows = 12;
// Upper cap on rows, however tall the template asks the dropped list to be.
constexpr int kMaxRows = 30;
// Windows virtual-key codes for Page Up, Page Down and F4.
constexpr uint32_t kVkPageUp = 0x21;
constexpr uint32_t kVkPageDown = 0x22;
constexpr uint32_t kVkF4 = 0x73;

// The content of an open list's popup window: drawn by its combo box, which
// also receives all the input while the list is open.
class ComboListView final : public StandardControl {
 public:
  // Keeps the combo's handle rather than a pointer and looks it up on every draw, so a combo that
  // is gone leaves the popup undrawn instead of dangling.
  ComboListView(Window self, Window combo) : StandardControl(self), combo_(combo) {}
  void Draw(Surface& target, bool, bool) override {
    WindowObject* combo = Ui().tree.Find(combo_);
    // ComboListView is only created by ComboBox::Open with the box's own handle, so the control
    // found here is a ComboBox.
    if (combo != nullptr && combo->control != nullptr) static_cast<ComboBox*>(combo->control.get())->DrawList(target);
  }
  // The keyboard focus stays on the combo box, which handles the keys for the open list.
  bool TakesFocus() const override { return false; }

 private:
  Window combo_;
};

// Repaints the popup after a highlight or scroll change; it does nothing once the popup is gone.
void PresentPopup(Window popup) {
  if (WindowObject* window = Ui().tree.Find(popup)) RequestPresent(*window);
}

}  // namespace

// Font height plus eight pixels; for example, a 13-pixel font gives a 21-pixel box.
int ComboClosedHeight(const FontSpec& font) { return font.pixelHeight + 8; }

// If the box is destroyed while open, the popup is removed from the screen and the tree, and the
// global popup pointer is cleared so nothing points at the dead box.
ComboBox::~ComboBox() {
  if (Ui().popupControl == Self()) Ui().popupControl = nullptr;
  if (WindowObject* popup = Ui().tree.Find(popup_)) {
    CurrentScreen().Forget(*popup);
    Ui().tree.Destroy(popup_);
  }
}

// Keeps the template's height as the budget for the open list and returns the closed height, so
// the box itself is laid out at closed size.
int ComboBox::HeightFor(int requested) {
  droppedHeight_ = requested;
  return ComboClosedHeight(Font());
}

// At least 1, so the row computation in Open never divides by zero.
int ComboBox::ItemHeight() const { return std::max(1, Font().pixelHeight); }

Rect ComboBox::ArrowButton() const {
  WindowObject* window = Object();
  if (window == nullptr) return {};
  int w = window->rect.Width();
  int h = window->rect.Height();
  // A scroll-bar-wide button on the right, inset two pixels for the sunken edge.
  return {w - 2 - classic::kScrollBarWidth, 2, w - 2, h - 2};
}

Rect ComboBox::TextArea() const {
  WindowObject* window = Object();
  if (window == nullptr) return {};
  Rect arrow = ArrowButton();
  // Editable text starts one pixel further right than drop-down list text, and both stop one pixel
  // short of the arrow.
  return {editable_ ? 4 : 3, 3, arrow.left - 1, window->rect.Height() - 3};
}

// Shared tail of every program-side list change. If the list is open, it is relaid out for the new
// count and the highlight is pulled back inside it (to -1 when the list became empty) before a
// repaint. The list operation's result is passed through unchanged.
int ComboBox::AfterListChange(int result) {
  if (IsOpen()) {
    if (WindowObject* popup = Ui().tree.Find(popup_)) {
      list_.Layout({1, 1, popup->rect.Width() - 1, popup->rect.Height() - 1}, items_.Count(), ItemHeight());
      highlight_ = std::min(highlight_, items_.Count() - 1);
      PresentPopup(popup_);
    }
  }
  Changed();
  return result;
}

int ComboBox::Remove(int index) { return AfterListChange(items_.Remove(index)); }

void ComboBox::Clear() {
  items_.Clear();
  // An editable combo keeps its field text apart from the items, so the field is emptied too.
  if (editable_) edit_.Model().SetText("");
  AfterListChange(0);
}

int ComboBox::Select(int index) {
  int result = items_.Select(index);
  if (editable_) {
    // The field mirrors the newly selected item, fully selected when the box has focus.
    edit_.Model().SetText(items_.Item(result));
    if (HasFocus()) edit_.Model().SelectAll();
  }
  Changed();
  return result;
}

std::string ComboBox::Text() const {
  // A drop-down list has no text of its own; its text is the selected item.
  return editable_ ? edit_.Model().Text() : items_.Item(items_.Selection());
}

void ComboBox::SetText(std::string_view text) {
  if (editable_) {
    edit_.Model().SetText(text);
    Changed();
    return;
  }
  // A drop-down list shows only its items: the text picks the item it names.
  if (int found = items_.FindExact(-1, text); found >= 0) Select(found);
}

void ComboBox::Draw(Surface& target, bool focused, bool enabled) {
  Rect bounds = target.Bounds();
  target.Fill(bounds, enabled ? classic::kField : classic::kFace);
  classic::SunkenEdge(target, bounds);
  Rect arrow = ArrowButton();
  target.Fill(arrow, classic::kFace);
  classic::ButtonEdge(target, arrow, IsOpen());
  // The arrow glyph shifts a pixel while the list is open, like a pressed button's caption.
  Rect glyph = IsOpen() ? arrow.Offset(1, 1) : arrow;
  classic::Arrow(target, glyph, classic::Direction::Down, enabled ? classic::kText : classic::kShadow);

  FontSpec font = Font();
  Rect area = TextArea();
  if (editable_) {
    edit_.Draw(target, area, font, focused && enabled, enabled);
    return;
  }
  // A focused drop-down list shows its text in selection colours inside a focus rectangle.
  bool lit = focused && enabled;
  if (lit) target.Fill(area, classic::kSelection);
  Colour colour = !enabled ? classic::kGreyText : lit ? classic::kSelectionText : classic::kText;
  // The text is drawn into a copy of the area and copied back, which clips a long item at the
  // area's edge instead of over the arrow.
  std::unique_ptr<Surface> text = Surface::Create(area.Width(), area.Height());
  // A box too narrow to leave any text area draws no text.
  if (text->Width() == 0) return;
  text->CopyFrom(target, {area.left, area.top}, {0, 0}, {area.Width(), area.Height()});
  text->WriteText(2, (area.Height() - font.pixelHeight) / 2, items_.Item(items_.Selection()), font, colour);
  target.CopyFrom(*text, {0, 0}, {area.left, area.top}, {area.Width(), area.Height()});
  if (lit) classic::FocusRect(target, area);
}

void ComboBox::DrawList(Surface& target) {
  target.FrameRect(target.Bounds(), classic::kText);
  list_.Draw(target, items_, highlight_, Font(), true);
}

Point ComboBox::PopupOrigin() const {
  WindowObject* popup = Ui().tree.Find(popup_);
  return popup != nullptr ? Point{popup->rect.left, popup->rect.top} : Point{};
}

void ComboBox::Open() {
  if (IsOpen()) return;
  Notify(styles::kCbnDropDown);  // the dialog may still fill the list
  WindowObject* window = Object();
  // The handler may have hidden the box or opened the list itself, so both are checked again after
  // it.
  if (window == nullptr || !window->visible || IsOpen()) return;
  WindowTree& tree = Ui().tree;
  FontSpec font = Font();
  int itemHeight = ItemHeight();
  int count = items_.Count();
  // Rows the requested height holds beyond the closed box and the 2-pixel frame. For example, a
  // request of 150 with a 13-pixel font gives (150 - 21 - 2) / 13 = 9; kMinRows raises that to 12,
  // and it is then cut to the item count if smaller, but never below one row.
  int fromHeight = (droppedHeight_ - ComboClosedHeight(font) - 2) / itemHeight;
  int rows = std::min(std::clamp(fromHeight, kMinRows, kMaxRows), std::max(count, 1));
  // Two extra pixels for the one-pixel frame above and below the rows.
  int height = rows * itemHeight + 2;
  Rect combo = tree.ScreenRect(*window);
  Size screen = CurrentScreen().ScreenSize();
  int top = combo.bottom;
  // The list drops below the box unless it would pass the screen's bottom and fits above; if it
  // fits neither way, it stays below.
  if (top + height > screen.height && combo.top - height >= 0) top = combo.top - height;

  WindowObject& popup = tree.Create(WindowRole::Popup);
  // The popup is owned by the dialog, and its rect is in screen coordinates, taken from the box's
  // screen rectangle.
  popup.owner = window->parent;
  popup.rect = {combo.left, top, combo.right, top + height};
  popup.font = font;
  popup.visible = true;
  popup.control = std::make_unique<ComboListView>(popup.handle, Self());
  popup_ = popup.handle;
  Ui().popupControl = Self();
  // The highlight starts on the current selection, and the list scrolls from the top just enough
  // to show it.
  highlight_ = items_.Selection();
  list_.ScrollTo(0);
  list_.Layout({1, 1, popup.rect.Width() - 1, popup.rect.Height() - 1}, count, itemHeight);
  list_.EnsureVisible(highlight_);
  CurrentScreen().Update(popup);
  RequestPresent(popup);
  Changed();
}

void ComboBox::Close(bool pick) {
  if (!IsOpen()) return;
  // popup_ is cleared before the window is destroyed and before any notification, so IsOpen is
  // already false for everything that runs afterward.
  Window popup = popup_;
  popup_ = nullptr;
  list_.ReleaseThumb();
  if (Ui().popupControl == Self()) Ui().popupControl = nullptr;
  if (WindowObject* window = Ui().tree.Find(popup)) {
    CurrentScreen().Forget(*window);
    Ui().tree.Destroy(popup);
  }
  Changed();
  // State first, then the notifications: a handler may open a dialog of its own.
  if (pick && highlight_ >= 0 && highlight_ < items_.Count()) {
    items_.Select(highlight_);
    if (editable_) {
      edit_.Model().SetText(items_.Item(highlight_));
      edit_.Model().SelectAll();
    }
    Notify(kComboSelEndOk);
    Notify(styles::kCbnCloseUp);
    // Every pick notifies, the current item's too (as Windows does): a list
    // whose only entry opens a folder browser must open it again.
    Notify(kComboSelChange);
  } else {
    Notify(kComboSelEndCancel);
    Notify(styles::kCbnCloseUp);
  }
}

void ComboBox::ListMouse(uint32_t message, Point screen) {
  WindowObject* popup = Ui().tree.Find(popup_);
  WindowObject* window = Object();
  if (popup == nullptr || window == nullptr) return;
  Point local{screen.x - popup->rect.left, screen.y - popup->rect.top};
  // The popup's rect is in screen coordinates, so the hit test uses the screen point, and `local`
  // is relative to the popup's corner.
  bool inPopup = popup->rect.Contains(screen);
  int item = -1;
  ListView::Part part = inPopup ? list_.HitTest(local, item) : ListView::Part::None;
  switch (message) {
    case kWmMouseMove:
      // A dragged thumb follows the pointer; otherwise moving onto another item moves the
      // highlight, and any other move needs no repaint.
      if (list_.DraggingThumb()) {
        list_.DragThumbTo(local.y);
      } else if (part == ListView::Part::Item && item != highlight_) {
        highlight_ = item;
      } else {
        return;
      }
      PresentPopup(popup_);
      return;
    case kWmLButtonDown:
    case kWmLButtonDblClk:
      if (!inPopup) {
        // Outside, or on the box itself: the press closes the list and is
        // spent, its release too.
        Ui().swallowRelease = kWmLButtonUp;
        return Close(false);
      }
      if (part == ListView::Part::Item) {
        highlight_ = item;
      } else {
        // Presses on anything but an item inside the popup go to the list's scroll bar handling.
        list_.PressScrollBar(part, local);
      }
      PresentPopup(popup_);
      return;
    case kWmLButtonUp:
      if (list_.DraggingThumb()) {
        list_.ReleaseThumb();
        return;
      }
      // Only a release over an item picks it; a release elsewhere in or outside the popup leaves
      // the list open.
      if (part == ListView::Part::Item) {
        highlight_ = item;
        Close(true);
      }
      return;
    case kWmRButtonDown:
    case kWmMButtonDown:
    case kWmXButtonDown:
      if (!inPopup) {
        // The release of the same button is swallowed too; each button's up message is numbered
        // one after its down message.
        Ui().swallowRelease = message + 1;
        Close(false);
      }
      return;
    default:
      return;
  }
}

void ComboBox::OnMouse(uint32_t message, uintptr_t, Point point) {
  WindowObject* window = Object();
  if (window == nullptr) return;
  if (IsOpen()) {
    // While the list is open, box-relative points are turned into screen points for ListMouse.
    Point origin = Ui().tree.ClientOriginOnScreen(*window);
    ListMouse(message, {origin.x + point.x, origin.y + point.y});
    return;
  }
  FontSpec font = Font();
  int x = point.x - TextArea().left;
  switch (message) {
    case kWmLButtonDown:
    case kWmLButtonDblClk:
      if (WindowObject* dialog = Ui().tree.Find(window->parent)) MoveFocus(*dialog, Self());
      // A drop-down list opens on any click; an editable combo opens only from its arrow, and
      // other clicks go to the field.
      if (!editable_ || ArrowButton().Contains(point)) return Open();
      if (message == kWmLButtonDblClk) {
        edit_.SelectWord(x, font);
      } else {
        edit_.Press(x, Ui().shiftDown, font);
        // Capture keeps the text-selection drag going outside the box until the button is
        // released.
        Ui().capture = Self();
        editDrag_ = true;
      }
      Changed();
      return;
    case kWmMouseMove:
      if (editDrag_) {
        edit_.DragTo(x, font);
        Changed();
      }
      return;
    case kWmLButtonUp:
      editDrag_ = false;
      if (Ui().capture == Self()) Ui().capture = nullptr;
      return;
    default:
      return;
  }
}

void ComboBox::OnWheel(int notches) {
  if (IsOpen()) {
    // On an open list, each notch scrolls three rows. On a closed box, each notch moves the
    // selection one item, with a positive count going toward the first item; with no selection, it
    // goes to the first item.
    list_.ScrollBy(-3 * notches);
    PresentPopup(popup_);
    return;
  }
  int selection = items_.Selection();
  ChooseByKey(selection < 0 ? 0 : selection - notches);
}

// Clamps to the item range, so moving past either end stays on the first or last item. No
// notification is sent when the choice is unchanged or the list is empty.
void ComboBox::ChooseByKey(int index) {
  if (items_.Count() == 0) return;
  index = std::clamp(index, 0, items_.Count() - 1);
  if (index == items_.Selection()) return;
  items_.Select(index);
  if (editable_) {
    edit_.Model().SetText(items_.Item(index));
    edit_.Model().SelectAll();
  }
  Changed();
  Notify(kComboSelChange);
}

void ComboBox::OnKeyDown(uint32_t virtualKey) {
  int count = items_.Count();
  if (IsOpen()) {
    // Keys on an open list only move the highlight; the selection changes only when the list
    // closes with a pick.
    int from = highlight_;
    switch (virtualKey) {
      case kVkUp:
        highlight_ = std::max(0, highlight_ - 1);
        break;
      case kVkDown:
        highlight_ = std::min(count - 1, highlight_ + 1);
        break;
      case kVkPageUp:
        highlight_ = std::max(0, highlight_ - (list_.Rows() - 1));
        break;
      case kVkPageDown:
        // std::max lets Page Down start from the top when nothing is highlighted; with 10 rows and
        // highlight -1, it lands on item 9 if the list is that long.
        highlight_ = std::min(count - 1, std::max(0, highlight_) + list_.Rows() - 1);
        break;
      case kVkHome:
        highlight_ = count > 0 ? 0 : -1;
        break;
      case kVkEnd:
        highlight_ = count - 1;
        break;
      case kVkReturn:
      case kVkF4:
      // Enter, F4 and Tab close the list, picking the highlighted item; Escape closes it without a
      // pick.
      case kVkTab:
        return Close(true);
      case kVkEscape:
        return Close(false);
      default:
        return;
    }
    if (highlight_ != from) {
      list_.EnsureVisible(highlight_);
      PresentPopup(popup_);
    }
    return;
  }
  int selection = items_.Selection();
  switch (virtualKey) {
    case kVkF4:
      return Open();
    case kVkUp:
      return ChooseByKey(selection < 0 ? 0 : selection - 1);
    case kVkDown:
      return ChooseByKey(selection + 1);
    default:
      break;
  }
  if (editable_) {
    // Other keys go to the edit field, and the edit notifications go out only when the text
    // changed, not for caret moves.
    bool changed = edit_.Key(virtualKey, Ui().shiftDown);
    Changed();
    if (changed) {
      Notify(styles::kCbnEditUpdate);
      Notify(kComboEditChange);
    }
    return;
  }
  switch (virtualKey) {
    case kVkLeft:
      return ChooseByKey(selection < 0 ? 0 : selection - 1);
    case kVkRight:
      return ChooseByKey(selection + 1);
    case kVkHome:
      return ChooseByKey(0);
    case kVkEnd:
      return ChooseByKey(count - 1);
    case kVkPageUp:
      // A closed drop-down list has no shown rows to measure, so it pages by kMinRows - 1 items.
      return ChooseByKey(selection - (kMinRows - 1));
    case kVkPageDown:
      return ChooseByKey(std::max(selection, 0) + kMinRows - 1);
    default:
      return;
  }
}

void ComboBox::OnChar(uint8_t character) {
  if (IsOpen()) {
    // Control characters are ignored; a printable one moves the highlight to the item that
    // FindPrefix finds from the highlighted one.
    if (character < 0x20) return;
    int found = items_.FindPrefix(highlight_, std::string(1, char(character)));
    if (found >= 0) {
      highlight_ = found;
      list_.EnsureVisible(found);
      PresentPopup(popup_);
    }
    return;
  }
  if (!editable_) {
    if (character < 0x20) return;
    int found = items_.FindPrefix(items_.Selection(), std::string(1, char(character)));
    if (found >= 0) ChooseByKey(found);
    return;
  }
  bool changed = edit_.Character(character);
  Changed();
  if (changed) {
    Notify(styles::kCbnEditUpdate);
    Notify(kComboEditChange);
  }
}

void ComboBox::OnFocus(bool gained) {
  // Losing focus closes an open list without a pick.
  if (!gained) Close(false);
  if (gained && editable_) edit_.Model().SelectAll();
  Changed();
}

bool ComboBox::UsesTextCursor(Point point) const { return editable_ && TextArea().Contains(point); }

intptr_t ComboBox::OnMessage(uint32_t message, uintptr_t wparam, intptr_t) {
  switch (message) {
    case styles::kCbGetCount:
      return Count();
    case styles::kCbGetCurSel:
      return Selection();
    case styles::kCbSetCurSel:
      // wparam is read through intptr_t so an index of -1 passes through as -1.
      return Select(int(intptr_t(wparam)));
    case styles::kCbResetContent:
      Clear();
      return 0;
    case styles::kCbDeleteString:
      return Remove(int(intptr_t(wparam)));
    case styles::kCbLimitText:
      LimitText(int(wparam));
      return 1;
    case styles::kCbShowDropDown:
      if (wparam != 0) {
        Open();
      } else {
        Close(false);
      }
      return 1;
    case styles::kCbGetDroppedState:
      return IsOpen() ? 1 : 0;
    default:
      return 0;
  }
}

}  // namespace corvane::platform::portable
