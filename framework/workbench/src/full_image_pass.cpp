#include "corvane/workbench/full_image_pass.h"

namespace corvane {
namespace {

constexpr int kHostCallMask = 31;  // host callbacks on rows 31, 63, ...

bool IsHostCallRow(int row) { return (row & kHostCallMask) == kHostCallMask; }

}  // namespace

int RunFullImagePasses(Workbench& wb, const PixelView& view, float scale, HostCallbacks* host) {
  EngineHooks& engine = wb.engine();
  wb.view = view;
  wb.reducedWidth = view.width;
  wb.reducedHeight = view.height;
  wb.scale = scale;
  wb.fullImagePass = true;
  wb.rowStep = 1.0 / view.height;
  wb.columnStep = 1.0 / view.width;
  wb.row = 0;
  wb.column = 0;
  wb.y = 0.0;
  wb.x = 0.0;

  if (engine.PrepareEffect(wb) != 0) {
    wb.row = -1;
    return -108;
  }

  const int height = view.height;
  const int width = view.width;
  const int iterations = wb.pass1Iterations < 1 ? 1 : wb.pass1Iterations;
  int rowsDone = 0;

  auto abandon = [&]() {
    engine.EndEffect(wb);
    wb.row = -1;
    return -128;
  };

  for (wb.pass1Iteration = 0; wb.pass1Iteration < iterations; ++wb.pass1Iteration) {
    wb.y = 0.0;
    for (wb.row = 0; wb.row < height; ++wb.row) {
      if (host && IsHostCallRow(wb.row)) {
        if (host->AbortRequested()) return abandon();
        host->Progress(rowsDone / iterations, height);
      }
      engine.RowHook(wb);
      wb.x = 0.0;
      for (wb.column = 0; wb.column < width; ++wb.column) {
        engine.FirstPassPixel(wb);
        wb.x += wb.columnStep;
      }
      wb.y += wb.rowStep;
      ++rowsDone;
    }
  }

  if (wb.mainPassEnabled) {
    wb.y = 0.0;
    for (wb.row = 0; wb.row < height; ++wb.row) {
      const bool callRow = host && IsHostCallRow(wb.row);
      wb.x = 0.0;
      for (wb.column = 0; wb.column < width; ++wb.column) {
        if (callRow) {
          if (host->AbortRequested()) return abandon();
          host->Progress(wb.row, height);
        }
        engine.PixelHook(wb);
        wb.x += wb.columnStep;
      }
      wb.y += wb.rowStep;
    }
  }

  wb.y = 0.0;
  for (wb.row = 0; wb.row < height; ++wb.row) {
    wb.x = 0.0;
    for (wb.column = 0; wb.column < width; ++wb.column) {
      engine.ThirdPassPixel(wb);
      wb.x += wb.columnStep;
    }
    wb.y += wb.rowStep;
  }

  engine.EndEffect(wb);
  wb.row = -1;
  return 0;
}

}  // namespace corvane
