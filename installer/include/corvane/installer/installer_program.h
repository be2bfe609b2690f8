#pragma once
// The installer from start to end: the single-instance guard, the search for
// plug-ins folders, then the front end (the dialog) that lets the user choose
// and calls InstallerSession::Install when the user confirms.

#include <string_view>

#include "corvane/installer/candidates.h"
#include "corvane/installer/machine.h"
#include "corvane/installer/payload.h"
#include "corvane/installer/products.h"

namespace corvane::installer {

// Exit codes of the installer programs.
inline constexpr int kExitDone = 0;
inline constexpr int kExitInstallFailed = 1;
inline constexpr int kExitBadArguments = 2;
inline constexpr int kExitAnotherCopyRunning = 3;

// What the front end works with.
class InstallerSession {
 public:
  InstallerSession(const Machine& machine, const PayloadSource& payload, CandidateList candidates)
      : machine_(machine), payload_(payload), candidates_(std::move(candidates)) {}

  const CandidateList& candidates() const { return candidates_; }
  const Machine& machine() const { return machine_; }

  // Installs the checked products into `folder`, the text of the folder
  // list's current entry (a candidate with the maker's subfolder, or a
  // browsed folder).
  InstallReport Install(std::string_view folder, const ProductChoice& checked) const;

 private:
  const Machine& machine_;
  const PayloadSource& payload_;
  CandidateList candidates_;
};

class InstallerFrontEnd {
 public:
  // Returned by Run when the front end cannot be shown at all.
  static constexpr int kCannotShow = -1;

  virtual ~InstallerFrontEnd() = default;
  // Lets the user choose and install; returns the program's exit code.
  virtual int Run(InstallerSession& session) = 0;
};

// Runs the installer: ends at once (kExitAnotherCopyRunning) when another copy
// runs; otherwise searches the machine and runs the front end. A front end
// that cannot be shown leaves a notice "E".
int RunInstaller(const Machine& machine, const PayloadSource& payload, InstallerFrontEnd& frontEnd);

}  // namespace corvane::installer
