/*
 * Builds the run's context from the host's filter record: its image buffers and row lengths,
 * callbacks that forward to the record's abort and progress procedures, the preset settings, and
 * then the starting record. The context keeps references to the record, so the record must outlive
 * it.
 */
#include "corvane/host/host_context.h"

#include "corvane/host/starting_record.h"
#include "corvane/presets/preset_store.h"
#include "corvane/workbench/image_transfer.h"

namespace corvane::host {

// A host without an abort procedure never stops the run.
bool FilterRecordCallbacks::AbortRequested() { return record_.abortProc && record_.abortProc() != 0; }

void FilterRecordCallbacks::Progress(int done, int total) {
  if (record_.progressProc) record_.progressProc(done, total);
}

HostContext::HostContext(FilterRecord& record, const FilterDefinition& definition, int planeCount,
                         UserMessages* messages)
    : RunContext(*definition.fieldTable, definition.filterId, definition.revision,
                 definition.keyPath ? definition.keyPath : ""),
      hostRecord(record),
      definition(definition),
      messages(messages),
      callbacks_(record) {
  this->planeCount = planeCount;
  defaultPresetOffset = definition.defaultPresetOffset;
  scale = PreviewScale(record.imageSize.h, record.imageSize.v);

  haveHostImage = true;
  hostImage.source = static_cast<const std::uint8_t*>(record.inData);
  hostImage.destination = static_cast<std::uint8_t*>(record.outData);
  hostImage.mask = record.haveMask ? static_cast<const std::uint8_t*>(record.maskData) : nullptr;
  // One byte per plane, so a transparent layer that Start raised from 3 planes to 4 is read as 4
  // bytes a pixel.
  hostImage.bytesPerPixel = planeCount;
  hostImage.width = record.imageSize.h;
  hostImage.height = record.imageSize.v;
  hostImage.sourceStride = record.inRowBytes;
  // The output keeps its own row length: a host may pad outData differently.
  hostImage.destinationStride = record.outRowBytes;
  hostImage.maskStride = record.maskRowBytes;
  hostCallbacks = &callbacks_;

  // Settled once, before anything is read: the whole run keeps its presets
  // under the one root.
  presetsUnderCurrentUser = !keyPath.empty() && ChoosePresetRoot(keyPath) == platform::RegistryRoot::CurrentUser;
  presetStyle = definition.presetStyle;
  defaultPresetName = definition.defaultPresetName;

  // Called last, so the preset root, style and default name set above are in place when the
  // starting record is read.
  LoadStartingRecord(*this);
}

std::intptr_t HostContext::ParentWindow() const {
  const auto* platform = static_cast<const PlatformData*>(hostRecord.platformData);
  return platform ? platform->hwnd : 0;
}

}  // namespace corvane::host
