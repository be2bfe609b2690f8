// The installer program for Windows: one copy at a time, the search for the
// editors' plug-ins folders, then the dialog in which the user chooses
// products and folder.
//
// The dialog comes with the UI kit. It will be an InstallerFrontEnd whose Run
// shows the window over the session's candidates and, when the user
// confirms, calls session.Install with the folder list's current entry and
// the checked products. Until then the program ends after the search.
#include "corvane/installer/installer_program.h"

namespace {

using corvane::installer::InstallerFrontEnd;
using corvane::installer::InstallerSession;

class DialogToCome : public InstallerFrontEnd {
 public:
  int Run(InstallerSession&) override { return corvane::installer::kExitDone; }
};

}  // namespace

int main() {
  const corvane::installer::Machine machine;
  const corvane::installer::OwnPayload payload;
  DialogToCome dialog;
  return corvane::installer::RunInstaller(machine, payload, dialog);
}
