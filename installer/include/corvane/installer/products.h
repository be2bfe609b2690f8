#pragma once
// The products the installer offers, one check box each, top to bottom. A
// payload file belongs to a product when its file name contains the product's
// key, compared without regard to case.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::installer {

struct Product {
  std::string_view label;
  std::string_view hint;
  std::string_view key;
};

inline constexpr std::array<Product, 9> kProducts = {{
    {"Brookshine", "Select to install Brookshine filter", "Brook"},
    {"Aqualume demo", "Select to install Aqualume filter", "Lume"},
    {"Purlo 3d", "Select to install Purlo 3d filter", "Purlo3"},
    {"Purlo 2000 demo", "Select to install Purlo 2000 filter", "Purlo2000"},
    {"Gridanne Composer", "Select to install Gridanne Composer filter", "GridanneComposer"},
    {"Gridanne XP demo", "Select to install Gridanne XP filter", "GridanneXP"},
    {"Loomwright", "Select to install Loomwright filter", "Loomwright"},
    {"Fendrel 3D", "Select to install Fendrel 3D filter", "Fendrel3D"},
    {"Crestmark demo", "Select to install Crestmark filter", "Crestmark"},
}};

// Which products are checked, in the order of kProducts.
using ProductChoice = std::array<bool, kProducts.size()>;
inline constexpr ProductChoice kAllProducts = {true, true, true, true, true, true, true, true, true};

// The skip list: the keys of the unchecked products (at most 20).
std::vector<std::string> SkipListFor(const ProductChoice& checked);

// True when the file name contains one of the keys, without regard to case.
bool BelongsToAny(std::string_view fileName, const std::vector<std::string>& keys);

}  // namespace corvane::installer
