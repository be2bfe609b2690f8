#pragma once
// Finding the image editors' plug-ins folders: registry entries of known
// editors and of our own filters, the command lines registered for editors'
// documents, and the editors' settings files. Nothing is written; every
// search that finds nothing adds nothing.

#include <optional>
#include <string>
#include <string_view>

#include "corvane/installer/candidates.h"
#include "corvane/installer/machine.h"
#include "corvane/platform/registry.h"

namespace corvane::installer {

// Folders are tested by making them the current folder; the detector puts
// the current folder back when it is destroyed.
class HostDetector {
 public:
  explicit HostDetector(const Machine& machine) : machine_(machine) {}

  // Checks and normalises a folder path and adds it to the list: the path
  // itself, or the existing folder it ends in (at most one level up); a
  // maker's subfolder is replaced by its parent; capitalised; once.
  void AddCandidate(std::string_view path);

  // The registry walk below "software\<vendor>" in HKEY_CURRENT_USER,
  // HKEY_LOCAL_MACHINE and HKEY_USERS\.default: drive paths in text values of
  // keys whose path holds `productWord` (empty: any). Values that speak of
  // plug-ins are taken as they are; others only when their name holds
  // `valueNameWord`, with `subfolder` appended.
  void ScanVendorKeys(std::string_view vendor, std::string_view productWord,
                      std::string_view valueNameWord, std::string_view subfolder);

  // The settings files of the editor registered for a document class: files
  // named <prefix>*<suffix> below its program folder (after going up
  // `levelsUp` folders), read for the first line with `lineKey` whose value
  // is a drive path.
  void ScanDocumentClass(std::string_view documentClass, std::string_view prefix,
                         std::string_view suffix, std::string_view lineKey, int levelsUp);

  // Drive paths in the lines holding `lineKey` of an .ini file in the
  // Windows folder.
  void ScanIniInWindowsFolder(std::string_view fileName, std::string_view lineKey);

  // The folder (ending in a backslash) of the program in the unnamed value of
  // root\key\subkey, a registered command line or program path.
  std::optional<std::string> ProgramFolderOfClass(platform::RegistryRoot root, std::string_view key,
                                                  std::string_view subkey) const;

  // A binary settings file: the first length-prefixed drive path whose length
  // is right.
  void ScanSettingsFile(std::string_view path);

  const CandidateList& candidates() const { return candidates_; }

 private:
  void WalkKey(platform::RegistryRoot root, const std::string& path, int depth,
               std::string_view productWord, std::string_view valueNameWord,
               std::string_view subfolder);
  bool SearchFolder(const std::string& nativeFolder, std::size_t machineLength, int depth,
                    std::string_view prefix, std::string_view suffix, std::string_view lineKey);
  bool TakeSettingsLine(const std::string& line, std::string_view lineKey);
  void TakeIniLine(const std::string& line);

  const Machine& machine_;
  CandidateList candidates_;
  CurrentFolderKeeper keep_;
};

// All searches in their fixed order, which is also the order of the list.
CandidateList DetectHosts(const Machine& machine);

}  // namespace corvane::installer
