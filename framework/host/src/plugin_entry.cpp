// The one function a plug-in exports. Compiled into every plug-in, which
// defines CorvanePluginDefinition() for its own filter.
#include <cstdint>

#include "corvane/host/entry_routine.h"

const corvane::host::FilterDefinition& CorvanePluginDefinition();

extern "C" CORVANE_EXPORT void ENTRYPOINT(std::int16_t selector, void* record, std::intptr_t* /*data*/,
                                          std::int16_t* result) {
  std::int16_t code = corvane::host::kMemoryFull;
  try {
    // A run without a dialog still reports what it must (an invalid first
    // user preset), in a message box of its own.
    static corvane::host::MessageBoxMessages messages;
    static corvane::host::EntryRoutine routine(CorvanePluginDefinition(), &messages);
    code = routine.Call(selector, record);
  } catch (...) {
    // Only a failure to set up the routine lands here; Call itself never throws.
  }
  if (result) *result = code;
}
