/*
 * Turns an RGB image into a GIF89a file. ReduceColours counts the distinct colours and keeps them
 * as the palette when there are at most 256. Otherwise MedianCut builds up to 256, and each pixel
 * is mapped to its nearest entry, dithered when asked. GifFile writes the header, a global colour
 * table and one image block. LzwEncode compresses the image's palette indices into variable-width
 * codes, which are then split into 255-byte sub-blocks.
 */
#include "gif_writer.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace helpdocs {

using corvane::hostapp::Image;

namespace {

using Colour = std::array<int, 3>;

// One box of the median cut: the colours it holds, each with its pixel count.
struct Box {
  std::vector<std::pair<Colour, int>> colours;
  // Returns -1 when the widest spread is zero, since then the colours agree in all three channels
  // and the box cannot be split.
  int Channel() const {  // the channel with the widest spread
    Colour low{255, 255, 255}, high{0, 0, 0};
    for (const auto& [c, n] : colours) {
      for (int k = 0; k < 3; ++k) {
        low[k] = std::min(low[k], c[k]);
        high[k] = std::max(high[k], c[k]);
      }
    }
    int best = 0;
    for (int k = 1; k < 3; ++k)
      if (high[k] - low[k] > high[best] - low[best]) best = k;
    return high[best] > low[best] ? best : -1;
  }
  long Pixels() const {
    long sum = 0;
    for (const auto& entry : colours) sum += entry.second;
    return sum;
  }
  Colour Mean() const {
    long sum[3] = {0, 0, 0}, count = 0;
    for (const auto& [c, n] : colours) {
      for (int k = 0; k < 3; ++k) sum[k] += static_cast<long>(c[k]) * n;
      count += n;
    }
    Colour mean;
    // Rounds to nearest: a channel sum of 3 over 2 pixels gives (3 + 1) / 2 = 2.
    for (int k = 0; k < 3; ++k) mean[k] = static_cast<int>((sum[k] + count / 2) / count);
    return mean;
  }
};

std::map<Colour, int> CountColours(const Image& image) {
  std::map<Colour, int> counts;
  // Three bytes per pixel; a trailing partial pixel is ignored.
  for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3)
    ++counts[{image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]}];
  return counts;
}

// Splits the box with the most pixels (that can be split) at the median of
// its widest channel until there are `limit` boxes.
std::vector<Colour> MedianCut(const std::map<Colour, int>& counts, std::size_t limit) {
  std::vector<Box> boxes(1);
  for (const auto& entry : counts) boxes[0].colours.push_back(entry);
  while (boxes.size() < limit) {
    int pick = -1;
    long most = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      // Only boxes with two or more colours and some spread qualify; the strict > below keeps the
      // earlier box on ties.
      if (boxes[i].colours.size() < 2 || boxes[i].Channel() < 0) continue;
      const long pixels = boxes[i].Pixels();
      if (pixels > most) most = pixels, pick = static_cast<int>(i);
    }
    // When no box can be split, the palette ends with fewer than `limit` colours.
    if (pick < 0) break;
    Box& box = boxes[pick];
    const int k = box.Channel();
    std::stable_sort(box.colours.begin(), box.colours.end(),
                     [k](const auto& a, const auto& b) { return a.first[k] < b.first[k]; });
    // The cut falls at the first colour where the running count reaches half. Counts 10, 1, 1
    // (half 6) cut after the first, giving {10} and {1, 1}; the min keeps at least one colour
    // above the cut.
    long half = most / 2, seen = 0;
    std::size_t cut = 1;
    for (; cut < box.colours.size(); ++cut) {
      seen += box.colours[cut - 1].second;
      if (seen >= half) break;
    }
    cut = std::min(cut, box.colours.size() - 1);
    Box upper;
    upper.colours.assign(box.colours.begin() + static_cast<long>(cut), box.colours.end());
    box.colours.resize(cut);
    boxes.push_back(std::move(upper));
  }
  std::vector<Colour> palette;
  for (const Box& box : boxes) palette.push_back(box.Mean());
  return palette;
}

int Nearest(const std::vector<Colour>& palette, int r, int g, int b) {
  int best = 0;
  long bestDistance = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const long dr = r - palette[i][0], dg = g - palette[i][1], db = b - palette[i][2];
    // Squared distance weighted 3, 4 and 2 for red, green and blue; on ties the earlier palette
    // entry stays.
    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = static_cast<int>(i);
  }
  return best;
}

// Palette indices of every pixel, with Floyd-Steinberg diffusion when asked
// (integer arithmetic, so the result never depends on the machine).
std::vector<std::uint8_t> MapPixels(const Image& image, const std::vector<Colour>& palette, bool dither) {
  const int w = image.width, h = image.height;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h);
  // Each row holds w + 2 pixels of error so neighbours x - 1 and x + 1 stay in range; pixel x's
  // error sits at x + 1.
  std::vector<int> error(static_cast<std::size_t>(w + 2) * 3 * 2, 0);  // two rows of 16ths
  for (int y = 0; y < h; ++y) {
    // The two rows alternate, and the next row is cleared before it collects error.
    int* current = &error[static_cast<std::size_t>(y % 2) * (w + 2) * 3];
    int* next = &error[static_cast<std::size_t>((y + 1) % 2) * (w + 2) * 3];
    std::fill(next, next + (w + 2) * 3, 0);
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * w + x) * 3];
      int want[3];
      for (int k = 0; k < 3; ++k) {
        // Error is kept in sixteenths and divided here, truncating toward zero, then clamped to
        // 0..255.
        want[k] = p[k] + (dither ? current[(x + 1) * 3 + k] / 16 : 0);
        want[k] = std::clamp(want[k], 0, 255);
      }
      const int index = Nearest(palette, want[0], want[1], want[2]);
      indices[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(index);
      if (!dither) continue;
      for (int k = 0; k < 3; ++k) {
        // Floyd-Steinberg weights in sixteenths: 7 to the right, 3 below left, 5 below and 1 below
        // right.
        const int e = want[k] - palette[index][k];
        current[(x + 2) * 3 + k] += e * 7;
        next[x * 3 + k] += e * 3;
        next[(x + 1) * 3 + k] += e * 5;
        next[(x + 2) * 3 + k] += e;
      }
    }
  }
  return indices;
}

// Low byte first, as GIF stores its 16-bit sizes.
void PutWord(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> LzwEncode(const std::vector<std::uint8_t>& indices, int minCodeSize) {
  // The clear and end codes follow the literal indices. For minCodeSize 8, clear is 256, end is
  // 257 and the first dictionary code is 258, all starting 9 bits wide.
  const int clear = 1 << minCodeSize, end = clear + 1;
  std::vector<std::uint8_t> out;
  std::uint32_t bits = 0;
  int bitCount = 0;
  int codeSize = minCodeSize + 1;
  // Codes are packed least significant bit first, and leftover bits wait in `bits` until a byte
  // fills.
  auto emit = [&](int code) {
    bits |= static_cast<std::uint32_t>(code) << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
      out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
      bits >>= 8;
      bitCount -= 8;
    }
  };
  // Dictionary: (prefix code, next index) -> code.
  std::map<std::pair<int, int>, int> table;
  int nextCode = end + 1;
  emit(clear);
  // prefix holds the code of the longest string matched so far, or -1 before the first index.
  int prefix = -1;
  for (std::uint8_t index : indices) {
    if (prefix < 0) {
      prefix = index;
      continue;
    }
    auto found = table.find({prefix, index});
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    emit(prefix);
    // Below 4096 codes a new entry is added; once the table is full, a clear code is sent and the
    // dictionary and width start over. Example: at width 9, adding code 512 makes nextCode 513 >
    // 512, so the width becomes 10.
    if (nextCode < 4096) {
      table[{prefix, index}] = nextCode++;
      // The decoder widens its codes one code later than the encoder adds them.
      if (nextCode > (1 << codeSize) && codeSize < 12) ++codeSize;
    } else {
      emit(clear);
      table.clear();
      nextCode = end + 1;
      codeSize = minCodeSize + 1;
    }
    prefix = index;
  }
  // The pending string is flushed, then the end code, then any leftover bits padded out to a byte.
  if (prefix >= 0) emit(prefix);
  emit(end);
  if (bitCount > 0) out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
  return out;
}

IndexedImage ReduceColours(const Image& image, const GifOptions& options) {
  if (image.channels != 3) throw std::invalid_argument("colours are reduced in RGB images");
  const auto counts = CountColours(image);
  std::vector<Colour> palette;
  // Up to 256 distinct colours are kept exactly, in ascending RGB order from the map. Dithering is
  // then skipped because every pixel matches an entry.
  const bool exact = counts.size() <= 256;
  if (exact) {
    for (const auto& entry : counts) palette.push_back(entry.first);
  } else {
    palette = MedianCut(counts, 256);
  }
  IndexedImage reduced;
  reduced.width = image.width;
  reduced.height = image.height;
  for (const Colour& c : palette)
    reduced.palette.push_back({static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                               static_cast<std::uint8_t>(c[2])});
  reduced.indices = MapPixels(image, palette, options.dither && !exact);
  return reduced;
}

std::vector<std::uint8_t> GifFile(const Image& image, const GifOptions& options) {
  const IndexedImage reduced = ReduceColours(image, options);
  const auto& palette = reduced.palette;
  const auto& indices = reduced.indices;
  // The smallest power of two covering the palette, with at least 2 entries: 5 colours give
  // tableBits 3 and an 8-entry table padded with black.
  int tableBits = 1;
  while ((1u << tableBits) < palette.size()) ++tableBits;

  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  PutWord(out, image.width);
  PutWord(out, image.height);
  // Sets the global colour table flag, and stores both the colour resolution and the table size as
  // tableBits - 1.
  out.push_back(static_cast<std::uint8_t>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));
  out.push_back(0);  // background colour index
  out.push_back(0);  // square pixels
  for (int i = 0; i < (1 << tableBits); ++i) {
    for (int k = 0; k < 3; ++k)
      out.push_back(static_cast<std::uint8_t>(i < static_cast<int>(palette.size()) ? palette[i][k] : 0));
  }
  out.push_back(0x2C);  // image descriptor
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, image.width);
  PutWord(out, image.height);
  // No local colour table and no interlacing.
  out.push_back(0);
  // The minimum code size is at least 2, so a two-colour image still starts from 2.
  const int minCodeSize = std::max(2, tableBits);
  out.push_back(static_cast<std::uint8_t>(minCodeSize));
  const std::vector<std::uint8_t> codes = LzwEncode(indices, minCodeSize);
  // The codes go out in sub-blocks of at most 255 bytes, each led by its length.
  for (std::size_t i = 0; i < codes.size(); i += 255) {
    const std::size_t n = std::min<std::size_t>(255, codes.size() - i);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), codes.begin() + static_cast<long>(i), codes.begin() + static_cast<long>(i + n));
  }
  out.push_back(0);     // end of the image data
  out.push_back(0x3B);  // trailer
  return out;
}

}  // namespace helpdocs
