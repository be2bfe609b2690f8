// The installer outside Windows: the same search, dialog and installation on a
// machine made of folders (one standing for each drive) and the portable
// registry file; --list and --install do without the dialog.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "corvane/installer/installer_dialog.h"

int main(int argc, char** argv) {
  using namespace corvane::installer;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::fputs(kCommandLineUsage, stdout);
    return kExitDone;
  }
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(arguments, line, error)) {
    std::fprintf(stderr, "installer: %s\n\n%s", error.c_str(), kCommandLineUsage);
    return kExitBadArguments;
  }
  const OwnPayload payload;
  if (line.action == CommandLine::Action::Dialog) {
    const corvane::platform::ResourceModule module = corvane::platform::ResourceModule::Self();
    InstallerDialog dialog(module, BuildSiteAddresses());
    return RunInstaller(line.machine, payload, dialog);
  }
  CommandLineFrontEnd frontEnd(line);
  return RunInstaller(line.machine, payload, frontEnd);
}
