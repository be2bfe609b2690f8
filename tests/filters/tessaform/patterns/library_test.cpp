/*
 * Tests how the pattern library is built from a folder, how patterns are chosen by identifier, the
 * input image's virtual pattern, and the factory database made at build time. A loaded library
 * always has the default pattern at 0 and the input image at 1, with folder entries after them.
 * RecordingSlots logs each identifier passed to PatternChanged, so tests can see when a selection
 * notifies and when it does not. The FactoryDatabase fixture copies the generated database into a
 * temporary folder before loading it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/patterns/pattern_library.h"
#include "corvane/tessaform/tessaform_params.h"
#include "pattern_fixture.h"

namespace corvane::tessaform {
namespace {

using testing::Bytes;
using testing::TempFolder;

const PatternTime kJan{2005, 1, 10, 8, 30, 0, 0};
const PatternTime kFeb{2005, 2, 10, 8, 30, 0, 0};

class RecordingSlots : public PatternSlots {
 public:
  // Records each notified identifier in order. Repeated or skipped notifications show up in ids.
  void PatternChanged(const PatternEntry& entry) override { ids.push_back(entry.id()); }
  std::vector<std::uint32_t> ids;
};

TEST(LoadPatternLibrary, EmptyFolderGivesTheTwoBuiltInPatterns) {
  TempFolder folder;
  PatternLibrary library;
  LoadPatternLibrary(library, folder.path(), {}, {});
  ASSERT_EQ(library.count(), 2);
  const PatternEntry& fallback = library.entry(0);
  EXPECT_EQ(fallback.id(), kDefaultPatternId);
  EXPECT_EQ(HeaderName(fallback.header), "default raw");
  EXPECT_EQ(fallback.header.kind, kKindDefault);
  EXPECT_EQ(fallback.header.statistics[8], 128);
  EXPECT_EQ(fallback.header.statistics[9], 64);
  EXPECT_EQ(fallback.header.statistics[10], 64);
  // Thumbnail inside: blue 64, green 64, red 128.
  EXPECT_EQ(fallback.thumbnail[(20 * 44 + 20) * 3 + 0], 64);
  EXPECT_EQ(fallback.thumbnail[(20 * 44 + 20) * 3 + 2], 128);
  const PatternEntry& input = library.entry(1);
  EXPECT_EQ(input.id(), kInputImagePatternId);
  EXPECT_EQ(input.path, ":");
  // The input image starts unmeasured. Its statistics are computed on first selection, as
  // InputImage checks.
  EXPECT_EQ(input.virtualState, kVirtualUnmeasured);
  EXPECT_EQ(input.header.kind, kKindImage);
  const std::vector<int> identity = {0, 1};
  EXPECT_EQ(library.order, identity);
}

TEST(LoadPatternLibrary, ReadsEveryPatternFileOfTheFolderOnly) {
  TempFolder folder;
  testing::WriteBytes(folder.File("a.8tx"), testing::EntryBytes(4, 4, 0xA1, "A", kJan));
  // The upper-case extension is accepted, while a .txt file is ignored even though it holds valid
  // entry bytes.
  testing::WriteBytes(folder.File("B.8TX"), testing::EntryBytes(4, 4, 0xB1, "B", kJan));
  testing::WriteBytes(folder.File("notes.txt"), testing::EntryBytes(4, 4, 0xC1, "C", kJan));
  // A directory named like a pattern file adds nothing.
  std::filesystem::create_directory(folder.File("sub.8tx"));
  PatternLibrary library;
  LoadPatternLibrary(library, folder.path(), {}, {});
  std::vector<std::uint32_t> ids;
  for (int i = 2; i < library.count(); ++i) ids.push_back(library.entry(i).id());
  // Sorted because the directory listing order is not fixed.
  std::sort(ids.begin(), ids.end());
  const std::vector<std::uint32_t> expected = {0xA1, 0xB1};
  EXPECT_EQ(ids, expected);
}

// The factory database comes first whatever the folder's order, so a user
// file that would fill the library cannot hide the factory patterns.
TEST(LoadPatternLibrary, FactoryDatabaseComesFirstAndTheCapAppliesToTheRest) {
  const Bytes user = testing::EntryBytes(2, 2, 0x5EED, "Many", kJan);
  Bytes many;
  // 1100 copies of one entry: more than the library cap on their own.
  for (int i = 0; i < 1100; ++i) many.insert(many.end(), user.begin(), user.end());
  const Bytes factory = testing::Concat(testing::EntryBytes(4, 4, 0xFAC1, "Canvas", kJan, true),
                                        testing::EntryBytes(4, 4, 0xFAC2, "Stone", kFeb, true));
  // Runs for kFactoryDatabaseName and for the spelling "TEXTURES03.8TX". In both cases the two
  // factory entries take indices 2 and 3, and the cap cuts only the user entries.
  for (const char* factoryName : {kFactoryDatabaseName, "TEXTURES03.8TX"}) {
    TempFolder folder;
    // Names on both sides of the factory file's in any listing order.
    testing::WriteBytes(folder.File("00 many.8tx"), many);
    testing::WriteBytes(folder.File(factoryName), factory);
    testing::WriteBytes(folder.File("zz one.8tx"), testing::EntryBytes(4, 4, 0x2222, "Z", kJan));
    PatternLibrary library;
    LoadPatternLibrary(library, folder.path(), {}, {});
    // The library is filled to the cap, and every entry after the factory ones comes from one of
    // the two user files.
    ASSERT_EQ(library.count(), kMaxLibraryEntries) << factoryName;
    EXPECT_EQ(library.entry(2).id(), 0xFAC1u) << factoryName;
    EXPECT_EQ(library.entry(3).id(), 0xFAC2u) << factoryName;
    for (int i = 4; i < library.count(); ++i) {
      const std::uint32_t id = library.entry(i).id();
      ASSERT_TRUE(id == 0x5EED || id == 0x2222) << i;
    }
  }
}

// Only regular files are read: a pipe named like a pattern file (which
// would block the run when opened) and a link to a device add nothing.
TEST(LoadPatternLibrary, OnlyRegularFilesAreOpened) {
  TempFolder folder;
  testing::WriteBytes(folder.File("good.8tx"), testing::EntryBytes(4, 4, 0xA1, "A", kJan));
  // Creates a named pipe with a pattern extension. Opening it for reading would wait for a writer.
  ASSERT_EQ(::mkfifo(folder.File("pipe.8tx").c_str(), 0600), 0);
  // Two links: one to a device, which is not a regular file target, and one to good.8tx, which is
  // read.
  std::filesystem::create_symlink("/dev/zero", folder.File("zero.8tx"));
  std::filesystem::create_symlink(folder.File("good.8tx"), folder.File("link.8tx"));
  ::alarm(30);  // a pipe that blocks fails the test instead of hanging it
  PatternLibrary library;
  LoadPatternLibrary(library, folder.path(), {}, {});
  ::alarm(0);
  std::vector<std::uint32_t> ids;
  for (int i = 2; i < library.count(); ++i) ids.push_back(library.entry(i).id());
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{0xA1, 0xA1}));  // the file and the link to it
  PatternImage image;
  // Copies a valid entry and points it at the pipe. Selecting it must not block: it returns 1 with
  // no pixels and marks the copy noData.
  PatternEntry fromPipe = library.entry(2);
  fromPipe.path = folder.File("pipe.8tx");
  ::alarm(30);
  EXPECT_EQ(SelectPattern(image, fromPipe), 1);
  ::alarm(0);
  EXPECT_EQ(image.pixels, nullptr);
  EXPECT_TRUE(fromPipe.noData);
}

TEST(SelectPatternById, MissingIdentifierFallsBackToTheDefaultPattern) {
  TempFolder folder;
  testing::WriteBytes(folder.File("a.8tx"), testing::EntryBytes(12, 10, 0xA1, "A", kJan));
  PatternLibrary library;
  LoadPatternLibrary(library, folder.path(), {}, {});
  RecordingSlots slots;
  PatternImage image;
  image.slots = &slots;
  // A stale size left by the input image, used to see what selecting the default pattern keeps.
  image.width = 640;  // the input image's size at start
  image.height = 480;

  SelectPatternById(image, library, 0xA1);
  ASSERT_NE(image.pixels, nullptr);
  EXPECT_EQ(image.width, 12);
  EXPECT_EQ(image.height, 10);
  // Stride is 36 bytes because 12 pixels × 3 bytes are packed with no padding.
  EXPECT_EQ(image.stride, 36);
  const std::uint8_t* loaded = image.pixels;
  SelectPatternById(image, library, 0xA1);  // already current: nothing reloaded
  // The pixel pointer is unchanged, so the repeated selection neither reloads nor copies.
  EXPECT_EQ(image.pixels, loaded);

  // An unknown identifier falls back to entry 0. It has no pixels, keeps the previous width of 12,
  // and samples 128, 64, 64 everywhere.
  SelectPatternById(image, library, 0xDEADBEEF);
  EXPECT_EQ(image.current, &library.entry(0));
  EXPECT_EQ(image.pixels, nullptr);
  EXPECT_EQ(image.width, 12);  // the default pattern keeps the previous size
  EXPECT_EQ(image.statistics[8], 128);
  std::uint8_t rgb[3];
  SampleBilinear(image.view(), 5, 7, rgb);
  EXPECT_EQ(rgb[0], 128);
  EXPECT_EQ(rgb[1], 64);
  EXPECT_EQ(rgb[2], 64);
  const std::vector<std::uint32_t> notified = {0xA1, 0};
  // Only two notifications arrive. The repeated selection of 0xA1 sends none, and the default
  // entry reports identifier 0.
  EXPECT_EQ(slots.ids, notified);
}

TEST(SelectPatternById, RemovedEntriesAreNotChosen) {
  TempFolder folder;
  testing::WriteBytes(folder.File("a.8tx"), testing::EntryBytes(4, 4, 0xA1, "A", kJan));
  PatternLibrary library;
  LoadPatternLibrary(library, folder.path(), {}, {});
  ASSERT_EQ(library.count(), 3);
  // An entry marked invalid, as removal does, is skipped even though its identifier matches.
  library.entry(2).valid = false;
  PatternImage image;
  SelectPatternById(image, library, 0xA1);
  EXPECT_EQ(image.current, &library.entry(0));
}

TEST(InputImage, ThumbnailStatisticsAndBinding) {
  const int width = 60;
  const int height = 30;
  Bytes pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + 3);
  // A 60 by 30 host image of 4-byte pixels with a stride of 240 bytes (60 × 4).
  const PixelSource host{pixels.data(), width, height, 4, width * 4};
  TempFolder folder;
  PatternLibrary library;
  LoadPatternLibrary(library, folder.path(), {}, host);
  PatternEntry& input = library.entry(1);
  EXPECT_EQ(input.header.width, width);
  EXPECT_EQ(input.header.height, height);
  // Every red byte in the thumbnail's inner 40 by 40 area, at rows and columns 2 to 41, has its
  // low bit clear.
  for (int row = 2; row < 42; ++row)
    for (int column = 2; column < 42; ++column)
      ASSERT_EQ(input.thumbnail[(row * 44 + column) * 3] & 1, 0) << row << "," << column;

  // Dialog open: bound to the preview's source; measured the first time only.
  Bytes preview = pixels;
  PatternImage image;
  image.dialogOpen = true;
  image.virtualSource = host;
  image.virtualSource.pixels = preview.data();
  // The first selection with the dialog open measures statistics and returns 1. It binds pixels to
  // the preview buffer itself rather than copying them.
  EXPECT_EQ(SelectPattern(image, input), 1);
  EXPECT_EQ(image.pixels, preview.data());
  EXPECT_EQ(image.bytesPerPixel, 4);
  EXPECT_EQ(input.virtualState, kVirtualMeasured);
  const ColourStatistics measured = ComputeStatistics(host);
  EXPECT_EQ(image.statistics, measured);
  // Selecting again returns 0, because nothing changes and nothing is measured again.
  EXPECT_EQ(SelectPattern(image, input), 0);

  // The final render rebinds the virtual pattern to the host's image; the
  // statistics stay those of the first measurement.
  image.dialogOpen = false;
  // The preview is zeroed before rebinding. With the dialog closed, the pixels now point at the
  // host buffer, and the statistics stay the ones measured first.
  std::fill(preview.begin(), preview.end(), 0);
  image.virtualSource = host;
  SelectPatternById(image, library, kInputImagePatternId);
  EXPECT_EQ(image.pixels, pixels.data());
  EXPECT_EQ(image.statistics, measured);
}

// The factory database generated at build time.
class FactoryDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    // CORVANE_FACTORY_DATABASE is the build's path to the generated database file.
    std::filesystem::copy_file(CORVANE_FACTORY_DATABASE, folder.File(kFactoryDatabaseName));
    LoadPatternLibrary(library, folder.path(), {}, {});
  }
  TempFolder folder;
  PatternLibrary library;
};

TEST_F(FactoryDatabase, HoldsTenFactoryPatternsThatDecodeAndMatchTheirStatistics) {
  // 12 entries: the two built-ins plus ten from the database.
  ASSERT_EQ(library.count(), 12);
  for (int i = 2; i < library.count(); ++i) {
    PatternEntry& entry = library.entry(i);
    SCOPED_TRACE(std::string(HeaderName(entry.header)));
    EXPECT_TRUE(entry.isFactory());
    EXPECT_EQ(entry.header.kind, kKindImage);
    EXPECT_EQ(entry.header.fileTime, entry.header.fileTime2);
    PatternImage image;
    ASSERT_EQ(SelectPattern(image, entry), 1);
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.width, entry.header.width);
    EXPECT_EQ(image.height, entry.header.height);
    // The stored statistics must equal those computed from the decoded pixels, so the database
    // tool and ComputeStatistics agree.
    EXPECT_EQ(entry.header.statistics, ComputeStatistics(image.view()));
  }
  // Listed in the order they were made.
  SortLibrary(library);
  // After sorting, the order is the identity: built-ins first, then the factory entries in the
  // order they were stored.
  for (int i = 0; i < library.count(); ++i) EXPECT_EQ(library.order[i], i);
}

TEST_F(FactoryDatabase, EveryFactoryPresetFindsItsPattern) {
  for (const FactoryPreset& preset : kFactoryPresets) {
    // Each preset keeps its pattern identifier in the kPatternId slot. Selecting it must find that
    // exact entry with pixels, not the default fallback.
    const auto id = static_cast<std::uint32_t>(preset.slots[kPatternId]);
    PatternImage image;
    SelectPatternById(image, library, id);
    ASSERT_NE(image.current, nullptr);
    EXPECT_EQ(image.current->id(), id) << preset.name;
    EXPECT_NE(image.pixels, nullptr) << preset.name;
  }
}

TEST(FactoryDatabaseTool, WritesTheSameBytesEveryTime) {
  TempFolder folder;
  const std::string first = folder.File("first.8tx");
  const std::string second = folder.File("second.8tx");
  // Runs the tool through the shell with both paths quoted and its output discarded. Exit status 0
  // is required.
  ASSERT_EQ(std::system((std::string("\"") + CORVANE_PATTERN_TOOL + "\" \"" + first + "\" > /dev/null").c_str()), 0);
  ASSERT_EQ(std::system((std::string("\"") + CORVANE_PATTERN_TOOL + "\" \"" + second + "\" > /dev/null").c_str()), 0);
  const Bytes a = testing::ReadBytes(first);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, testing::ReadBytes(second));
  // Two runs give identical bytes, and both match the database the build produced.
  EXPECT_EQ(a, testing::ReadBytes(CORVANE_FACTORY_DATABASE));
}

}  // namespace
}  // namespace corvane::tessaform
