// Loads a filter plug-in, runs it over a small image and unloads it, again and
// again in one process, as an image editor does when the user applies a filter
// again. The runs render on several threads (CORVANE_THREADS) and must give the
// bytes of a run on one thread, and every cycle after the first must leave the
// process with no more threads and handles than the first left it: a plug-in
// that leaks them would eventually exhaust its host.
//
// Windows-only test program (it counts threads and handles through Win32).
#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "corvane/hostapp/image.h"
#include "corvane/hostapp/plugin_runner.h"

namespace {

using corvane::hostapp::Image;
using corvane::hostapp::PluginHost;

struct ProcessCounts {
  DWORD handles = 0;
  int threads = 0;
};

// Counts open handles by asking for each handle value's flags: Wine answers
// GetProcessHandleCount with 0, so the count is probed instead.
DWORD CountOpenHandles() {
  DWORD count = 0;
  for (std::uintptr_t value = 4; value < 0x4000; value += 4) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
  }
  return count;
}

ProcessCounts CountProcessResources() {
  ProcessCounts counts;
  counts.handles = CountOpenHandles();
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot != INVALID_HANDLE_VALUE) {
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL ok = Thread32First(snapshot, &entry); ok; ok = Thread32Next(snapshot, &entry)) {
      if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++counts.threads;
    }
    CloseHandle(snapshot);
  }
  return counts;
}

Image TestImage(int channels) {
  Image image;
  image.width = 40;
  image.height = 30;
  image.channels = channels;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * channels);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = static_cast<std::uint8_t>((i * 37 + (i / 97) * 11) & 0xff);
  }
  return image;
}

// One load, run, unload cycle; false when the plug-in could not be run.
bool RunOnce(const std::string& path, int channels, Image& result) {
  std::string error;
  auto host = PluginHost::Load(path, error);
  if (!host) {
    std::printf("cannot load %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  result = TestImage(channels);
  corvane::hostapp::RunOptions options;
  const auto run = host->Run(result, nullptr, options);
  if (run.code != 0 || !run.error.empty()) {
    std::printf("%s: result %d %s\n", path.c_str(), run.code, run.error.c_str());
    return false;
  }
  return true;
}  // the plug-in is unloaded here

}  // namespace

constexpr int kCycles = 6;
constexpr const char* kThreads = "4";

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("usage: reload_check PLUGIN.8bf...\n");
    return 2;
  }
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    for (int channels : {3, 4}) {
      Image single;
      SetEnvironmentVariableA("CORVANE_THREADS", "1");
      const bool ran = RunOnce(path, channels, single);
      SetEnvironmentVariableA("CORVANE_THREADS", kThreads);
      if (!ran) {
        ++failures;
        continue;
      }
      ProcessCounts first;
      bool same = true;
      bool noLeak = true;
      ProcessCounts last;
      for (int cycle = 0; cycle < kCycles; ++cycle) {
        Image result;
        if (!RunOnce(path, channels, result)) {
          ++failures;
          break;
        }
        same = same && result.pixels == single.pixels;
        last = CountProcessResources();
        if (cycle == 0) first = last;
        noLeak = noLeak && last.handles <= first.handles && last.threads <= first.threads;
      }
      std::printf("%s, %d planes, %s threads, %d cycles: results %s; handles %lu -> %lu, threads %d -> %d\n",
                  path.c_str(), channels, kThreads, kCycles, same ? "identical to one thread" : "DIFFER",
                  static_cast<unsigned long>(first.handles), static_cast<unsigned long>(last.handles), first.threads,
                  last.threads);
      if (!same || !noLeak) ++failures;
    }
  }
  std::printf("%s\n", failures == 0 ? "reload check passed" : "reload check FAILED");
  return failures == 0 ? 0 : 1;
}
