// corvane-artwork <output folder> [--preview <folder>]
//
// Draws every skin bitmap (<id>.bmp, or <folder>/<id>.bmp for a picture of
// one deliverable; 24-bit, white = see-through) and cursor (<id>.cur) of the
// artwork table into the output folder, then writes
// artwork.stamp listing them. With --preview it also writes PNG contact
// sheets of the pictures on the paper background for people to look at.
#include <cstdio>
#include <cstring>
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

bool TableIsConsistent() {
  bool ok = true;
  for (const artwork::BitmapArt& art : artwork::Bitmaps()) {
    if (art.cells < 1 || art.width % art.cells != 0) {
      std::fprintf(stderr, "corvane-artwork: bitmap %u: %d pixels do not split into %d cells\n",
                   art.id, art.width, art.cells);
      ok = false;
    }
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
  for (const artwork::BitmapArt& art : artwork::Bitmaps()) {
    auto canvas = artwork::DrawBitmap(art);
    std::string name = std::to_string(art.id) + ".bmp";
    if (art.folder != nullptr) {
      if (!artwork::MakeFolder(output + "/" + art.folder)) return 1;
      name = std::string(art.folder) + "/" + name;
    }
    if (!write(name, artwork::BmpFile(canvas->Flatten(art.backdrop)))) return 1;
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
