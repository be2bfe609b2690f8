/*
 * Keeps the one shade table as a function-local static, built on first call.
 */
#include "shade_table.h"

namespace corvane::crestmark {

CurveShadeTable& LoadedShadeTable() {
  static CurveShadeTable table;
  return table;
}

}  // namespace corvane::crestmark
