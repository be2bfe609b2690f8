/*
 * Gives each test its own temporary root, named after the process id and the suite and test name,
 * with a folder for drive C: and a Windows folder registered on machine_, and a registry file
 * reached through CORVANE_REGISTRY. TearDown removes the root and unsets the variable. HostPath
 * turns a "C:\..." machine path into a host path below the drive folder, and MakeFolders and
 * WriteFile build on it.
 */
#include "installer_test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace corvane::installer::testing {

void TemporaryMachine::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  // Parameterized test names contain '/', which would otherwise add folder levels to the root.
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  root_ = std::filesystem::path(::testing::TempDir()) / ("installer-" + std::to_string(::getpid()) + "-" + name);
  // Clears anything left by an earlier run with the same pid and name.
  std::filesystem::remove_all(root_);
  drive_ = root_ / "drive-c";
  windows_ = root_ / "windows";
  std::filesystem::create_directories(drive_);
  std::filesystem::create_directories(windows_);
  ::setenv("CORVANE_REGISTRY", (root_ / "registry.reg").c_str(), 1);
  machine_.SetDriveFolder('C', drive_.string());
  machine_.SetWindowsFolder(windows_.string());
}

void TemporaryMachine::TearDown() {
  ::unsetenv("CORVANE_REGISTRY");
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of TearDown.
  std::filesystem::remove_all(root_, ec);
}

std::string TemporaryMachine::HostPath(const std::string& machinePath) const {
  std::string path = drive_.string();
  // Drops the first two characters (drive letter and colon) unchecked, so any drive maps to
  // drive_; "C:\A\B" becomes drive_ + "/A/B".
  for (std::size_t i = 2; i < machinePath.size(); ++i) path += machinePath[i] == '\\' ? '/' : machinePath[i];
  return path;
}

void TemporaryMachine::MakeFolders(const std::string& machinePath) const {
  std::filesystem::create_directories(HostPath(machinePath));
}

void TemporaryMachine::WriteFile(const std::string& machinePath, const std::string& bytes) const {
  const std::filesystem::path path = HostPath(machinePath);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace corvane::installer::testing
