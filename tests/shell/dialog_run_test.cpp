// `corvane run FILTER IN OUT --dialog` with the Passthrough filter's dialog,
// driven by replay scripts: what is written, what is stored, how it ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "corvane/hostapp/image.h"
#include "corvane/platform/registry.h"
#include "corvane/presets/preset_record.h"
#include "test_support.h"

namespace corvane::hostapp {
namespace {

constexpr const char* kKey = "Software\\Corvane\\Passthrough";

class DialogRun : public ScratchFolder {
 protected:
  int Corvane(const std::string& script) {
    std::ofstream(Path("script")) << script;
    const std::string command = "CORVANE_UI_SCRIPT='" + Path("script") + "' CORVANE_UI_LOG='" + Path("log") + "' '" +
                                CORVANE_TEST_PROGRAM + "' run Passthrough '" + Path("in.png") + "' '" +
                                Path("out.png") + "' --dialog --plugins '" + CORVANE_TEST_PLUGIN_DIR + "' 2>'" +
                                Path("stderr") + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::optional<std::vector<std::uint8_t>> Stored(const char* name) {
    std::vector<std::uint8_t> r(64);
    std::string n = name;
    if (platform::AccessRegistryValue(platform::RegistryRoot::LocalMachine, kKey, n, r.data(), 0, 64) != 0) {
      return std::nullopt;
    }
    return r;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static int Lift(const std::vector<std::uint8_t>& record) {
    int cursor = kRecordStreamStartBit;
    return int(ReadBits(record.data(), cursor, 8));
  }
};

// The replay script of the fixture: two changes, an undo, Apply. The output
// is the input with every colour raised by the Lift the undo went back to,
// and the filter stored that state as "Last Used".
TEST_F(DialogRun, ScriptedChangesUndoAndApply) {
  const Image in = PatternImage(64, 48, 3);
  std::string error;
  ASSERT_TRUE(WriteImage(Path("in.png"), in, error)) << error;
  ASSERT_EQ(Corvane(Read(CORVANE_TEST_SCRIPT)), 0) << Read(Path("stderr")) << Read(Path("log"));

  Image out;
  ASSERT_TRUE(ReadColorImage(Path("out.png"), out, error)) << error;
  ASSERT_EQ(out.pixels.size(), in.pixels.size());
  for (std::size_t i = 0; i < in.pixels.size(); ++i) {
    ASSERT_EQ(out.pixels[i], std::min(255, in.pixels[i] + 40)) << "byte " << i;
  }
  const auto lastUsed = Stored("Last Used");
  ASSERT_TRUE(lastUsed);
  EXPECT_EQ(Lift(*lastUsed), 40);
  EXPECT_TRUE(IsValidRecord(99, lastUsed->data()));
}

// Ways out without applying: the Cancel button, Escape, and a script that
// runs out (the headless loop then cancels the dialog).
TEST_F(DialogRun, CancelWritesNothingAndExitsWithTheCancelCode) {
  const Image in = PatternImage(16, 8, 4);
  std::string error;
  ASSERT_TRUE(WriteImage(Path("in.png"), in, error)) << error;
  for (const char* script : {"idle\ndrag 600 120 630 120 1\nclick 675 514\n", "idle\nkey Escape\n", "idle\n"}) {
    EXPECT_EQ(Corvane(script), 5) << script;
    EXPECT_FALSE(std::filesystem::exists(Path("out.png"))) << script;
    EXPECT_FALSE(Stored("Last Used")) << script;
  }
}

}  // namespace
}  // namespace corvane::hostapp
