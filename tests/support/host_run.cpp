/*
 * Helpers for tests that run a built plug-in through the host executable: a fresh folder per test,
 * image writing, and a shell run whose output image is reduced to a pixel hash.
 */
#include "corvane/test_support/host_run.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include <gtest/gtest.h>

#include "corvane/test_support/pixel_buffers.h"

namespace corvane::test_support {

// Draws random suffixes until create_directory makes a new folder. A taken name returns false with
// no error and loops; a real error is reported, and the path is returned anyway.
std::string MakeTestFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::random_device random;
  for (;;) {
    const fs::path folder = fs::temp_directory_path() / (prefix + test + "_" + std::to_string(random()));
    std::error_code error;
    if (fs::create_directory(folder, error)) return folder.string();
    if (error) {
      ADD_FAILURE() << folder << ": " << error.message();
      return folder.string();
    }
    // The name is taken: draw another.
  }
}

void WriteImageFile(const std::string& path, const hostapp::Image& image) {
  std::string error;
  // ASSERT_TRUE returns only from this function, so callers see the failure through
  // HasFatalFailure.
  ASSERT_TRUE(hostapp::WriteImage(path, image, error)) << error;
}

std::uint64_t RunAndHash(const HostRun& host, const std::string& registry, const std::string& input,
                         const std::string& output, const std::string& extra) {
  // The old output is removed first, so a run that writes nothing cannot pass on a stale file.
  std::filesystem::remove(output);
  const std::string command = "CORVANE_REGISTRY='" + registry + "' '" + host.exe + "' run " + host.filter + " '" +
                              input + "' '" + output + "' --plugins '" + host.pluginDir + "' " + extra;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  hostapp::Image result;
  std::string error;
  EXPECT_TRUE(hostapp::ReadColorImage(output, result, error)) << error;
  return Fnv1a64(result.pixels);
}

}  // namespace corvane::test_support
