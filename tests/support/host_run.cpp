#include "corvane/test_support/host_run.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "corvane/test_support/pixel_buffers.h"

namespace corvane::test_support {

void WriteImageFile(const std::string& path, const hostapp::Image& image) {
  std::string error;
  ASSERT_TRUE(hostapp::WriteImage(path, image, error)) << error;
}

std::uint64_t RunAndHash(const HostRun& host, const std::string& registry, const std::string& input,
                         const std::string& output, const std::string& extra) {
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
