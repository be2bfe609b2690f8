// Small pattern database files for the tests, written into a fresh folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "corvane/tessaform/patterns/collection.h"

namespace corvane::tessaform::testing {

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

using Bytes = std::vector<std::uint8_t>;

// Pixels of a small picture with every channel varying.
Bytes TestPixels(int width, int height);

// One complete entry (header, thumbnail, JPEG data) of a width by height
// picture; identifier 0 means the checksum of its JPEG data.
Bytes EntryBytes(int width, int height, std::uint32_t id, const std::string& name, const PatternTime& created,
                 bool factory = false);
Bytes JpegBytes(int width, int height, int quality = 90);

void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
Bytes Concat(const Bytes& a, const Bytes& b);

// Re-stores the header checksum of the entry that starts at `offset`.
void ResealHeader(Bytes& file, std::size_t offset);

// Questions answered from a script, warnings recorded.
class ScriptedPrompts : public CollectionPrompts {
 public:
  explicit ScriptedPrompts(bool answer = true) : answer_(answer) {}
  void Warn(const std::string& text) override { warnings.push_back(text); }
  bool Confirm(const std::string& text) override {
    questions.push_back(text);
    return answer_;
  }
  std::vector<std::string> warnings;
  std::vector<std::string> questions;

 private:
  bool answer_;
};

}  // namespace corvane::tessaform::testing
