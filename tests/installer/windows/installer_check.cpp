// The installer's logic where Windows programs run (Wine), against the real
// registry and the drive C: of the prefix.
//
//   installer_check detect          every detection case, planted and removed
//   installer_check install FOLDER  the payload this program carries, written
//                                   into FOLDER (a machine path) as the
//                                   installer writes it
//   installer_check hold            holds the installer's single-instance
//                                   guard until standard input ends
//
// Prints "<mode> check passed" and exits 0 when everything held.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "corvane/installer/detection.h"
#include "corvane/installer/payload.h"
#include "corvane/installer/products.h"
#include "corvane/installer/single_instance.h"
#include "corvane/platform/system.h"
#include "detection_cases.h"
#include "payload_table.h"

namespace {

using namespace corvane::installer;
using namespace corvane::installer::testing;
using corvane::platform::RegistryKey;
using corvane::platform::RegistryRoot;
using corvane::platform::RegistryValue;

int g_failures = 0;

void Fail(const std::string& what) {
  std::printf("FAILED: %s\n", what.c_str());
  ++g_failures;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (const std::string& text : texts) out += (out.size() > 1 ? ", " : "") + text;
  return out + "]";
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Our filters' own "PluginsDir" may be there from other runs in this prefix:
// kept aside while the cases run.
class KeepPluginsDir {
 public:
  KeepPluginsDir() {
    RegistryKey key;
    if (key.Open(RegistryRoot::LocalMachine, "Software\\Corvane") == 0 && key.Read("PluginsDir", value_) == 0) {
      had_ = true;
      key.Delete("PluginsDir");
    }
  }
  ~KeepPluginsDir() {
    RegistryKey key;
    if (had_ && key.Create(RegistryRoot::LocalMachine, "Software\\Corvane") == 0) {
      key.Write("PluginsDir", value_.type, value_.data);
    }
  }

 private:
  bool had_ = false;
  RegistryValue value_;
};

int Detect() {
  KeepPluginsDir keep;
  const Machine machine;  // the machine's own paths
  const FixtureMachine fixture([](const std::string& path) { return path; }, corvane::platform::WindowsFolder());
  int cases = 0;
  for (const DetectionCase& c : DetectionCases()) {
    ++cases;
    std::string error;
    if (!fixture.Plant(c, error)) {
      Fail(c.name + ": " + error);
    } else {
      const std::vector<std::string> found = DetectHosts(machine).EntryTexts();
      if (found != c.expected) Fail(c.name + ": found " + Joined(found) + ", expected " + Joined(c.expected));
    }
    fixture.Remove(c);
  }
  std::printf("%d detection cases\n", cases);
  return cases;
}

void CheckFiles(const std::string& folder, const ProductChoice& checked, const std::string& what) {
  const std::vector<std::string> skip = SkipListFor(checked);
  for (const ExpectedPayloadFile& file : ExpectedPayload()) {
    const std::filesystem::path path = std::filesystem::path(folder) / file.file;
    const bool wanted = !BelongsToAny(file.file, skip);
    if (wanted != std::filesystem::exists(path)) {
      Fail(what + ": " + file.file + (wanted ? " is missing" : " should not be there"));
    } else if (wanted && ReadBytes(path.string()) != ReadBytes(file.source)) {
      Fail(what + ": " + file.file + " differs from " + file.source);
    }
  }
}

int Install(const std::string& folder) {
  const Machine machine;
  const OwnPayload payload;
  std::filesystem::path target(folder);
  if (!target.has_filename()) target = target.parent_path();
  std::error_code ec;
  std::filesystem::remove_all(target, ec);
  std::filesystem::create_directories(target.parent_path(), ec);

  // Purlo 2000 demo and Fendrel 3D left out: their plug-ins and scripts stay away.
  ProductChoice some = kAllProducts;
  some[3] = some[7] = false;
  InstallReport report = InstallPayload(machine, folder, SkipListFor(some), payload);
  if (!report.Succeeded() || report.written.size() != 11 || report.skipped.size() != 4) {
    Fail("install without Purlo 2000 demo and Fendrel 3D: " + std::to_string(report.written.size()) + " written, " +
         std::to_string(report.skipped.size()) + " skipped");
  }
  CheckFiles(folder, some, "some products");

  // Then everything, over the files already there, one of them changed.
  std::ofstream(std::filesystem::path(folder) / "Aqualume.8bf", std::ios::binary | std::ios::trunc) << "changed";
  report = InstallPayload(machine, folder, {}, payload);
  if (!report.Succeeded() || report.written.size() != 15) {
    Fail("install of every product: " + std::to_string(report.written.size()) + " written");
  }
  CheckFiles(folder, kAllProducts, "every product");

  // A folder standing where a file must go: reported, not a success.
  const std::string other = target.string() + "-blocked\\";
  std::filesystem::remove_all(other, ec);
  std::filesystem::create_directories(std::filesystem::path(other) / "CorvanePlugins.htm");
  report = InstallPayload(machine, other, {}, payload);
  if (report.Succeeded() || report.failures.size() != 1 || report.written.size() != 14) {
    Fail("a blocked file must be reported");
  }
  std::filesystem::remove_all(other, ec);
  // A folder whose parent is missing cannot be used.
  if (InstallPayload(machine, "C:\\NoSuchFolder\\Plug-Ins\\Corvane\\", {}, payload).folderUsable) {
    Fail("a folder without its parent was used");
  }
  return 1;
}

int Hold() {
  SingleInstanceGuard guard;
  if (!guard.Acquire()) {
    std::printf("the guard is taken\n");
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  for (int c; (c = std::getchar()) != EOF;) {
  }
  guard.Release();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "hold") return Hold();
  if (mode == "detect") {
    Detect();
  } else if (mode == "install" && argc == 3) {
    Install(argv[2]);
  } else {
    std::printf("usage: installer_check detect | install FOLDER | hold\n");
    return 2;
  }
  if (g_failures != 0) return 1;
  std::printf("%s check passed\n", mode.c_str());
  return 0;
}
