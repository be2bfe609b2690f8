#include "registry_script.h"

#include <algorithm>
#include <cstdio>

namespace corvane::platform::portable {

namespace {

constexpr RegistryRoot kRoots[] = {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser,
                                   RegistryRoot::Users, RegistryRoot::ClassesRoot};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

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

// Reads a quoted string at the start of `s` (which begins with '"'), undoing
// \\ and \" escapes; any other backslash is kept as written. Advances `s`
// past the closing quote. False when there is no closing quote.
bool ReadQuoted(std::string_view& s, std::string& out) {
  out.clear();
  size_t i = 1;
  while (i < s.size()) {
    char c = s[i];
    if (c == '"') {
      s.remove_prefix(i + 1);
      return true;
    }
    if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) {
      out.push_back(s[i + 1]);
      i += 2;
      continue;
    }
    out.push_back(c);
    ++i;
  }
  return false;
}

// Parses "xx,xx,..." hex bytes, following continuation lines ('\' at the end)
// through `lines`/`next`. False when a byte is malformed.
bool ReadHexBytes(std::string_view s, const std::vector<std::string_view>& lines, size_t& next,
                  std::vector<uint8_t>& out) {
  for (;;) {
    s = TrimRight(s);
    bool continues = !s.empty() && s.back() == '\\';
    if (continues) s.remove_suffix(1);
    s = TrimLeft(s);
    while (!s.empty()) {
      int high = s.size() >= 2 ? HexDigit(s[0]) : -1;
      int low = s.size() >= 2 ? HexDigit(s[1]) : -1;
      if (high < 0 || low < 0) return false;
      out.push_back(static_cast<uint8_t>(high * 16 + low));
      s.remove_prefix(2);
      s = TrimLeft(s);
      if (s.empty()) break;
      if (s.front() != ',') return false;
      s.remove_prefix(1);
      s = TrimLeft(s);
    }
    if (!continues) return true;
    if (next >= lines.size()) return false;  // the file ends inside a value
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
  auto startsWith = [&](std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      if (Upper(s[i]) != Upper(prefix[i])) return false;
    }
    return true;
  };
  if (startsWith("dword:")) {
    std::string_view digits = TrimRight(s.substr(6));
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
    if (out.size() - lineStart > 76) {
      out += "\\\r\n  ";
      lineStart = out.size() - 2;
    }
  }
}

std::string FormatValue(const RegistryValue& value) {
  std::string out = value.name.empty() ? std::string("@") : Quote(value.name);
  out.push_back('=');
  size_t lineStart = 0;
  if (value.type == kRegText && IsQuotableText(value.data)) {
    out += Quote(std::string(value.data.begin(), value.data.end() - 1));
  } else if (value.type == kRegDword && value.data.size() == 4) {
    uint32_t number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                      (static_cast<uint32_t>(value.data[3]) << 24);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
    out += buffer;
  } else {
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

size_t KeyIndex(Script& script, RegistryRoot root, const std::vector<std::string>& path) {
  ScriptKey wanted{root, path, {}};
  for (size_t i = 0; i < script.keys.size(); ++i) {
    const ScriptKey& key = script.keys[i];
    if (key.root == wanted.root && key.path.size() == wanted.path.size() &&
        std::equal(key.path.begin(), key.path.end(), wanted.path.begin(), EqualNoCase)) {
      return i;
    }
  }
  // Keys that already exist above the new one keep the spelling they have.
  for (const ScriptKey& key : script.keys) {
    if (key.root != root) continue;
    size_t common = 0;
    while (common < key.path.size() && common < wanted.path.size() &&
           EqualNoCase(key.path[common], wanted.path[common])) {
      wanted.path[common] = key.path[common];
      ++common;
    }
  }
  script.keys.push_back(std::move(wanted));
  return script.keys.size() - 1;
}

void SetValue(ScriptKey& key, RegistryValue value) {
  for (RegistryValue& existing : key.values) {
    if (EqualNoCase(existing.name, value.name)) {
      existing.type = value.type;
      existing.data = std::move(value.data);
      return;
    }
  }
  key.values.push_back(std::move(value));
}

bool RemoveValue(ScriptKey& key, std::string_view name) {
  return std::erase_if(key.values, [&](const RegistryValue& v) { return EqualNoCase(v.name, name); }) > 0;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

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
  return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

Script ParseRegistryScript(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }

  Script script;
  size_t next = 0;
  while (next < lines.size() && TrimRight(lines[next]).empty()) ++next;
  if (next < lines.size() && lines[next].starts_with("\xEF\xBB\xBF")) {
    lines[next].remove_prefix(3);  // a byte-order mark left by an editor
  }
  if (next < lines.size() && (TrimRight(lines[next]) == "REGEDIT4" ||
                              TrimRight(lines[next]) == "Windows Registry Editor Version 5.00")) {
    ++next;
  } else {
    script.damaged = true;
  }

  constexpr size_t kNoKey = static_cast<size_t>(-1);
  size_t current = kNoKey;
  bool skippingKey = false;  // inside a "[-key]" section, whose values mean nothing
  while (next < lines.size()) {
    std::string_view line = TrimLeft(lines[next++]);
    if (TrimRight(line).empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      current = kNoKey;
      skippingKey = line.size() > 1 && line[1] == '-';
      ScriptKey key;
      if (skippingKey) continue;
      if (ReadSection(line, key)) {
        current = KeyIndex(script, key.root, key.path);
      } else {
        script.damaged = true;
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
      script.damaged = true;
      continue;
    }
    if (skippingKey) continue;
    if (current == kNoKey) {
      script.damaged = true;
      continue;
    }
    if (deleted) {
      RemoveValue(script.keys[current], value.name);
    } else {
      SetValue(script.keys[current], std::move(value));
    }
  }
  return script;
}

std::string FormatRegistryScript(const Script& script) {
  std::vector<const ScriptKey*> keys;
  for (const ScriptKey& key : script.keys) keys.push_back(&key);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const ScriptKey* a, const ScriptKey* b) { return PathLess(*a, *b); });
  std::string out = "REGEDIT4\r\n\r\n";
  for (const ScriptKey* key : keys) {
    out += '[';
    out += RegistryRootName(key->root);
    for (const std::string& part : key->path) {
      out += '\\';
      out += part;
    }
    out += "]\r\n";
    for (const RegistryValue& value : key->values) out += FormatValue(value);
    out += "\r\n";
  }
  return out;
}

}  // namespace corvane::platform::portable
