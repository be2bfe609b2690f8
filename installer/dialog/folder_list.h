#pragma once
// The dialog's drop-down list of plug-ins folders: the candidates found on the
// machine (each with the maker's subfolder proposed), at most one folder the
// user browsed to, and the browse entry last.

#include <string>

#include "corvane/installer/candidates.h"
#include "corvane/installer/machine.h"
#include "corvane/platform/window.h"

namespace corvane::installer {

class FolderList {
 public:
  FolderList(const Machine& machine, platform::Window dialog);

  // Fills the list with the candidates and the browse entry and selects the
  // first entry.
  void Fill(const CandidateList& candidates);

  // The list's selection changed: when it is now the browse entry, asks the
  // user for a folder. A folder that can be entered takes the place of the
  // one browsed before (just above the browse entry) and is selected; when
  // the user cancels or the folder cannot be used, the first entry is.
  void SelectionChanged();

  // The text of the current entry (the folder to install into).
  std::string CurrentText() const;
  bool BrowseEntryIsCurrent() const;

 private:
  int BrowseEntryIndex() const { return candidateCount_ + (browsed_ ? 1 : 0); }

  const Machine& machine_;
  platform::Window dialog_;
  platform::Window list_;
  int candidateCount_ = 0;
  bool browsed_ = false;  // a browsed folder sits above the browse entry
};

}  // namespace corvane::installer
