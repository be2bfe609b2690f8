// The corvane program: pass-through renders byte for byte, presets and
// records, and the exit codes its help promises.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "corvane/hostapp/image.h"
#include "corvane/hostapp/plugin_catalog.h"
#include "corvane/hostapp/preset_choice.h"
#include "corvane/platform/registry.h"
#include "test_support.h"

namespace corvane::hostapp {
namespace {

// The "Plain" preset's record as 128 hex digits, that is 64 bytes. "presets passthrough" must
// print exactly this, and a run with that preset must store it as "Last Used".
constexpr const char* kPlainRecord =
    "3baa5025630000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000";

class CorvaneCli : public ScratchFolder {
 protected:
  // Runs the program with `args` (already quoted where needed) after the
  // shell commands `before`; returns its exit code and keeps what it wrote
  // to stdout and stderr.
  int Corvane(const std::string& args, bool withPlugins = true, const std::string& before = "") {
    // Every path is wrapped in single quotes for the shell. `before` can set environment variables
    // or a ulimit for this command alone. stdout and stderr go to files in the scratch folder,
    // which are read back into out and err after each call.
    const std::string command = before + std::string("'") + CORVANE_TEST_PROGRAM + "' " + args +
                                (withPlugins ? std::string(" --plugins '") + CORVANE_TEST_PLUGIN_DIR + "'" : "") +
                                " >'" + Path("stdout") + "' 2>'" + Path("stderr") + "'";
    const int status = std::system(command.c_str());
    out = Read(Path("stdout"));
    err = Read(Path("stderr"));
    // A program killed by a signal, rather than exiting, comes back as -1. That value matches no
    // exit code any test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Save(const Image& image, const std::string& name) {
    std::string error;
    EXPECT_TRUE(WriteImage(Path(name), image, error)) << error;
    return Path(name);
  }
  // Reads the Passthrough filter's "Last Used" from the machine's key. When no such value exists
  // the result is empty.
  std::vector<std::uint8_t> LastUsed() {
    std::vector<std::uint8_t> r(64);
    std::string name = "Last Used";
    if (platform::AccessRegistryValue(platform::RegistryRoot::LocalMachine, "Software\\Corvane\\Passthrough", name,
                                      r.data(), 0, 64) != 0)
      return {};
    return r;
  }
  std::string out, err;
};

// Writes a PNG of a kind the host must refuse.
void WriteRawPng(const std::string& path, int colorType, int depth) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  // A 4 by 4 image of the given colour type and bit depth, with no interlacing.
  png_set_IHDR(png, info, 4, 4, depth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // A palette image needs a PLTE chunk before png_write_info. Two entries are enough for an
  // all-zero image.
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[2] = {{0, 0, 0}, {255, 255, 255}};
    png_set_PLTE(png, info, palette, 2);
  }
  png_write_info(png, info);
  // 32 zero bytes is at least one full row for both callers. The widest is 4 RGB pixels at 16 bits
  // each, which is 24 bytes.
  std::vector<std::uint8_t> row(4 * 8, 0);
  for (int r = 0; r < 4; ++r) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

TEST_F(CorvaneCli, PassthroughReturnsTheSourceByteForByte) {
  struct Case {
    int width, height, channels;
    bool mask;
  };
  // Odd sizes, a single pixel, one column and one row, each with 3 or 4 channels, with and without
  // a mask.
  const Case cases[] = {{37, 23, 3, false}, {37, 23, 4, false}, {37, 23, 3, true}, {37, 23, 4, true},
                        {1, 1, 3, false},   {1, 1, 4, true},    {1, 50, 3, true},  {50, 1, 4, false}};
  for (const Case& c : cases) {
    const Image source = PatternImage(c.width, c.height, c.channels);
    const std::string in = Save(source, "in.png");
    std::string args = "run Passthrough '" + in + "' '" + Path("out.png") + "'";
    if (c.mask) {
      Image mask = PatternImage(c.width, c.height, 1);
      args += " --mask '" + Save(mask, "mask.png") + "'";
    }
    ASSERT_EQ(Corvane(args), 0) << err;
    Image result;
    std::string error;
    ASSERT_TRUE(ReadColorImage(Path("out.png"), result, error)) << error;
    EXPECT_EQ(result.width, c.width);
    EXPECT_EQ(result.height, c.height);
    EXPECT_EQ(result.channels, c.channels);
    EXPECT_TRUE(result.pixels == source.pixels) << c.width << "x" << c.height << "x" << c.channels;
  }
}

TEST_F(CorvaneCli, PassthroughHandlesAnImageOf8000By6000) {
  // 8000 * 6000 * 3 is 144,000,000 bytes of pixels, which checks that a run of this size completes
  // and still round-trips byte for byte.
  Image source = PatternImage(8000, 6000, 3);
  const std::string in = Save(source, "big.png");
  ASSERT_EQ(Corvane("run Passthrough '" + in + "' '" + Path("big-out.png") + "'"), 0) << err;
  Image result;
  std::string error;
  ASSERT_TRUE(ReadColorImage(Path("big-out.png"), result, error)) << error;
  EXPECT_EQ(result.width, 8000);
  EXPECT_EQ(result.height, 6000);
  EXPECT_TRUE(result.pixels == source.pixels);
}

// Every compression level gives back the same pixels; a higher one a smaller file.
TEST_F(CorvaneCli, PngLevelTradesSizeForTime) {
  for (int channels : {3, 4}) {
    const Image source = PatternImage(301, 203, channels);
    const std::string in = Save(source, "in.png");
    std::vector<std::size_t> sizes;
    // The empty entry runs with no --png-level at all. Its size ends up in sizes[3] and is
    // compared with level 1.
    for (const char* level : {"0", "1", "9", ""}) {
      const std::string out = Path(std::string("out") + level + ".png");
      // `*level` is false only for the empty string, so that run gets no option.
      const std::string option = *level ? std::string(" --png-level ") + level : std::string();
      ASSERT_EQ(Corvane("run Passthrough '" + in + "' '" + out + "'" + option), 0) << err;
      Image result;
      std::string error;
      ASSERT_TRUE(ReadColorImage(out, result, error)) << error;
      EXPECT_TRUE(result.pixels == source.pixels) << "level '" << level << "'";
      sizes.push_back(Read(out).size());
    }
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GT(sizes[1], sizes[2]);
    EXPECT_EQ(sizes[3], sizes[1]) << "the default is level 1";
  }
}

TEST_F(CorvaneCli, ChosenRecordIsStoredAsLastUsedBeforeTheRun) {
  const std::string in = Save(PatternImage(4, 4, 3), "in.png");
  // "plain" finds the preset that "presets" lists as "Plain", so preset names match regardless of
  // case.
  ASSERT_EQ(Corvane("run Passthrough '" + in + "' '" + Path("o.png") + "' --preset plain"), 0) << err;
  std::string error;
  Record plain;
  ASSERT_TRUE(ParseRecordHex(kPlainRecord, plain, error));
  EXPECT_EQ(LastUsed(), plain);

  // Removing the registry file clears the first run's "Last Used". The second check then shows
  // that --record stores it too.
  std::filesystem::remove(registry_);
  ASSERT_EQ(Corvane("run Passthrough '" + in + "' '" + Path("o.png") + "' --record " + kPlainRecord), 0) << err;
  EXPECT_EQ(LastUsed(), plain);
}

TEST_F(CorvaneCli, ListsPluginsAndPresets) {
  ASSERT_EQ(Corvane("list"), 0) << err;
  // One line per plug-in, sorted by name; others may sit in the same folder.
  EXPECT_TRUE(out.rfind("Passthrough\tCorvane\t", 0) == 0 || out.find("\nPassthrough\tCorvane\t") != std::string::npos)
      << out;
  ASSERT_EQ(Corvane("presets passthrough"), 0) << err;
  EXPECT_EQ(out, std::string("Plain\t") + kPlainRecord + "\n");
}

// The host keeps to the filter's store: user presets listed as the filter's
// list shows them ('?' before one it cannot load), and where the machine's
// key cannot be written, "Last Used" under the user's key, where the
// plug-in then reads it.
TEST_F(CorvaneCli, PresetsAreKeptWhereTheFilterKeepsThem) {
  const std::string key = "Software\\Corvane\\Passthrough";
  // 64 bytes of 0x01 whose checksum does not fit, so the filter's list shows it with '?'.
  const std::vector<std::uint8_t> damaged(64, 1);
  ASSERT_EQ(platform::WriteRegistryValue(platform::RegistryRoot::LocalMachine, key, "Damaged", damaged.data(), 64,
                                         platform::RegistryFormat::Binary),
            0);
  std::string ones;
  for (int i = 0; i < 64; ++i) ones += "01";
  ASSERT_EQ(Corvane("presets passthrough"), 0) << err;
  EXPECT_EQ(out, "?Damaged\t" + ones + "\nPlain\t" + kPlainRecord + "\n");

  ::setenv("CORVANE_REGISTRY_READ_ONLY", "HKEY_LOCAL_MACHINE", 1);
  const std::string in = Save(PatternImage(4, 4, 3), "in.png");
  // The code is kept and checked after the read-only flag is cleared, together with the listing
  // taken while the flag was still set.
  const int code = Corvane("run Passthrough '" + in + "' '" + Path("o.png") + "' --preset plain");
  ASSERT_EQ(Corvane("presets passthrough"), 0) << err;
  const std::string listed = out;
  ::unsetenv("CORVANE_REGISTRY_READ_ONLY");
  EXPECT_EQ(code, 0) << err;
  // While the machine's key cannot be written, "Last Used" is listed from the user's key, marked
  // with '>'.
  EXPECT_EQ(listed, std::string(">Last Used\t") + kPlainRecord + "\nPlain\t" + kPlainRecord + "\n");
  EXPECT_TRUE(LastUsed().empty());  // nothing under the machine's key
}

TEST_F(CorvaneCli, ExitCodesTellWhatWentWrong) {
  const std::string rgb = Save(PatternImage(4, 4, 3), "rgb.png");
  const std::string rgba = Save(PatternImage(4, 4, 4), "rgba.png");
  const std::string smallMask = Save(PatternImage(3, 4, 1), "small-mask.png");
  const std::string gray = Save(PatternImage(4, 4, 1), "gray.png");
  WriteRawPng(Path("deep.png"), PNG_COLOR_TYPE_RGB, 16);
  WriteRawPng(Path("palette.png"), PNG_COLOR_TYPE_PALETTE, 8);
  std::ofstream(Path("text.png")) << "not an image";
  {
    // A JPEG cut off in its middle.
    std::string error;
    ASSERT_TRUE(WriteImage(Path("whole.jpg"), PatternImage(64, 64, 3), error)) << error;
    const std::string bytes = Read(Path("whole.jpg"));
    std::ofstream(Path("cut.jpg"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(Path("cut.png"), std::ios::binary) << Read(rgb).substr(0, 60);
  }
  const std::string out = " '" + Path("out.png") + "'";
  const std::vector<std::uint8_t> damaged(64, 1);
  ASSERT_EQ(platform::WriteRegistryValue(platform::RegistryRoot::LocalMachine, "Software\\Corvane\\Passthrough",
                                         "Damaged", damaged.data(), 64, platform::RegistryFormat::Binary),
            0);
  struct Case {
    std::string args;
    int code;
    const char* message;
  };
  // The cases cover each exit code: 0 for help, 2 for a bad command line or a record that cannot
  // be used, 3 for an unknown filter, and 4 for an image that cannot be read, written or handled.
  // The ones in between are checked elsewhere in this file.
  const std::vector<Case> cases = {
      {"--help", 0, ""},
      {"", 2, "usage"},
      {"frobnicate", 2, "unknown command"},
      {"run Passthrough '" + rgb + "'", 2, "run needs"},
      {"run Passthrough '" + rgb + "'" + out + " --bogus", 2, "unknown option"},
      {"run Passthrough '" + rgb + "'" + out + " --fg red", 2, "--fg"},
      {"run Passthrough '" + rgb + "'" + out + " --preset Nothing", 2, "no preset"},
      {"run Passthrough '" + rgb + "'" + out + " --record 00", 2, "64 bytes"},
      {"run Passthrough '" + rgb + "'" + out + " --preset Damaged", 2, "checksum"},
      {"run Passthrough '" + rgb + "'" + out + " --record " + std::string(128, '0'), 2, "checksum"},
      {"run Passthrough '" + rgb + "'" + out + " --preset Plain --record " + kPlainRecord, 2, "not both"},
      {"run Passthrough '" + rgb + "'" + out + " --mask '" + smallMask + "'", 2, "size"},
      {"run Passthrough '" + rgb + "'" + out + " --max-pixels many", 2, "--max-pixels"},
      {"run Passthrough '" + rgb + "'" + out + " --max-pixels 15", 4, "limit of 15 pixels"},
      {"run Passthrough '" + rgb + "'" + out + " --png-level 10", 2, "--png-level"},
      {"run Passthrough '" + rgb + "'" + out + " --png-level -1", 2, "--png-level"},
      {"run Passthrough '" + rgb + "'" + out + " --png-level fast", 2, "--png-level"},
      {"run Nosuch '" + rgb + "'" + out, 3, "unknown filter"},
      {"presets Nosuch", 3, "unknown filter"},
      {"run Passthrough '" + Path("missing.png") + "'" + out, 4, "cannot open"},
      {"run Passthrough '" + gray + "'" + out, 4, "grayscale"},
      {"run Passthrough '" + Path("deep.png") + "'" + out, 4, "8-bit"},
      {"run Passthrough '" + Path("palette.png") + "'" + out, 4, "palette"},
      {"run Passthrough '" + Path("text.png") + "'" + out, 4, "not a PNG or JPEG"},
      {"run Passthrough '" + Path("cut.jpg") + "'" + out, 4, "JPEG"},
      {"run Passthrough '" + Path("cut.png") + "'" + out, 4, "PNG"},
      {"run Passthrough '" + rgb + "'" + out + " --mask '" + rgba + "'", 4, "grayscale"},
      {"run Passthrough '" + rgb + "' '" + Path("no/such/folder/out.png") + "'", 4, "cannot create"},
      {"run Passthrough '" + rgba + "' '" + Path("out.jpg") + "'", 4, "alpha"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Corvane(c.args), c.code) << c.args << "\n" << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.args << "\n" << err;
  }
  // Without --plugins or CORVANE_PLUGINS the program finds no plug-ins and answers 3.
  EXPECT_EQ(Corvane("list", false), 3);  // no plug-ins next to the program
  ::setenv("CORVANE_PLUGINS", CORVANE_TEST_PLUGIN_DIR, 1);
  EXPECT_EQ(Corvane("list", false), 0) << err;  // found through the environment
  // An empty --plugins folder is used even though the environment names the real one.
  EXPECT_EQ(Corvane("list --plugins '" + Path("") + "'", false), 3);  // the option wins
  ::unsetenv("CORVANE_PLUGINS");
}

// Whether the process has a handler for SIGINT (Linux: SigCgt in /proc).
bool CatchesInterrupt(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1;
  return false;
}

TEST_F(CorvaneCli, CtrlCCancelsWithoutWritingTheResult) {
  // A 6000 by 4000 image takes long enough to read that the interrupt arrives while the run is
  // still busy.
  const std::string in = Save(PatternImage(6000, 4000, 3), "in.png");
  const std::string out = Path("out.png");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::freopen(Path("stderr").c_str(), "w", stderr);
    execl(CORVANE_TEST_PROGRAM, "corvane", "run", "Passthrough", in.c_str(), out.c_str(), "--plugins",
          CORVANE_TEST_PLUGIN_DIR, static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves the forked copy of the test process without
    // running its exit handlers.
    _exit(127);
  }
  // Wait until the program catches Ctrl-C (it then still has the image to read).
  for (int i = 0; i < 1000 && !CatchesInterrupt(child); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Exit code 5 means the run was cancelled.
  EXPECT_EQ(WEXITSTATUS(status), 5);
  EXPECT_FALSE(std::filesystem::exists(out));
}

// The output is replaced whole or not at all: a write that fails (here at a
// file-size limit) leaves the previous file and no temporary file.
TEST_F(CorvaneCli, FailedWriteKeepsThePreviousOutput) {
  Image source = PatternImage(300, 300, 3);
  std::uint32_t noise = 12345;  // noise does not compress: about 270 KB as PNG or JPEG
  // A linear congruential step whose bits from 23 up, cut to a byte, fill the pixels. 300 * 300 *
  // 3 gives 270,000 bytes that do not compress.
  for (std::uint8_t& byte : source.pixels) byte = static_cast<std::uint8_t>((noise = noise * 1103515245u + 12345u) >> 23);
  const std::string in = Save(source, "in.png");
  for (const char* name : {"out.png", "out.jpg"}) {
    const std::string before = Read(Save(PatternImage(5, 5, 3), name));
    // 100 blocks of 512 bytes: the input can be read, the output cannot be written.
    EXPECT_EQ(Corvane("run Passthrough '" + in + "' '" + Path(name) + "'", true, "ulimit -f 100; "), 4) << err;
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    EXPECT_TRUE(Read(Path(name)) == before) << name;
  }
  // No file with ".tmp" in its name may be left in the scratch folder after the failed writes.
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

  // Writing over the input itself is safe the same way.
  ASSERT_EQ(Corvane("run Passthrough '" + in + "' '" + in + "'"), 0) << err;
  Image result;
  std::string error;
  ASSERT_TRUE(ReadColorImage(in, result, error)) << error;
  EXPECT_TRUE(result.pixels == source.pixels);
}

// Settings switched off with a null device: nothing is read or kept, the
// device stays, and a chosen record still reaches the filter. A pipe or a
// folder as the settings file is never replaced, and the run says why it
// cannot hand the record over.
TEST_F(CorvaneCli, SettingsPathsThatAreNoFile) {
  const std::string in = Save(PatternImage(4, 4, 3), "in.png");
  const std::string out = " '" + Path("out.png") + "'";
  const std::string null = Path("null");
  // 1, 3 are Linux's numbers for the null device. Making one needs privileges the test may lack,
  // and then it is skipped.
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "no devices can be made here";
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("folder"));
  std::filesystem::create_directory(Path("tmp"));
  // The assignments prefix only the command that follows. TMPDIR is pointed into the scratch
  // folder so the test can check that the run left nothing there.
  const std::string env = "TMPDIR='" + Path("tmp") + "' CORVANE_REGISTRY=";
  ASSERT_EQ(Corvane("run Passthrough '" + in + "'" + out + " --preset plain", true, env + "'" + null + "' "), 0) << err;
  const std::string said = "no settings are read or stored";
  EXPECT_NE(err.find(said), std::string::npos) << err;
  // Searching again from one past the first match must find nothing, so the message appears only
  // once.
  EXPECT_EQ(err.find(said, err.find(said) + 1), std::string::npos) << "said once: " << err;
  EXPECT_TRUE(std::filesystem::is_character_file(null));
  EXPECT_TRUE(std::filesystem::is_empty(Path("tmp")));  // the run's own settings are gone
  // A run with no preset, with settings switched off, also succeeds.
  ASSERT_EQ(Corvane("run Passthrough '" + in + "'" + out, true, env + "'" + null + "' "), 0) << err;

  for (const char* name : {"pipe", "folder"}) {
    // A pipe or a folder as the settings file makes the run answer 1 instead of rendering.
    EXPECT_EQ(Corvane("run Passthrough '" + in + "'" + out + " --preset plain", true, env + "'" + Path(name) + "' "), 1)
        << name;
    EXPECT_NE(err.find("is not a regular file"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot hand the record to Passthrough"), std::string::npos) << err;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(Path("pipe")));
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder")));
}

// JPEG is lossy, so only the size is checked, not the pixels.
TEST_F(CorvaneCli, JpegInputAndOutputWork) {
  const std::string in = Save(PatternImage(31, 17, 3), "in.jpg");
  ASSERT_EQ(Corvane("run Passthrough '" + in + "' '" + Path("out.jpg") + "'"), 0) << err;
  Image result;
  std::string error;
  ASSERT_TRUE(ReadColorImage(Path("out.jpg"), result, error)) << error;
  EXPECT_EQ(result.width, 31);
  EXPECT_EQ(result.height, 17);
}

}  // namespace
}  // namespace corvane::hostapp
