#include "resource_list.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "dialog_template.h"
#include "text_lines.h"

namespace rescomp {

namespace {

// These are the standard Windows resource type numbers: RT_CURSOR, RT_BITMAP, RT_DIALOG and
// RT_RCDATA.
constexpr uint16_t kCursorType = 1;
constexpr uint16_t kBitmapType = 2;
constexpr uint16_t kDialogType = 5;
constexpr uint16_t kDataType = 10;

// A decimal from 1 to 65535 that fills the whole text becomes a number. Anything else becomes a
// name in ASCII upper case, so "0", "70000" and "icon2" become the names "0", "70000" and "ICON2".
Id ParseId(const std::string& text) {
  Id id;
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size() && value >= 1 && value <= 0xFFFF) {
    id.number = static_cast<uint16_t>(value);
    return id;
  }
  id.name = text;
  for (char& c : id.name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return id;
}

bool IsIdentifier(const std::string& text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  for (char c : text) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// A file or list named in `listPath`: @gen/ and @art/ inside their folders,
// otherwise beside the list. False (with the reason in `why`) when the folder
// was not given.
bool ResolveFile(const std::string& file, const std::string& listPath, const ListFolders& folders,
                 std::string& path, std::string& why) {
  struct Folder {
    const char* prefix;
    const std::string& dir;
    const char* name;
  };
  for (const Folder& folder : {Folder{"@gen/", folders.generated, "generated"},
                               Folder{"@art/", folders.artwork, "artwork"}}) {
    // A prefix counts only at the start: with the artwork folder "art", "@art/logo.bmp" becomes
    // "art/logo.bmp".
    if (file.rfind(folder.prefix, 0) != 0) continue;
    if (folder.dir.empty()) {
      why = std::string(folder.prefix) + " file but no " + folder.name + " folder given";
      return false;
    }
    path = folder.dir + "/" + file.substr(std::string(folder.prefix).size());
    return true;
  }
  path = ResolveBeside(listPath, file);
  return true;
}

// Lists nest only a few deep; a deeper chain is an include cycle.
constexpr int kMaxIncludeDepth = 16;

bool ReadListFile(const std::string& listPath, const ListFolders& folders, int depth,
                  ResourceList& list, std::string& error) {
  std::vector<std::pair<int, std::string>> statements;
  if (!ReadStatements(listPath, statements)) {
    error = listPath + ": cannot read the resource list";
    return false;
  }
  // The list is recorded before its statements, so the lists and dialogs it includes follow it in
  // sources.
  list.sources.push_back(listPath);
  for (const auto& [lineNumber, line] : statements) {
    auto fail = [&, lineNumber = lineNumber](const std::string& what) {
      error = listPath + ":" + std::to_string(lineNumber) + ": " + what;
      return false;
    };
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    if (first == "include") {
      std::string file;
      // The include name is the rest of the line, trimmed, so it may hold spaces.
      std::getline(fields, file);
      file = TrimLine(file);
      if (file.empty()) return fail("expected include <list>");
      // depth is 0 for the top list, so at most 16 levels of include are followed. Any deeper
      // chain is reported as a circle.
      if (depth >= kMaxIncludeDepth) return fail("lists include each other in a circle");
      std::string included, why;
      if (!ResolveFile(file, listPath, folders, included, why)) return fail(why);
      if (!ReadListFile(included, folders, depth + 1, list, error)) return false;
      continue;
    }

    Entry entry;
    entry.listFile = listPath;
    entry.line = lineNumber;
    std::string typeText = first;
    if (first == "portable") {
      entry.portableOnly = true;
      // "portable" marks the entry and moves the type to the next word.
      fields >> typeText;
    }
    std::string nameText;
    fields >> nameText;
    std::string file;
    std::getline(fields, file);
    file = TrimLine(file);  // the file may hold spaces
    if (typeText.empty() || nameText.empty() || file.empty()) {
      return fail("expected [portable] <type> <name> <file>");
    }

    if (typeText == "BITMAP") {
      entry.type.number = kBitmapType;
      entry.kind = EntryKind::kBitmap;
    } else if (typeText == "RCDATA") {
      entry.type.number = kDataType;
    } else if (typeText == "DIALOG") {
      entry.type.number = kDialogType;
      entry.kind = EntryKind::kDialog;
    } else if (typeText == "CURSOR") {
      entry.type.number = kCursorType;
      entry.kind = EntryKind::kCursor;
    } else {
      // Any other type text goes through ParseId, keeping the default kind: "24" gives type number
      // 24, and "font" gives the name "FONT".
      entry.type = ParseId(typeText);
    }
    // The check runs on the upper-cased name, so letters of either case are accepted.
    if (!entry.type.IsNumber() && !IsIdentifier(entry.type.name)) {
      return fail("a string type must be letters, digits and '_', not starting with a digit");
    }
    entry.name = ParseId(nameText);
    if (!entry.name.IsNumber() && (typeText.find('"') != std::string::npos ||
                                   nameText.find('"') != std::string::npos)) {
      return fail("quotes are not allowed in resource names");
    }
    if (entry.kind == EntryKind::kCursor && !entry.name.IsNumber()) {
      return fail("a cursor is named by a number");
    }
    if (std::string why; !ResolveFile(file, listPath, folders, entry.file, why)) return fail(why);
    if (entry.kind == EntryKind::kDialog &&
        !CompileDialog(entry.file, entry.compiled, list.sources, error)) {
      error = listPath + ":" + std::to_string(lineNumber) + ": " + error;
      return false;
    }
    list.entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace

bool operator<(const Id& a, const Id& b) {
  // Names sort before numbers. Two names compare byte by byte as unsigned values, and two numbers
  // compare by value.
  if (a.IsNumber() != b.IsNumber()) return !a.IsNumber();
  if (a.IsNumber()) return a.number < b.number;
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      [](char x, char y) {
                                        return static_cast<unsigned char>(x) <
                                               static_cast<unsigned char>(y);
                                      });
}

bool operator==(const Id& a, const Id& b) { return a.number == b.number && a.name == b.name; }

std::string Describe(const Id& id) { return id.IsNumber() ? std::to_string(id.number) : id.name; }

bool ReadResourceList(const std::string& listPath, const ListFolders& folders, ResourceList& list,
                      std::string& error) {
  if (!ReadListFile(listPath, folders, 0, list, error)) return false;

  // stable_sort keeps list order among equal keys, so the first-listed copy of a duplicate stays
  // first and the error below names the later one.
  std::stable_sort(list.entries.begin(), list.entries.end(), [](const Entry& a, const Entry& b) {
    if (!(a.type == b.type)) return a.type < b.type;
    return a.name < b.name;
  });
  // Once sorted, duplicates sit next to each other, so comparing neighbours finds them.
  for (size_t i = 1; i < list.entries.size(); ++i) {
    const Entry& a = list.entries[i - 1];
    const Entry& b = list.entries[i];
    if (a.type == b.type && a.name == b.name) {
      error = b.listFile + ":" + std::to_string(b.line) + ": resource " + Describe(b.type) + " " +
              Describe(b.name) + " is already listed in " + a.listFile + " on line " + std::to_string(a.line);
      return false;
    }
  }
  return true;
}

}  // namespace rescomp
