// corvane: applies the Corvane filter plug-ins to image files, like an image
// editor's "repeat last filter" command.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "corvane/hostapp/image.h"
#include "corvane/hostapp/plugin_catalog.h"
#include "corvane/hostapp/plugin_runner.h"
#include "corvane/hostapp/preset_choice.h"
#include "corvane/platform/console.h"
#include "corvane/platform/module.h"
#include "corvane/platform/registry.h"

namespace {

using namespace corvane::hostapp;

// Process exit codes: every command path ends by returning one of these from main, either directly
// or through Fail.
enum ExitCode {
  kExitSuccess = 0,
  kExitFilterError = 1,
  kExitBadArguments = 2,
  kExitUnknownFilter = 3,
  kExitImageError = 4,
  kExitCancelled = 5,
};

// Printed by main on stdout for help (exit 0) or on stderr when there are no arguments (exit 2),
// and appended to the "run needs FILTER IN OUT" and "unknown command" errors.
constexpr const char* kUsage =
    "usage:\n"
    "  corvane list [--plugins DIR]\n"
    "  corvane presets FILTER [--plugins DIR]\n"
    "  corvane run FILTER IN OUT [--preset NAME | --record HEX] [--mask MASK]\n"
    "              [--fg #rrggbb] [--bg #rrggbb] [--max-pixels N] [--png-level N]\n"
    "              [--dialog] [--plugins DIR]\n"
    "\n"
    "run applies FILTER to the image IN (8-bit RGB or RGBA, PNG or JPEG) and\n"
    "writes OUT (PNG, or JPEG when the name ends in .jpg/.jpeg). Without\n"
    "--preset or --record the filter renders its \"Last Used\" settings; with\n"
    "either, the chosen record is stored as \"Last Used\" first. --preset looks\n"
    "for a user preset of that name, then a factory preset. --mask is a\n"
    "grayscale image of the same size: the selection. --fg/--bg are the\n"
    "foreground and background colours. Images of more than 30000 pixels on a\n"
    "side are refused, and so are images of more pixels than fit in this\n"
    "machine's memory; --max-pixels sets that limit. Damaged images are refused\n"
    "rather than filtered with made-up pixels. OUT is replaced only once it is\n"
    "completely written (it may be IN itself). --png-level is the PNG\n"
    "compression, from 0 (fastest, largest) to 9 (slowest, smallest); the\n"
    "default 1 is fast. Ctrl-C cancels.\n"
    "\n"
    "--dialog opens the filter's dialog first, as an image editor's menu\n"
    "command does: Apply renders into OUT (and the filter stores its settings\n"
    "as \"Last Used\"), Cancel ends with exit code 5 and writes nothing. The\n"
    "dialog is a window when a display is present; with CORVANE_UI_SCRIPT set\n"
    "to a replay script it runs without one, driven by the script.\n"
    "\n"
    "Plug-ins are looked for in --plugins DIR, else $CORVANE_PLUGINS, else the\n"
    "plugins folder next to this program.\n"
    "\n"
    "exit codes:\n"
    "  0  success\n"
    "  1  the filter failed (out of memory, or it refused the image)\n"
    "  2  bad arguments\n"
    "  3  unknown filter, or no plug-ins found\n"
    "  4  an image could not be read or written\n"
    "  5  cancelled\n";

// Written only by OnInterrupt and read by RunCommand and the abort callback; volatile sig_atomic_t
// is the type a signal handler may portably store to.
volatile std::sig_atomic_t interrupted = 0;

// Only sets the flag, because most library calls are not allowed inside a signal handler; the run
// notices the flag at its next check.
extern "C" void OnInterrupt(int) { interrupted = 1; }

// Option values stay as text until RunCommand parses them, and an empty string means "not given",
// so --preset "" behaves as if --preset were absent. For run, positional holds {"run", FILTER, IN,
// OUT}.
struct Arguments {
  std::vector<std::string> positional;
  std::string plugins, preset, record, mask, fg, bg, maxPixels, pngLevel;
  bool dialog = false;
};

// Options and positional arguments may be mixed in any order, and a repeated option keeps its last
// value. The value after an option is taken as is, even when it starts with '-': "--preset
// --dialog" sets the preset name to "--dialog". Parsing stops at the first error.
bool ParseArguments(int argc, char** argv, Arguments& args, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string* target = nullptr;
    if (a == "--plugins") target = &args.plugins;
    else if (a == "--preset") target = &args.preset;
    else if (a == "--record") target = &args.record;
    else if (a == "--mask") target = &args.mask;
    else if (a == "--fg") target = &args.fg;
    else if (a == "--bg") target = &args.bg;
    else if (a == "--max-pixels") target = &args.maxPixels;
    else if (a == "--png-level") target = &args.pngLevel;
    else if (a == "--dialog") {
      args.dialog = true;
      continue;
    }
    else if (a.size() > 1 && a[0] == '-' && a != "-") {
      error = "unknown option " + a;
      return false;
    } else {
      args.positional.push_back(a);
      continue;
    }
    // The option was the last argument, so there is no value to take.
    if (i + 1 >= argc) {
      error = a + " needs a value";
      return false;
    }
    *target = argv[++i];
  }
  return true;
}

// Accepts six hex digits of either case, with or without a leading '#'. "#ff8000" gives rgb =
// {255, 128, 0}; for the first pair, 'f' then 'f' gives 15 * 16 + 15 = 255. Callers pass only
// non-empty text.
bool ParseColor(const std::string& text, std::uint8_t rgb[3]) {
  std::string hex = text[0] == '#' ? text.substr(1) : text;
  if (hex.size() != 6) return false;
  for (int i = 0; i < 3; ++i) {
    unsigned value = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = hex[i * 2 + k];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      value = value * 16 + static_cast<unsigned>(d);
    }
    rgb[i] = static_cast<std::uint8_t>(value);
  }
  return true;
}

// A positive whole number of pixels.
bool ParsePixelCount(const std::string& text, std::uint64_t& count) {
  // At most 18 digits keeps stoull below 10^18, well inside 64 bits, so it cannot throw or
  // overflow. Signs, spaces and other non-digits are refused here, and "0" passes this test but
  // fails the positive check below.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  count = std::stoull(text);
  return count > 0;
}

// One digit, 0 to 9.
bool ParsePngLevel(const std::string& text, int& level) {
  // The digit is also required to lie between kFastestPngLevel and kSmallestPngLevel.
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') return false;
  level = text[0] - '0';
  return level >= kFastestPngLevel && level <= kSmallestPngLevel;
}

// Writes "corvane: MESSAGE" to stderr and returns the code, so callers can write return Fail(...).
int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "corvane: %s\n", message.c_str());
  return code;
}

// A 25-character bar on stderr in which each '#' stands for 4 percent. It redraws only when the
// whole percentage changes, so frequent progress calls cost little output.
class ProgressBar {
 public:
  explicit ProgressBar(bool enabled) : enabled_(enabled) {}
  void Show(int done, int total) {
    // A non-positive total is ignored, which also avoids dividing by zero below.
    if (!enabled_ || total <= 0) return;
    // 100LL keeps 100 * done from overflowing int. Example: done 37 of total 100 gives 37 percent,
    // filled = 9.
    const int percent = static_cast<int>(100LL * done / total);
    if (percent == last_) return;
    last_ = percent;
    const int filled = percent / 4;
    // "%-25.*s" prints the first `filled` '#' characters, padded with spaces to 25, so the
    // brackets stay in place.
    std::fprintf(stderr, "\r[%-25.*s] %3d%%", filled, "#########################", percent);
    std::fflush(stderr);
    shown_ = true;
  }
  void End() {
    // The drawn line is 32 characters after the '\r'; 34 spaces cover it, and the second '\r'
    // leaves the cursor at the start of the line for the next message.
    if (shown_) std::fprintf(stderr, "\r%*s\r", 34, "");
    shown_ = false;
  }

 private:
  bool enabled_;
  bool shown_ = false;
  int last_ = -1;
};

// Prints one tab-separated line per plug-in: name, category, path. A folder with no plug-ins exits
// with 3.
int ListCommand(const std::string& folder) {
  const auto plugins = ListPlugins(folder);
  if (plugins.empty()) return Fail(kExitUnknownFilter, "no plug-ins in " + folder);
  for (const PluginInfo& p : plugins) std::printf("%s\t%s\t%s\n", p.name.c_str(), p.category.c_str(), p.path.c_str());
  return kExitSuccess;
}

int PresetsCommand(const std::string& folder, const std::string& filter) {
  const auto plugin = FindPlugin(folder, filter);
  if (!plugin) return Fail(kExitUnknownFilter, "unknown filter " + filter + " (see: corvane list)");
  // As the filter's preset list shows them: '>' before a preset it can load, '?' before one it cannot.
  for (const UserPreset& preset : ReadUserPresets(*plugin))
    std::printf("%c%s\t%s\n", preset.valid ? '>' : '?', preset.name.c_str(), RecordToHex(preset.record).c_str());
  // Factory presets follow the user presets without a '>' or '?' marker.
  for (const FactoryPreset& preset : ReadFactoryPresets(plugin->path))
    std::printf("%s\t%s\n", preset.displayName.c_str(), RecordToHex(preset.record).c_str());
  return kExitSuccess;
}

// Every argument is validated before the plug-in is looked up or any file is read, so bad
// arguments exit with 2 without touching files. After that the filter is found, the record chosen,
// the images read, the record stored, the plug-in loaded and run, and OUT written.
int RunCommand(const std::string& folder, const Arguments& args) {
  if (args.positional.size() != 4) return Fail(kExitBadArguments, "run needs FILTER IN OUT\n" + std::string(kUsage));
  // --preset and --record both choose the record, so only one may be given.
  if (!args.preset.empty() && !args.record.empty()) return Fail(kExitBadArguments, "give --preset or --record, not both");
  RunOptions options;
  options.showDialog = args.dialog;
  if (!args.fg.empty() && !ParseColor(args.fg, options.foreground))
    return Fail(kExitBadArguments, "--fg wants a colour like #ff8000");
  if (!args.bg.empty() && !ParseColor(args.bg, options.background))
    return Fail(kExitBadArguments, "--bg wants a colour like #ff8000");

  int pngLevel = kDefaultPngLevel;
  if (!args.pngLevel.empty() && !ParsePngLevel(args.pngLevel, pngLevel))
    return Fail(kExitBadArguments, "--png-level wants a number from 0 to 9");

  // The default limits apply unless --max-pixels replaces maxPixels.
  ImageLimits limits;
  if (!args.maxPixels.empty() && !ParsePixelCount(args.maxPixels, limits.maxPixels))
    return Fail(kExitBadArguments, "--max-pixels wants a number of pixels, like 100000000");

  const auto plugin = FindPlugin(folder, args.positional[1]);
  if (!plugin) return Fail(kExitUnknownFilter, "unknown filter " + args.positional[1] + " (see: corvane list)");

  std::string error;
  Record record;
  // A --record value is decoded from hex and then checked against this plug-in; either failure
  // exits with 2, with the reason after "--record: ".
  if (!args.record.empty()) {
    if (!ParseRecordHex(args.record, record, error) || !CheckRecord(*plugin, record, error))
      return Fail(kExitBadArguments, "--record: " + error);
  } else if (!args.preset.empty()) {
    if (!FindPreset(*plugin, args.preset, record, error)) return Fail(kExitBadArguments, error);
    if (!CheckRecord(*plugin, record, error)) return Fail(kExitBadArguments, "--preset " + args.preset + ": " + error);
  }

  // The image is read before the mask so that the mask's size can be compared with it.
  Image image;
  if (!ReadColorImage(args.positional[2], image, error, limits)) return Fail(kExitImageError, error);
  Image mask;
  if (!args.mask.empty()) {
    if (!ReadMaskImage(args.mask, mask, error, limits)) return Fail(kExitImageError, error);
    // A readable mask of the wrong size counts as a bad argument (exit 2), not as an image error
    // (exit 4).
    if (mask.width != image.width || mask.height != image.height)
      return Fail(kExitBadArguments, "the mask must have the size of the image");
  }

  // Checked before anything is stored as Last Used, so Ctrl-C up to here leaves the filter's
  // settings unchanged.
  if (interrupted) return Fail(kExitCancelled, "cancelled");
  // With settings switched off (/dev/null), the chosen record still reaches
  // the filter, through settings that last for this run only.
  std::optional<corvane::platform::ScratchRegistry> scratch;
  // The scratch settings are created before StoreAsLastUsed and last until RunCommand returns, so
  // they cover both the store and the filter run.
  if (!record.empty()) scratch.emplace();
  // An empty record means neither --record nor --preset was given, and the filter renders whatever
  // Last Used it already has.
  if (!record.empty() && !StoreAsLastUsed(*plugin, record, error)) return Fail(kExitFilterError, error);

  // The plug-in is loaded only after every input has been read and the record stored; a load
  // failure exits with 1.
  auto host = PluginHost::Load(plugin->path, error);
  if (!host) return Fail(kExitFilterError, error);

  // The bar is drawn only when stderr is a terminal, so redirected stderr gets no '\r' redraw
  // lines.
  ProgressBar bar(corvane::platform::StandardErrorIsTerminal());
  // The callback captures nothing, because interrupted lives at namespace level; the plug-in polls
  // it while it runs.
  options.abort = [] { return interrupted != 0; };
  // Captures bar by reference, which is safe because bar outlives the Run call.
  options.progress = [&bar](int done, int total) { bar.Show(done, total); };
  const RunResult run = host->Run(image, args.mask.empty() ? nullptr : &mask, options);
  // Clears the bar before any message below, so an error starts on a clean line.
  bar.End();

  if (run.code == corvane::host::kUserCanceled) return Fail(kExitCancelled, "cancelled");
  // This result becomes its own message, because the plug-in's generic failure text would not say
  // the image was refused.
  if (run.code == corvane::host::kTooFewPlanes) return Fail(kExitFilterError, plugin->name + " refused the image");
  if (run.code != 0)
    return Fail(kExitFilterError, run.error.empty() ? plugin->name + " failed (result " + std::to_string(run.code) + ")"
                                                    : run.error);
  // A Ctrl-C that arrives after the filter finishes but before writing still cancels, and OUT is
  // left untouched.
  if (interrupted) return Fail(kExitCancelled, "cancelled");
  if (!WriteImage(args.positional[3], image, error, pngLevel)) return Fail(kExitImageError, error);
  return kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  std::string error;
  // Help is recognised only as the first argument; "--help" anywhere later is rejected as an
  // unknown option.
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    return argc < 2 ? kExitBadArguments : kExitSuccess;
  }
  if (!ParseArguments(argc, argv, args, error)) return Fail(kExitBadArguments, error);
  // Ctrl-C at any point cancels: before the run, through the plug-in's abort
  // callback during it, and before the result is written.
  std::signal(SIGINT, OnInterrupt);
  corvane::platform::FailWritesPastFileSizeLimit();
  const std::string folder = ResolvePluginFolder(args.plugins, corvane::platform::ModuleFilePath());
  // Binding the temporary empty string to a const reference extends its life to the end of main.
  const std::string& command = args.positional.empty() ? std::string() : args.positional[0];
  // list and presets need exactly 1 and 2 positionals; any other count falls through to "unknown
  // command". run checks its own count so that it can give a more specific message.
  try {
    if (command == "list" && args.positional.size() == 1) return ListCommand(folder);
    if (command == "presets" && args.positional.size() == 2) return PresetsCommand(folder, args.positional[1]);
    if (command == "run") return RunCommand(folder, args);
  } catch (const std::bad_alloc&) {
    return Fail(kExitFilterError, "out of memory");
  }
  return Fail(kExitBadArguments, "unknown command\n" + std::string(kUsage));
}
