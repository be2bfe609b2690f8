// What an editor finds in the folder after an installation: Aqualume renders
// from there exactly as the built plug-in does, and every stand-in loads,
// names its product and leaves the image alone, with or without its dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "corvane/hostapp/plugin_catalog.h"
#include "corvane/hostapp/plugin_runner.h"
#include "corvane/installer/payload.h"
#include "corvane/test_support/host_run.h"
#include "installer_test_support.h"
#include "payload_table.h"

namespace corvane::installer::testing {
namespace {

constexpr const char* kFolder = "C:\\Editor\\Plug-Ins\\Corvane\\";

hostapp::Image Gradient(int width, int height) {
  hostapp::Image image{width, height, 3, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(x * 5));
      image.pixels.push_back(static_cast<std::uint8_t>(y * 7));
      image.pixels.push_back(static_cast<std::uint8_t>((x + y) * 3));
    }
  }
  return image;
}

class InstalledPluginsTest : public TemporaryMachine {
 protected:
  void SetUp() override {
    TemporaryMachine::SetUp();
    MakeFolders("C:\\Editor\\Plug-Ins");
    ASSERT_TRUE(InstallPayload(machine_, kFolder, {}, OwnPayload()).Succeeded());
  }
  std::string Installed() const { return HostPath(kFolder); }
};

TEST_F(InstalledPluginsTest, AqualumeRendersFromTheFolderAsBuilt) {
  const std::string input = (root_ / "in.png").string();
  test_support::WriteImageFile(input, Gradient(64, 48));
  const std::string registry = (root_ / "registry.reg").string();
  const std::string output = (root_ / "out.png").string();
  const std::uint64_t installed = test_support::RunAndHash({CORVANE_EXE, "Aqualume", Installed()}, registry, input,
                                                           output, "--preset Galaxy");
  const std::uint64_t built = test_support::RunAndHash({CORVANE_EXE, "Aqualume", AQUALUME_PLUGIN_DIR}, registry,
                                                       input, output, "--preset Galaxy");
  EXPECT_EQ(installed, built);
}

TEST_F(InstalledPluginsTest, StandInsNameTheirProductAndLeaveTheImageAlone) {
  // The stand-ins' notices go to the event log instead of a screen.
  const std::string log = (root_ / "ui.log").string();
  ::setenv("CORVANE_UI", "headless", 1);
  ::setenv("CORVANE_UI_LOG", log.c_str(), 1);
  std::map<std::string, std::string> listed;  // file name -> PiPL name
  for (const hostapp::PluginInfo& info : hostapp::ListPlugins(Installed())) {
    EXPECT_EQ(info.category, "Corvane") << info.path;
    listed[std::filesystem::path(info.path).filename().string()] = info.name;
  }
  int standIns = 0;
  for (const ExpectedPayloadFile& file : ExpectedPayload()) {
    if (!file.file.ends_with(".8bf") || file.file == "Aqualume.8bf" || file.file == "CrestmarkDemo.8bf") continue;
    ++standIns;
    EXPECT_EQ(listed[file.file], file.product);
    std::string error;
    auto plugin = hostapp::PluginHost::Load(Installed() + "/" + file.file, error);
    ASSERT_TRUE(plugin) << error;
    for (bool dialog : {true, false}) {
      hostapp::Image image = Gradient(20, 10);
      const std::vector<std::uint8_t> before = image.pixels;
      hostapp::RunOptions options;
      options.showDialog = dialog;
      const hostapp::RunResult run = plugin->Run(image, nullptr, options);
      // From the editor's menu (the dialog) the run is cancelled; a repeat
      // without the dialog hands the image back as it was.
      EXPECT_EQ(run.code, dialog ? host::kUserCanceled : host::kNoError) << file.file;
      EXPECT_TRUE(image.pixels == before) << file.file;
      // Either way the user is told.
      EXPECT_NE(ReadFileBytes(log).find("messagebox " + file.product + ": " + file.product + " is not included"),
                std::string::npos)
          << file.file << (dialog ? " with" : " without") << " the dialog";
      std::filesystem::remove(log);
    }
  }
  EXPECT_EQ(standIns, 7);
  ::unsetenv("CORVANE_UI_LOG");
  ::unsetenv("CORVANE_UI");
}

}  // namespace
}  // namespace corvane::installer::testing
