/*
 * Implements PngRowFilter: each row becomes a filter type byte followed by the row with one of the
 * five PNG filters applied, where each byte is reduced by a prediction from its left neighbour
 * (bpp bytes back), the byte above, or both. Filter either applies the one fixed filter that the
 * choice names or, for kBest, filters the row five ways and keeps the one with the smallest
 * Weight. A null row above is replaced by zeros_, so the first row needs no special case.
 */
#include "png_row_filter.h"

#include <cstdlib>
#include <cstring>

namespace corvane::hostapp {
namespace {

enum FilterType : std::uint8_t { kTypeNone = 0, kTypeSub = 1, kTypeUp = 2, kTypeAverage = 3, kTypePaeth = 4 };

// Estimates left + above - aboveLeft and returns the neighbour closest to it, preferring left,
// then above: left 10, above 20 and aboveLeft 15 give estimate 15 and return 15.
std::uint8_t Paeth(int left, int above, int aboveLeft) {
  const int estimate = left + above - aboveLeft;
  const int toLeft = std::abs(estimate - left);
  const int toAbove = std::abs(estimate - above);
  const int toAboveLeft = std::abs(estimate - aboveLeft);
  if (toLeft <= toAbove && toLeft <= toAboveLeft) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

// Filters `row` with `type` into `out` (the filter type byte not included).
void Apply(FilterType type, const std::uint8_t* row, const std::uint8_t* above, std::size_t n, int bpp,
           std::uint8_t* out) {
  // The first bpp bytes, or all n if fewer, have no left neighbour, and each filter treats the
  // missing neighbour as zero.
  const std::size_t first = static_cast<std::size_t>(bpp) < n ? static_cast<std::size_t>(bpp) : n;
  switch (type) {
    case kTypeNone:
      std::memcpy(out, row, n);
      return;
    case kTypeSub:
      std::memcpy(out, row, first);
      for (std::size_t i = first; i < n; ++i) out[i] = static_cast<std::uint8_t>(row[i] - row[i - bpp]);
      return;
    case kTypeUp:
      for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
      return;
    case kTypeAverage:
      for (std::size_t i = 0; i < first; ++i) out[i] = static_cast<std::uint8_t>(row[i] - (above[i] >> 1));
      for (std::size_t i = first; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - ((row[i - bpp] + above[i]) >> 1));
      return;
    case kTypePaeth:
      for (std::size_t i = 0; i < first; ++i) out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
      for (std::size_t i = first; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - Paeth(row[i - bpp], above[i], above[i - bpp]));
      return;
  }
}

// The filtered bytes read as signed numbers, summed by size: smaller sums
// mostly compress better.
std::uint64_t Weight(const std::uint8_t* bytes, std::size_t n) {
  std::uint64_t sum = 0;
  // Bytes of 128 or more count as 256 minus the byte, their size as signed numbers: 0xFF adds 1
  // and 0x80 adds 128.
  for (std::size_t i = 0; i < n; ++i) sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
  return sum;
}

}  // namespace

PngRowFilter::PngRowFilter(PngFilterChoice choice, std::size_t rowBytes, int pixelBytes)
    : choice_(choice), rowBytes_(rowBytes), pixelBytes_(pixelBytes), zeros_(rowBytes, 0) {
  // candidate_ is sized only for kBest, the one choice that uses it.
  if (choice_ == PngFilterChoice::kBest) candidate_.resize(rowBytes);
}

void PngRowFilter::Filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) {
  if (above == nullptr) above = zeros_.data();
  if (choice_ != PngFilterChoice::kBest) {
    // kNone and kUp need no weighing, so the type byte and the row go straight to out.
    const FilterType type = choice_ == PngFilterChoice::kUp ? kTypeUp : kTypeNone;
    out[0] = type;
    Apply(type, row, above, rowBytes_, pixelBytes_, out + 1);
    return;
  }
  out[0] = kTypeNone;
  Apply(kTypeNone, row, above, rowBytes_, pixelBytes_, out + 1);
  std::uint64_t best = Weight(out + 1, rowBytes_);
  for (FilterType type : {kTypeSub, kTypeUp, kTypeAverage, kTypePaeth}) {
    Apply(type, row, above, rowBytes_, pixelBytes_, candidate_.data());
    const std::uint64_t weight = Weight(candidate_.data(), rowBytes_);
    // Ties keep the earlier filter, so None beats an equal-weight filter and Sub beats Up.
    if (weight >= best) continue;
    best = weight;
    out[0] = type;
    std::memcpy(out + 1, candidate_.data(), rowBytes_);
  }
}

}  // namespace corvane::hostapp
