// The Win32 platform layer checked where Windows programs run (Wine): the
// registry calls with their error codes, the program's own resources in the
// order Windows lists them, system services, reading and replacing files,
// and (in the files beside this one) surfaces, text, dialogs and choosers.
// Prints "platform check passed" and exits 0.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "corvane/platform/file_replacement.h"
#include "corvane/platform/files.h"
#include "corvane/platform/instance_guard.h"
#include "corvane/platform/module.h"
#include "corvane/platform/readable_file.h"
#include "corvane/platform/registry.h"
#include "corvane/platform/resources.h"
#include "corvane/platform/system.h"
#include "check.h"

namespace corvane::platform_check {

using namespace corvane::platform;

namespace {

constexpr auto kLm = RegistryRoot::LocalMachine;
constexpr const char* kKey = "Software\\CorvanePlatformCheck\\Tessaform";

// Empties kKey one value at a time. Each pass lists the first value (index 1, up to 1024 bytes) to
// learn its name, then makes the index -1 call with no buffer for that name. The loop ends when
// listing stops succeeding or that call fails, so it relies on the second call taking the value
// away; otherwise index 1 would name the same value forever.
void ClearKey() {
  std::string name;
  unsigned char scratch[1024];
  while (AccessRegistryValue(kLm, kKey, name, scratch, 1, 1024) == kErrorSuccess) {
    if (AccessRegistryValue(kLm, kKey, name, nullptr, -1, 0) != kErrorSuccess) break;
  }
}

}  // namespace

void CheckRegistry() {
  ClearKey();
  unsigned char record[64];
  // Bytes 0, 3, 6 … 189, so a read that is shifted or cut short does not compare equal.
  for (int i = 0; i < 64; ++i) record[i] = static_cast<unsigned char>(i * 3);
  unsigned char big[65] = {};
  CHECK(WriteRegistryValue(kLm, kKey, "Slate", record, 64, RegistryFormat::Binary) == 0);
  CHECK(WriteRegistryValue(kLm, kKey, "Last Used", record, 64, RegistryFormat::Binary) == 0);
  CHECK(WriteRegistryValue(kLm, kKey, "Big", big, 65, RegistryFormat::Binary) == 0);
  // A 64-character name, which the listing below with a limit of 64 reports as more data, just as
  // it does for the 65 bytes of "Big".
  CHECK(WriteRegistryValue(kLm, kKey, std::string(64, 'n'), record, 64, RegistryFormat::Binary) == 0);

  // Windows lists values in its own order; Wine sorts them. Check the set.
  std::set<std::string> listed;
  std::set<long> codes;
  std::string name;
  unsigned char scratch[256];
  long code = 0;
  // Listing starts at index 1. With four values, indexes 1 to 4 answer and index 5 gives
  // kErrorNoMoreItems; the index < 10 bound only stops a listing that never ends, and the CHECK
  // after the loop catches that case.
  for (int index = 1; (code = AccessRegistryValue(kLm, kKey, name, scratch, index, 64)) != kErrorNoMoreItems &&
                      index < 10;
       ++index) {
    codes.insert(code);
    if (code == kErrorSuccess) listed.insert(name);
  }
  CHECK(code == kErrorNoMoreItems);
  CHECK((listed == std::set<std::string>{"Last Used", "Slate"}));
  CHECK((codes == std::set<long>{kErrorSuccess, kErrorMoreData}));  // too long a name or data

  // Index 0 reads by name, and the name matches without regard to case.
  name = "last used";
  std::memset(scratch, 0, sizeof scratch);
  CHECK(AccessRegistryValue(kLm, kKey, name, scratch, 0, 64) == kErrorSuccess);
  CHECK(std::memcmp(scratch, record, 64) == 0);
  name = "Big";
  // A marker byte: when the data does not fit, the buffer must be left as it was.
  scratch[0] = 0xAB;
  CHECK(AccessRegistryValue(kLm, kKey, name, scratch, 0, 64) == kErrorMoreData);
  CHECK(scratch[0] == 0xAB);
  name = "Missing";
  CHECK(AccessRegistryValue(kLm, kKey, name, nullptr, -1, 64) == kErrorFileNotFound);
  name = "Slate";
  CHECK(AccessRegistryValue(kLm, kKey, name, nullptr, -1, 64) == kErrorSuccess);
  // A key that does not exist gives kErrorFileNotFound, not kErrorNoMoreItems.
  CHECK(AccessRegistryValue(kLm, "Software\\CorvaneNoSuchKey", name, scratch, 1, 64) == kErrorFileNotFound);

  const char folder[] = "C:\\Plug-Ins\\";
  // The length leaves out the terminating zero; the layer stores it anyway, as the size check
  // below shows.
  CHECK(WriteRegistryValue(kLm, "Software\\CorvanePlatformCheck", "PluginsDir", folder, sizeof folder - 1,
                           RegistryFormat::Text) == 0);
  RegistryKey key;
  // The lower-case path still opens the key written above, since key names match without regard to
  // case.
  CHECK(key.Open(kLm, "software\\corvaneplatformcheck", RegistryAccess::Read) == 0);
  RegistryValue value;
  CHECK(key.Read("PluginsDir", value) == 0);
  CHECK(value.type == kRegText);
  CHECK(value.Text() == folder);
  CHECK(value.data.size() == sizeof folder && value.data.back() == 0);  // stored with its zero
  CHECK(key.Write("Refused", kRegBinary, value.data) == kErrorAccessDenied);  // opened for reading
  std::string subkey;
  CHECK(key.EnumSubkey(0, subkey) == 0 && subkey == "Tessaform");
  CHECK(key.EnumSubkey(1, subkey) == kErrorNoMoreItems);
  ClearKey();
}

namespace {

// Joins the ids' text with single spaces; an empty list gives an empty string.
std::string Joined(const std::vector<ResourceId>& ids) {
  std::string joined;
  for (const ResourceId& id : ids) {
    if (!joined.empty()) joined += ' ';
    joined += id.ToString();
  }
  return joined;
}

}  // namespace

void CheckResources() {
  for (int pass = 0; pass < 2; ++pass) {
    // Pass 0: this program's own resources; pass 1: the same file opened as data.
    std::optional<ResourceModule> opened;
    // Pass 1 opens the running executable's file as a data module, so both ways of loading must
    // list and load the same.
    if (pass == 1) opened = ResourceModule::Open(ModuleFilePath());
    CHECK(pass == 0 || opened.has_value());
    const ResourceModule self = ResourceModule::Self();
    const ResourceModule& module = pass == 0 ? self : *opened;
    // Named entries come first in upper case and alphabetical order, then numeric ids in ascending
    // order.
    CHECK(Joined(module.Names(2000)) == "BOW JEWELS JEWEL_MOUNTING X-CHECKERS 5 300");
    CHECK(Joined(module.Names(3000)) == "ALLBYTES.BIN AQUALUME.HTM EMPTY.TXT GENERATED.TXT");
    // A lower-case name finds the upper-case entry "BOW".
    auto bow = module.Load(2000, "bow");
    CHECK(bow && std::string(bow->begin(), bow->end()) == "BOW preset bytes");
    auto all = module.Load(3000, "ALLBYTES.BIN");
    bool exact = all && all->size() == 512;
    // 512 bytes means two runs of 0 to 255, so each byte i must equal i % 256.
    for (size_t i = 0; exact && i < all->size(); ++i) exact = (*all)[i] == i % 256;
    CHECK(exact);
    auto pipl = module.Load("PiPL", 16000);
    CHECK(pipl && pipl->size() == 4);
    auto bitmap = module.Load(kResourceTypeBitmap, 117);
    CHECK(bitmap && bitmap->size() == 48);
    // An empty resource loads as present with no bytes, unlike "NOPE", which gives nothing.
    auto empty = module.Load(3000, "EMPTY.TXT");
    CHECK(empty && empty->empty());
    CHECK(!module.Load(2000, "NOPE"));
  }
  CHECK(!ResourceModule::Open("C:\\nonexistent\\Nothing.8bf"));
}

void CheckSystem() {
  std::string path = ModuleFilePath();
  CHECK(path.size() > 4 && path.substr(path.size() - 4) == ".exe");
  CHECK(!WindowsFolder().empty());
  CHECK(!CurrentFolder().empty());
  // FolderOf keeps its trailing separator, so the pattern is appended to it directly.
  CHECK(!FindFiles(FolderOf(path) + "*.EXE").empty());
  CHECK(GetFileTimes(path).has_value());
  CHECK(CurrentSystemTime().year >= 2024);
  InstanceGuard first, second;
  // Both guards use the same name. The second one sees the first still holding it, even within
  // this one process.
  CHECK(first.Acquire(" ") == InstanceGuard::Result::Acquired);
  CHECK(second.Acquire(" ") == InstanceGuard::Result::AlreadyRunning);
}

std::string Contents(const std::string& path) {
  ReadableFile file(path);
  std::string text(static_cast<std::size_t>(file.Size()), '\0');
  // When the exact read fails, the marker text replaces the contents, so a comparison against the
  // expected contents fails.
  return file.ReadExactly(0, text.data(), text.size()) ? text : std::string("(unreadable)");
}

// Writes the text through the replacement's stream and keeps it only if Commit succeeds; any error
// text is dropped.
bool Replace(const std::string& target, const std::string& text) {
  FileReplacement file;
  std::string error;
  if (!file.Open(target, error)) return false;
  std::fputs(text.c_str(), file.stream());
  return file.Commit(error);
}

// Only disk files are read; a replacement is whole or nothing, over the file
// read before too, and leaves no temporary file; read-only files are kept.
void CheckFiles() {
  const std::string folder = FolderOf(ModuleFilePath()) + "files-check";
  MakeFolder(folder);
  const std::string target = folder + "\\out.png";
  CHECK(Replace(target, "first"));
  CHECK(Replace(target, "second"));
  CHECK(Contents(target) == "second");
  {
    // Destroyed without Commit: the target must keep "second".
    FileReplacement abandoned;
    std::string error;
    CHECK(abandoned.Open(target, error));
    std::fputs("half", abandoned.stream());
  }
  CHECK(Contents(target) == "second");
  // Exactly three entries means no temporary file is left beside out.png.
  CHECK(FindFiles(folder + "\\*.*").size() == 3);  // ".", ".." and out.png

  ReadableFile file;
  CHECK(file.Open(target));
  char bytes[4] = {};
  // "second" has 6 bytes, so a 4-byte read at offset 3 gets only 3 of them: "ond".
  CHECK(file.ReadAt(3, bytes, 4) == 3 && std::memcmp(bytes, "ond", 3) == 0);
  CHECK(!file.Open(folder));
  CHECK(!file.Open("NUL"));
  CHECK(!file.Open(folder + "\\missing"));
  // A device has no file to replace, yet writing to it succeeds.
  CHECK(Replace("NUL", "discarded"));  // written directly: there is nothing to replace

  namespace fs = std::filesystem;
  // On Windows, taking away every write permission sets the read-only attribute; adding
  // owner_write back clears it.
  fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);  // the read-only attribute
  CHECK(!Replace(target, "third"));
  CHECK(Contents(target) == "second");
  fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
  CHECK(Replace(target, "third"));
  CHECK(Contents(target) == "third");
}

}  // namespace corvane::platform_check

int main() {
  using namespace corvane::platform_check;
  CheckRegistry();
  CheckResources();
  CheckSystem();
  CheckFiles();
  CheckSurfaces();
  CheckDialogs();
  CheckChoosers();
  // g_failures is the count that the CHECK calls in every group add to; a nonzero count gives exit
  // code 1.
  if (g_failures != 0) {
    std::printf("platform check failed: %d\n", g_failures);
    return 1;
  }
  std::printf("platform check passed\n");
  return 0;
}
