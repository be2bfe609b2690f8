#pragma once
// A machine for one test: the portable registry in a fresh file, a folder
// standing for drive C: and a Windows folder, all in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "corvane/installer/machine.h"

namespace corvane::installer::testing {

class TemporaryMachine : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The path below the drive folder for a machine path "C:\...", spelled
  // exactly as given.
  std::string HostPath(const std::string& machinePath) const;
  // Creates a folder (and those above it) from a machine path.
  void MakeFolders(const std::string& machinePath) const;
  void WriteFile(const std::string& machinePath, const std::string& bytes) const;

  std::filesystem::path root_;     // everything of this test
  std::filesystem::path drive_;    // stands for C:
  std::filesystem::path windows_;  // the Windows folder
  Machine machine_;
};

std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace corvane::installer::testing
