// Loads the check module like a host loads a plug-in, runs its dialog and
// unloads it, as many times as asked:
//   ui_check_host MODULE SECONDS RUNS
// After each unload it prints "threads N": the windowing service must leave
// no thread behind, and a module unloaded after showing windows (SDL started
// and stopped inside it) must leave the host running.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "corvane/platform/module.h"

namespace {

int CountThreads() {
  int count = 0;
  if (DIR* tasks = ::opendir("/proc/self/task")) {
    while (dirent* entry = ::readdir(tasks)) count += entry->d_name[0] != '.' ? 1 : 0;
    ::closedir(tasks);
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: ui_check_host MODULE SECONDS RUNS\n");
    return 2;
  }
  int seconds = std::atoi(argv[2]);
  int runs = std::atoi(argv[3]);
  for (int run = 0; run < runs; ++run) {
    std::string error;
    std::optional<corvane::platform::LoadedModule> module = corvane::platform::LoadedModule::Load(argv[1], &error);
    if (!module) {
      std::fprintf(stderr, "cannot load %s: %s\n", argv[1], error.c_str());
      return 1;
    }
    auto check = reinterpret_cast<int (*)(int)>(module->Symbol("corvane_ui_check"));
    if (check == nullptr || check(seconds) != 0) return 1;
    module.reset();
    std::printf("threads %d\n", CountThreads());
    std::fflush(stdout);
  }
  return 0;
}
