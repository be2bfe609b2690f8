#pragma once
// A deliverable's resource list: lines "<type> <name> <file>", '#' comments.
//
//   type       a number, a string such as PiPL, or one of
//              BITMAP  a .bmp file (type 2; stored without its file header)
//              RCDATA  raw data (type 10)
//              DIALOG  a dialog description compiled to a template (type 5)
//              CURSOR  a .cur file (Windows: group and image resources;
//                      the portable table: type 1 holding the whole file)
//   name       a number or a string such as JEWEL_MOUNTING
//   file       relative to the list's folder, absolute, @gen/<path> inside
//              the generated folder or @art/<path> inside the artwork folder
//
//   portable <type> <name> <file>   only in the portable table (Windows
//                                   builds provide the thing otherwise)
//   include <list>                  another list's lines, in place; shared
//                                   lines are written once. <list> is found
//                                   like a file (@gen/ for a generated list);
//                                   the files it names are relative to it

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

// A resource type or name: a number (1..65535) or a string in capitals.
struct Id {
  uint16_t number = 0;
  std::string name;
  bool IsNumber() const { return number != 0; }
};

// Windows order: names ascending by their bytes (all in capitals), then numbers.
bool operator<(const Id& a, const Id& b);
bool operator==(const Id& a, const Id& b);
// The name, or the number in decimal.
std::string Describe(const Id& id);

enum class EntryKind { kData, kBitmap, kDialog, kCursor };

struct Entry {
  Id type;
  Id name;
  EntryKind kind = EntryKind::kData;
  bool portableOnly = false;
  std::string file;      // resolved path
  std::string compiled;  // dialogs: the template bytes
  std::string listFile;  // where the line is
  int line = 0;
};

struct ResourceList {
  std::vector<Entry> entries;        // sorted by type, then name
  std::vector<std::string> sources;  // every list and description read
};

struct ListFolders {
  std::string generated;  // @gen/
  std::string artwork;    // @art/
};

// Reads and checks the list; on failure returns false and sets `error`
// ("<list>:<line>: ...").
bool ReadResourceList(const std::string& listPath, const ListFolders& folders,
                      ResourceList& list, std::string& error);

}  // namespace rescomp
