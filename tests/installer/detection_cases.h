#pragma once
// Machines for the plug-ins folder search: registry values, files below a
// drive and .ini files in the Windows folder, each with the folder list the
// search must find. The same cases run natively (the portable registry, a
// folder standing for drive C:) and under Wine (the real registry and the
// prefix's drive C:). Every file lies below C:\Fixture.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "corvane/platform/registry.h"

namespace corvane::installer::testing {

struct RegistryEntry {
  platform::RegistryRoot root;
  std::string key;
  std::string name;  // "" is the key's unnamed value
  std::string data;
  std::uint32_t type = platform::kRegText;  // text is stored without a terminating zero
};

struct FixtureFile {
  std::string path;   // a machine path; one ending in a backslash is a folder
  std::string bytes;
};

struct DetectionCase {
  std::string name;
  std::vector<RegistryEntry> registry;
  std::vector<FixtureFile> files;
  std::vector<FixtureFile> windowsFiles;  // name in the Windows folder, content
  std::vector<std::string> expected;      // the folder list's entries, in order
};

// One case per search step, in the order of the search, then the edge cases
// and a machine with every editor at once.
std::vector<DetectionCase> DetectionCases();

// The root of every fixture file, as a machine path.
inline constexpr const char* kFixtureRoot = "C:\\Fixture\\";

// Puts a case on a machine and takes it off again. `hostPath` turns a machine
// path into a path of the system the test runs on; `windowsFolder` is the
// Windows folder there.
class FixtureMachine {
 public:
  FixtureMachine(std::function<std::string(const std::string&)> hostPath, std::string windowsFolder)
      : hostPath_(std::move(hostPath)), windowsFolder_(std::move(windowsFolder)) {}

  // False (and `error` says why) when something could not be written.
  bool Plant(const DetectionCase& c, std::string& error) const;
  // Deletes the case's registry values, the fixture files and its .ini files.
  void Remove(const DetectionCase& c) const;

 private:
  std::function<std::string(const std::string&)> hostPath_;
  std::string windowsFolder_;
};

}  // namespace corvane::installer::testing
