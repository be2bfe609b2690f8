// corvane-artwork <output folder> [--preview <folder>]
//
// Draws every skin bitmap (<id>.bmp, 24-bit, white = see-through) and cursor
// (<id>.cur) of the artwork table into the output folder, and each
// deliverable's own pictures into a folder of its name (<folder>/<id>.bmp), then writes
// artwork.stamp listing them. With --preview it also writes PNG contact
// sheets of the pictures on the paper background for people to look at.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "artwork_table.h"
#include "image_files.h"
#include "preview.h"
#include "render.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: corvane-artwork <output folder> [--preview <folder>]\n");
  return 2;
}

bool CellsSplit(std::span<const artwork::BitmapArt> bitmaps) {
  bool ok = true;
  for (const artwork::BitmapArt& art : bitmaps) {
    if (art.cells < 1 || art.width % art.cells != 0) {
      std::fprintf(stderr, "corvane-artwork: bitmap %u: %d pixels do not split into %d cells\n",
                   art.id, art.width, art.cells);
      ok = false;
    }
  }
  return ok;
}

bool TableIsConsistent() {
  bool ok = CellsSplit(artwork::Bitmaps());
  for (const artwork::DeliverableArt& deliverable : artwork::Deliverables()) {
    ok = CellsSplit(deliverable.bitmaps) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output, preview;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
      preview = argv[++i];
    } else if (output.empty() && argv[i][0] != '-') {
      output = argv[i];
    } else {
      return Usage();
    }
  }
  if (output.empty()) return Usage();
  if (!TableIsConsistent()) return 1;

  std::string stamp = "# Written by corvane-artwork: the pictures of this folder.\n";
  auto write = [&](const std::string& name, const std::string& bytes) {
    if (!artwork::WriteFileBytes(output + "/" + name, bytes)) {
      std::fprintf(stderr, "corvane-artwork: cannot write %s/%s\n", output.c_str(), name.c_str());
      return false;
    }
    stamp += name + "\n";
    return true;
  };
  auto writeBitmaps = [&](const std::string& prefix, std::span<const artwork::BitmapArt> bitmaps) {
    for (const artwork::BitmapArt& art : bitmaps) {
      auto canvas = artwork::DrawBitmap(art);
      if (!write(prefix + std::to_string(art.id) + ".bmp", artwork::BmpFile(canvas->Flatten(art.backdrop)))) {
        return false;
      }
    }
    return true;
  };
  if (!writeBitmaps("", artwork::Bitmaps())) return 1;
  for (const artwork::DeliverableArt& deliverable : artwork::Deliverables()) {
    std::error_code error;
    std::filesystem::create_directories(output + "/" + deliverable.folder, error);
    if (!writeBitmaps(std::string(deliverable.folder) + "/", deliverable.bitmaps)) return 1;
  }
  for (const artwork::CursorArt& art : artwork::Cursors()) {
    auto canvas = artwork::DrawCursor(art);
    if (!write(std::to_string(art.id) + ".cur", artwork::CursorFile(*canvas, art.hotX, art.hotY))) return 1;
  }
  if (!preview.empty() && !artwork::WritePreviews(preview)) {
    std::fprintf(stderr, "corvane-artwork: cannot write the previews into %s\n", preview.c_str());
    return 1;
  }
  return artwork::WriteFileBytes(output + "/artwork.stamp", stamp) ? 0 : 1;
}
