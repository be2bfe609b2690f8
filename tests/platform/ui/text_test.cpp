// Portable text: the carried font's metrics match the layouts made for the
// Windows dialog font, and drawing is deterministic grey-level blending.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "corvane/platform/surface.h"
#include "corvane/platform/ui_headless.h"
#include "portable/text_render.h"

namespace corvane::platform::test {
namespace {

// This is the sample line measured for its average character advance; it is 62 characters long.
constexpr const char* kSample = "Enter Preset Name: the quick brown fox jumps over the lazy dog";

// MeasureText is called first, so a font is loaded before FontSource is asked where the font came
// from; the answer must be the font carried as a resource.
TEST(PortableText, ComesFromTheFontTheModuleCarries) {
  std::unique_ptr<Surface> surface = Surface::Create(1, 1);
  surface->MeasureText("x", FontSpec{});
  EXPECT_STREQ(portable::FontSource(), "resource");
}

TEST(PortableText, LinesHaveTheRequestedHeightAndADialogFontsAdvance) {
  std::unique_ptr<Surface> surface = Surface::Create(1, 1);
  struct Case {
    int pixelHeight;
    double minAdvance;
    double maxAdvance;
  };
  // The dialogs are laid out for a 13-pixel font of 5 to 6 pixels a character;
  // the installer's 16-pixel text is proportionally wider.
  for (const Case& c : {Case{13, 5.0, 6.0}, Case{16, 6.0, 7.5}}) {
    FontSpec font;
    font.pixelHeight = c.pixelHeight;
    Size size = surface->MeasureText(kSample, font);
    // The average advance is the total width over the character count. With 62 characters, a
    // 13-pixel font must therefore measure between 310 and 372 pixels wide.
    double advance = double(size.width) / double(std::string_view(kSample).size());
    // The reported height must equal the requested pixel height, whatever height the glyphs
    // actually ink.
    EXPECT_EQ(size.height, c.pixelHeight);
    EXPECT_GE(advance, c.minAdvance) << c.pixelHeight;
    EXPECT_LE(advance, c.maxAdvance) << c.pixelHeight;
  }
  EXPECT_EQ(surface->MeasureText("", FontSpec{}).width, 0);
}

TEST(PortableText, DrawsWithinTheMeasuredBoxAndUnderlines) {
  FontSpec plain;
  FontSpec underlined;
  underlined.underline = true;
  std::unique_ptr<Surface> measure = Surface::Create(1, 1);
  // The box is measured once with the plain font and used for both renders, so the underline must
  // fit inside the same box.
  Size size = measure->MeasureText("Agy", plain);
  for (const FontSpec& font : {plain, underlined}) {
    std::unique_ptr<Surface> surface = Surface::Create(40, 30);
    surface->Fill(surface->Bounds(), Rgb(255, 255, 255));
    surface->WriteText(10, 8, "Agy", font, Rgb(0, 0, 0));
    Rect inked;
    int grey = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        Colour c = surface->GetPixel(x, y);
        if (c == Rgb(255, 255, 255)) continue;
        // inked grows to the bounding box of every non-white pixel. A pixel that is neither white
        // nor black counts as a grey, anti-aliased one.
        inked = inked.Union({x, y, x + 1, y + 1});
        if (c != Rgb(0, 0, 0)) ++grey;
      }
    }
    EXPECT_GT(grey, 0) << "anti-aliased edges";
    EXPECT_GE(inked.left, 10);
    EXPECT_GE(inked.top, 8);
    // One extra pixel to the right of the measured width is allowed, for a glyph edge that
    // overhangs it.
    EXPECT_LE(inked.right, 10 + size.width + 1);
    EXPECT_LE(inked.bottom, 8 + size.height);
    if (font.underline) {
      // A full-width line under the text.
      int underlineRow = -1;
      // Keeps the lowest row whose pixels across the measured width are all pure black. That row
      // must lie in the lower half of the line; for a 13-pixel line drawn at 8, it must be below
      // row 14.
      for (int y = 8; y < 8 + size.height; ++y) {
        bool full = true;
        for (int x = 10; x < 10 + size.width; ++x) full = full && surface->GetPixel(x, y) == Rgb(0, 0, 0);
        if (full) underlineRow = y;
      }
      EXPECT_GT(underlineRow, 8 + size.height / 2);
    }
  }
}

TEST(PortableText, SameTextGivesTheSamePixels) {
  auto render = [](Colour background) {
    std::unique_ptr<Surface> surface = Surface::Create(120, 16);
    surface->Fill(surface->Bounds(), background);
    surface->WriteText(1, 1, "Deterministic 123", FontSpec{}, Rgb(20, 40, 60));
    return surface;
  };
  std::unique_ptr<Surface> a = render(Rgb(250, 240, 220));
  std::unique_ptr<Surface> b = render(Rgb(250, 240, 220));
  // Two renders onto the same background are compared byte for byte, 120 pixels of 3 bytes per
  // row, so the grey edge values must match exactly too.
  for (int y = 0; y < 16; ++y) EXPECT_EQ(0, std::memcmp(a->Row(y), b->Row(y), size_t(120) * 3));
  int inked = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 120; ++x) inked += a->GetPixel(x, y) != Rgb(250, 240, 220) ? 1 : 0;
  }
  // More than 50 pixels must differ from the background, so the match above cannot come from
  // drawing nothing.
  EXPECT_GT(inked, 50);
}

}  // namespace
}  // namespace corvane::platform::test
