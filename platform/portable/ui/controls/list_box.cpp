/*
 * A list box that pairs an ItemList, holding the items and the selection, with a ListView, holding
 * the scroll position and geometry. Each handler calls LayOut first, so the view matches the
 * current item count and window size before any hit test or drawing. User actions go through
 * Choose, which clamps, selects, scrolls into view and sends kListSelChange. The program's Select
 * and Refresh update the view without any notification.
 */
#include "portable/ui/controls/list_box.h"

#include <algorithm>

#include "portable/ui/classic_look.h"
#include "portable/ui/message_dispatch.h"
#include "portable/ui/ui_state.h"

namespace corvane::platform::portable {
namespace {

constexpr uint32_t kVkPageUp = 0x21;
constexpr uint32_t kVkPageDown = 0x22;

}  // namespace

void ListBoxControl::LayOut() {
  WindowObject* window = Object();
  if (window == nullptr) return;
  // The area lies inside the 2-pixel sunken edge. A row is the font's pixel height plus 2, and
  // never less than 1.
  view_.Layout({2, 2, window->rect.Width() - 2, window->rect.Height() - 2}, items_.Count(),
               std::max(1, Font().pixelHeight + 2));
}

void ListBoxControl::Refresh() {
  LayOut();
  // Refresh keeps the selected item on screen after the program changes it.
  view_.EnsureVisible(items_.Selection());
  Changed();
}

void ListBoxControl::Select(int index) {
  items_.Select(index);
  Refresh();
}

void ListBoxControl::Draw(Surface& target, bool focused, bool enabled) {
  LayOut();
  target.Fill(target.Bounds(), classic::kField);
  classic::SunkenEdge(target, target.Bounds());
  view_.Draw(target, items_, items_.Selection(), Font(), enabled);
  // The focus rectangle is drawn only when the selection is among the visible rows. It uses the
  // same row geometry as ListView: with pixelHeight 11, top 3 and selection 5, height is 13 and y
  // = 2 + 2*13 = 28.
  if (focused && items_.Selection() >= view_.Top() && items_.Selection() < view_.Top() + view_.Rows()) {
    int height = Font().pixelHeight + 2;
    int y = 2 + (items_.Selection() - view_.Top()) * height;
    // The rectangle stops short of the scroll bar when there is one.
    int right = target.Width() - 2 - (view_.HasScrollBar() ? classic::kScrollBarWidth : 0);
    classic::FocusRect(target, {2, y, right, y + height});
  }
}

void ListBoxControl::Choose(int index) {
  if (items_.Count() == 0) return;
  index = std::clamp(index, 0, items_.Count() - 1);
  // Choosing the current item sends no notification. Together with the clamp, this makes Up on
  // item 0 or Down on the last item silent.
  if (index == items_.Selection()) return;
  items_.Select(index);
  view_.EnsureVisible(index);
  Changed();
  Notify(kListSelChange);
}

void ListBoxControl::OnMouse(uint32_t message, uintptr_t, Point point) {
  WindowObject* window = Object();
  if (window == nullptr) return;
  LayOut();
  int item = -1;
  ListView::Part part = view_.HitTest(point, item);
  switch (message) {
    case kWmLButtonDown:
    case kWmLButtonDblClk:
      if (WindowObject* dialog = Ui().tree.Find(window->parent)) MoveFocus(*dialog, Self());
      if (part == ListView::Part::Item) {
        Choose(item);
        // Choose runs first and notifies only if the selection moved. The double-click
        // notification follows in every case.
        if (message == kWmLButtonDblClk) Notify(kListDoubleClick);
      } else {
        view_.PressScrollBar(part, point);
        // The capture is taken only for a thumb drag, so moves outside the control keep dragging
        // it.
        if (view_.DraggingThumb()) Ui().capture = Self();
      }
      Changed();
      break;
    case kWmMouseMove:
      if (view_.DraggingThumb()) {
        view_.DragThumbTo(point.y);
        Changed();
      }
      break;
    case kWmLButtonUp:
      view_.ReleaseThumb();
      if (Ui().capture == Self()) Ui().capture = nullptr;
      break;
    default:
      break;
  }
}

void ListBoxControl::OnWheel(int notches) {
  LayOut();
  // Each notch scrolls three rows, and positive notches move toward the top.
  view_.ScrollBy(-3 * notches);
  Changed();
}

void ListBoxControl::OnKeyDown(uint32_t virtualKey) {
  LayOut();
  int selection = items_.Selection();
  switch (virtualKey) {
    case kVkUp:
      // With no selection, Up and Down both start at item 0, because Down chooses -1 + 1.
      return Choose(selection < 0 ? 0 : selection - 1);
    case kVkDown:
      return Choose(selection + 1);
    case kVkHome:
      return Choose(0);
    case kVkEnd:
      return Choose(items_.Count() - 1);
    case kVkPageUp:
      // A page moves by one row less than the view holds, so one row stays in sight. Example: 8
      // rows, selection 10, and Page Up chooses 3.
      return Choose(selection - (view_.Rows() - 1));
    case kVkPageDown:
      return Choose(std::max(selection, 0) + view_.Rows() - 1);
    default:
      return;
  }
}

void ListBoxControl::OnChar(uint8_t character) {
  // The search starts after the selection, so pressing the same letter again moves on to the next
  // item that begins with it.
  if (character < 0x20) return;
  int found = items_.FindPrefix(items_.Selection(), std::string(1, char(character)));
  if (found >= 0) Choose(found);
}

}  // namespace corvane::platform::portable
