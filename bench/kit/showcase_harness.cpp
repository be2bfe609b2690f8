/*
 * Runs a benchmark body once inside the headless showcase dialog, through a one-shot idle handler
 * that hands it the first open dialog.
 */
#include "showcase_harness.h"

#include "corvane/platform/resources.h"
#include "corvane/platform/ui_headless.h"
#include "showcase_dialog.h"

namespace corvane::kit_bench {

void WithShowcase(const std::function<void(platform::Window dialog)>& body) {
  platform::headless::Reset();
  bool ran = false;
  platform::headless::SetIdleHandler([&] {
    // Later idle calls return false, so the body runs at most once, and not at all if no dialog is
    // open.
    if (ran) return false;
    ran = true;
    const std::vector<platform::Window> open = platform::headless::OpenDialogs();
    if (!open.empty()) body(open.front());
    return true;
  });
  static const platform::ResourceModule module = platform::ResourceModule::Self();
  showcase::RunShowcase(module);
}

}  // namespace corvane::kit_bench
