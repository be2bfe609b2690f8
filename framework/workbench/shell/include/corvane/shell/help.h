// The help and home-page commands. Help writes the help documents the
// filter carries (resources of type 3000, each as the file its prettified
// resource name gives) beside the filter file, or, where that folder cannot
// be written, into a folder of the user's own, the document and its pictures
// side by side, and opens the document with the system's viewer. Both report
// nothing: a file that cannot be written is left out, a viewer that cannot
// be started shows nothing.
#pragma once

#include <string>
#include <string_view>

#include "corvane/platform/resources.h"

namespace corvane::shell {

// Longest path a help file may have (Windows' MAX_PATH less its zero).
inline constexpr std::size_t kMaxHelpPath = 259;

// `folder` (ending in a separator) plus a plain file name, or empty when the
// name is not a plain file name (empty, a separator, "..", a drive colon) or
// the path would be longer than kMaxHelpPath.
std::string HelpFilePath(std::string_view folder, std::string_view name);

// Writes every help document into `folder`, replacing files of the same
// names. Stops at the first resource that cannot be read or is empty, as the
// resource list is read in order. False when a file could not be written.
bool WriteHelpFiles(const platform::ResourceModule& module, std::string_view folder);

// The user's own help folder (made when missing), ending in a separator;
// empty when the system has none.
std::string UserHelpFolder();

// Writes the help beside the filter (its folder `filterFolder`, ending in a
// separator) or into the user's help folder, and opens `document` from where
// it was written. Returns the document's path (empty when nothing could be
// written), which callers only log or test.
std::string ShowHelp(const platform::ResourceModule& module, std::string_view filterFolder,
                     std::string_view document);

// The family's web site as the home-page link shows it, and the address of
// a filter's page on it (`page` is the filter's part of the address).
std::string HomeSiteName();
std::string HomePageAddress(std::string_view page);
// Opens the filter's page with the system's browser.
void OpenHomePage(std::string_view page);

}  // namespace corvane::shell
