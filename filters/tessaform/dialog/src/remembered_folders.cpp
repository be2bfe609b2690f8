/*
 * Helpers shared by the import and export commands. Paths are split at the last slash of either
 * kind; the last-used folders are kept as text values under kit::kCorvaneKeyPath. MayReplace asks
 * before an existing file is overwritten, and WriteWholeFile writes through a FileReplacement
 * whose Commit decides the outcome.
 */
#include "corvane/tessaform/dialog/remembered_folders.h"

#include <filesystem>
#include <system_error>

#include "corvane/kit/dialog_skin.h"
#include "corvane/platform/file_replacement.h"

namespace corvane::tessaform {

namespace {

// Both kinds of slash count, so mixed paths split at whichever comes last.
std::size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

}  // namespace

std::string FolderPart(std::string_view path) {
  const std::size_t at = LastSeparator(path);
  // The folder keeps its trailing separator: "C:\pat\a.jpg" gives "C:\pat\"; a path with no
  // separator gives an empty string.
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::string FileTitle(std::string_view path) {
  const std::size_t at = LastSeparator(path);
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string RememberedFolder(platform::RegistryRoot root, const char* name) {
  platform::RegistryKey key;
  // Any failure, a missing value, or a value that is not text gives an empty string.
  if (key.Open(root, kit::kCorvaneKeyPath, platform::RegistryAccess::Read) != platform::kErrorSuccess) return {};
  platform::RegistryValue value;
  if (key.Read(name, value) != platform::kErrorSuccess) return {};
  if (value.type != platform::kRegText && value.type != platform::kRegExpandText) return {};
  // Text() ends the text at its zero, or at the data's end when it has none.
  return value.Text();
}

void RememberFolderOf(platform::RegistryRoot root, const char* name, std::string_view path) {
  // Only the folder part is stored; a bare file name stores empty text.
  const std::string folder = FolderPart(path);
  platform::WriteRegistryValue(root, kit::kCorvaneKeyPath, name, folder.data(), std::uint32_t(folder.size()),
                               platform::RegistryFormat::Text);
}

bool MayReplace(platform::Window owner, const std::string& path, std::string_view question) {
  std::error_code error;
  // When the existence check fails with an error, the file counts as absent and no question is
  // asked.
  if (!std::filesystem::exists(std::filesystem::path(path), error)) return true;
  return platform::ShowMessageBox(owner, question, FileTitle(path), platform::MessageIcon::Question,
                                  platform::MessageButtons::OkCancel) == platform::kIdOk;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  platform::FileReplacement file;
  if (!file.Open(path, error)) return false;
  // An empty byte run skips the write but still reaches Commit; a short write returns before
  // Commit.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
    error = "the file could not be written";
    return false;
  }
  return file.Commit(error);
}

}  // namespace corvane::tessaform
