/*
 * Runs the installer end to end. RunInstaller takes the single-instance guard, builds the session
 * from DetectHosts's list and gives it to the front end. The session's Install turns the checked
 * products into a skip list for InstallPayload.
 */
#include "corvane/installer/installer_program.h"

#include "corvane/installer/detection.h"
#include "corvane/installer/single_instance.h"
#include "corvane/platform/window.h"

namespace corvane::installer {

InstallReport InstallerSession::Install(std::string_view folder, const ProductChoice& checked) const {
  return InstallPayload(machine_, folder, SkipListFor(checked), payload_);
}

int RunInstaller(const Machine& machine, const PayloadSource& payload, InstallerFrontEnd& frontEnd) {
  SingleInstanceGuard guard;
  if (!guard.Acquire()) return kExitAnotherCopyRunning;
  InstallerSession session(machine, payload, DetectHosts(machine));
  int result = frontEnd.Run(session);
  // A front end that cannot be shown becomes an install failure once the notice has been shown.
  if (result == InstallerFrontEnd::kCannotShow) {
    platform::ShowMessageBox(nullptr, "E", "", platform::MessageIcon::None);
    result = kExitInstallFailed;
  }
  // The guard is released only after the front end has returned.
  guard.Release();
  return result;
}

}  // namespace corvane::installer
