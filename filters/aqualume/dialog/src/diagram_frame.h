// The hover frame of a waveform diagram, which shows the diagram inside it at
// every drawing.
#pragma once

#include "corvane/aqualume/waveform_diagram.h"
#include "corvane/kit/group_frame.h"

namespace corvane::aqualume {

class DiagramFrame : public kit::GroupFrame {
 public:
  // The frame's caption is its hint ("Waveform Diagram"); it is enabled, so
  // it has no caption of its own. The diagram's row 0 lies at origin.
  DiagramFrame(kit::DialogContext& context, platform::Rect frame, platform::Point origin, const DiagramCache& cache);

  void Draw(platform::Surface& surface) override;

 private:
  platform::Point origin_;
  const DiagramCache& cache_;
};

}  // namespace corvane::aqualume
