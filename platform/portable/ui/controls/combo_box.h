#pragma once
// Combo boxes: the drop-down list (a closed box with an arrow that opens a
// scrolling list) and the editable combo (an edit field with the same list).
// Notifications go to the dialog as WM_COMMAND: CBN_DROPDOWN when the list
// opens; CBN_SELENDOK, CBN_CLOSEUP and then CBN_SELCHANGE (when the choice
// differs) when the user picks; CBN_SELENDCANCEL and CBN_CLOSEUP when the list
// closes without a pick; CBN_SELCHANGE for arrow keys on the closed box;
// CBN_EDITUPDATE and CBN_EDITCHANGE when the user types.

#include "corvane/platform/window.h"
#include "portable/ui/controls/edit_box.h"
#include "portable/ui/controls/item_list.h"
#include "portable/ui/controls/list_view.h"
#include "portable/ui/controls/standard_control.h"

namespace corvane::platform::portable {

class ComboBox final : public StandardControl {
 public:
  ComboBox(Window self, bool editable, bool sorted) : StandardControl(self), editable_(editable), items_(sorted) {}
  ~ComboBox() override;

  // The program's side (CB_ messages): no notifications.
  int Add(std::string_view text) { return AfterListChange(items_.Add(text)); }
  int Insert(int index, std::string_view text) { return AfterListChange(items_.Insert(index, text)); }
  int Remove(int index);
  void Clear();
  int Count() const { return items_.Count(); }
  int Selection() const { return items_.Selection(); }
  int Select(int index);
  std::string Item(int index) const { return items_.Item(index); }
  int FindExact(int startAfter, std::string_view text) const { return items_.FindExact(startAfter, text); }
  void LimitText(int characters) { edit_.Model().SetLimit(characters); }
  bool IsOpen() const { return popup_ != nullptr; }
  void Open();

  // StandardControl
  void Draw(Surface& target, bool focused, bool enabled) override;
  void OnMouse(uint32_t message, uintptr_t keys, Point point) override;
  void OnWheel(int notches) override;
  void OnKeyDown(uint32_t virtualKey) override;
  void OnChar(uint8_t character) override;
  void OnFocus(bool gained) override;
  bool WantsDialogKeys() const override { return IsOpen(); }
  std::string Text() const override;
  void SetText(std::string_view text) override;
  intptr_t OnMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  bool HasOpenPopup() const override { return IsOpen(); }
  void CancelPopup() override { Close(false); }
  int HeightFor(int requested) override;
  bool UsesTextCursor(Point point) const override;

  // The open list's look (its popup window draws with this).
  void DrawList(Surface& target);

 private:
  Rect ArrowButton() const;
  Rect TextArea() const;
  int ItemHeight() const;
  int AfterListChange(int result);
  void Close(bool pick);
  void ChooseByKey(int index);
  void ListMouse(uint32_t message, Point screen);
  Point PopupOrigin() const;

  bool editable_;
  ItemList items_;
  EditBox edit_;
  int droppedHeight_ = 0;
  Window popup_ = nullptr;
  ListView list_;
  int highlight_ = -1;
  bool editDrag_ = false;
};

}  // namespace corvane::platform::portable
