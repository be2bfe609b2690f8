#pragma once
// A deliverable's resource list: lines "<type> <name> <file>", '#' comments,
// and "include <list>" lines that take in the lines of another list (whose
// relative files are relative to that list's folder).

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

struct Entry {
  Id type;
  Id name;
  std::string file;       // resolved path
  bool isBitmap = false;  // type BITMAP: a .bmp file
  std::string list;       // the list that names it
  int line = 0;
};

struct ResourceList {
  std::vector<Entry> entries;         // sorted by type, then name
  std::vector<std::string> included;  // lists taken in by "include" lines
};

// Reads and checks the list; on failure returns false and sets `error`
// ("<list>:<line>: ..."). `generatedDir` resolves "@gen/<path>" files and lists.
bool ReadResourceList(const std::string& listPath, const std::string& generatedDir,
                      ResourceList& list, std::string& error);

}  // namespace rescomp
