/*
 * Builds the error message-box text: the folder between blank lines, then either that it could not
 * be created or "F of T files could not be written". T counts written plus failed files, so
 * skipped files are left out: 2 written and 1 failed give "1 of 3 files".
 */
#include "install_error.h"

namespace corvane::installer {

std::string InstallErrorText(std::string_view folder, const InstallReport& report) {
  const std::string where = "\n\n" + std::string(folder) + "\n\n";
  if (!report.folderUsable) {
    return "The plug-ins could not be installed into the folder" + where +
           "The folder does not exist and could not be created. Please choose another folder.";
  }
  const std::size_t failed = report.failures.size();
  const std::size_t tried = report.written.size() + failed;
  return "The plug-ins could not be installed completely into the folder" + where + std::to_string(failed) +
         " of " + std::to_string(tried) + (tried == 1 ? " file" : " files") +
         " could not be written. Please make sure you may write to this folder, or choose another one.";
}

}  // namespace corvane::installer
