/*
 * Gives each registry test its own folder under the test temp folder, named by process id and test
 * name, and points the registry at registry.reg inside it through CORVANE_REGISTRY. TearDown
 * unsets the variable and removes the folder. FileText and SetFileText read and replace the file's
 * bytes directly, and ValueNames lists a LocalMachine key's values in order.
 */
#pragma once
// Points the portable registry at a fresh temporary file for one test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corvane/platform/registry.h"

class TemporaryRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("registry-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run with the same process id and test name.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "registry.reg").string();
    ::setenv("CORVANE_REGISTRY", path_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("CORVANE_REGISTRY");
    std::filesystem::remove_all(folder_);
  }

  std::string FileText() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void SetFileText(const std::string& text) const {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
  }

  std::filesystem::path folder_;
  std::string path_;
};

// Names of the key's values in enumeration order (none when it does not open).
inline std::vector<std::string> ValueNames(const char* keyPath) {
  std::vector<std::string> names;
  corvane::platform::RegistryKey key;
  if (key.Open(corvane::platform::RegistryRoot::LocalMachine, keyPath) != corvane::platform::kErrorSuccess) return names;
  corvane::platform::RegistryValue value;
  // Stops at the first position that does not return success.
  for (uint32_t i = 0; key.EnumValue(i, value) == corvane::platform::kErrorSuccess; ++i) names.push_back(value.name);
  return names;
}
