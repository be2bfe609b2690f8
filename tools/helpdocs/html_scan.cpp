/*
 * Finds the opening tags of an HTML page with their attributes and their text positions, so a
 * caller can read a tag, change it with Set and Remove, and write Text() over [begin, end).
 * ScanTags walks the page left to right and skips comments whole. It also skips any '<' not
 * followed by a letter, so closing tags, a doctype and a bare less-than sign yield no tag. Anchors
 * collects the id values from ScanTags' result.
 */
#include "html_scan.h"

#include <cctype>
#include <stdexcept>

namespace helpdocs {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// These are the characters of tag and attribute names; ':' allows names with a prefix.
bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

}  // namespace

// Returns the first attribute with that name, or nullptr. The name must be in lower case to match
// what ScanTags stores. The pointer points into attributes, so a Set that appends, or a Remove,
// can invalidate it.
const std::string* Tag::Find(const std::string& attribute) const {
  for (const auto& [name, value] : attributes)
    if (name == attribute) return &value;
  return nullptr;
}

// A present attribute keeps its place and an unknown one is added at the end, so Text() keeps the
// page's attribute order.
void Tag::Set(const std::string& attribute, const std::string& value) {
  for (auto& [name, v] : attributes) {
    if (name == attribute) {
      v = value;
      return;
    }
  }
  attributes.emplace_back(attribute, value);
}

// Only the first match is removed; an absent name changes nothing.
void Tag::Remove(const std::string& attribute) {
  for (auto it = attributes.begin(); it != attributes.end(); ++it) {
    if (it->first == attribute) {
      attributes.erase(it);
      return;
    }
  }
}

std::string Tag::Text() const {
  std::string text = "<" + name;
  // A '/' from the page is not kept, so "<br/>" is written back as "<br>".
  for (const auto& [n, v] : attributes) text += " " + n + "=\"" + v + "\"";
  return text + ">";
}

std::vector<Tag> ScanTags(const std::string& html) {
  std::vector<Tag> tags;
  std::size_t i = 0;
  while ((i = html.find('<', i)) != std::string::npos) {
    if (html.compare(i, 4, "<!--") == 0) {
      const std::size_t close = html.find("-->", i + 4);
      if (close == std::string::npos) throw std::runtime_error("a comment that never closes");
      i = close + 3;
      continue;
    }
    // Examples that are skipped here: "</p>", "<!DOCTYPE html>" and "a < b".
    if (i + 1 >= html.size() || !std::isalpha(static_cast<unsigned char>(html[i + 1]))) {
      ++i;
      continue;
    }
    Tag tag;
    tag.begin = i;
    std::size_t p = i + 1;
    while (p < html.size() && NameChar(html[p])) ++p;
    tag.name = Lower(html.substr(i + 1, p - i - 1));
    for (;;) {
      while (p < html.size() && std::isspace(static_cast<unsigned char>(html[p]))) ++p;
      if (p >= html.size()) throw std::runtime_error("a <" + tag.name + "> tag that never closes");
      if (html[p] == '>') break;
      // A slash between attributes is skipped, so "<br />" scans as br with no attributes.
      if (html[p] == '/') {
        ++p;
        continue;
      }
      const std::size_t nameStart = p;
      while (p < html.size() && NameChar(html[p])) ++p;
      if (p == nameStart) throw std::runtime_error("a stray character in a <" + tag.name + "> tag");
      std::string name = Lower(html.substr(nameStart, p - nameStart)), value;
      // An attribute without '=' gets an empty value, so "<input checked>" gives ("checked", "").
      if (p < html.size() && html[p] == '=') {
        ++p;
        if (p < html.size() && (html[p] == '"' || html[p] == '\'')) {
          const char quote = html[p];
          const std::size_t close = html.find(quote, p + 1);
          if (close == std::string::npos) throw std::runtime_error("an attribute value that never closes");
          value = html.substr(p + 1, close - p - 1);
          p = close + 1;
        } else {
          // An unquoted value runs up to whitespace or '>', so "<a href=x/>" gives the value "x/".
          const std::size_t start = p;
          while (p < html.size() && !std::isspace(static_cast<unsigned char>(html[p])) && html[p] != '>') ++p;
          value = html.substr(start, p - start);
        }
      }
      tag.attributes.emplace_back(name, value);
    }
    // Scanning resumes just past '>', so a '<' inside an attribute value never starts a tag.
    tag.end = p + 1;
    tags.push_back(std::move(tag));
    i = p + 1;
  }
  return tags;
}

// Ids come in page order, and duplicates are kept.
std::vector<std::string> Anchors(const std::string& html) {
  std::vector<std::string> anchors;
  for (const Tag& tag : ScanTags(html))
    if (const std::string* id = tag.Find("id")) anchors.push_back(*id);
  return anchors;
}

}  // namespace helpdocs
