#include "corvane/presets/preset_names.h"

#include <cstddef>

namespace corvane {
namespace {

// ASCII only: resource names are ASCII and the result must not depend on the locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Characters after which the next letter stays small: letters, and these.
bool KeepsNextSmall(char c) { return IsLetter(c) || c == '\'' || c == '.' || c == '8'; }

}  // namespace

std::string PrettifyResourceName(std::string_view name) {
  std::string text(name);
  for (char& c : text) c = ToLower(c);
  if (!text.empty()) text[0] = ToUpper(text[0]);

  // The length changes as characters are deleted, so it is read afresh each step.
  for (std::size_t p = 0; p + 1 < text.size(); ++p) {
    if (text[p] == '_' && text[p + 1] == '_') {
      text.erase(p, 2);
      if (p < text.size()) text[p] = ToUpper(text[p]);
    }
    if (p >= text.size()) break;
    if (text[p] == '_') text[p] = ' ';

    if (text[p] == ':') {
      text.erase(p, 1);  // the character moving into p is not examined
    } else if (!KeepsNextSmall(text[p]) && p + 1 < text.size()) {
      text[p + 1] = ToUpper(text[p + 1]);
    }
  }
  return text;
}

std::string ResourceNameFromEntry(std::string_view entry) {
  std::string name(entry);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool last = i + 1 == name.size();
    if (name[i] == ' ' && !last) {
      name[i] = '_';
    } else {
      name[i] = ToUpper(name[i]);
    }
  }
  return name;
}

std::string StripListPrefix(std::string_view entry) {
  if (!entry.empty() && (entry.front() == '>' || entry.front() == '?')) entry.remove_prefix(1);
  while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
  return std::string(entry);
}

std::string PrependListPrefix(std::string_view text, char prefix) {
  std::string entry(1, prefix);
  entry.append(text);
  return entry;
}

}  // namespace corvane
