/*
 * Writes the filter's help documents from its resources into a folder, opens one of them, and
 * builds the home-page address. ShowHelp tries the filter's folder first. If any file fails there,
 * it repeats the whole write in the user's help folder, so the document and its pictures end up
 * side by side. HelpFilePath checks every name and length on both tries.
 */
#include "corvane/shell/help.h"

#include <fstream>

#include "corvane/platform/files.h"
#include "corvane/platform/shell.h"
#include "corvane/platform/system.h"
#include "corvane/presets/preset_names.h"

namespace corvane::shell {

namespace {

// Rejects names that name the folder itself or could leave it: "." and "..", or any backslash,
// slash or drive colon.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:") == std::string_view::npos;
}

bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  file.close();
  // Checking after close also catches buffered bytes that failed to flush, not only a failed write
  // call.
  return !file.fail();
}

std::string WithSeparator(std::string folder) {
  // Adds the platform separator only when the folder ends in neither kind of separator; an empty
  // folder stays empty.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += platform::kPathSeparator;
  return folder;
}

}  // namespace

std::string HelpFilePath(std::string_view folder, std::string_view name) {
  // For example, a 250-character folder with a 10-character name gives 260 > 259, so the result is
  // empty.
  if (!IsPlainFileName(name) || folder.size() + name.size() > kMaxHelpPath) return {};
  std::string path(folder);
  path += name;
  return path;
}

bool WriteHelpFiles(const platform::ResourceModule& module, std::string_view folder) {
  for (const platform::ResourceId& id : module.Names(platform::kResourceTypeDocument)) {
    const auto bytes = module.Load(platform::kResourceTypeDocument, id);
    if (!bytes || bytes->empty()) break;
    const std::string path = HelpFilePath(folder, PrettifyResourceName(id.ToString()));
    // An unusable name fails the whole write just like an unwritable file, which sends ShowHelp to
    // the user's folder.
    if (path.empty() || !WriteFile(path, *bytes)) return false;
  }
  return true;
}

std::string UserHelpFolder() {
  std::string folder = platform::UserDataFolder();
  if (folder.empty()) return {};
  platform::MakeFolder(folder);  // the levels that exist already are left as they are
  for (const char* level : {"Corvane", "Help"}) {
    folder = WithSeparator(folder) + level;
    platform::MakeFolder(folder);
  }
  return WithSeparator(folder);
}

std::string ShowHelp(const platform::ResourceModule& module, std::string_view filterFolder,
                     std::string_view document) {
  std::string folder(filterFolder);
  if (folder.empty() || !WriteHelpFiles(module, folder)) {
    // The filter's folder cannot take the files (a standard user's program
    // folder): all of them go to the user's own folder instead, so the
    // document finds its pictures beside it.
    folder = UserHelpFolder();
    if (folder.empty() || !WriteHelpFiles(module, folder)) return {};
  }
  const std::string path = HelpFilePath(folder, document);
  // An unusable document name opens nothing and returns empty, even though the files were written.
  if (!path.empty()) platform::OpenDocument(path);
  return path;
}

std::string HomeSiteName() { return CORVANE_HOME_SITE_NAME; }

std::string HomePageAddress(std::string_view page) {
  std::string address = CORVANE_HOME_SITE_ADDRESS;
  // Keeps exactly one slash between the site address and the page.
  if (!address.empty() && address.back() != '/') address += '/';
  address += page;
  return address;
}

void OpenHomePage(std::string_view page) { platform::OpenDocument(HomePageAddress(page)); }

}  // namespace corvane::shell
