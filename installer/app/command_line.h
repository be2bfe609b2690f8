#pragma once
// The command-line front of the installer outside Windows (see native_main.cpp).

#include <string>
#include <vector>

#include "corvane/installer/installer_program.h"

namespace corvane::installer {

struct CommandLine {
  enum class Action { Dialog, List, Install };
  Action action = Action::Dialog;
  Machine machine;
  std::string folder;  // --install
  ProductChoice checked = kAllProducts;
};

// False (with the reason in `error`) when the arguments are not understood.
bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& line, std::string& error);

// Lists the folder entries the dialog would offer, or installs into a folder
// and tells what was written and what failed (the actions other than Dialog).
class CommandLineFrontEnd : public InstallerFrontEnd {
 public:
  explicit CommandLineFrontEnd(const CommandLine& line) : line_(line) {}
  int Run(InstallerSession& session) override;

 private:
  const CommandLine& line_;
};

extern const char* const kCommandLineUsage;

}  // namespace corvane::installer
