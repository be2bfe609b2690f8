#pragma once
// The installer's dialog: the family's logo and web link, one check box per
// product, the list of plug-ins folders with its browse entry, Install and
// Cancel; after a successful installation the completion text and Enjoy.
// It is the front end RunInstaller shows (Windows and the portable build alike).

#include <string>

#include "corvane/installer/installer_program.h"
#include "corvane/platform/resources.h"

namespace corvane::installer {

// The family's web address as the link shows it, and the page it opens.
struct SiteAddresses {
  std::string linkText;
  std::string installPage;
};
// This build's addresses (settings of the build).
SiteAddresses BuildSiteAddresses();

class InstallerDialog : public InstallerFrontEnd {
 public:
  // `module` carries the dialog template "MAIN" and the skin's pictures.
  InstallerDialog(const platform::ResourceModule& module, SiteAddresses site)
      : module_(module), site_(std::move(site)) {}

  // Shows the dialog until the user closes it: kExitDone, or kCannotShow when
  // the dialog could not be made.
  int Run(InstallerSession& session) override;

 private:
  const platform::ResourceModule& module_;
  SiteAddresses site_;
};

}  // namespace corvane::installer
