/*
 * Holds the library's single shade table, created on first use and kept until unload.
 */
#include "corvane/aqualume/shade_table.h"

namespace corvane::aqualume {

ShadeTable& LibraryShadeTable() {
  static ShadeTable table;
  return table;
}

}  // namespace corvane::aqualume
