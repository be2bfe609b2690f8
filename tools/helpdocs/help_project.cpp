/*
 * Turns the text of contents.txt into a HelpProject and expands "@NAME" words in render
 * descriptions. ParseHelpProject reads one statement a line and throws std::runtime_error with the
 * line number at the first bad statement. It checks the project as a whole only after the last
 * line. ExpandDefines calls ExpandOnce again and again until no '@' is left, so the words of a
 * definition may themselves use other definitions.
 */
#include "help_project.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace helpdocs {

namespace {

// Leading spaces and tabs are dropped, and so are trailing spaces, tabs and carriage returns, so a
// file with CRLF line ends parses the same. A string of only those characters gives an empty
// string.
std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

HelpProject ParseHelpProject(const std::string& text) {
  HelpProject project;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The comment is cut off before anything else is read, so "name X # note" keeps only "X", and
    // no value can hold a '#'.
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    if (Trim(line).empty()) continue;
    // Only leading spaces count toward the indent; a line starting with a tab counts as not
    // indented.
    const int indent = static_cast<int>(line.find_first_not_of(' '));
    std::istringstream words(line);
    std::string keyword, value;
    // The first two words are the keyword and the value. Whatever follows, trimmed, is the
    // banner's render description, a definition's words, or a topic's title and keywords.
    words >> keyword >> value;
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    auto fail = [&](const std::string& why) {
      throw std::runtime_error("contents.txt:" + std::to_string(number) + ": " + why);
    };
    if (value.empty()) fail(keyword + " needs a value");
    if (keyword != "topic" && indent != 0) fail("only topics are indented");
    if (keyword == "name") project.name = value;
    else if (keyword == "version") project.version = value;
    else if (keyword == "chm" || keyword == "page") {
      project.output = value;
      project.compiled = keyword == "chm";
    } else if (keyword == "paper") project.paper = value;
    else if (keyword == "banner") {
      project.banner = value;
      project.bannerRender = rest;
    } else if (keyword == "define") {
      if (rest.empty()) fail("a definition needs words");
      project.defines.emplace_back(value, rest);
    } else if (keyword == "topic") {
      // Example: four leading spaces give level 2, and three spaces fail here.
      if (indent % 2 != 0) fail("topics are indented by two spaces a level");
      Topic topic;
      topic.file = value;
      topic.level = indent / 2;
      // Example: "Colours | hue; tint;" gives the title "Colours" and the keywords "hue" and
      // "tint", because empty pieces are dropped. With no '|', substr(0, npos) makes the whole
      // rest the title.
      const std::size_t bar = rest.find('|');
      topic.title = Trim(rest.substr(0, bar));
      if (topic.title.empty()) fail("a topic needs a title");
      if (bar != std::string::npos) {
        std::istringstream keys(rest.substr(bar + 1));
        std::string key;
        while (std::getline(keys, key, ';'))
          if (!Trim(key).empty()) topic.keywords.push_back(Trim(key));
      }
      // A topic may sit at most one level below the topic before it, and the first topic must be
      // at level 0.
      if (topic.level > (project.topics.empty() ? 0 : project.topics.back().level + 1))
        fail("a sub-topic needs a topic above it");
      project.topics.push_back(topic);
    } else {
      fail("unknown statement " + keyword);
    }
  }
  // A repeated statement such as a second "name" simply overwrites the first. Topic nesting is the
  // only order the file must keep.
  if (project.name.empty() || project.version.empty() || project.output.empty() || project.topics.empty())
    throw std::runtime_error("contents.txt needs name, version, chm or page, and topics");
  if (!project.compiled && project.topics.size() != 1) throw std::runtime_error("a page help has one topic");
  return project;
}

namespace {

// Makes one pass: each '@' starts a name of letters, digits and '-', which must be defined.
// Replacement words are not scanned again in this pass. A lone '@' gives an empty name, which
// always throws, because a define statement needs a non-empty name.
std::string ExpandOnce(const HelpProject& project, const std::string& description) {
  std::string out;
  std::size_t at = 0;
  while (at < description.size()) {
    const std::size_t sign = description.find('@', at);
    if (sign == std::string::npos) break;
    std::size_t end = sign + 1;
    while (end < description.size() && (std::isalnum(static_cast<unsigned char>(description[end])) || description[end] == '-'))
      ++end;
    const std::string name = description.substr(sign + 1, end - sign - 1);
    const auto found = std::find_if(project.defines.begin(), project.defines.end(),
                                    [&](const auto& d) { return d.first == name; });
    if (found == project.defines.end()) throw std::runtime_error("no definition @" + name);
    out += description.substr(at, sign - at) + found->second;
    at = end;
  }
  return out + description.substr(at);
}

}  // namespace

std::string ExpandDefines(const HelpProject& project, const std::string& description) {
  std::string text = description;
  // Example: if A's words contain "@B", the first pass leaves "@B" in the text and the second pass
  // replaces it. A definition that refers to itself never clears, and the call throws before a
  // ninth pass.
  for (int depth = 0; text.find('@') != std::string::npos; ++depth) {
    if (depth == 8) throw std::runtime_error("definitions nested too deeply in: " + description);
    text = ExpandOnce(project, text);
  }
  return text;
}

}  // namespace helpdocs
