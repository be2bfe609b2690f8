#pragma once
// Drawing functions of the skin pictures, one file each.

#include "../artwork_table.h"

namespace artwork {

// An orange rounded button reading `text`, as wide as the cell: the look of
// every text button (203-205 and the deliverables' own).
void DrawTextButton(cairo_t* cr, const Cell& cell, const char* text);
// The rounded well a pressed 16 x 16 toggle cell sits in (217 and the
// deliverables' toggle strips); the cell's picture goes on top, one pixel
// down and right.
void SunkenWell(cairo_t* cr);

void DrawPaperTile(cairo_t* cr, const Cell& cell);       // 117
void DrawHandCursor(cairo_t* cr, const Cell& cell);      // 120
void DrawSliderKnob(cairo_t* cr, const Cell& cell);      // 121
void DrawCheckBox(cairo_t* cr, const Cell& cell);        // 128
void DrawMeterCell(cairo_t* cr, const Cell& cell);       // 131
void DrawUndoArrow(cairo_t* cr, const Cell& cell);       // 200
void DrawRedoArrow(cairo_t* cr, const Cell& cell);       // 201
void DrawApplySign(cairo_t* cr, const Cell& cell);       // 202
void DrawCancelButton(cairo_t* cr, const Cell& cell);    // 203
void DrawDeleteButton(cairo_t* cr, const Cell& cell);    // 204
void DrawSaveButton(cairo_t* cr, const Cell& cell);      // 205
void DrawLargeDie(cairo_t* cr, const Cell& cell);        // 211
void DrawSmallDie(cairo_t* cr, const Cell& cell);        // 212
void DrawHelpSign(cairo_t* cr, const Cell& cell);        // 215
void DrawSpiralityStrip(cairo_t* cr, const Cell& cell);  // aqualume/216
void DrawEyeToggle(cairo_t* cr, const Cell& cell);       // 217
void DrawCancelSign(cairo_t* cr, const Cell& cell);      // 235
void DrawExportButton(cairo_t* cr, const Cell& cell);    // 237
// The installer's own pictures.
void DrawInstallerLogo(cairo_t* cr, const Cell& cell);   // 213
void DrawInstallButton(cairo_t* cr, const Cell& cell);   // 219
void DrawEnjoyButton(cairo_t* cr, const Cell& cell);     // 220
// The kit showcase's own pictures (a test program of the kit only).
void DrawGallerySheet(cairo_t* cr, const Cell& cell);        // 901
void DrawLevelSwitch(cairo_t* cr, const Cell& cell);         // 902
void DrawSlideSwitch(cairo_t* cr, const Cell& cell);         // 903
void DrawResetButton(cairo_t* cr, const Cell& cell);         // 904
void DrawResetButtonPressed(cairo_t* cr, const Cell& cell);  // 905
void DrawPlayButton(cairo_t* cr, const Cell& cell);          // 906

}  // namespace artwork
