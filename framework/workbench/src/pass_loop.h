// The three passes of every render, preview and full image alike: pass 1 runs
// RowHook and the first-pass pixel hook (repeated pass1Iterations times),
// pass 2 PixelHook when the engine has a main pass, pass 3 the third-pass
// pixel hook. The driver's policy decides what happens between rows (and, on
// some rows, between pixels): input checks, progress, abort.
//
// A policy provides
//   bool BeforeRow(PassKind, Workbench&)    false abandons the pass
//   bool ChecksEachPixel(PassKind, const Workbench&)  this row calls BeforePixel
//   bool BeforePixel(Workbench&)             false abandons the pass
#pragma once

#include "corvane/workbench/workbench.h"

namespace corvane {

enum class PassKind { kRows, kMain, kFinish };

// Puts the workbench at the start of a pass over `view`: steps of 1 / height
// and 1 / width (PrepareEffect may change them), position (0, 0).
inline void BeginPass(Workbench& wb, const PixelView& view, float scale, bool fullImage) {
  wb.view = view;
  wb.fullImagePass = fullImage;
  wb.rowStep = 1.0 / view.height;
  wb.columnStep = 1.0 / view.width;
  wb.scale = scale;
  wb.row = 0;
  wb.column = 0;
  wb.y = 0.0;
  wb.x = 0.0;
}

// Pass 1: RowHook and the first-pass pixel hook per row, repeated
// pass1Iterations times; false when the policy abandoned it. The row and
// column positions grow by repeated addition of the steps, as the engines
// expect to the bit.
template <class Policy>
bool RunRowPass(Workbench& wb, Policy& policy) {
  EngineHooks& engine = wb.engine();
  const int height = wb.view.height;
  const int width = wb.view.width;
  const int iterations = wb.pass1Iterations < 1 ? 1 : wb.pass1Iterations;
  const bool pixels = engine.HasFirstPassPixels();

  for (wb.pass1Iteration = 0; wb.pass1Iteration < iterations; ++wb.pass1Iteration) {
    wb.y = 0.0;
    for (wb.row = 0; wb.row < height; ++wb.row) {
      if (!policy.BeforeRow(PassKind::kRows, wb)) return false;
      engine.RowHook(wb);
      wb.x = 0.0;
      for (wb.column = 0; pixels && wb.column < width; ++wb.column) {
        engine.FirstPassPixel(wb);
        wb.x += wb.columnStep;
      }
      wb.y += wb.rowStep;
    }
  }
  return true;
}

// Pass 2 on this thread: PixelHook per pixel.
template <class Policy>
bool RunMainPass(Workbench& wb, Policy& policy) {
  EngineHooks& engine = wb.engine();
  const int height = wb.view.height;
  const int width = wb.view.width;
  wb.y = 0.0;
  for (wb.row = 0; wb.row < height; ++wb.row) {
    if (!policy.BeforeRow(PassKind::kMain, wb)) return false;
    const bool eachPixel = policy.ChecksEachPixel(PassKind::kMain, wb);
    wb.x = 0.0;
    for (wb.column = 0; wb.column < width; ++wb.column) {
      if (eachPixel && !policy.BeforePixel(wb)) return false;
      engine.PixelHook(wb);
      wb.x += wb.columnStep;
    }
    wb.y += wb.rowStep;
  }
  return true;
}

// Pass 3: the third-pass pixel hook per pixel.
template <class Policy>
bool RunFinishPass(Workbench& wb, Policy& policy) {
  EngineHooks& engine = wb.engine();
  const int height = wb.view.height;
  const int width = wb.view.width;
  const bool pixels = engine.HasThirdPassPixels();
  wb.y = 0.0;
  for (wb.row = 0; wb.row < height; ++wb.row) {
    if (!policy.BeforeRow(PassKind::kFinish, wb)) return false;
    wb.x = 0.0;
    for (wb.column = 0; pixels && wb.column < width; ++wb.column) {
      engine.ThirdPassPixel(wb);
      wb.x += wb.columnStep;
    }
    wb.y += wb.rowStep;
  }
  return true;
}

}  // namespace corvane
