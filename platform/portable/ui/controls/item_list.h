#pragma once
// The items of a combo box or list box and the current selection, with the
// index rules of Windows' CB_ and LB_ messages (-1 for none or failure).

#include <string>
#include <string_view>
#include <vector>

namespace corvane::platform::portable {

class ItemList {
 public:
  explicit ItemList(bool sorted = false) : sorted_(sorted) {}

  int Count() const { return int(items_.size()); }
  // At the end, or at its place without regard to case when sorted. Returns the index.
  int Add(std::string_view text);
  // At `index` (-1: at the end); -1 when the index is beyond the end.
  int Insert(int index, std::string_view text);
  // Returns the count left, or -1 for a bad index. The selection follows its item.
  int Remove(int index);
  void Clear();
  // The item's text; empty for a bad index.
  std::string Item(int index) const;

  int Selection() const { return selection_; }
  // Returns the index, or -1 (also when clearing it with -1).
  int Select(int index);

  // The first item after `startAfter` equal to `text` without regard to case,
  // going round to the start; -1 when none (CB_FINDSTRINGEXACT).
  int FindExact(int startAfter, std::string_view text) const;
  // The first item after `startAfter` beginning with `prefix`, going round.
  int FindPrefix(int startAfter, std::string_view prefix) const;

 private:
  int FindIf(int startAfter, std::string_view text, bool wholeItem) const;

  std::vector<std::string> items_;
  int selection_ = -1;
  bool sorted_ = false;
};

// Compares two texts of the system's code page without regard to case
// (ASCII and the letters of Windows-1252).
int CompareIgnoringCase(std::string_view a, std::string_view b);

}  // namespace corvane::platform::portable
