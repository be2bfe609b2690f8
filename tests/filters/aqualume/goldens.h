// Every factory preset rendered on MakeTestImage() (97 x 61), as RGB and RGBA,
// without and with MakeSoftMask(), hashed with FNV-1a 64. Run the render test
// with CORVANE_UPDATE_GOLDENS=1 to print the current hashes in this form.
#pragma once

#include <cstdint>

namespace aqualume_test {

struct Golden {
  const char* preset;
  std::uint64_t rgb, rgba, rgbSelected, rgbaSelected;
};

inline constexpr Golden kGoldens[] = {
    {"BOW", 0xe4ee6c57d49cb3acull, 0xe4400a13aae48d9dull, 0xd7f81c0b6ec876e9ull, 0xabbaa1bf09559fbcull},
    {"DANCE_FLOOR", 0xba87f71763150002ull, 0xcf2d48fe8e607c87ull, 0x5fc8ae4e1e9b8e65ull, 0x6a7111d761cdd1f0ull},
    {"DRAPES", 0xb2f604b963bde7feull, 0x7839bf7d0b5950a6ull, 0x5eb6add3c1f0a521ull, 0x756f888041cbc8bbull},
    {"GALAXY", 0x5e9055f4fbf6bdbcull, 0x021d3b9db4e90b4aull, 0x1cd03c5b8d0a6be3ull, 0x735a74263f6784d4ull},
    {"GRIDDLE", 0xe40a69d6190cb5aeull, 0xb089c14c1801b500ull, 0x644dad5c85aade04ull, 0xf0d8d1c2b8f436d7ull},
    {"JEWEL_MOUNTING", 0xb23086831b38f974ull, 0x2f81b4c3b42210b8ull, 0xfb230c29aa0fceb1ull, 0xc608f06343a43c6aull},
    {"OCTAGONAL_STAR", 0xcdbf3a1f95e9b8c9ull, 0x0065c5fa71b28eb7ull, 0x77334a56e1340a13ull, 0x5debf4dfe6f1d81dull},
    {"STREAMLINE", 0x8484a8232459b7e2ull, 0xc4c220583a7a0d09ull, 0x7c4f26179ae77180ull, 0xd6b16da85077d7c6ull},
    {"BROOKSHINE", 0xfff440ac7bf63ca1ull, 0x9e37d4dc474ecc68ull, 0x41601aea4cbca9faull, 0x8c4f631e708b6728ull},
    {"WHIRLPOOL", 0x0be2668cb1a87497ull, 0x37ab51ad5ad5f1a4ull, 0xb88e42345a8f84fbull, 0x9ccd9d8d19f91f23ull},
};

}  // namespace aqualume_test
