// The ripple engine's shade table: lighting level and the brightness curve of
// "Brightness Correction" (slot 15, the table's key) applied to a source
// channel value. It is kept while the library stays loaded.
#pragma once

#include "corvane/workbench/shade_table.h"

namespace corvane::aqualume {

using ShadeTable = CurveShadeTable;

// The table of the loaded library.
ShadeTable& LibraryShadeTable();

}  // namespace corvane::aqualume
