/*
 * Reads the listing chunks of a version 3 ITSF compiled help file and rewrites its time stamps in
 * place. ReadLayout checks the ITSF and ITSP signatures and finds the directory and the start of
 * section 0's data. ReadChmDirectory walks the PMGL chunks, decoding each entry with EncInt.
 * PinChmTimestamps patches the header stamp, then uses that directory to find /#SYSTEM and patch
 * its code-10 records. Need guards the fixed-width reads, so bytes that run short throw
 * std::runtime_error.
 */
#include "chm_pin.h"

#include <stdexcept>

namespace helpdocs {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kItsfTimestamp = 0x10;
constexpr std::uint16_t kSystemTimestampCode = 10;

// Throws unless [at, at + size) lies inside b; comparing size with b.size() - at keeps at + size
// from overflowing.
void Need(const Bytes& b, std::uint64_t at, std::uint64_t size) {
  if (at > b.size() || size > b.size() - at) throw std::runtime_error("the compiled help file is cut short");
}

std::uint32_t Le32(const Bytes& b, std::uint64_t at) {
  Need(b, at, 4);
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The low word comes first: bytes at..at+3 give the low 32 bits, at+4..at+7 the high ones.
std::uint64_t Le64(const Bytes& b, std::uint64_t at) { return Le32(b, at) | std::uint64_t{Le32(b, at + 4)} << 32; }

std::uint16_t Le16(const Bytes& b, std::uint64_t at) {
  Need(b, at, 2);
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The directory's variable-length numbers: seven bits a byte, high bit set on
// every byte but the last, most significant first.
std::uint64_t EncInt(const Bytes& b, std::uint64_t& at, std::uint64_t end) {
  // Example: bytes 0x81 0x05 give (1 << 7) | 5 = 133. At most nine bytes (63 bits) are read, and
  // `at` is left just past the last byte used.
  std::uint64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) throw std::runtime_error("a directory entry runs past its chunk");
    const std::uint8_t byte = b[at++];
    value = (value << 7) | (byte & 0x7F);
    if ((byte & 0x80) == 0) return value;
  }
  throw std::runtime_error("a directory number is too long");
}

struct Layout {
  std::uint64_t directory;      // the ITSP header
  std::uint64_t contentOffset;  // start of section 0's data
};

Layout ReadLayout(const Bytes& b) {
  // The ITSF header must hold 0x60 bytes. The directory offset is the 64-bit value at 0x48, and
  // section 0's data offset is the one at 0x58.
  Need(b, 0, 0x60);
  if (b[0] != 'I' || b[1] != 'T' || b[2] != 'S' || b[3] != 'F' || Le32(b, 4) != 3)
    throw std::runtime_error("not a version 3 ITSF file");
  const std::uint64_t directory = Le64(b, 0x48);
  Need(b, directory, 0x54);
  if (b[directory] != 'I' || b[directory + 1] != 'T' || b[directory + 2] != 'S' || b[directory + 3] != 'P')
    throw std::runtime_error("no ITSP directory header");
  return {directory, Le64(b, 0x58)};
}

}  // namespace

std::vector<ChmEntry> ReadChmDirectory(const Bytes& b) {
  const Layout layout = ReadLayout(b);
  // Chunks follow the ITSP header; its length, the chunk size and the chunk count are read at 8,
  // 0x10 and 0x2C.
  const std::uint64_t headerLength = Le32(b, layout.directory + 8);
  const std::uint32_t chunkSize = Le32(b, layout.directory + 0x10);
  const std::uint32_t chunks = Le32(b, layout.directory + 0x2C);
  // A chunk must at least hold its 0x14-byte header, which also keeps chunkSize - 0x14 below from
  // wrapping.
  if (chunkSize < 0x14) throw std::runtime_error("directory chunks too small");
  std::vector<ChmEntry> entries;
  for (std::uint32_t c = 0; c < chunks; ++c) {
    const std::uint64_t chunk = layout.directory + headerLength + std::uint64_t{c} * chunkSize;
    Need(b, chunk, chunkSize);
    if (b[chunk] != 'P' || b[chunk + 1] != 'M' || b[chunk + 2] != 'G' || b[chunk + 3] != 'L') continue;  // index
    const std::uint32_t freeSpace = Le32(b, chunk + 4);
    if (freeSpace > chunkSize - 0x14) throw std::runtime_error("a listing chunk claims too much free space");
    // Free space sits at the chunk's end, so a 4096-byte chunk with 100 free bytes has entries
    // only up to offset 3996.
    const std::uint64_t end = chunk + chunkSize - freeSpace;
    std::uint64_t at = chunk + 0x14;
    while (at < end) {
      ChmEntry entry;
      // Each entry is a name length, the name's bytes, then section, offset and length, all as
      // EncInt numbers.
      const std::uint64_t nameLength = EncInt(b, at, end);
      if (nameLength > end - at) throw std::runtime_error("a directory name runs past its chunk");
      entry.name.assign(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + nameLength));
      at += nameLength;
      entry.section = EncInt(b, at, end);
      entry.offset = EncInt(b, at, end);
      entry.length = EncInt(b, at, end);
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

int PinChmTimestamps(Bytes& b, std::uint32_t stamp) {
  const Layout layout = ReadLayout(b);
  int changed = 0;
  auto put = [&](std::uint64_t at, bool bigEndian) {
    Need(b, at, 4);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(stamp >> (bigEndian ? 24 - 8 * i : 8 * i));
    ++changed;
  };
  // The ITSF stamp is big-endian: stamp 0x01020304 becomes bytes 01 02 03 04, while #SYSTEM
  // records below get 04 03 02 01.
  put(kItsfTimestamp, true);
  for (const ChmEntry& entry : ReadChmDirectory(b)) {
    // Only a /#SYSTEM stored in section 0 is patched; its offset counts from contentOffset.
    if (entry.name != "/#SYSTEM" || entry.section != 0) continue;
    const std::uint64_t start = layout.contentOffset + entry.offset, end = start + entry.length;
    Need(b, start, entry.length);
    for (std::uint64_t at = start + 4; at + 4 <= end;) {  // after the version number: code, length, data
      const std::uint16_t code = Le16(b, at), length = Le16(b, at + 2);
      // Only the first four data bytes of a code-10 record with at least four are rewritten.
      // Stepping by 4 + length visits every record, so each such record counts.
      if (code == kSystemTimestampCode && length >= 4) put(at + 4, false);
      at += 4 + length;
    }
  }
  // The ITSF stamp plus each patched #SYSTEM record.
  return changed;
}

}  // namespace helpdocs
