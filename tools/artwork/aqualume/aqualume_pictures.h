#pragma once
// Drawing functions of Aqualume's own pictures.

#include "../artwork_table.h"

namespace artwork::aqualume {

void DrawSpiralityStrip(cairo_t* cr, const Cell& cell);  // 216

}  // namespace artwork::aqualume
