#include "corvane/installer/candidates.h"

#include <algorithm>

#include "corvane/installer/detection.h"
#include "corvane/platform/files.h"

namespace corvane::installer {
namespace {

// The first character, and every character after one that is not a letter,
// in capitals; all others small.
std::string Capitalise(std::string_view lower) {
  std::string text(lower);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool capital = i == 0 || !IsAsciiLetter(text[i - 1]);
    if (capital && text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
  }
  return text;
}

}  // namespace

bool CandidateList::Add(Candidate candidate) {
  if (entries_.size() >= kCapacity || candidate.path.size() > kMaxPathLength) return false;
  const bool listed = std::any_of(entries_.begin(), entries_.end(),
                                  [&](const Candidate& c) { return c.path == candidate.path; });
  if (listed) return false;
  entries_.push_back(std::move(candidate));
  return true;
}

std::vector<std::string> CandidateList::EntryTexts() const {
  std::vector<std::string> texts;
  for (const Candidate& c : entries_) {
    texts.push_back(c.makerSubfolder ? c.path + std::string(kMakerSubfolder) : c.path);
  }
  return texts;
}

void HostDetector::AddCandidate(std::string_view path) {
  std::string folder(path);
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  // A file name or a missing last folder is cut off, one character at a time,
  // but never beyond the folder above.
  while (!platform::ChangeFolder(machine_.NativePath(folder))) {
    if (folder.size() < 4 || folder.back() == '\\') return;
    folder.pop_back();
  }

  std::string lower = LowerAscii(folder);
  // A folder that already is the maker's subfolder gives way to its parent.
  if (const std::size_t maker = lower.find("\\corv"); maker != std::string::npos) lower.resize(maker + 1);
  Candidate candidate;
  candidate.makerSubfolder = lower.find("igrafx") == std::string::npos;
  if (lower.empty() || lower.back() != '\\') lower += '\\';
  candidate.path = Capitalise(lower);
  candidates_.Add(std::move(candidate));
}

}  // namespace corvane::installer
