#pragma once
// Crestmark's own pictures (written as crestmark/<id>.bmp): the layer
// toggles and the reset buttons of its dialog.

#include "../artwork_table.h"

namespace artwork {

void DrawConvexityToggle(cairo_t* cr, const Cell& cell);  // 218
void DrawResetAllButton(cairo_t* cr, const Cell& cell);   // 219
void DrawGapToggle(cairo_t* cr, const Cell& cell);        // 220
void DrawResetLayerButton(cairo_t* cr, const Cell& cell); // 666

}  // namespace artwork
