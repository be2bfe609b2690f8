/*
 * Keeps a list's strings in a vector with a selected index, where -1 means none. Insert and Remove
 * shift that index so it keeps naming the same item. A sorted list places each added item with a
 * case-insensitive upper_bound. The comparison and both searches fold case byte by byte through
 * Fold.
 */
#include "portable/ui/controls/item_list.h"

#include <algorithm>

namespace corvane::platform::portable {
namespace {

// Maps the upper-case bytes to lower case: ASCII and 0xC0..0xDE, except 0xD7, by adding 32; three
// bytes by adding 16; 0x9F to 0xFF. All other bytes are returned unchanged.
uint8_t Fold(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return uint8_t(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return uint8_t(c + 32);  // À..Þ
  switch (c) {
    case 0x8A:  // Š
    case 0x8C:  // Œ
    case 0x8E:  // Ž
      return uint8_t(c + 16);
    case 0x9F:  // Ÿ
      return 0xFF;
    default:
      return c;
  }
}

}  // namespace

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int d = int(Fold(uint8_t(a[i]))) - int(Fold(uint8_t(b[i])));
    if (d != 0) return d;
  }
  // When one text is a prefix of the other, the shorter one sorts first.
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int ItemList::Add(std::string_view text) {
  if (!sorted_) return Insert(-1, text);
  // upper_bound puts the new item after every item equal to it, so duplicates keep the order in
  // which they were added.
  auto at = std::upper_bound(items_.begin(), items_.end(), text, [](std::string_view t, const std::string& item) {
    return CompareIgnoringCase(t, item) < 0;
  });
  return Insert(int(at - items_.begin()), text);
}

int ItemList::Insert(int index, std::string_view text) {
  // Only -1 means the end. Any other negative index, or one past Count, fails.
  if (index < -1 || index > Count()) return -1;
  if (index == -1) index = Count();
  items_.insert(items_.begin() + index, std::string(text));
  // A selection at or after the insertion point moves up by one. Example: selection 2, insert at
  // 2, and the selection becomes 3, still on the same item.
  if (selection_ >= index) ++selection_;
  return index;
}

int ItemList::Remove(int index) {
  if (index < 0 || index >= Count()) return -1;
  items_.erase(items_.begin() + index);
  // Removing the selected item clears the selection instead of moving it to a neighbour.
  if (selection_ == index) {
    selection_ = -1;
  } else if (selection_ > index) {
    --selection_;
  }
  return Count();
}

void ItemList::Clear() {
  items_.clear();
  selection_ = -1;
}

std::string ItemList::Item(int index) const {
  if (index < 0 || index >= Count()) return {};
  return items_[size_t(index)];
}

int ItemList::Select(int index) {
  if (index < 0 || index >= Count()) {
    selection_ = -1;
    return -1;
  }
  selection_ = index;
  return index;
}

int ItemList::FindIf(int startAfter, std::string_view text, bool wholeItem) const {
  int count = Count();
  if (count == 0) return -1;
  // An out-of-range startAfter, including -1, starts at item 0. Because the search wraps,
  // startAfter itself is tested last.
  int start = (startAfter < -1 || startAfter >= count) ? 0 : startAfter + 1;
  for (int k = 0; k < count; ++k) {
    int i = (start + k) % count;
    std::string_view item = items_[size_t(i)];
    // The item is cut to the prefix's length. An item shorter than the prefix stays shorter and
    // compares unequal, and an empty prefix matches the first item tried.
    if (!wholeItem) item = item.substr(0, std::min(item.size(), text.size()));
    if (CompareIgnoringCase(item, text) == 0) return i;
  }
  return -1;
}

int ItemList::FindExact(int startAfter, std::string_view text) const { return FindIf(startAfter, text, true); }

int ItemList::FindPrefix(int startAfter, std::string_view prefix) const {
  return FindIf(startAfter, prefix, false);
}

}  // namespace corvane::platform::portable
