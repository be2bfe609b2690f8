// Driving a filter plug-in through ENTRYPOINT the way an image editor does:
// fill a FilterRecord, run Prepare, Start, Continue and Finish, and hand over
// the pixels the plug-in asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "corvane/host/plugin_interface.h"
#include "corvane/hostapp/image.h"
#include "corvane/platform/module.h"

namespace corvane::hostapp {

struct RunOptions {
  bool showDialog = false;  // send Parameters first, as a host's "filter..." command does
  std::uint8_t foreground[3] = {0, 0, 0};
  std::uint8_t background[3] = {255, 255, 255};
  // Extra bytes at the end of each row of inData / outData, as some hosts pad them.
  int inRowPadding = 0;
  int outRowPadding = 0;
  std::function<bool()> abort;                 // the host's abortProc
  std::function<void(int, int)> progress;      // the host's progressProc
  // Called with the record right before each selector (tests watch the protocol).
  std::function<void(std::int16_t, host::FilterRecord&)> beforeSelector;
};

struct RunResult {
  std::int16_t code = 0;       // the plug-in's result code, or the host's own refusal
  std::string error;           // set when the host refused what the plug-in asked for
  int planesRequested = 0;     // inHiPlane - inLoPlane + 1 after Start
  host::FilterRecord record{};  // the record as the run left it
};

class PluginHost {
 public:
  // Loads the plug-in and finds its ENTRYPOINT.
  static std::optional<PluginHost> Load(const std::string& path, std::string& error);

  // One raw selector call.
  std::int16_t Call(std::int16_t selector, void* record);

  // Runs the filter over `image` (RGB or RGBA); on success the image holds
  // the result. `mask` (grayscale, same size) makes it a selection.
  RunResult Run(Image& image, const Image* mask, const RunOptions& options);

 private:
  explicit PluginHost(platform::LoadedModule module, host::EntryPointProc entry)
      : module_(std::move(module)), entry_(entry) {}
  platform::LoadedModule module_;
  host::EntryPointProc entry_;
};

}  // namespace corvane::hostapp
