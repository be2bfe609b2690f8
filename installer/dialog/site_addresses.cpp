// The family's web address: a setting of the build (CORVANE_HOME_SITE_NAME,
// CORVANE_HOME_SITE_ADDRESS). The installer's link shows the name and opens
// the installation page of the site.
#include <string>

#include "corvane/installer/installer_dialog.h"

namespace corvane::installer {

SiteAddresses BuildSiteAddresses() {
  std::string address = CORVANE_HOME_SITE_ADDRESS;
  while (!address.empty() && address.back() == '/') address.pop_back();
  return {CORVANE_HOME_SITE_NAME, address + "/install.htm"};
}

}  // namespace corvane::installer
