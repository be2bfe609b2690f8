/*
 * Turns a data-render description into one RenderRequest per panel. The text is cut at '|' into
 * panels. Each panel after the first is parsed from the first panel's words followed by its own,
 * so its own words are applied later: they override single settings, and slot words add further
 * (slot, value) pairs. Apply sets a field for each word, and any word it cannot use throws
 * std::invalid_argument.
 */
#include "render_request.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace helpdocs {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // std::getline gives no field after a final separator, so "a|b|" would yield only two parts;
  // this adds the empty third. Empty text yields no parts.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// The whole text must be a decimal number from 1 to 4000: "640" gives 640, while "640px", "0" and
// "4001" throw.
int PositiveNumber(const std::string& text, const std::string& word) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value <= 0 || value > 4000) throw std::invalid_argument("bad size in " + word);
  return static_cast<int>(value);
}

bool IsColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

void Apply(RenderRequest& request, const std::string& word, const FilterSlots& filter) {
  const std::size_t eq = word.find('=');
  const std::string key = word.substr(0, eq);
  // Only the first '=' splits the word. A word without '=' gets an empty value, and only "alpha"
  // is accepted bare.
  const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
  if (key == "alpha" && eq == std::string::npos) {
    request.alpha = true;
    return;
  }
  if (eq == std::string::npos || value.empty()) throw std::invalid_argument("expected key=value: " + word);
  if (key == "preset") {
    request.preset = value;
  } else if (key == "input") {
    request.input = value;
  } else if (key == "text") {
    request.text = value;
    // Words are cut at whitespace, so underscores stand for spaces: text=Hello_world gives "Hello
    // world".
    for (char& c : request.text)
      if (c == '_') c = ' ';
  } else if (key == "at") {
    const std::size_t x = value.find('x');
    if (x == std::string::npos) throw std::invalid_argument("at=WxH expected: " + word);
    request.atWidth = PositiveNumber(value.substr(0, x), word);
    request.atHeight = PositiveNumber(value.substr(x + 1), word);
  } else if (key == "width") {
    request.width = PositiveNumber(value, word);
  } else if (key == "mask") {
    if (value.rfind("below:", 0) != 0) throw std::invalid_argument("mask=below:F expected: " + word);
    // Reads from just after "below:". Text that strtod cannot parse gives 0, which the range check
    // rejects, as it rejects 0 and 1 themselves.
    request.maskBelow = std::strtod(value.c_str() + 6, nullptr);
    if (request.maskBelow <= 0 || request.maskBelow >= 1) throw std::invalid_argument("mask fraction out of 0..1: " + word);
  } else if (key == "fg" || key == "bg") {
    if (!IsColour(value)) throw std::invalid_argument("colour #rrggbb expected: " + word);
    (key == "fg" ? request.foreground : request.background) = value;
  } else if (key == "apply") {
    if (value != "no" && value != "yes") throw std::invalid_argument("apply=yes or apply=no: " + word);
    request.apply = value == "yes";
  } else if (key == "pattern") {
    request.pattern = value;
    for (char& c : request.pattern)
      if (c == '_') c = ' ';
  } else if (const corvane::ParameterRow* slot = filter.Find(key)) {
    const auto encoded = EncodeSlotValue(slot->encoding, value);
    if (!encoded) throw std::invalid_argument("bad value for " + key + ": " + word);
    request.slots.emplace_back(slot->slot, *encoded);
  } else {
    throw std::invalid_argument("unknown setting " + key + " for " + filter.filter);
  }
}

}  // namespace

std::vector<RenderRequest> ParseRenderRequests(const std::string& description, const FilterSlots& filter) {
  std::vector<RenderRequest> requests;
  std::vector<std::string> firstWords;
  for (const std::string& panel : Split(description, '|')) {
    // Example: "input=chelsea width=300 | apply=no" gives a second request built from
    // input=chelsea width=300 apply=no, on a fresh RenderRequest.
    std::vector<std::string> words = requests.empty() ? Words(panel) : firstWords;
    if (requests.empty()) firstWords = words;
    else
      for (const std::string& w : Words(panel)) words.push_back(w);
    RenderRequest request;
    for (const std::string& w : words) Apply(request, w, filter);
    requests.push_back(request);
  }
  if (requests.empty()) throw std::invalid_argument("empty render description");
  return requests;
}

// Cut the same way as the panels, so "x||z" gives three captions with an empty middle one.
std::vector<std::string> SplitCaptions(const std::string& captions) { return Split(captions, '|'); }

}  // namespace helpdocs
