#pragma once
// The plug-ins folders found on the machine, in the order they were found.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::installer {

// The maker's subfolder that the dialog proposes inside a candidate.
inline constexpr std::string_view kMakerSubfolder = "Corvane\\";

struct Candidate {
  std::string path;            // normalised, ending in a backslash
  bool makerSubfolder = true;  // propose path + kMakerSubfolder
};

class CandidateList {
 public:
  static constexpr std::size_t kCapacity = 20;
  static constexpr std::size_t kMaxPathLength = 399;

  // Adds a normalised candidate unless its text is listed already, the list
  // is full or the path is too long. True when it was added.
  bool Add(Candidate candidate);

  const std::vector<Candidate>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // The folder-list texts the dialog shows: every candidate's path, followed
  // by the maker's subfolder when its flag is set.
  std::vector<std::string> EntryTexts() const;

 private:
  std::vector<Candidate> entries_;
};

// The dialog's last list entry, which asks for a folder instead.
inline constexpr std::string_view kBrowseEntry = "******** BROWS ********";

}  // namespace corvane::installer
