/*
 * Writes reset values into parameter slots: either every row marked as resetting, or only the
 * listed slots.
 */
#include "corvane/presets/parameter_table.h"

namespace corvane {

void ApplyResets(ParameterTable rows, std::int32_t* slots) {
  for (const ParameterRow& row : rows) {
    if (row.reset.resets) slots[row.slot] = row.reset.value;
  }
}

void ApplyResets(ParameterTable rows, std::span<const int> which, std::int32_t* slots) {
  // Each listed slot reads the row at the same position, whether or not that row is marked as
  // resetting.
  for (int slot : which) slots[slot] = rows[static_cast<std::size_t>(slot)].reset.value;
}

}  // namespace corvane
