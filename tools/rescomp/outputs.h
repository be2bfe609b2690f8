#pragma once
// What the resource compiler writes from a resource list.

#include <string>

#include "resource_list.h"

namespace rescomp {

// Windows resource script for windres.
std::string FormatRc(const ResourceList& list);

// C++ source of the portable resource table, holding every file's bytes.
// False (with `error`) when a file cannot be read.
bool FormatTable(const ResourceList& list, std::string& source, std::string& error);

// Make-style dependency file: the output depends on the list and every file.
std::string FormatDepfile(const std::string& output, const std::string& listPath,
                          const ResourceList& list);

}  // namespace rescomp
