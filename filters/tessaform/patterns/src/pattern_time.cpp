/*
 * Converts pattern timestamps between calendar fields and two numeric forms. One is a packed
 * minute count from CreationMinutes. The other is 100-nanosecond ticks since 1601-01-01, the
 * Windows FILETIME scale. The tick conversions go through day counts relative to 1970 from the
 * civil-date algorithms, then shift by the 1601 offset.
 */
#include "corvane/platform/system.h"
#include "corvane/tessaform/patterns/pattern_header.h"

namespace corvane::tessaform {
namespace {

// At 100 ns per tick there are 10 million ticks per second.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kDays1601To1970 = 134774;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years start in March so the leap day falls last; January and February count toward the
  // previous year.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day within a March-based year: March 1 gives 0, and January 1 (m = 1) gives (153 * 10 + 2) / 5
  // = 306.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

}  // namespace

std::uint32_t CreationMinutes(const PatternTime& t) {
  // Not a true minute count: every month counts as 31 days. One minute later adds 1, and one day
  // later adds 1440.
  return static_cast<std::uint32_t>(((((t.year * 12 + t.month) * 31 + t.day) * 24 + t.hour) * 60) + t.minute);
}

std::uint64_t ToFileTime(const PatternTime& t) {
  const std::int64_t days = DaysFromCivil(t.year, t.month, t.day) + kDays1601To1970;
  const std::int64_t seconds = ((days * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
  // Each millisecond adds 10,000 ticks.
  return static_cast<std::uint64_t>(seconds * kTicksPerSecond + std::int64_t{t.millisecond} * 10'000);
}

PatternTime FromFileTime(std::uint64_t fileTime) {
  PatternTime t;
  // Ticks below a millisecond are dropped.
  const std::int64_t ms = static_cast<std::int64_t>(fileTime / 10'000);
  std::int64_t seconds = ms / 1000;
  t.millisecond = static_cast<int>(ms % 1000);
  t.second = static_cast<int>(seconds % 60);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.hour = static_cast<int>(seconds / 3600 % 24);
  // The day count is moved from the 1601 epoch to 1970 for CivilFromDays.
  CivilFromDays(seconds / 86400 - kDays1601To1970, t.year, t.month, t.day);
  return t;
}

PatternTime CurrentPatternTime() {
  const platform::SystemTime now = platform::CurrentSystemTime();
  return {now.year, now.month, now.day, now.hour, now.minute, now.second, now.milliseconds};
}

}  // namespace corvane::tessaform
