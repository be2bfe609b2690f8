// The edit mode's import of a pattern file and export as JPEG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "../patterns/pattern_fixture.h"
#include "corvane/platform/registry.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/tessaform/dialog/pattern_files.h"
#include "corvane/tessaform/dialog/remembered_folders.h"
#include "corvane/tessaform/patterns/jpeg_codec.h"
#include "corvane/tessaform/patterns/pattern_library.h"
#include "registry_test_support.h"

namespace corvane::tessaform {
namespace {

using testing::Bytes;

// Every entry built in this file carries the same stored time, passed to each EntryBytes call;
// none of these tests reads the time back.
const PatternTime kJan{2005, 1, 10, 8, 30, 0, 0};

// Each test gets a TemporaryRegistry, with its folder_ for files, plus a fresh headless UI, so
// dialog answers queued by one test cannot be seen by the next.
class PatternFiles : public TemporaryRegistry {
 protected:
  void SetUp() override {
    TemporaryRegistry::SetUp();
    // Headless dialogs take their answers from AnswerFile, AnswerCancel and AnswerMessageBox, so
    // resetting here starts every test from the same headless state.
    platform::headless::Reset();
  }
  // Builds a path inside the temporary folder, which keeps every file a test writes out of the
  // real file system.
  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  static std::string Remembered(const char* name) {
    const std::string folder = RememberedFolder(platform::RegistryRoot::LocalMachine, name);
    return folder.empty() ? "<none>" : folder;
  }
};

// The name is the file's title after the last / or \, cut at its first dot. "brick.old.jpg" gives
// "brick", a leading dot is not taken as the cut (".hidden.jpg" gives ".hidden"), and a title with
// no dot, like "noext", is kept whole.
TEST(PatternNames, ImportedNameIsTheTitleUpToItsFirstDot) {
  struct Case {
    const char* path;
    const char* name;
  };
  for (const Case& c : {Case{"/p/brick.old.jpg", "brick"}, Case{"C:\\Pictures\\Slate.8tx", "Slate"},
                        Case{"/p/.hidden.jpg", ".hidden"}, Case{"noext", "noext"}, Case{"/p/a.b", "a"}}) {
    EXPECT_EQ(ImportedPatternName(c.path), c.name) << c.path;
  }
}

// Every character that is not a letter or digit is dropped, at most 23 remain, and ".jpg" is
// appended. The 26-letter alphabet stops at "w", separators and dots never reach the file name,
// and an empty name yields only ".jpg".
TEST(PatternNames, ExportNameKeepsLettersAndDigits) {
  EXPECT_EQ(ExportFileName("Red bricks #2"), "Redbricks2.jpg");
  EXPECT_EQ(ExportFileName("../../etc/passwd"), "etcpasswd.jpg");
  EXPECT_EQ(ExportFileName("abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmnopqrstuvw.jpg");
  EXPECT_EQ(ExportFileName(""), ".jpg");
}

// What an imported file becomes: the first entry of a database, a JFIF
// file as one pattern, anything else the default pattern; always with
// identifier 0.
TEST_F(PatternFiles, ImportReadsWhatTheFileHolds) {
  // A 24x18 fixture JPEG; the "photo.jpg" case below uses it unchanged.
  const Bytes jpeg = testing::JpegBytes(24, 18);
  Bytes exif = jpeg;
  // Byte 3 is the code of the marker after FF D8; E1 turns the JFIF APP0 segment into an APP1
  // (Exif) one. That file is no longer read as a pattern and falls back to the default pattern,
  // which is 1 pixel wide.
  exif[3] = 0xE1;
  struct Case {
    const char* file;
    Bytes bytes;
    const char* name;  // the entry's own name; null: the default pattern
    // Expected header width, which is 1 for every default-pattern case.
    int width;
  };
  // An empty name marks a real pattern whose name this test does not compare. Only the first of
  // the two database entries is expected, at its own width of 12.
  const Case cases[] = {
      {"two.8tx", testing::Concat(testing::EntryBytes(12, 8, 0x1111, "First", kJan),
                                  testing::EntryBytes(16, 16, 0x2222, "Second", kJan)),
       "First", 12},
      {"photo.jpg", jpeg, "", 24},
      {"exif.jpg", exif, nullptr, 1},
      {"junk.8tx", Bytes(300, 0x5A), nullptr, 1},
      {"empty.jpg", {}, nullptr, 1},
  };
  for (const Case& c : cases) {
    // Every case writes its own file and reads it into a new scratch entry, so nothing carries
    // over between cases.
    testing::WriteBytes(File(c.file), c.bytes);
    PatternEntry scratch;
    ReadImportedPattern(scratch, File(c.file));
    // The identifier is 0 whatever the source, even for the database entry written with 0x1111.
    EXPECT_EQ(scratch.id(), 0u) << c.file;
    EXPECT_EQ(scratch.header.width, c.width) << c.file;
    if (c.name == nullptr) {
      EXPECT_EQ(scratch.header.kind, kKindDefault) << c.file;
    } else {
      EXPECT_NE(scratch.header.kind, kKindDefault) << c.file;
      if (*c.name != 0) EXPECT_EQ(HeaderName(scratch.header), c.name) << c.file;
      PatternImage image;
      // Only real patterns are selected. SelectPattern reports 1 and yields a pixel buffer;
      // default-pattern cases skip this check.
      EXPECT_EQ(SelectPattern(image, scratch), 1) << c.file;
      EXPECT_NE(image.pixels, nullptr) << c.file;
    }
  }
}

// A JPEG that claims sides larger than a pattern can have decodes to
// nothing: the pattern is flat, and nothing is allocated for the claim.
TEST_F(PatternFiles, OversizedJpegBecomesAFlatPattern) {
  Bytes jpeg = testing::JpegBytes(24, 18);
  // Looks for the first SOF0 or SOF2 frame header. In that segment bytes +5..+6 are the height and
  // +7..+8 the width, so the two writes below replace only the width. Starting at 2 skips the SOI
  // marker, and i + 8 < size keeps both written bytes inside the data.
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 7] = 0x9C;  // width 40000
      jpeg[i + 8] = 0x40;
      // Only the first frame header found is changed.
      break;
    }
  }
  testing::WriteBytes(File("huge.jpg"), jpeg);
  PatternEntry scratch;
  ReadImportedPattern(scratch, File("huge.jpg"));
  PatternImage image;
  // The return value is not checked; the test only requires that no pixel buffer exists
  // afterwards.
  SelectPattern(image, scratch);
  EXPECT_EQ(image.pixels, nullptr);
}

// Cancelling the chooser returns false and leaves both the name and the remembered import folder
// alone. Choosing a file fills the name from its title, makes scratch the image's current pattern,
// and stores the folder with a trailing slash.
TEST_F(PatternFiles, ImportCommandFillsTheNameAndRemembersTheFolder) {
  testing::WriteBytes(File("brick.old.jpg"), testing::JpegBytes(24, 18));
  PatternEntry scratch;
  PatternImage image;
  std::string name = "unchanged";
  platform::headless::AnswerCancel();
  EXPECT_FALSE(ImportPattern(nullptr, platform::RegistryRoot::LocalMachine, scratch, image, name));
  EXPECT_EQ(name, "unchanged");
  EXPECT_EQ(Remembered(kTexturesImportDirValue), "<none>");

  platform::headless::AnswerFile(File("brick.old.jpg"));
  EXPECT_TRUE(ImportPattern(nullptr, platform::RegistryRoot::LocalMachine, scratch, image, name));
  EXPECT_EQ(name, "brick");
  // image.current points at the scratch entry passed in, so that entry must outlive image while
  // image is in use.
  EXPECT_EQ(image.current, &scratch);
  EXPECT_EQ(scratch.id(), 0u);
  EXPECT_EQ(Remembered(kTexturesImportDirValue), folder_.string() + "/");
}

// A pattern loaded from JPEG data is written back byte for byte; "Input
// Image" has none and is encoded at quality 100.
TEST_F(PatternFiles, ExportWritesTheLoadedBytesOrEncodesAtFullQuality) {
  const Bytes entryFile = testing::EntryBytes(20, 12, 0x3333, "Stored", kJan);
  testing::WriteBytes(File("stored.8tx"), entryFile);
  PatternEntry stored;
  ReadEntry(stored, File("stored.8tx").c_str(), 0);
  PatternImage image;
  SelectPattern(image, stored);
  // The bytes after the header and the stored thumbnail are the entry's JPEG data, and the export
  // must return exactly these.
  const Bytes data(entryFile.begin() + kHeaderSize + kStoredThumbnailBytes, entryFile.end());
  EXPECT_EQ(PatternJpegForExport(image), data);

  // A tightly packed 32x20 image with three bytes per pixel; the same layout is passed to
  // EncodeJpeg below.
  const Bytes pixels = testing::TestPixels(32, 20);
  const PixelSource input{pixels.data(), 32, 20, 3, 32 * 3};
  PatternEntry virtualEntry;
  // Reading kInputImagePath builds the entry from the input pixels instead of a file.
  ReadEntry(virtualEntry, kInputImagePath, 0, input);
  PatternImage inputImage;
  inputImage.virtualSource = input;
  inputImage.dialogOpen = true;
  SelectPattern(inputImage, virtualEntry);
  const std::vector<std::uint8_t>& encoded = PatternJpegForExport(inputImage);
  ASSERT_GT(encoded.size(), 4u);
  // The encoded data starts with SOI followed by APP0, so it is a JFIF file.
  EXPECT_EQ(Bytes(encoded.begin(), encoded.begin() + 4), (Bytes{0xFF, 0xD8, 0xFF, 0xE0}));
  // After encoding, the entry's dataSize equals the length of the new JPEG.
  EXPECT_EQ(virtualEntry.header.dataSize, encoded.size());
  std::vector<std::uint8_t> at100;
  ASSERT_TRUE(EncodeJpeg(pixels.data(), 32, 20, 3, 32 * 3, 100, at100));
  // A byte-for-byte match with a direct encode at quality 100 pins the export to that quality.
  EXPECT_EQ(encoded, at100);
}

TEST_F(PatternFiles, ExportCommandAsksBeforeReplacingAndRemembersOnlyWrittenFiles) {
  const Bytes entryFile = testing::EntryBytes(20, 12, 0x3333, "Stored", kJan);
  testing::WriteBytes(File("stored.8tx"), entryFile);
  PatternEntry stored;
  ReadEntry(stored, File("stored.8tx").c_str(), 0);
  PatternImage image;
  SelectPattern(image, stored);
  const auto root = platform::RegistryRoot::LocalMachine;

  // A three-byte file that must survive a refused replacement.
  testing::WriteBytes(File("old.jpg"), {1, 2, 3});
  platform::headless::AnswerFile(File("old.jpg"));
  // Cancel on the replace question makes the export return false before anything is written.
  platform::headless::AnswerMessageBox(platform::kIdCancel);
  EXPECT_FALSE(ExportPattern(nullptr, root, image, "Stored"));
  EXPECT_EQ(testing::ReadBytes(File("old.jpg")), (Bytes{1, 2, 3}));

  // A file in a folder that does not exist cannot be created: the export fails and no export
  // folder is stored.
  platform::headless::AnswerFile(File("nowhere/x.jpg"));
  EXPECT_FALSE(ExportPattern(nullptr, root, image, "Stored"));
  EXPECT_EQ(Remembered(kTexturesExportDirValue), "<none>");

  std::filesystem::create_directories(folder_ / "out");
  platform::headless::AnswerFile((folder_ / "out" / "Stored.jpg").string());
  EXPECT_TRUE(ExportPattern(nullptr, root, image, "Stored"));
  // The written file holds image.jpeg, the stored JPEG data compared in the previous test.
  EXPECT_EQ(testing::ReadBytes((folder_ / "out" / "Stored.jpg").string()), image.jpeg);
  // Only a file that was really written stores its folder, with a trailing slash.
  EXPECT_EQ(Remembered(kTexturesExportDirValue), (folder_ / "out").string() + "/");
}

}  // namespace
}  // namespace corvane::tessaform
