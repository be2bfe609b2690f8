#pragma once
// Builds a filter's help from its project: every topic wrapped in the
// family's page template, every <img data-render> replaced by the picture it
// describes, links checked. A compiled help is staged for chmcmd (pages,
// stylesheet, PNG pictures, .hhp project, .hhc contents, .hhk index); a page
// help is one HTML file with its stylesheet and pictures inside, except the
// pictures it names as GIF files, which are written beside it.

#include <string>
#include <vector>

#include "filter_renderer.h"
#include "help_project.h"

namespace helpdocs {

struct BuildFolders {
  std::string sources;  // resources/<name>/help
  std::string common;   // resources/common/help: page.html, help.css
  std::string out;      // the finished resources, named as the resource list names them
  std::string stage;    // chmcmd's project folder
};

// Files written into `out` (and `stage`), sorted.
std::vector<std::string> BuildHelp(const HelpProject& project, FilterRenderer& renderer, const InputFolders& inputs,
                                   const BuildFolders& folders);

// The project file name chmcmd compiles: the CHM's name without ".CHM" + ".hhp".
std::string ChmProjectName(const HelpProject& project);

}  // namespace helpdocs
