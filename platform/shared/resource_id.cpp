/*
 * Identifies a resource either by a 16-bit number or by a name stored in capital letters, so names
 * compare without regard to ASCII case.
 */
#include <charconv>

#include "corvane/platform/resources.h"

namespace corvane::platform {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

ResourceId::ResourceId(std::string_view name) : name_(name) {
  for (char& c : name_) c = Upper(c);
}

// An optional '#' followed only by digits in 1..65535 is a number, so "#12" and "12" both give 12.
// Anything else, including "0" or a lone "#", becomes a name, '#' and all.
ResourceId ResourceId::Parse(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
  unsigned value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
      value >= 1 && value <= 0xFFFF) {
    return ResourceId(static_cast<uint16_t>(value));
  }
  return ResourceId(text);
}

std::string ResourceId::ToString() const {
  return IsNumber() ? std::to_string(number_) : name_;
}

bool ResourceId::operator<(const ResourceId& other) const {
  // Names sort before numbers.
  if (IsNumber() != other.IsNumber()) return !IsNumber();
  if (IsNumber()) return number_ < other.number_;
  // Both are stored in capitals; compare as unsigned bytes.
  return std::string_view(name_) < std::string_view(other.name_);
}

}  // namespace corvane::platform
