#include "resource_list.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace rescomp {

namespace {

constexpr uint16_t kBitmapType = 2;
constexpr uint16_t kDataType = 10;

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

std::string Describe(const Id& id) { return id.IsNumber() ? std::to_string(id.number) : id.name; }

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Trim(const std::string& s) {
  size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

bool operator<(const Id& a, const Id& b) {
  if (a.IsNumber() != b.IsNumber()) return !a.IsNumber();
  if (a.IsNumber()) return a.number < b.number;
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      [](char x, char y) {
                                        return static_cast<unsigned char>(x) <
                                               static_cast<unsigned char>(y);
                                      });
}

bool operator==(const Id& a, const Id& b) { return a.number == b.number && a.name == b.name; }

namespace {

// Lists that include each other this deep are taken for a loop.
constexpr int kMaxIncludeDepth = 8;

// Appends the entries of one list (and of the lists it includes) to `list`.
bool ReadListLines(const std::string& listPath, const std::string& generatedDir, int depth, ResourceList& list,
                   std::string& error) {
  std::ifstream in(listPath);
  if (!in) {
    error = listPath + ": cannot read the resource list";
    return false;
  }
  const std::string base = FolderOf(listPath);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    std::string line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    auto fail = [&](const std::string& what) {
      error = listPath + ":" + std::to_string(lineNumber) + ": " + what;
      return false;
    };
    // A file named in the list: "@gen/<path>", absolute, or relative to the list.
    auto resolve = [&](const std::string& file, std::string& path) {
      if (file.rfind("@gen/", 0) == 0) {
        if (generatedDir.empty()) return fail("@gen/ file but no generated folder given");
        path = generatedDir + "/" + file.substr(5);
      } else if (file.front() == '/') {
        path = file;
      } else {
        path = base + file;
      }
      return true;
    };
    std::istringstream fields(line);
    std::string typeText, nameText;
    fields >> typeText;
    if (typeText == "include") {
      std::string file;
      std::getline(fields, file);
      file = Trim(file);
      if (file.empty()) return fail("expected include <list>");
      if (depth >= kMaxIncludeDepth) return fail("lists include each other too deeply");
      std::string included;
      if (!resolve(file, included)) return false;
      list.included.push_back(included);
      if (!ReadListLines(included, generatedDir, depth + 1, list, error)) return false;
      continue;
    }
    fields >> nameText;
    std::string file;
    std::getline(fields, file);
    file = Trim(file);  // the file may hold spaces
    if (typeText.empty() || nameText.empty() || file.empty()) {
      return fail("expected <type> <name> <file>");
    }

    Entry entry;
    entry.list = listPath;
    entry.line = lineNumber;
    if (typeText == "BITMAP") {
      entry.type.number = kBitmapType;
      entry.isBitmap = true;
    } else if (typeText == "RCDATA") {
      entry.type.number = kDataType;
    } else {
      entry.type = ParseId(typeText);
    }
    if (!entry.type.IsNumber() && !IsIdentifier(entry.type.name)) {
      return fail("a string type must be letters, digits and '_', not starting with a digit");
    }
    entry.name = ParseId(nameText);
    if (!entry.name.IsNumber() && (typeText.find('"') != std::string::npos ||
                                   nameText.find('"') != std::string::npos)) {
      return fail("quotes are not allowed in resource names");
    }
    if (!resolve(file, entry.file)) return false;
    list.entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace

bool ReadResourceList(const std::string& listPath, const std::string& generatedDir,
                      ResourceList& list, std::string& error) {
  if (!ReadListLines(listPath, generatedDir, 0, list, error)) return false;

  std::stable_sort(list.entries.begin(), list.entries.end(), [](const Entry& a, const Entry& b) {
    if (!(a.type == b.type)) return a.type < b.type;
    return a.name < b.name;
  });
  for (size_t i = 1; i < list.entries.size(); ++i) {
    const Entry& a = list.entries[i - 1];
    const Entry& b = list.entries[i];
    if (a.type == b.type && a.name == b.name) {
      error = b.list + ":" + std::to_string(b.line) + ": resource " + Describe(b.type) + " " +
              Describe(b.name) + " is already listed at " + a.list + ":" + std::to_string(a.line);
      return false;
    }
  }
  return true;
}

}  // namespace rescomp
