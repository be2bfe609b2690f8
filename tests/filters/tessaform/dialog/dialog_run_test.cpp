// `corvane run Tessaform IN OUT --dialog` driven by a replay script, end to
// end: the viewer, the edit mode, a new pattern added to the collection, and
// Apply giving what `--record` gives for the settings it stored.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "corvane/platform/registry.h"
#include "corvane/presets/preset_record.h"
#include "corvane/tessaform/patterns/pattern_library.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/test_support/host_run.h"

namespace corvane::tessaform {
namespace {

namespace fs = std::filesystem;

// Client coordinates of the dialog (831 x 543): the pattern selector, the
// viewer's thumbnails (page index i at 41 + 46 (i mod 10), 51 + 46 (i / 10),
// 44 x 44), Add at (635, 81), Apply at (739, 494).
constexpr char kScript[] = R"(idle
# The viewer; the brick wall (fifth) for the effect.
click 559 141
click 247 73
idle
# The viewer again; a right click on the leopard skin (sixth) edits it.
click 559 141
click 293 73 right
idle
# Add to the collection as "Spotted": back in the viewer, on its last page.
dblclick 630 171
key Ctrl+A
type Spotted
click 648 93
idle
# The new pattern (thirteenth, after the ten of the database and the two
# built in) for the effect, then Apply.
click 155 119
idle
click 757 512
)";

class TessaformDialogRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::MakeTestFolder("tessaform_dialog_run_");
    plugins_ = dir_ / "plugins";
    fs::create_directories(plugins_);
    // The plug-in and its database in a folder of the test's own: adding a
    // pattern writes a file beside the filter.
    for (const char* name : {"Tessaform.8bf", kFactoryDatabaseName}) {
      fs::copy_file(fs::path(TESSAFORM_PLUGIN_DIR) / name, plugins_ / name);
    }
    registry_ = (dir_ / "registry.reg").string();
    ::setenv("CORVANE_REGISTRY", registry_.c_str(), 1);
    hostapp::Image image{97, 61, 3, {}};
    image.pixels.resize(97 * 61 * 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = std::uint8_t((i * 2654435761u) >> 13);
    test_support::WriteImageFile(Path("in.png"), image);
  }
  void TearDown() override {
    ::unsetenv("CORVANE_REGISTRY");
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // With `script`, the dialog runs headless from that replay script.
  int Corvane(const std::string& extra, const std::string& out, const std::string& script = "") {
    const std::string ui = script.empty() ? "" : "CORVANE_UI_SCRIPT='" + script + "' ";
    const std::string command = ui + "CORVANE_UI=headless CORVANE_UI_LOG='" + Path("log") + "' '" + CORVANE_EXE +
                                "' run Tessaform '" + Path("in.png") + "' '" + out + "' --plugins '" +
                                plugins_.string() + "' " + extra + " 2>>'" + Path("stderr") + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  fs::path plugins_;
  std::string registry_;
};

TEST_F(TessaformDialogRun, ViewerEditAddAndApplyGiveWhatTheRecordGives) {
  std::ofstream(Path("script")) << kScript;
  ASSERT_EQ(Corvane("--dialog", Path("dialog.png"), Path("script")), 0) << Read(Path("stderr")) << Read(Path("log"));
  std::vector<std::uint8_t> record(kRecordSize);
  std::string name = "Last Used";
  ASSERT_EQ(platform::AccessRegistryValue(platform::RegistryRoot::LocalMachine, kRegistryKey, name, record.data(), 0,
                                          kRecordSize),
            0);
  ASSERT_TRUE(IsValidRecord(kFilterId, record.data()));

  // The new pattern file, read back by the library: its name and the
  // identifier the stored settings use.
  const fs::path added = plugins_ / "Spotted.8tx";
  ASSERT_TRUE(fs::exists(added));
  PatternEntry entry;
  ReadEntry(entry, added.string().c_str(), 0);
  EXPECT_EQ(HeaderName(entry.header), "Spotted");
  int cursor = kRecordStreamStartBit + 16;
  EXPECT_EQ(ReadBits(record.data(), cursor, 32), entry.id());

  std::string hex;
  for (std::uint8_t b : record) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  ASSERT_EQ(Corvane("--record " + hex, Path("record.png")), 0) << Read(Path("stderr"));
  EXPECT_EQ(Read(Path("dialog.png")), Read(Path("record.png")));
}

}  // namespace
}  // namespace corvane::tessaform
