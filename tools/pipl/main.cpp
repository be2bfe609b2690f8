// corvane-pipl NAME OUTPUT: writes the PiPL resource bytes of the filter NAME.
#include <cstdio>
#include <exception>
#include <fstream>

#include "pipl_bytes.h"

int main(int argc, char** argv) {
  // Exactly a name and an output path are required. Usage errors exit with 2, other failures with
  // 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvane-pipl NAME OUTPUT\n");
    return 2;
  }
  try {
    const auto bytes = corvane::tools::BuildPipl(argv[1]);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing first lets a failure of the final flush show in the stream state checked below.
    out.close();
    if (!out) {
      std::fprintf(stderr, "corvane-pipl: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane-pipl: %s\n", e.what());
    return 1;
  }
  return 0;
}
