// The emblem dialog's own controls: where each sits, how it looks and what
// it reports. The dialog creates them in the order of its control table.
#pragma once

#include "corvane/kit/dialog_context.h"

namespace corvane::crestmark {

// The control that edits parameter slot `slot` (created in slot order, the
// i-th control edits slot i).
void AddParameterControl(kit::DialogContext& context, int slot);

void AddResetAllButton(kit::DialogContext& context);
// The two waveform diagram frames, which this dialog creates hidden (they lie
// below the client area) and never shows.
void AddWaveformFrames(kit::DialogContext& context);
void AddResetLayerButton(kit::DialogContext& context, int layer);
// "Shape Variations" and "Light/Shadow Variations".
void AddVariationButtons(kit::DialogContext& context);
// The etched square around a layer's shape gallery.
void AddLayerFrame(kit::DialogContext& context, int layer);

// Draws the three layers' visibility toggles again.
void RedrawVisibilityToggles(kit::DialogContext& context);

}  // namespace corvane::crestmark
