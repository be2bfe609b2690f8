// The main pass of a full image split into horizontal strips that threads
// render side by side. Each strip starts from exactly the running state one
// pass over all rows would have at its first row, so the bytes do not depend
// on where the strips are cut or how many threads render them.
#pragma once

#include <vector>

namespace corvane {

class Workbench;

// Row and column positions of a pass, as the driver reaches them: from 0 by
// repeated addition of the steps PrepareEffect left (engines rely on these
// sums to the bit).
struct PassPositions {
  std::vector<double> rows;
  std::vector<double> columns;

  static PassPositions Of(const Workbench& wb);
};

// Main-pass rows rendered by one thread, in order, with running state of its
// own. It reads only what PrepareEffect and the row pass prepared, and writes
// only the destination pixels of its rows.
class MainPassRows {
 public:
  virtual ~MainPassRows() = default;

  // Sets the running state to what the main pass has on reaching `row`
  // (recomputed from the rows above; nothing to do for row 0).
  virtual void StartAt(int row) = 0;
  // PixelHook for columns first .. end - 1 of `row`, left to right.
  virtual void Pixels(int row, int first, int end) = 0;
};

}  // namespace corvane
