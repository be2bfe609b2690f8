// Surfaces of the Windows build: DIB sections whose bytes are the layout the
// shared pixel operations use, and GDI text drawn into them and measured.
#include <cstdint>
#include <string>

#include "corvane/platform/surface.h"
#include "check.h"

namespace corvane::platform_check {

using namespace corvane::platform;

namespace {

const FontSpec kNormal{};  // "MS Sans Serif", 13 pixels
const FontSpec kUnderlined{"MS Sans Serif", 13, true, false};
const FontSpec kLarge{"MS Sans Serif", 16, false, false};
const FontSpec kBold{"MS Sans Serif", 13, false, true};

constexpr Colour kBlue = Rgb(0, 0, 200);

// The rectangle of pixels that are not `background`.
Rect Marked(const Surface& surface, Colour background) {
  Rect marked;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.GetPixel(x, y) != background) marked = marked.Union({x, y, x + 1, y + 1});
    }
  }
  return marked;
}

void CheckLayout() {
  auto surface = Surface::Create(37, 30);
  CHECK(surface->Width() == 37 && surface->Height() == 30);
  CHECK(surface->Stride() == SurfaceStride(37) && surface->Stride() == 112);
  CHECK(surface->Row(1) - surface->Row(0) == 112);
  CHECK(surface->NativeHandle() != nullptr);
  CHECK(Marked(*surface, Rgb(0, 0, 0)).IsEmpty());  // made black

  for (auto size : {Size{0, 10}, Size{10, 0}, Size{-4, -4}}) {
    auto empty = Surface::Create(size.width, size.height);
    CHECK(empty->Width() == 0 && empty->Height() == 0);
    empty->WriteText(0, 0, "nothing", kNormal, Rgb(255, 255, 255));  // does nothing, and safely
    CHECK(empty->MeasureText("Hg", kNormal).height > 0);             // measuring needs no pixels
  }
}

void CheckText() {
  // Red text on blue: the glyphs land top-down where they were asked for, in
  // the byte order the pixel calls read, on a background left as it was.
  auto surface = Surface::Create(120, 60);
  surface->Fill(surface->Bounds(), kBlue);
  const Size extent = surface->MeasureText("Hg", kNormal);
  surface->WriteText(5, 3, "Hg", kNormal, Rgb(255, 0, 0));
  const Rect marked = Marked(*surface, kBlue);
  CHECK(!marked.IsEmpty());
  CHECK(marked.Intersect({5, 3, 5 + extent.width, 3 + extent.height}) == marked);
  bool pureRed = false, greenFree = true, backgroundKept = false;
  for (int y = marked.top; y < marked.bottom; ++y) {
    for (int x = marked.left; x < marked.right; ++x) {
      const Colour c = surface->GetPixel(x, y);
      pureRed = pureRed || c == Rgb(255, 0, 0);
      greenFree = greenFree && GreenOf(c) == 0;
      backgroundKept = backgroundKept || c == kBlue;
    }
  }
  CHECK(pureRed);
  CHECK(greenFree);       // no opaque (white) text background
  CHECK(backgroundKept);  // between the strokes the blue shows

  // Text running off the surface is clipped to it: nothing lands outside the
  // part of the text's box that lies on the surface.
  for (Point at : {Point{12, 12}, Point{-30, -8}}) {
    auto edge = Surface::Create(20, 20);
    const Size box = edge->MeasureText("WWWWWW", kNormal);
    edge->WriteText(at.x, at.y, "WWWWWW", kNormal, Rgb(255, 255, 255));
    const Rect marked = Marked(*edge, Rgb(0, 0, 0));
    CHECK(!marked.IsEmpty());
    CHECK(marked.Intersect({at.x, at.y, at.x + box.width, at.y + box.height}) == marked);
  }

  // Underlined text has a line under it that plain text has not.
  auto plain = Surface::Create(60, 20);
  auto underlined = Surface::Create(60, 20);
  plain->WriteText(0, 0, "xx", kNormal, Rgb(255, 255, 255));
  underlined->WriteText(0, 0, "xx", kUnderlined, Rgb(255, 255, 255));
  CHECK(Marked(*underlined, Rgb(0, 0, 0)).bottom > Marked(*plain, Rgb(0, 0, 0)).bottom);
}

void CheckMeasures() {
  auto surface = Surface::Create(4, 4);
  const Size hg = surface->MeasureText("Hg", kNormal);
  CHECK(hg.height >= 12 && hg.height <= 20);
  CHECK(hg.width >= 8 && hg.width <= 30);
  const Size twice = surface->MeasureText("HgHg", kNormal);
  CHECK(twice.width >= 2 * hg.width - 1 && twice.width <= 2 * hg.width + 1 && twice.height == hg.height);
  CHECK(surface->MeasureText("", kNormal).width == 0);
  CHECK(surface->MeasureText("Hg", kUnderlined) == hg);
  CHECK(surface->MeasureText("Hg", kLarge).height > hg.height);
  CHECK(surface->MeasureText("Hg", kBold).width >= hg.width);
  const Size sentence = surface->MeasureText("Setup will install Corvane Plugins to the folder:", kNormal);
  CHECK(sentence.width > 150 && sentence.width < 400);
  // Many faces and sizes: beyond the cache's room every call still works.
  for (int height = 8; height < 40; ++height) {
    CHECK(surface->MeasureText("Hg", FontSpec{"Arial", height, false, false}).height > 0);
  }
  CHECK(surface->MeasureText("Hg", kNormal) == hg);
}

}  // namespace

void CheckSurfaces() {
  CheckLayout();
  CheckText();
  CheckMeasures();
}

}  // namespace corvane::platform_check
