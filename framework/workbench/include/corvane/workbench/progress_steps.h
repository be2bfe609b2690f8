// The arithmetic of the progress strip: which segment a step of a pass lights.
#pragma once

namespace corvane {

class ProgressSteps {
 public:
  explicit ProgressSteps(int segments) : segments_(segments) {}

  // Erases: no segment drawn, counter back to 0.
  void Reset() {
    counter_ = 0;
    lastDrawn_ = -1;
  }

  // One step of a pass of `total` steps. Returns the segment to draw now, or
  // -1 when the step lights no new segment. A total below the number of
  // segments counts as that number, so short passes still light one segment
  // per step.
  int Step(int total) {
    if (total < segments_) total = segments_;
    if (total <= 0) return -1;
    const int segment = segments_ * counter_ / total;
    int draw = -1;
    if (segment != lastDrawn_) {
      lastDrawn_ = segment;
      draw = segment;
    }
    if (counter_ + 1 <= total - 1) ++counter_;
    return draw;
  }

  int segments() const { return segments_; }
  int lastDrawn() const { return lastDrawn_; }

 private:
  int segments_;
  int counter_ = 0;
  int lastDrawn_ = -1;
};

}  // namespace corvane
