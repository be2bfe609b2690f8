#pragma once
// A filter's help project, resources/<name>/help/contents.txt: one statement
// a line, '#' starts a comment.
//   name Crestmark              the filter, as the pages' header shows it
//   version 1.12
//   chm CRESTMARK.CHM           compiled help of several pages, or
//   page AQUALUME.HTM           one page with everything inside it but the
//                               pictures it names as files (GIF)
//   paper paper.png             the paper tile behind every page, by the name
//                               the pages use
//   banner banner.png <render description>   the picture in every page's header
//   define NAME <words>         "@NAME" in a render description stands for the words
//   topic index.htm Welcome | keyword; keyword
//     topic ... (indented by two spaces: a sub-topic in the contents)
// A page-only help has exactly one topic.

#include <string>
#include <utility>
#include <vector>

namespace helpdocs {

struct Topic {
  std::string file;   // source file in the help folder, and its name in the help
  std::string title;
  int level = 0;
  std::vector<std::string> keywords;
};

struct HelpProject {
  std::string name;
  std::string version;
  std::string output;  // resource file name: the CHM or the page
  bool compiled = false;
  std::string paper;
  std::string banner;
  std::string bannerRender;
  std::vector<Topic> topics;
  std::vector<std::pair<std::string, std::string>> defines;  // (name, words)
};

// The description with every "@NAME" word replaced by its definition;
// throws std::runtime_error for an unknown name.
std::string ExpandDefines(const HelpProject& project, const std::string& description);

// Throws std::runtime_error naming the line at fault.
HelpProject ParseHelpProject(const std::string& text);

}  // namespace helpdocs
