// A whole dialog run chosen and driven by the environment, in a child
// process: the replay script from CORVANE_UI_SCRIPT and the event log in
// CORVANE_UI_LOG; no display means headless; SDL that cannot start falls
// back to headless instead of failing.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "png_reading.h"
#include "ui_test_support.h"

namespace corvane::platform::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as no lines.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

class EnvironmentRun : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("corvane-ui-env-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the check dialog's host with these variables (on top of an environment
  // without any display or UI choice) and returns its output lines.
  std::vector<std::string> Run(const std::string& variables) {
    // Unsetting the display and UI variables leaves only the ones passed in to pick the run's
    // mode; env sets them after the unsets.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u CORVANE_UI -u CORVANE_UI_SCRIPT "
                          "CORVANE_UI_LOG='" + (folder_ / "log.txt").string() + "' " + variables + " '" +
                          UI_CHECK_PATH + "' '" + UI_CHECK_MODULE_PATH + "' 0 1";
    std::vector<std::string> output;
    // If the host cannot be started the output stays empty, and the comparison with the expected
    // lines fails.
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
      char line[256];
      // fgets reads at most 255 characters at a time, so a longer output line would arrive as
      // several entries.
      while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        output.push_back(text);
      }
      ::pclose(pipe);
    }
    return output;
  }

  fs::path folder_;
};

TEST_F(EnvironmentRun, ReplayScriptDrivesTheDialogAndLogs) {
  // The shot's file name contains a space; the log line below expects the whole path after "shot
  // ".
  fs::path shot = folder_ / "after click.png";
  std::ofstream(folder_ / "script.txt") << "# the check dialog\n"
                                           "click 240 130\n"
                                           "wait 10\n"
                                           "shot " << shot.string() << "\n"
                                           "key Enter\n";
  std::vector<std::string> output = Run("CORVANE_UI_SCRIPT='" + (folder_ / "script.txt").string() + "'");
  EXPECT_EQ(output, (std::vector<std::string>{"ready", "clicked", "result ok", "threads 1"}));
  std::vector<std::string> log = Lines(folder_ / "log.txt");
  EXPECT_TRUE(Has(log, "dialog start template"));
  EXPECT_TRUE(Has(log, "shot " + shot.string()));
  // The run's last log line reports the dialog's end with result 0.
  EXPECT_EQ(log.back(), "dialog end 0");

  RgbPicture picture;
  ASSERT_TRUE(ReadPng(shot.string(), picture));
  EXPECT_EQ(picture.width, 420);
  EXPECT_EQ(picture.height, 260);
  auto pixel = [&](int x, int y) {
    // Pixels are stored row by row, 3 bytes each: pixel (240, 130) starts at (130 * 420 + 240) * 3
    // = 164520.
    const uint8_t* p = &picture.rgb[(size_t(y) * size_t(picture.width) + size_t(x)) * 3];
    return Rgb(p[0], p[1], p[2]);
  };
  EXPECT_EQ(pixel(240, 130), Rgb(250, 180, 30));
  EXPECT_EQ(pixel(100, 200), Rgb(40, 140, 160));
  EXPECT_EQ(pixel(140, 30), Rgb(255, 255, 255));
}

TEST_F(EnvironmentRun, WithoutADisplayOrAWorkingSdlTheRunIsHeadlessAndCancels) {
  struct Case {
    const char* variables;
    const char* logged;  // a line the log must hold
  };
  const Case cases[] = {
      {"", "idle: cancel template"},
      {"CORVANE_UI=sdl SDL_VIDEODRIVER=no-such-driver", "idle: cancel template"},
      {"CORVANE_UI=headless", "idle: cancel template"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.variables), (std::vector<std::string>{"ready", "result cancel", "threads 1"})) << c.variables;
    EXPECT_TRUE(Has(Lines(folder_ / "log.txt"), c.logged)) << c.variables;
  }
  // The failing-driver case is run once more for the fallback note, which must begin and end as
  // given, whatever reason SDL reports between.
  Run("CORVANE_UI=sdl SDL_VIDEODRIVER=no-such-driver");
  std::vector<std::string> log = Lines(folder_ / "log.txt");
  bool noted = std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.starts_with("sdl unavailable: ") && line.ends_with("; carrying on headless");
  });
  EXPECT_TRUE(noted);
}

}  // namespace
}  // namespace corvane::platform::test
