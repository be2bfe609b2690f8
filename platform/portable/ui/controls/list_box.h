#pragma once
// A list box: items in a sunken field with a scroll bar when needed; a click
// or the arrow keys select (LBN_SELCHANGE), a double click sends LBN_DBLCLK.

#include "portable/ui/controls/item_list.h"
#include "portable/ui/controls/list_view.h"
#include "portable/ui/controls/standard_control.h"

namespace corvane::platform::portable {

inline constexpr uint16_t kListSelChange = 1;  // LBN_SELCHANGE
inline constexpr uint16_t kListDoubleClick = 2;  // LBN_DBLCLK

class ListBoxControl final : public StandardControl {
 public:
  using StandardControl::StandardControl;

  ItemList& Items() { return items_; }
  // After the program changed the items or the selection.
  void Refresh();
  void Select(int index);

  void Draw(Surface& target, bool focused, bool enabled) override;
  void OnMouse(uint32_t message, uintptr_t keys, Point point) override;
  void OnWheel(int notches) override;
  void OnKeyDown(uint32_t virtualKey) override;
  void OnChar(uint8_t character) override;

 private:
  void LayOut();
  void Choose(int index);

  ItemList items_;
  ListView view_;
};

}  // namespace corvane::platform::portable
