#pragma once
// Just enough of HTML for the help pages: the tags of a page with their
// attributes, and rewriting single tags.

#include <string>
#include <utility>
#include <vector>

namespace helpdocs {

struct Tag {
  std::string name;  // lower case
  std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case
  std::size_t begin = 0, end = 0;  // the tag's text in the page: [begin, end)

  const std::string* Find(const std::string& attribute) const;
  void Set(const std::string& attribute, const std::string& value);
  void Remove(const std::string& attribute);
  std::string Text() const;  // the tag written back, values in double quotes
};

// Opening tags in document order; comments are skipped. Throws
// std::runtime_error on a tag that never closes.
std::vector<Tag> ScanTags(const std::string& html);

// Every id="..." in the page.
std::vector<std::string> Anchors(const std::string& html);

}  // namespace helpdocs
