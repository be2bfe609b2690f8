#pragma once
// Tessaform's own pictures, drawn into tessaform/<id>.bmp: the small reset
// arrows and the round "Reset All", the toggles of the nuances and of the
// texture placement, the deformation mode switch, the viewer's page arrows,
// the edit mode's buttons and the cancel sign the size of the apply sign.

#include "../artwork_table.h"

namespace artwork {

void DrawResetArrow(cairo_t* cr, const Cell& cell);      // 213
void DrawInvertToggle(cairo_t* cr, const Cell& cell);    // 219
void DrawPlacementToggle(cairo_t* cr, const Cell& cell); // 220
void DrawResetAll(cairo_t* cr, const Cell& cell);        // 222
void DrawPreviousPage(cairo_t* cr, const Cell& cell);    // 224
void DrawNextPage(cairo_t* cr, const Cell& cell);        // 225
void DrawRemovePattern(cairo_t* cr, const Cell& cell);   // 226
void DrawAddPattern(cairo_t* cr, const Cell& cell);      // 227
void DrawBackToViewer(cairo_t* cr, const Cell& cell);    // 228
void DrawImportPattern(cairo_t* cr, const Cell& cell);   // 229
void DrawExportPattern(cairo_t* cr, const Cell& cell);   // 230
void DrawDeformationMode(cairo_t* cr, const Cell& cell); // 231
void DrawTessaformCancel(cairo_t* cr, const Cell& cell); // 232

}  // namespace artwork
