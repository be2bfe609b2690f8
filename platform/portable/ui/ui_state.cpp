/*
 * Owns the module's UiState; Now() reads the current back-end's clock, choosing it if undecided.
 */
#include "portable/ui/ui_state.h"

#include "portable/ui/screen.h"

namespace corvane::platform::portable {

UiState& Ui() {
  static UiState state;
  return state;
}

uint32_t Now() { return CurrentScreen().Now(); }

}  // namespace corvane::platform::portable
