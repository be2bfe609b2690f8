// The shared entry routine: every selector a host sends, for one filter.
// Each plug-in keeps one EntryRoutine for as long as it is loaded.
#pragma once

#include <cstdint>

#include "corvane/host/filter_definition.h"
#include "corvane/host/plugin_interface.h"
#include "corvane/host/user_messages.h"

namespace corvane::host {

class EntryRoutine {
 public:
  explicit EntryRoutine(const FilterDefinition& definition, UserMessages* messages = nullptr)
      : definition_(definition), messages_(messages) {}

  // Handles one selector. Never throws: every failure is a result code.
  std::int16_t Call(std::int16_t selector, void* record) noexcept;

  bool dialogRequested() const { return showDialog_ != 0; }
  int planeCount() const { return planeCount_; }

 private:
  std::int16_t Start(FilterRecord& record);
  std::int16_t Continue(FilterRecord& record);

  const FilterDefinition& definition_;
  UserMessages* messages_;
  int showDialog_ = 0;  // Parameters asks for the dialog; Continue shows it
  int planeCount_ = 3;  // settled by Start, used by Continue
};

// Test hook: when set, the next Continue behaves as if the memory for its
// workbench could not be had. Cleared when used.
void FailNextWorkbenchAllocationForTesting();

}  // namespace corvane::host
