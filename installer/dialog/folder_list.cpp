/*
 * Keeps the dialog's folder combo box in a fixed order: the candidates at indices 0 to
 * candidateCount_-1, then at most one browsed folder, then the browse entry. BrowseEntryIndex is
 * derived from candidateCount_ and browsed_, so Fill and SelectionChanged update both whenever the
 * list changes. The dialog handler calls SelectionChanged when the selection changes and reads
 * CurrentText when installing.
 */
#include "folder_list.h"

#include "corvane/platform/files.h"
#include "dialog_layout.h"

namespace corvane::installer {

FolderList::FolderList(const Machine& machine, platform::Window dialog)
    : machine_(machine), dialog_(dialog), list_(platform::GetDialogItem(dialog, layout::kFolderListId)) {}

void FolderList::Fill(const CandidateList& candidates) {
  platform::ComboResetContent(list_);
  const std::vector<std::string> texts = candidates.EntryTexts();
  for (const std::string& text : texts) platform::ComboAddString(list_, text);
  platform::ComboAddString(list_, kBrowseEntry);
  // Fill clears any browsed folder, so the browse entry sits right after the candidates.
  candidateCount_ = int(texts.size());
  browsed_ = false;
  platform::ComboSetCurSel(list_, 0);
}

void FolderList::SelectionChanged() {
  if (platform::ComboGetCurSel(list_) != BrowseEntryIndex()) return;
  if (std::optional<std::string> chosen = platform::AskFolder(dialog_, layout::kBrowseTitle)) {
    std::string folder = std::move(*chosen);
    // Makes sure the folder ends in the path separator: "/srv/x" becomes "/srv/x/", while
    // "/srv/x/" is kept as it is.
    if (folder.empty() || folder.back() != platform::kPathSeparator) folder += platform::kPathSeparator;
    if (CanEnterFolder(machine_, folder)) {
      // Only one browsed folder is kept: the previous one, at index candidateCount_, is removed
      // before the new one takes its place.
      if (browsed_) platform::ComboDeleteString(list_, candidateCount_);
      platform::ComboInsertString(list_, candidateCount_, folder);
      platform::ComboSetCurSel(list_, candidateCount_);
      browsed_ = true;
      return;
    }
  }
  // The user cancelled or the folder cannot be entered, so the selection leaves the browse entry.
  platform::ComboSetCurSel(list_, 0);
}

std::string FolderList::CurrentText() const {
  const int current = platform::ComboGetCurSel(list_);
  // With no selection (-1) the text is empty.
  return current < 0 ? std::string() : platform::ComboGetItemText(list_, current);
}

bool FolderList::BrowseEntryIsCurrent() const { return platform::ComboGetCurSel(list_) == BrowseEntryIndex(); }

}  // namespace corvane::installer
