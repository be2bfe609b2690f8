// Runs of a built plug-in through the corvane host, as an image editor would.
#pragma once

#include <cstdint>
#include <string>

#include "corvane/hostapp/image.h"

namespace corvane::test_support {

struct HostRun {
  std::string exe;        // the corvane executable
  std::string filter;     // the plug-in's name as `corvane run` takes it
  std::string pluginDir;  // folder holding the built plug-in
};

// A new empty folder for the current test, named after it and unique to this
// run, so that runs of the same tests by other builds on the machine never
// share files.
std::string MakeTestFolder(const std::string& prefix);

// Writes `image` to `path`; a fatal test failure when it cannot.
void WriteImageFile(const std::string& path, const hostapp::Image& image);

// Runs `corvane run` from `input` to `output` (removed first) with the
// registry file `registry` and the `extra` arguments; returns the FNV-1a 64
// hash of the written pixels.
std::uint64_t RunAndHash(const HostRun& host, const std::string& registry, const std::string& input,
                         const std::string& output, const std::string& extra);

}  // namespace corvane::test_support
