// The procedurally drawn patterns of the factory pattern database. Every
// pattern tiles without a seam: its noise and shapes repeat with the tile.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane::tools {

struct Canvas {
  Canvas(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {}
  int width;
  int height;
  std::vector<std::uint8_t> rgb;  // red, green, blue; rows top to bottom

  void Set(int x, int y, double r, double g, double b);
};

struct FactoryPattern {
  const char* name;    // pattern name, at most 23 characters
  const char* preset;  // factory preset whose pattern identifier it carries, or null for a fresh one
  int width;
  int height;
  void (*draw)(Canvas&);
};

const std::vector<FactoryPattern>& FactoryPatterns();

}  // namespace corvane::tools
