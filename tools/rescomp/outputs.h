#pragma once
// What the resource compiler writes from a resource list.

#include <string>
#include <utility>
#include <vector>

#include "resource_list.h"

namespace rescomp {

// Files written beside the main output: (path, bytes).
using SideFiles = std::vector<std::pair<std::string, std::string>>;

// Windows resource script for windres. Compiled dialogs go into files in
// `folder` (added to `sideFiles`), which the script names as type 5 data.
std::string FormatRc(const ResourceList& list, const std::string& folder, SideFiles& sideFiles);

// C++ source of the portable resource table, holding every file's bytes.
// False (with `error`) when a file cannot be read.
bool FormatTable(const ResourceList& list, std::string& source, std::string& error);

// Every resource as the portable table holds it, one file each in `folder`,
// named <type>.<name> (for looking at them, and for tests).
bool FormatDump(const ResourceList& list, const std::string& folder, SideFiles& files, std::string& error);

// Make-style dependency file: the output depends on the lists, the dialog
// descriptions and every file.
std::string FormatDepfile(const std::string& output, const ResourceList& list);

}  // namespace rescomp
