/*
 * Lets the user pick an RGB colour through the host's colour services, starting the picker from
 * `rgb`.
 */
#include "corvane/host/color_services.h"

#include <cstring>

namespace corvane::host {

bool PickHostColor(const FilterRecord& record, std::uint8_t rgb[3]) {
  if (!record.colorServices) return false;
  ColorServicesInfo info;
  std::memset(&info, 0, sizeof info);
  info.infoSize = static_cast<std::int32_t>(sizeof info);  // 36 in 32-bit hosts
  info.selector = 0;     // choose a colour
  info.sourceSpace = 0;  // RGB
  info.resultSpace = 0;
  for (int i = 0; i < 3; ++i) info.colorComponents[i] = rgb[i];
  // Any non-zero result from the host leaves `rgb` as it was and returns false.
  if (record.colorServices(&info) != 0) return false;
  for (int i = 0; i < 3; ++i) rgb[i] = static_cast<std::uint8_t>(info.colorComponents[i] & 0xFF);
  return true;
}

}  // namespace corvane::host
