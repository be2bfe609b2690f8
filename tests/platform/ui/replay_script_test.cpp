// The replay script: its lines, how a run follows it (input, waits, answers
// to message boxes and choosers, shots), and the event log it leaves.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "png_reading.h"
#include "portable/ui/replay_script.h"
#include "ui_test_support.h"

namespace corvane::platform::test {
namespace {

namespace fs = std::filesystem;
using portable::ParseReplayScript;
using portable::ScriptAction;

// Turns one parsed action into a short string, so whole scripts can be compared as string vectors.
// Mouse messages and key codes are printed in hex, as Win32 constants usually are. The extra
// button is printed only on a down, and only when it is nonzero; an up never shows it.
std::string Describe(const ScriptAction& a) {
  std::ostringstream out;
  switch (a.kind) {
    case ScriptAction::Kind::MouseDown:
      out << "down " << std::hex << a.message << std::dec << " " << a.point.x << "," << a.point.y;
      if (a.xButton != 0) out << " x" << a.xButton;
      break;
    case ScriptAction::Kind::MouseUp:
      out << "up " << std::hex << a.message << std::dec << " " << a.point.x << "," << a.point.y;
      break;
    case ScriptAction::Kind::MouseMove:
      out << "move " << a.point.x << "," << a.point.y;
      break;
    case ScriptAction::Kind::Key:
      out << "key " << std::hex << a.code << std::dec << " " << a.character << (a.shift ? " shift" : "")
          << (a.control ? " ctrl" : "");
      break;
    case ScriptAction::Kind::Type:
      out << "type [" << a.text << "]";
      break;
    case ScriptAction::Kind::Wait:
      out << "wait " << a.amount;
      break;
    case ScriptAction::Kind::Idle:
      out << "idle";
      break;
    case ScriptAction::Kind::AnswerMessageBox:
      out << "answer " << a.amount;
      break;
    case ScriptAction::Kind::AnswerFile:
      out << "file [" << a.text << "]";
      break;
    case ScriptAction::Kind::AnswerFolder:
      out << "folder [" << a.text << "]";
      break;
    case ScriptAction::Kind::AnswerCancel:
      out << "none";
      break;
    case ScriptAction::Kind::Screen:
      out << "screen " << a.point.x << "x" << a.point.y;
      break;
    case ScriptAction::Kind::Shot:
      out << "shot [" << a.text << "]";
      break;
    case ScriptAction::Kind::ShotAll:
      out << "shot-all [" << a.text << "]";
      break;
    case ScriptAction::Kind::Log:
      out << "log [" << a.text << "]";
      break;
    // An error keeps only the script line it came from, counted from 1, as the last parse case
    // shows.
    case ScriptAction::Kind::Error:
      out << "error line " << a.line;
      break;
  }
  return out.str();
}

// Parses a whole script and describes its actions in order, so one input line can yield several
// entries or none.
std::vector<std::string> DescribeScript(const std::string& script) {
  std::vector<std::string> lines;
  for (const ScriptAction& action : ParseReplayScript(script)) lines.push_back(Describe(action));
  return lines;
}

TEST(ReplayScript, LinesBecomeActions) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* script;
    Lines actions;
  };
  // Each case traces the parser. dblclick becomes two down/up pairs. drag 0 0 10 5 2 moves in two
  // steps, to 5,2 (halfway, truncated) and then to 10,5. Key names give Win32 virtual-key codes
  // with their character, or -1 when there is none, as F1 shows. type trims its ends but keeps
  // inner spaces. Comment, blank and CRLF lines add nothing. answer yes and OK give 6 and 1, the
  // IDYES and IDOK values. A zero screen size and a dblclick with a button both count as mistakes.
  const Case cases[] = {
      {"click 10 20", {"down 201 10,20", "up 202 10,20"}},
      {"  CLICK  -3 4   right  ", {"down 204 -3,4", "up 205 -3,4"}},
      {"click 1 2 x2", {"down 20b 1,2 x2", "up 20c 1,2"}},
      {"dblclick 3 4", {"down 201 3,4", "up 202 3,4", "down 201 3,4", "up 202 3,4"}},
      {"press 5 6 middle\nrelease 7 8 middle", {"down 207 5,6", "up 208 7,8"}},
      {"drag 0 0 10 5 2", {"down 201 0,0", "move 5,2", "move 10,5", "up 202 10,5"}},
      {"move 9 9", {"move 9,9"}},
      {"key Enter\nkey a\nkey F1\nkey Shift+Tab\nkey ctrl+a",
       {"key d 13", "key 41 97", "key 70 -1", "key 9 9 shift", "key 41 1 ctrl"}},
      {"type  hello  world ", {"type [hello  world]"}},
      {"wait 50\nidle", {"wait 50", "idle"}},
      {"answer yes\nanswer OK\nanswer none", {"answer 6", "answer 1", "none"}},
      {"answer file /tmp/a b.jpg\nanswer folder /x/", {"file [/tmp/a b.jpg]", "folder [/x/]"}},
      {"screen 800 600\nshot out dir/a.png\nshot-all b.png\nlog hello there", {"screen 800x600", "shot [out dir/a.png]", "shot-all [b.png]", "log [hello there]"}},
      {"# a comment\n\n   # another\r\nwait 1\r\n", {"wait 1"}},
      // Mistakes are kept as errors with their line, the rest still counts.
      {"click 10\nwait -5\nkey NoSuchKey\nfrobnicate\nanswer maybe\nscreen 0 5\nshot\ndblclick 1 2 right\nwait 2",
       {"error line 1", "error line 2", "error line 3", "error line 4", "error line 5", "error line 6",
        "error line 7", "error line 8", "wait 2"}},
  };
  // Streaming the script with a failure names the case that failed.
  for (const Case& c : cases) EXPECT_EQ(DescribeScript(c.script), c.actions) << c.script;
}

// A dialog whose clicks ask the user: a left click a yes/no question, a right
// click for a file to save, a middle click for a folder.
struct AskingDialog {
  // Holds one entry per question, in the order asked, such as "box 6" or "file <cancel>". Run
  // never clears it, so it accumulates across runs of the same object.
  std::vector<std::string> answers;

  // Resets the headless service, installs the script and runs a 100 x 60 dialog titled Asking. The
  // handler never ends the dialog, so each run lasts until the script's input runs out and the run
  // is cancelled; the returned value is then kIdCancel.
  intptr_t Run(const std::string& script) {
    FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
      if (message == kWmLButtonDown) {
        int answer = ShowMessageBox(dialog, "Replace it?", "Question", MessageIcon::Question, MessageButtons::YesNo);
        answers.push_back("box " + std::to_string(answer));
      }
      if (message == kWmRButtonDown) {
        FileRequest request;
        request.title = "Export";
        request.defaultExtension = "reg";
        std::optional<std::string> file = AskSaveFile(dialog, request);
        // A cancelled chooser gives an empty optional, which is recorded as <cancel>.
        answers.push_back("file " + file.value_or("<cancel>"));
      }
      if (message == kWmMButtonDown) {
        std::optional<std::string> folder = AskFolder(dialog, "Please Select Your Plug-Ins Folder");
        answers.push_back("folder " + folder.value_or("<cancel>"));
      }
      return 0;
    });
    headless::Reset();
    headless::SetScript(script);
    return RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 100, 60, "Asking").Bytes(), nullptr, handler);
  }
};

TEST(ReplayScript, AnswersMessageBoxesAndChoosersInOrder) {
  AskingDialog dialog;
  // The three answers given before any click serve the next three questions in the order they are
  // asked. The repeated clicks find no answer left and fall back. answer none then cancels the
  // next chooser, so the first right click after it gets <cancel>, while /tmp/kept.txt is kept
  // through the 600 ms wait for the second right click.
  EXPECT_EQ(dialog.Run("answer no\nanswer file /tmp/presets\nanswer folder /opt/plug ins/\n"
                       "click 10 10\nclick 10 10 right\nclick 10 10 middle\n"
                       "click 10 10\nclick 10 10 right\nclick 10 10 middle\n"
                       "answer none\nanswer file /tmp/kept.txt\nclick 10 10 right\nwait 600\nclick 10 10 right"),
            kIdCancel);
  // The save answer gains the request's default extension (/tmp/presets becomes /tmp/presets.reg),
  // and the folder answer loses its trailing slash. The values 7 and 6 are the Win32 IDNO and
  // IDYES results.
  EXPECT_EQ(dialog.answers, (std::vector<std::string>{
                                "box 7", "file /tmp/presets.reg", "folder /opt/plug ins",
                                // Unanswered: the first button, and cancel.
                                "box 6", "file <cancel>", "folder <cancel>",
                                "file <cancel>", "file /tmp/kept.txt"}));
  // Lines that start with cursor are dropped, so only the dialog's start, the questions with their
  // answers, and the end are compared.
  std::vector<std::string> log;
  for (const std::string& line : headless::EventLog()) {
    if (!line.starts_with("cursor")) log.push_back(line);
  }
  const std::vector<std::string> expectedStart{
      "dialog start template",
      "messagebox Question: Replace it?", "messagebox answer no",
      "save-file Export",       "save-file answer /tmp/presets.reg",
      "folder Please Select Your Plug-Ins Folder", "folder answer /opt/plug ins"};
  // This ASSERT stops the test when the log is too short, so the slice below never reads past its
  // end.
  ASSERT_GE(log.size(), expectedStart.size());
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + long(expectedStart.size())), expectedStart);
  // The run's last event is the dialog ending with 2, which is the kIdCancel returned above.
  EXPECT_EQ(log.back(), "dialog end 2");
}

TEST(ReplayScript, MistakesAreLoggedAndTheRestRuns) {
  AskingDialog dialog;
  dialog.Run("answer perhaps\nclick 10 10");
  std::vector<std::string> log = headless::EventLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "script line 1: expected: answer ok|cancel|yes|no|file PATH|folder PATH|none"),
            log.end());
  // With no usable answer, the message box takes its first button, Yes (6).
  EXPECT_EQ(dialog.answers, (std::vector<std::string>{"box 6"}));
}

// The screen line runs before the click. The inner dialog opened by that click therefore reports
// 800 x 600 and is centred in it: a window W wide sits at left (800 - W) / 2, so a 200-wide window
// would sit at 300.
TEST(ReplayScript, ScreenSizeAppliesToDialogsOpenedLater) {
  Size seen;
  Rect placed;
  FunctionHandler inner([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) {
      seen = ScreenSize();
      placed = GetWindowRect(dialog);
      EndDialog(dialog, 0);
    }
    return 0;
  });
  FunctionHandler outer([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == kWmLButtonDown) {
      RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 100, 60).Bytes(), dialog, inner);
      EndDialog(dialog, 0);
    }
    return 0;
  });
  headless::Reset();
  headless::SetScript("screen 800 600\nclick 5 5");
  RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 100, 60).Bytes(), nullptr, outer);
  EXPECT_EQ(seen, (Size{800, 600}));
  EXPECT_EQ(placed.left, (800 - placed.Width()) / 2);
  EXPECT_EQ(placed.top, (600 - placed.Height()) / 2);
}

// With no script and no idle handler, input runs out at once. The idle step first sends cancel,
// which this handler swallows by returning 1 for every WM_COMMAND. It then ends the dialog itself,
// and the result is still kIdCancel. The event log records both steps.
TEST(ReplayScript, ARunThatIgnoresCancelIsEndedWhenInputRunsOut) {
  FunctionHandler stubborn([](Window, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    return message == kWmCommand ? 1 : 0;  // takes IDCANCEL and does nothing
  });
  headless::Reset();
  EXPECT_EQ(RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 50, 40).Bytes(), nullptr, stubborn), kIdCancel);
  std::vector<std::string> log = headless::EventLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "idle: cancel template"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "idle: end template"), log.end());
}

TEST(ReplayScript, ShotsArePngsOfWhatTheScreenShows) {
  // The process id in the folder name keeps test processes that run at the same time from sharing
  // shots.
  fs::path folder = fs::path(::testing::TempDir()) / ("corvane-shots-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::unique_ptr<Surface> captured;
  Rect outer;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) {
      ComboAddString(GetDialogItem(dialog, 1033), "Shown");
      ComboSetCurSel(GetDialogItem(dialog, 1033), 0);
      outer = GetWindowRect(dialog);
      return 0;
    }
    if (message == kWmPaint) {
      Rect area;
      Surface& surface = BeginPaint(dialog, area);
      // Every surface pixel encodes its own position: red is x and green is y, each cut to 8 bits,
      // and blue is 200. So client pixel (250, 150) reads Rgb(250, 150, 200).
      for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) surface.SetPixel(x, y, Rgb(uint8_t(x), uint8_t(y), 200));
      }
      EndPaint(dialog);
      return 1;
    }
    // The script's Enter arrives as WM_COMMAND with kIdOk in the low word of wparam. The capture
    // is taken then, after the three shot lines, so the saved dialog shot can be compared with it
    // pixel by pixel.
    if (message == kWmCommand && (wparam & 0xFFFF) == kIdOk) {
      captured = headless::Capture(dialog);
      EndDialog(dialog, 1);
    }
    return 0;
  });
  headless::Reset();
  std::string dialogShot = (folder / "dialog.png").string();
  std::string screenShot = (folder / "screen.png").string();
  // The missing folder is never created, so this shot fails. The script carries on to key Enter,
  // and the failure shows only in the event log.
  std::string unwritable = (folder / "missing" / "x.png").string();
  headless::SetScript("shot " + dialogShot + "\nshot-all " + screenShot + "\nshot " + unwritable + "\nkey Enter");
  RunDialogFromTemplate(ControlsDialog(), nullptr, handler);
  ASSERT_NE(captured, nullptr);

  RgbPicture shot;
  ASSERT_TRUE(ReadPng(dialogShot, shot));
  ASSERT_EQ(shot.width, captured->Width());
  ASSERT_EQ(shot.height, captured->Height());
  // Reads pixel (x, y) from the packed rows at byte (y * width + x) * 3, the layout that ReadPng
  // fills.
  auto pixel = [](const RgbPicture& p, int x, int y) {
    const uint8_t* rgb = &p.rgb[(size_t(y) * size_t(p.width) + size_t(x)) * 3];
    return Rgb(rgb[0], rgb[1], rgb[2]);
  };
  int differing = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) differing += pixel(shot, x, y) != captured->GetPixel(x, y) ? 1 : 0;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(pixel(shot, 250, 150), Rgb(250, 150, 200)) << "the window surface";
  // Pixel (130, 26) lies over the drop-down list 1033, whose white field is drawn above the
  // gradient.
  EXPECT_EQ(pixel(shot, 130, 26), Rgb(255, 255, 255)) << "the combo box's field over it";

  RgbPicture screen;
  ASSERT_TRUE(ReadPng(screenShot, screen));
  EXPECT_EQ(screen.width, outer.Width());
  EXPECT_EQ(screen.height, outer.Height());
  // shot-all saves the whole window, frame included, at the size of its window rectangle. The
  // client area starts 3 pixels in and 22 down, so client pixel (250, 150) appears at (253, 172).
  EXPECT_EQ(pixel(screen, 3 + 250, 22 + 150), Rgb(250, 150, 200)) << "the client area inside the frame";
  // Pixel (4, 4) lies in the caption bar above the client area, so it shows the caption colour
  // rather than the gradient.
  EXPECT_EQ(pixel(screen, 4, 4), Rgb(10, 36, 106)) << "the caption's start";

  std::vector<std::string> log = headless::EventLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "shot failed " + unwritable), log.end());
  // Saving to a path whose folder does not exist returns false.
  EXPECT_FALSE(headless::SavePng(*captured, unwritable));
  fs::remove_all(folder);
}

// Setting CORVANE_UI_LOG before the run also sends the event log to that file. The variable is
// unset afterwards, so later tests in the same process do not write there.
TEST(ReplayScript, EventLogGoesToTheFileNamedByTheEnvironment) {
  fs::path file = fs::path(::testing::TempDir()) / ("corvane-ui-log-" + std::to_string(::getpid()) + ".txt");
  ::setenv("CORVANE_UI_LOG", file.c_str(), 1);
  AskingDialog dialog;
  dialog.Run("log first line\nclick 10 10\nlog last line");
  ::unsetenv("CORVANE_UI_LOG");
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The file holds exactly the in-memory log, line for line, including the text of the script's
  // log lines.
  EXPECT_EQ(lines, headless::EventLog());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "first line"), lines.end());
  fs::remove(file);
}

}  // namespace
}  // namespace corvane::platform::test
