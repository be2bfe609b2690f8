/*
 * Turns REGEDIT text into a Script of keys, values and comment lines, and writes a Script back out
 * as REGEDIT4. Parsing decodes UTF-16LE when needed, splits the text into lines, checks the
 * header, then walks the lines keeping the current key and the comments still waiting for a home.
 * Keys are found through a case-insensitive canonical path in keyIndex, while spellings keeps the
 * first spelling seen for each path prefix. Values are found through their upper-case name in each
 * key's valueIndex, which must match the positions in values after every change. Lines that cannot
 * be understood are skipped and counted through NoteDamage.
 */
#include "registry_script.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace corvane::platform::portable {

namespace {

// The roots a section header may name, tried in this order by ReadSection.
constexpr RegistryRoot kRoots[] = {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser,
                                   RegistryRoot::Users, RegistryRoot::ClassesRoot};

// Folds ASCII letters only; bytes of multi-byte UTF-8 characters pass unchanged, so every
// case-insensitive comparison here ignores case for a-z only.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Also strips '\r', so a line ending in stray carriage returns or spaces still compares equal to
// "REGEDIT4" or "-".
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Case-folded copy used as the key of the value and comment lookups.
std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = Upper(c);
  return upper;
}

// The key's path in one string, without regard to case: the root's number,
// then "\COMPONENT" per component (the first `depth` components only).
std::string Canonical(RegistryRoot root, const std::vector<std::string>& path, size_t depth) {
  // The root takes a single character. With root number 1 and path {"Software","Foo"}, depth 2
  // gives "1\SOFTWARE\FOO" and depth 1 gives "1\SOFTWARE".
  std::string canonical(1, static_cast<char>('0' + static_cast<int>(root)));
  for (size_t i = 0; i < depth; ++i) {
    canonical.push_back('\\');
    canonical += UpperCase(path[i]);
  }
  return canonical;
}

// Counts calls, not distinct lines, so one line damaged in two ways counts twice; only the first
// call sets firstDamagedLine.
void NoteDamage(Script& script, size_t line) {
  script.damaged = true;
  if (script.damagedLines++ == 0) script.firstDamagedLine = line;
}

// What Windows' registry editor writes: UTF-16LE with a byte-order mark (or
// text whose second byte is zero).
bool IsUtf16(std::string_view bytes) {
  if (bytes.size() < 2) return false;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const auto b1 = static_cast<unsigned char>(bytes[1]);
  // A zero second byte after a nonzero first byte is how UTF-16LE text without a mark starts,
  // since ASCII characters have a zero high byte.
  return (b0 == 0xFF && b1 == 0xFE) || (b0 != 0 && b1 == 0);
}

// Encodes one code point in one to four bytes. For example, U+00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// UTF-16LE to UTF-8. A unit that is no character (a lone surrogate, an odd
// last byte) becomes U+FFFD and counts as damage on its line.
std::string Utf16ToUtf8(std::string_view bytes, Script& script) {
  constexpr uint32_t kReplacement = 0xFFFD;
  std::string out;
  out.reserve(bytes.size() / 2 + bytes.size() / 8);
  size_t i = static_cast<unsigned char>(bytes[0]) == 0xFF ? 2 : 0;  // the byte-order mark
  // Counts '\n' so that damage found during decoding names the line the parser will later see.
  size_t line = 1;
  auto unitAt = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  while (i + 1 < bytes.size()) {
    uint32_t c = unitAt(i);
    i += 2;
    // A high surrogate followed by a low one forms one character. For example, D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < bytes.size() && unitAt(i) >= 0xDC00 && unitAt(i) < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(i) - 0xDC00);
      i += 2;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = kReplacement;
      NoteDamage(script, line);
    }
    if (c == '\n') ++line;
    AppendUtf8(out, c);
  }
  // One byte left over after the last whole unit.
  if (i < bytes.size()) NoteDamage(script, line);
  return out;
}

// Reads a quoted string at the start of `s` (which begins with '"'), undoing
// \\ and \" escapes; any other backslash is kept as written. Advances `s`
// past the closing quote. False when there is no closing quote.
bool ReadQuoted(std::string_view& s, std::string& out) {
  out.clear();
  // Starts after the opening quote, which the caller has already seen.
  size_t i = 1;
  while (i < s.size()) {
    char c = s[i];
    if (c == '"') {
      s.remove_prefix(i + 1);
      return true;
    }
    // Only these two escapes are undone, so "C:\dir" keeps its backslash while "a\\b" reads as
    // a\b.
    if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) {
      out.push_back(s[i + 1]);
      i += 2;
      continue;
    }
    out.push_back(c);
    ++i;
  }
  // `s` is left where it was, so the caller sees the unclosed string as damage.
  return false;
}

// Parses "xx,xx,..." hex bytes, following continuation lines ('\' at the end)
// through `lines`/`next`. False when a byte is malformed.
bool ReadHexBytes(std::string_view s, const std::vector<std::string_view>& lines, size_t& next,
                  std::vector<uint8_t>& out) {
  for (;;) {
    s = TrimRight(s);
    // A continuation mark is removed before the bytes are read, so "0a,\" reads 0a and then
    // carries on with the next line.
    bool continues = !s.empty() && s.back() == '\\';
    if (continues) s.remove_suffix(1);
    s = TrimLeft(s);
    while (!s.empty()) {
      // Each byte needs exactly two digits; a lone digit such as "a" is malformed. For example,
      // "0a, ff" gives {0x0A, 0xFF}.
      int high = s.size() >= 2 ? HexDigit(s[0]) : -1;
      int low = s.size() >= 2 ? HexDigit(s[1]) : -1;
      if (high < 0 || low < 0) return false;
      out.push_back(static_cast<uint8_t>(high * 16 + low));
      s.remove_prefix(2);
      s = TrimLeft(s);
      // A comma followed by nothing is accepted, which is how a line that continues ends.
      if (s.empty()) break;
      if (s.front() != ',') return false;
      s.remove_prefix(1);
      s = TrimLeft(s);
    }
    if (!continues) return true;
    if (next >= lines.size()) return false;  // the file ends inside a value
    // Advancing the caller's cursor keeps continuation lines from being read again as entries.
    s = lines[next++];
  }
}

// Parses the data after '='. Returns false for malformed data. `deleted`
// is set for the "-" form, which removes a value when a script is imported.
bool ReadData(std::string_view s, const std::vector<std::string_view>& lines, size_t& next,
              RegistryValue& value, bool& deleted) {
  s = TrimLeft(s);
  deleted = false;
  if (!s.empty() && s.front() == '"') {
    std::string text;
    // Text after the closing quote makes the line malformed.
    if (!ReadQuoted(s, text) || !TrimRight(TrimLeft(s)).empty()) return false;
    // As regedit imports it: REG_SZ with its terminating zero.
    value.type = kRegText;
    value.data.assign(text.begin(), text.end());
    value.data.push_back(0);
    return true;
  }
  if (TrimRight(s) == "-") {
    deleted = true;
    return true;
  }
  // Case-insensitive, so "DWORD:" and "Hex:" are accepted.
  auto startsWith = [&](std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      if (Upper(s[i]) != Upper(prefix[i])) return false;
    }
    return true;
  };
  if (startsWith("dword:")) {
    std::string_view digits = TrimRight(s.substr(6));
    // One to eight hex digits. For example, "dword:0000002a" gives 42, stored little-endian as
    // {0x2A, 0, 0, 0}.
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t number = 0;
    for (char c : digits) {
      int d = HexDigit(c);
      if (d < 0) return false;
      number = number * 16 + static_cast<uint32_t>(d);
    }
    value.type = kRegDword;
    value.data = {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
                  static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 24)};
    return true;
  }
  if (startsWith("hex:")) {
    value.type = kRegBinary;
    value.data.clear();
    return ReadHexBytes(s.substr(4), lines, next, value.data);
  }
  if (startsWith("hex(")) {
    size_t close = s.find("):");
    // A close at position 4 means "hex():" with no type. A close after 12 would mean more than
    // eight type digits. For example, "hex(7):41,00" gives type 7.
    if (close == std::string_view::npos || close == 4 || close > 12) return false;
    uint32_t type = 0;
    for (char c : s.substr(4, close - 4)) {
      int d = HexDigit(c);
      if (d < 0) return false;
      type = type * 16 + static_cast<uint32_t>(d);
    }
    value.type = type;
    value.data.clear();
    return ReadHexBytes(s.substr(close + 2), lines, next, value.data);
  }
  return false;
}

// "[HKEY_CURRENT_USER\Software]" gives that root and path {"Software"}. The root name is matched
// without regard to case. A header naming only the root gives an empty path, and an unknown root
// is rejected.
bool ReadSection(std::string_view line, ScriptKey& key) {
  line = TrimRight(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
  std::vector<std::string> parts = SplitKeyPath(line.substr(1, line.size() - 2));
  if (parts.empty()) return false;
  for (RegistryRoot root : kRoots) {
    if (EqualNoCase(parts.front(), RegistryRootName(root))) {
      key.root = root;
      key.path.assign(parts.begin() + 1, parts.end());
      return true;
    }
  }
  return false;
}

// The inverse of ReadQuoted: only backslash and quote are escaped.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// REG_SZ data that a quoted string holds exactly: text that fits on one line,
// followed by its one terminating zero. Anything else is written in hex.
bool IsQuotableText(const std::vector<uint8_t>& data) {
  // Empty data, data without a final zero, or data with an inner zero, CR or LF would not read
  // back the same from a quoted string, so it is written in hex.
  if (data.empty() || data.back() != 0) return false;
  return std::none_of(data.begin(), data.end() - 1,
                      [](uint8_t b) { return b == 0 || b == '\r' || b == '\n'; });
}

// Hex bytes as regedit writes them: comma-separated, lines broken with a
// trailing backslash and continued after two spaces.
void AppendHex(std::string& out, size_t lineStart, const std::vector<uint8_t>& data) {
  static const char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < data.size(); ++i) {
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 15]);
    if (i + 1 == data.size()) break;
    out.push_back(',');
    // Breaks after a comma once the line passes 76 characters. Setting lineStart two back counts
    // the indent of two spaces toward the new line.
    if (out.size() - lineStart > 76) {
      out += "\\\r\n  ";
      lineStart = out.size() - 2;
    }
  }
}

std::string FormatValue(const RegistryValue& value) {
  // An empty name is the default value, written "@" as the parser reads it.
  std::string out = value.name.empty() ? std::string("@") : Quote(value.name);
  out.push_back('=');
  // Zero because `out` begins at the value's name, so the width of the first hex line includes the
  // "name=hex:" prefix.
  size_t lineStart = 0;
  if (value.type == kRegText && IsQuotableText(value.data)) {
    out += Quote(std::string(value.data.begin(), value.data.end() - 1));
  } else if (value.type == kRegDword && value.data.size() == 4) {
    // The last byte is widened first so that shifting it by 24 cannot overflow int.
    uint32_t number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                      (static_cast<uint32_t>(value.data[3]) << 24);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
    out += buffer;
  } else {
    // Only REG_BINARY has the short "hex:" form; any other type, including text that cannot be
    // quoted, is written as "hex(type):".
    if (value.type == kRegBinary) {
      out += "hex:";
    } else {
      char buffer[24];
      std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(value.type));
      out += buffer;
    }
    AppendHex(out, lineStart, value.data);
  }
  out += "\r\n";
  return out;
}

// Orders by root number, then component by component ignoring case. A path that is a prefix of
// another comes first, so "A" < "A\Z" < "AA" and children follow their parent before its next
// sibling.
bool PathLess(const ScriptKey& a, const ScriptKey& b) {
  if (a.root != b.root) return static_cast<int>(a.root) < static_cast<int>(b.root);
  auto upperLess = [](const std::string& x, const std::string& y) {
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char l, char r) {
      return static_cast<unsigned char>(Upper(l)) < static_cast<unsigned char>(Upper(r));
    });
  };
  return std::lexicographical_compare(a.path.begin(), a.path.end(), b.path.begin(), b.path.end(),
                                      upperLess);
}

}  // namespace

// Only the key itself is appended; parent paths get an entry in spellings but not in keys. Each
// path prefix keeps the first spelling recorded for it, so after "Software\A" exists, adding
// "SOFTWARE\B" stores "Software\B".
size_t KeyIndex(Script& script, RegistryRoot root, const std::vector<std::string>& path) {
  const std::string canonical = Canonical(root, path, path.size());
  if (auto found = script.keyIndex.find(canonical); found != script.keyIndex.end()) return found->second;
  // Keys that already exist above the new one keep the spelling they have.
  ScriptKey key{root, path, {}, {}, {}, {}};
  for (size_t depth = 1; depth <= path.size(); ++depth) {
    auto [spelling, isNew] = script.spellings.try_emplace(Canonical(root, path, depth), path[depth - 1]);
    key.path[depth - 1] = spelling->second;
  }
  script.keys.push_back(std::move(key));
  script.keyIndex.emplace(canonical, script.keys.size() - 1);
  return script.keys.size() - 1;
}

size_t FindKeyIndex(const Script& script, RegistryRoot root, const std::vector<std::string>& path) {
  const auto found = script.keyIndex.find(Canonical(root, path, path.size()));
  return found == script.keyIndex.end() ? kNoKey : found->second;
}

// The pointer is into key.values and is invalidated by any later SetValue that appends, or by
// RemoveValue.
const RegistryValue* FindValue(const ScriptKey& key, std::string_view name) {
  const auto found = key.valueIndex.find(UpperCase(name));
  return found == key.valueIndex.end() ? nullptr : &key.values[found->second];
}

// On a match, the existing entry keeps its own name spelling and its position; only type and data
// are replaced.
void SetValue(ScriptKey& key, RegistryValue value) {
  auto [found, isNew] = key.valueIndex.try_emplace(UpperCase(value.name), key.values.size());
  if (!isNew) {
    RegistryValue& existing = key.values[found->second];
    existing.type = value.type;
    existing.data = std::move(value.data);
    return;
  }
  key.values.push_back(std::move(value));
}

// Erasing shifts the later values down one place, so every index above the removed position is
// lowered to match. This is linear in the number of values per call.
bool RemoveValue(ScriptKey& key, std::string_view name) {
  const auto found = key.valueIndex.find(UpperCase(name));
  if (found == key.valueIndex.end()) return false;
  const size_t position = found->second;
  key.valueIndex.erase(found);
  key.values.erase(key.values.begin() + static_cast<std::ptrdiff_t>(position));
  for (auto& [upper, index] : key.valueIndex) {
    if (index > position) --index;
  }
  return true;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// Empty components are dropped, so leading, trailing or doubled backslashes do not create empty
// names.
std::vector<std::string> SplitKeyPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool IsStorableValueName(std::string_view name) {
  // The explicit length of 3 puts the zero byte into the set of characters searched for.
  return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

Script ParseRegistryScript(std::string_view bytes) {
  Script script;
  std::string decoded;
  std::string_view text = bytes;
  if (IsUtf16(bytes)) {
    decoded = Utf16ToUtf8(bytes, script);
    text = decoded;
  }
  std::vector<std::string_view> lines;
  // Each '\n' ends a line and one '\r' before it is removed. Text after the last '\n' forms a
  // final line, and a file ending in '\n' adds no empty last line.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }

  size_t next = 0;
  while (next < lines.size() && TrimRight(lines[next]).empty()) ++next;
  if (next < lines.size() && lines[next].starts_with("\xEF\xBB\xBF")) {
    lines[next].remove_prefix(3);  // a byte-order mark left by an editor
  }
  // The header must match exactly apart from trailing blanks. When it does not, `next` stays on
  // that line, so the line is still read as content.
  if (next < lines.size() && (TrimRight(lines[next]) == "REGEDIT4" ||
                              TrimRight(lines[next]) == "Windows Registry Editor Version 5.00")) {
    ++next;
  } else if (next < lines.size()) {
    NoteDamage(script, next + 1);  // an empty file is merely empty
  }

  size_t current = kNoKey;
  bool skippingKey = false;  // inside a "[-key]" section, whose values mean nothing
  // A value removed by a "-" line is only marked here, so that many removals
  // still read in linear time; marked values are dropped at the end.
  std::vector<std::vector<bool>> removed;
  // Comment lines wait for what follows them: a value takes them as the
  // comments above it, a section those directly above its header; those
  // that a blank line separates from the header stay with what was before.
  std::vector<std::string> pending;
  size_t separated = 0;  // pending[0, separated) came before a blank line
  // Moves the first `count` waiting comments to the end of the current key, or to the head of the
  // file when no key is open.
  auto keepAtEnd = [&](size_t count) {
    for (size_t i = 0; i < count; ++i) {
      if (current == kNoKey) script.headComments.push_back(std::move(pending[i]));
      else script.keys[current].comments.push_back({std::move(pending[i]), {}, true});
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
    separated = 0;
  };
  while (next < lines.size()) {
    const size_t lineNumber = next + 1;
    std::string_view line = TrimLeft(lines[next++]);
    if (TrimRight(line).empty()) {
      // Every comment waiting so far now lies above a blank line.
      separated = pending.size();
      continue;
    }
    if (line.front() == ';') {
      pending.emplace_back(TrimRight(line));
      continue;
    }
    if (line.front() == '[') {
      // Values in a "[-key]" section are still checked for form, and damage in them is counted,
      // but they are never stored.
      skippingKey = line.size() > 1 && line[1] == '-';
      ScriptKey key;
      // Comments above the blank line stay with the key before this header.
      keepAtEnd(separated);
      // A header seen twice reopens the same key through KeyIndex, so the values of both sections
      // merge into one key.
      if (!skippingKey && ReadSection(line, key)) {
        current = KeyIndex(script, key.root, key.path);
        // Gives the new key its row of removal marks.
        removed.resize(script.keys.size());
        std::vector<std::string>& leading = script.keys[current].leadingComments;
        leading.insert(leading.end(), std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()));
        pending.clear();
      } else {
        keepAtEnd(pending.size());
        current = kNoKey;
        if (!skippingKey) NoteDamage(script, lineNumber);
      }
      continue;
    }
    RegistryValue value;
    bool nameOk = false;
    std::string_view rest = line;
    if (rest.front() == '@') {
      rest.remove_prefix(1);
      nameOk = true;
    } else if (rest.front() == '"') {
      nameOk = ReadQuoted(rest, value.name);
    }
    rest = TrimLeft(rest);
    bool deleted = false;
    if (!nameOk || rest.empty() || rest.front() != '=' ||
        !ReadData(rest.substr(1), lines, next, value, deleted)) {
      NoteDamage(script, lineNumber);
      continue;
    }
    if (skippingKey) continue;
    // A value before any readable section has no key to go into.
    if (current == kNoKey) {
      NoteDamage(script, lineNumber);
      continue;
    }
    ScriptKey& key = script.keys[current];
    // Comments directly above a value, including those above a blank line, are tied to that
    // value's name.
    for (std::string& comment : pending) key.comments.push_back({std::move(comment), value.name, false});
    pending.clear();
    separated = 0;
    // Taking the name out of the index means a later line with the same name appends a new entry.
    // For example, "a"=1, "a"=-, "a"=2 marks the first slot and leaves a=2 at the end.
    if (deleted) {
      if (auto found = key.valueIndex.find(UpperCase(value.name)); found != key.valueIndex.end()) {
        removed[current][found->second] = true;
        key.valueIndex.erase(found);
      }
    } else {
      SetValue(key, std::move(value));
      // Keeps one mark per value, including a value just appended.
      removed[current].resize(key.values.size());
    }
  }
  // Comments after the last value stay at the end of the last open key, or at the head of the
  // file.
  keepAtEnd(pending.size());

  // Only keys with a marked value are rebuilt. Each rebuilt key gets new positions in its index,
  // keeping the removed values' order and the survivors' order.
  for (size_t k = 0; k < script.keys.size(); ++k) {
    if (std::find(removed[k].begin(), removed[k].end(), true) == removed[k].end()) continue;
    ScriptKey& key = script.keys[k];
    std::vector<RegistryValue> kept;
    key.valueIndex.clear();
    for (size_t i = 0; i < key.values.size(); ++i) {
      if (removed[k][i]) continue;
      key.valueIndex.emplace(UpperCase(key.values[i].name), kept.size());
      kept.push_back(std::move(key.values[i]));
    }
    key.values = std::move(kept);
  }
  return script;
}

// Sorts pointers, so script.keys and every keyIndex position stay as they were.
std::string FormatRegistryScript(const Script& script) {
  std::vector<const ScriptKey*> keys;
  for (const ScriptKey& key : script.keys) keys.push_back(&key);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const ScriptKey* a, const ScriptKey* b) { return PathLess(*a, *b); });
  // Always written as REGEDIT4 in UTF-8, even when a REGEDIT5 or UTF-16 file was read.
  std::string out = "REGEDIT4\r\n\r\n";
  for (const std::string& comment : script.headComments) out += comment + "\r\n";
  if (!script.headComments.empty()) out += "\r\n";
  for (const ScriptKey* key : keys) {
    for (const std::string& comment : key->leadingComments) out += comment + "\r\n";
    out += '[';
    out += RegistryRootName(key->root);
    for (const std::string& part : key->path) {
      out += '\\';
      out += part;
    }
    out += "]\r\n";
    // Comments go above the value they stood above; those of values that are
    // gone, and those that closed the section, after the last value.
    std::unordered_map<std::string, std::vector<const std::string*>> above;
    std::vector<const std::string*> after;
    for (const ScriptComment& comment : key->comments) {
      const std::string upper = UpperCase(comment.beforeValue);
      // A comment tied to a value that no longer exists in the key goes to the end of the section
      // instead.
      if (!comment.atEnd && key->valueIndex.count(upper) != 0) above[upper].push_back(&comment.text);
      else after.push_back(&comment.text);
    }
    for (const RegistryValue& value : key->values) {
      // The lookup is skipped for sections without comments tied to values.
      if (!above.empty()) {
        if (auto found = above.find(UpperCase(value.name)); found != above.end()) {
          for (const std::string* comment : found->second) out += *comment + "\r\n";
        }
      }
      out += FormatValue(value);
    }
    for (const std::string* comment : after) out += *comment + "\r\n";
    // A blank line after each key, which the parser treats as separating comments.
    out += "\r\n";
  }
  return out;
}

}  // namespace corvane::platform::portable
