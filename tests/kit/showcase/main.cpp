// The kit's test dialog as a program: shows the dialog, then prints the
// notifications it received and how it ended. Exit code 0 for OK, 1 for
// Cancel, 2 when the dialog could not be opened.
#include <cstdio>

#include "corvane/platform/resources.h"
#include "showcase_dialog.h"

int main() {
  const corvane::platform::ResourceModule module = corvane::platform::ResourceModule::Self();
  const corvane::showcase::ShowcaseRun run = corvane::showcase::RunShowcase(module);
  for (int32_t command : run.notifications) std::printf("notify %d\n", int(command));
  const char* result = run.result == corvane::platform::kIdOk       ? "ok"
                       : run.result == corvane::platform::kIdCancel ? "cancel"
                                                                    : "failed";
  std::printf("showcase result %s\n", result);
  std::fflush(stdout);
  return run.result == corvane::platform::kIdOk ? 0 : run.result == corvane::platform::kIdCancel ? 1 : 2;
}
