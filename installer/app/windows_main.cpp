// The installer program for Windows: one copy at a time, the search for the
// editors' plug-ins folders, then the dialog in which the user chooses
// products and folder.
#include "corvane/installer/installer_dialog.h"

int main() {
  using namespace corvane::installer;
  const Machine machine;
  const OwnPayload payload;
  const corvane::platform::ResourceModule module = corvane::platform::ResourceModule::Self();
  InstallerDialog dialog(module, BuildSiteAddresses());
  return RunInstaller(machine, payload, dialog);
}
