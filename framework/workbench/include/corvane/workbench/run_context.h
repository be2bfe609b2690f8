// What one filter run knows about its settings: the current record area, the
// filter's constants and the links to the run's workbench and dialog. The host
// bridge's HostContext builds on this with the host's own data.
#pragma once

#include <cstdint>
#include <string>

#include "corvane/presets/field_table.h"
#include "corvane/presets/preset_list_style.h"
#include "corvane/workbench/pixel_view.h"

namespace corvane {

class Workbench;
class ControlTable;  // the dialog's controls by position (framework/presets)
class HostCallbacks;
class PreviewLink;
class ProgressLink;
namespace kit {
class DialogSkin;  // the main dialog's skin
}

class RunContext {
 public:
  static constexpr int kRecordAreaSize = 256;

  RunContext(const FieldTable& fieldTable, std::uint8_t filterId, std::uint8_t revision,
             std::string keyPath, int recordSize = 64)
      : fieldTable(&fieldTable), filterId(filterId), revision(revision),
        keyPath(std::move(keyPath)), recordSize(recordSize) {}
  virtual ~RunContext() = default;

  // The current PresetRecord lives in the first 64 bytes.
  std::uint8_t record[kRecordAreaSize] = {};

  const FieldTable* fieldTable;
  std::uint8_t filterId;
  std::uint8_t revision;
  std::string keyPath;  // registry key under HKEY_LOCAL_MACHINE; empty: no persistence
  int recordSize;
  int defaultPresetOffset = 8;
  // The run's user presets live under HKEY_CURRENT_USER instead of
  // HKEY_LOCAL_MACHINE (whose key could not be written when the run began).
  bool presetsUnderCurrentUser = false;
  PresetListStyle presetStyle;              // how the filter's preset list behaves
  const char* defaultPresetName = nullptr;  // factory preset (resource name) the list opens on

  Workbench* workbench = nullptr;  // set by the Workbench while it exists
  ControlTable* controls = nullptr;  // set while a dialog with controls is attached
  PreviewLink* preview = nullptr;    // set while the dialog's preview exists
  ProgressLink* progress = nullptr;  // set while the dialog's progress strip exists
  kit::DialogSkin* dialog = nullptr; // set while the main dialog exists

  int planeCount = 3;  // 3 or 4 interleaved planes
  float scale = 1.0f;  // image-to-preview reduction factor

  // The host's whole image, when a host record is present: the full-image
  // pass reads and writes it, the preview reduces it.
  bool haveHostImage = false;
  PixelView hostImage;
  HostCallbacks* hostCallbacks = nullptr;  // abort and progress of the full-image pass
};

}  // namespace corvane
