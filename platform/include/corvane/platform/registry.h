#pragma once
// The registry: the four roots the system uses, keys opened by path, values
// read, written, enumerated by position and deleted. Every call answers with
// a Win32 error code (0 = success) because the callers branch on those codes.
// On Windows this is the real registry; elsewhere it is one REGEDIT4 text file
// (see registry_store.h).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::platform {

enum class RegistryRoot { LocalMachine, CurrentUser, Users, ClassesRoot };

// Win32 error codes the registry calls return.
inline constexpr long kErrorSuccess = 0;
inline constexpr long kErrorFileNotFound = 2;
inline constexpr long kErrorAccessDenied = 5;
inline constexpr long kErrorInvalidHandle = 6;
inline constexpr long kErrorInvalidParameter = 87;
inline constexpr long kErrorMoreData = 234;
inline constexpr long kErrorNoMoreItems = 259;
inline constexpr long kErrorRegistryIoFailed = 1016;

// Value types (REG_*).
inline constexpr uint32_t kRegNone = 0;
inline constexpr uint32_t kRegText = 1;        // REG_SZ
inline constexpr uint32_t kRegExpandText = 2;  // REG_EXPAND_SZ
inline constexpr uint32_t kRegBinary = 3;      // REG_BINARY
inline constexpr uint32_t kRegDword = 4;       // REG_DWORD
inline constexpr uint32_t kRegMultiText = 7;   // REG_MULTI_SZ

struct RegistryValue {
  std::string name;
  uint32_t type = kRegNone;
  std::vector<uint8_t> data;  // exactly the stored bytes

  // The data as text, cut at the first zero byte (text values may be stored
  // with or without their terminating zero).
  std::string Text() const;
};

// The rights a key is opened with. Each operation asks only for what it needs
// (reading values, or setting and deleting them), so that a standard user who
// may read a machine-wide key but not change it can still read it. Full is
// everything (0xF003F). The portable store refuses a write through a key
// opened for reading (5), as Windows does.
enum class RegistryAccess { Read, Write, ReadWrite, Full };

// An open key. Key paths use '\' between components; the empty path is the
// root itself. Key and value names compare without regard to ASCII case.
class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey();
  RegistryKey(RegistryKey&& other) noexcept;
  RegistryKey& operator=(RegistryKey&& other) noexcept;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Opens an existing key (2 when it does not exist).
  long Open(RegistryRoot root, std::string_view path,
            RegistryAccess access = RegistryAccess::ReadWrite);
  // Opens the key, creating it and any missing keys above it.
  long Create(RegistryRoot root, std::string_view path,
              RegistryAccess access = RegistryAccess::ReadWrite);
  void Close();
  bool IsOpen() const { return open_; }

  long Read(std::string_view name, RegistryValue& value) const;
  long Write(std::string_view name, uint32_t type, std::span<const uint8_t> data);
  // A REG_SZ value holding the text and its terminating zero.
  long WriteText(std::string_view name, std::string_view text);
  long Delete(std::string_view name);

  // Value or subkey at an enumeration position (from 0); 259 past the end.
  // Subkeys come in ascending name order. Values come in the registry's own
  // order: on Windows usually the order they were first written (Wine sorts
  // them by name); in the portable store always the order first written.
  long EnumValue(uint32_t position, RegistryValue& value) const;
  long EnumSubkey(uint32_t position, std::string& name) const;

 private:
  bool open_ = false;
  RegistryRoot root_ = RegistryRoot::LocalMachine;
  RegistryAccess access_ = RegistryAccess::ReadWrite;
  std::string path_;       // portable: canonical key path
  void* native_ = nullptr; // Windows: the HKEY
};

// The preset store's access to one value, opening and closing the key each
// time (index -1: delete the value `name`; 0: read the value `name` into
// `data`; n >= 1: read the value at enumeration position n - 1, its name into
// `name` and its data into `data`). `size` is the room in `data` in bytes and,
// for enumeration, the room for the name including a terminating zero. A name
// or data that does not fit is an error (234) and leaves `data` untouched.
long AccessRegistryValue(RegistryRoot root, std::string_view keyPath, std::string& name,
                         void* data, int index, uint32_t size);

enum class RegistryFormat { Binary, Text };

// Creates or opens the key and writes one value: REG_BINARY of `size` bytes,
// or REG_SZ of the `size` bytes of text (given without a terminating zero),
// stored with its terminating zero as Windows programs expect of REG_SZ.
long WriteRegistryValue(RegistryRoot root, std::string_view keyPath, std::string_view name,
                        const void* data, uint32_t size, RegistryFormat format);

// Root names as a registry script writes them ("HKEY_LOCAL_MACHINE", ...).
std::string_view RegistryRootName(RegistryRoot root);

// A registry call's result in words ("access denied", ...).
std::string RegistryErrorText(long code);

// True when the registry keeps nothing: the portable store pointed at the
// null device, the usual way to say "no settings". Never on Windows.
bool RegistryKeepsNothing();

// While it exists, and only when the registry keeps nothing, this process
// (with the plug-ins it loads) uses a registry of its own that starts empty
// and is thrown away afterwards: a host that hands the chosen record to a
// plug-in through the registry still can, and nothing is kept.
class ScratchRegistry {
 public:
  ScratchRegistry();
  ~ScratchRegistry();
  ScratchRegistry(const ScratchRegistry&) = delete;
  ScratchRegistry& operator=(const ScratchRegistry&) = delete;

 private:
  std::string path_;      // the scratch file; empty when not in use
  std::string previous_;  // what the store's setting was before
};

}  // namespace corvane::platform
