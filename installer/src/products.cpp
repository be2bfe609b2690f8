/*
 * Turns the products left unchecked into a list of their keys, at most twenty, and tells whether a
 * file name contains any of those keys, ignoring ASCII case.
 */
#include "corvane/installer/products.h"

#include "corvane/installer/machine.h"

namespace corvane::installer {
namespace {

constexpr std::size_t kSkipListCapacity = 20;

}  // namespace

std::vector<std::string> SkipListFor(const ProductChoice& checked) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < kProducts.size() && keys.size() < kSkipListCapacity; ++i) {
    if (!checked[i]) keys.emplace_back(kProducts[i].key);
  }
  return keys;
}

bool BelongsToAny(std::string_view fileName, const std::vector<std::string>& keys) {
  const std::string name = LowerAscii(fileName);
  for (const std::string& key : keys) {
    // An empty key is skipped, since it would match every name.
    if (!key.empty() && name.find(LowerAscii(key)) != std::string::npos) return true;
  }
  return false;
}

}  // namespace corvane::installer
