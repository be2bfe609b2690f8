// Reading the portable registry file: a settings file of about 50 MB, laid
// out as many keys or as one key of many values, parsed from memory and read
// through the registry calls (file read, parse, first lookup). Reading must
// take time in proportion to the file; the target is under 2 s for 50 MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "corvane/platform/registry.h"
#include "registry_script.h"

namespace {

using namespace corvane::platform;

constexpr std::size_t kTargetBytes = std::size_t{50} << 20;

// A 64-byte preset as the store writes it: three lines of hex bytes.
std::string RecordLine(const std::string& name, unsigned seed) {
  std::string line = "\"" + name + "\"=hex:";
  char byte[4];
  for (int i = 0; i < 64; ++i) {
    std::snprintf(byte, sizeof byte, "%02x", (seed * 131 + i * 7) & 0xFF);
    line += byte;
    if (i == 63) break;
    line += ',';
    if (i % 24 == 23) line += "\\\r\n  ";
  }
  return line + "\r\n";
}

// manyKeys: sections of four presets each; otherwise one section of presets.
std::string SettingsText(bool manyKeys) {
  std::string text = "REGEDIT4\r\n\r\n";
  text.reserve(kTargetBytes + 4096);
  if (!manyKeys) text += "[HKEY_LOCAL_MACHINE\\Software\\Corvane\\Tessaform]\r\n";
  for (unsigned n = 0; text.size() < kTargetBytes; ++n) {
    if (manyKeys && n % 4 == 0) text += "\r\n[HKEY_LOCAL_MACHINE\\Software\\Vendor " + std::to_string(n / 4) + "\\Presets]\r\n";
    text += RecordLine("Preset " + std::to_string(n), n);
  }
  return text;
}

void ParseFromMemory(benchmark::State& state) {
  const std::string text = SettingsText(state.range(0) != 0);
  for (auto _ : state) {
    portable::Script script = portable::ParseRegistryScript(text);
    benchmark::DoNotOptimize(script.keys.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
}
BENCHMARK(ParseFromMemory)->ArgName("manyKeys")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first read of a fresh file: two files taken in turn, so that the
// store's parsed copy of the other one is never reused.
void FirstReadOfTheFile(benchmark::State& state) {
  const std::string text = SettingsText(state.range(0) != 0);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("corvane-registry-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string files[2] = {(folder / "a.reg").string(), (folder / "b.reg").string()};
  for (const std::string& file : files) std::ofstream(file, std::ios::binary) << text;
  int turn = 0;
  for (auto _ : state) {
    ::setenv("CORVANE_REGISTRY", files[turn ^= 1].c_str(), 1);
    RegistryKey key;
    benchmark::DoNotOptimize(key.Open(RegistryRoot::LocalMachine, "Software\\Corvane\\Tessaform"));
  }
  ::unsetenv("CORVANE_REGISTRY");
  std::filesystem::remove_all(folder);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(FirstReadOfTheFile)->ArgName("manyKeys")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
