/*
 * Reads a GIF89a holding one image, for the tests. DecodeGif checks the header and the global
 * colour table. It accepts only a single image descriptor that matches the screen size, with no
 * local table and no interlacing, and joins its data sub-blocks for LzwDecode. LzwDecode turns the
 * code stream back into palette indices, and DecodeGif maps each index through the table into an
 * RGB triple. Anything unexpected throws std::runtime_error.
 */
#include "gif_decoder.h"

#include <stdexcept>
#include <string>

namespace helpdocs_test {

std::vector<std::uint8_t> LzwDecode(const std::vector<std::uint8_t>& codes, int minCodeSize) {
  // For minCodeSize 8 the clear code is 256 and the end code is 257, so real entries begin at 258.
  const int clear = 1 << minCodeSize, end = clear + 1;
  std::vector<std::vector<std::uint8_t>> table;
  auto reset = [&] {
    // The entries for the clear and end codes stay empty; the codes below clear map to their own
    // single byte.
    table.assign(static_cast<std::size_t>(end + 1), {});
    for (int i = 0; i < clear; ++i) table[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i)};
  };
  reset();
  int size = minCodeSize + 1;
  std::size_t bit = 0;
  std::vector<std::uint8_t> out;
  int previous = -1;
  for (;;) {
    if (bit + static_cast<std::size_t>(size) > codes.size() * 8) throw std::runtime_error("the code stream ends early");
    int code = 0;
    // Codes are packed least significant bit first across bytes: bit k of the code comes from bit
    // bit%8 of byte bit/8.
    for (int i = 0; i < size; ++i, ++bit) code |= ((codes[bit / 8] >> (bit % 8)) & 1) << i;
    if (code == clear) {
      reset();
      size = minCodeSize + 1;
      // With no previous code, the first code after a clear adds no entry.
      previous = -1;
      continue;
    }
    if (code == end) return out;
    std::vector<std::uint8_t> entry;
    if (code < static_cast<int>(table.size())) {
      entry = table[static_cast<std::size_t>(code)];
      if (entry.empty()) throw std::runtime_error("a reserved code in the stream");
    } else if (code == static_cast<int>(table.size()) && previous >= 0) {
      entry = table[static_cast<std::size_t>(previous)];
      entry.push_back(entry[0]);
    } else {
      throw std::runtime_error("a code beyond the table: " + std::to_string(code));
    }
    out.insert(out.end(), entry.begin(), entry.end());
    if (previous >= 0 && table.size() < 4096) {
      std::vector<std::uint8_t> added = table[static_cast<std::size_t>(previous)];
      added.push_back(entry[0]);
      table.push_back(added);
      // The code width grows once the table fills the current width, for example from 9 to 10 bits
      // at 512 entries, and stops at 12.
      if (table.size() == (1u << size) && size < 12) ++size;
    }
    previous = code;
  }
}

DecodedGif DecodeGif(const std::vector<std::uint8_t>& f) {
  auto word = [&](std::size_t at) { return f.at(at) | f.at(at + 1) << 8; };
  if (f.size() < 13 || std::string(f.begin(), f.begin() + 6) != "GIF89a") throw std::runtime_error("not a GIF89a file");
  DecodedGif gif;
  gif.width = word(6);
  gif.height = word(8);
  if (!(f[10] & 0x80)) throw std::runtime_error("no global colour table");
  // The low three flag bits n give 2^(n+1) colours, so 7 gives 256.
  const std::size_t colours = std::size_t{2} << (f[10] & 7);
  const std::size_t table = 13;
  // The descriptor must follow the 13-byte header and the table directly, so an extension block
  // there is refused.
  std::size_t at = table + colours * 3;
  if (f.at(at) != 0x2C) throw std::runtime_error("no image descriptor");
  // In the descriptor, width is at offset 5, height at 7 and flags at 9; the top two flag bits
  // mark a local table and interlacing.
  if (word(at + 5) != gif.width || word(at + 7) != gif.height || (f.at(at + 9) & 0xC0))
    throw std::runtime_error("an image this reader does not take");
  at += 10;
  const int minCodeSize = f.at(at++);
  std::vector<std::uint8_t> codes;
  while (f.at(at) != 0) {
    const std::size_t n = f[at];
    codes.insert(codes.end(), f.begin() + static_cast<long>(at + 1), f.begin() + static_cast<long>(at + 1 + n));
    at += n + 1;
  }
  // at now rests on the zero-length block that ends the data, so the trailer must come next.
  if (f.at(at + 1) != 0x3B) throw std::runtime_error("no trailer");
  const auto indices = LzwDecode(codes, minCodeSize);
  if (indices.size() != static_cast<std::size_t>(gif.width) * gif.height) throw std::runtime_error("wrong pixel count");
  for (std::uint8_t i : indices) {
    if (i >= colours) throw std::runtime_error("an index beyond the colour table");
    for (int k = 0; k < 3; ++k) gif.rgb.push_back(f[table + i * 3 + static_cast<std::size_t>(k)]);
  }
  return gif;
}

}  // namespace helpdocs_test
