// Calendar arithmetic that needs no operating-system call.
#include "corvane/platform/system.h"

namespace corvane::platform {

SystemTime ToSystemTime(FileTime time) {
  constexpr uint64_t kTicksPerMs = 10000;
  uint64_t ms = time / kTicksPerMs;
  uint64_t days = ms / 86400000ULL;
  uint64_t msOfDay = ms % 86400000ULL;
  SystemTime out;
  out.milliseconds = static_cast<uint16_t>(msOfDay % 1000);
  out.second = static_cast<uint16_t>(msOfDay / 1000 % 60);
  out.minute = static_cast<uint16_t>(msOfDay / 60000 % 60);
  out.hour = static_cast<uint16_t>(msOfDay / 3600000);
  out.dayOfWeek = static_cast<uint16_t>((days + 1) % 7);  // 1601-01-01 was a Monday
  // Civil date, counting in 400-year cycles from 1600-03-01 (306 days before
  // 1601-01-01) so that leap days fall at the end of a counted year.
  int64_t z = static_cast<int64_t>(days) + 306;
  int64_t era = z / 146097;
  int64_t dayOfEra = z - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t mp = (5 * dayOfYear + 2) / 153;
  int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  int64_t month = mp < 10 ? mp + 3 : mp - 9;
  int64_t year = 1600 + yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  out.year = static_cast<uint16_t>(year);
  out.month = static_cast<uint16_t>(month);
  out.day = static_cast<uint16_t>(day);
  return out;
}

}  // namespace corvane::platform
