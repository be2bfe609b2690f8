/*
 * Checks how patterns are added to the collection folder and removed from it, using real files in
 * a temporary folder. The Collection fixture writes one pattern file and loads the library, so
 * that file becomes entry 2 after the two built-in entries at 0 and 1. It then selects that entry
 * into an edit image. Each test calls the add or remove functions and checks three things: the
 * files on disk, the library's entry count and validity, and what ScriptedPrompts recorded.
 * ScriptedPrompts also supplies the yes or no answer to the question.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "corvane/tessaform/patterns/collection.h"
#include "corvane/tessaform/patterns/jpeg_codec.h"
#include "pattern_fixture.h"

namespace corvane::tessaform {
namespace {

using testing::Bytes;
using testing::ScriptedPrompts;
using testing::TempFolder;

// Creation time of the fixture's source file. kNow is the time passed to every add, and it is read
// back as createdMinutes and fileTime.
const PatternTime kJan{2005, 1, 10, 8, 30, 0, 0};
const PatternTime kNow{2026, 12, 16, 9, 15, 0, 0};

// Fills the thumbnail with the repeating values 0 to 12. This makes it differ from a zeroed
// buffer, so a stored copy can be compared byte for byte after reading.
std::array<std::uint8_t, kStoredThumbnailBytes> Thumbnail() {
  std::array<std::uint8_t, kStoredThumbnailBytes> t{};
  for (int i = 0; i < kStoredThumbnailBytes; ++i) t[i] = static_cast<std::uint8_t>(i % 13);
  return t;
}

// A library in a fresh folder with one ordinary pattern file, that pattern
// current in an edit-mode image.
struct Collection {
  Collection() {
    testing::WriteBytes(folder.File("Source.8tx"), testing::EntryBytes(12, 8, 0x600D, "Source", kJan));
    LoadPatternLibrary(library, folder.path(), {}, {});
    // Index 2 is the first file entry, because loading always puts the default pattern at 0 and
    // the input image at 1.
    SelectPattern(image, library.entry(2));
    // lastChosen records the entry chosen in the viewer. The remove tests keep it in step with the
    // image's selected entry, except where they test that the two differ.
    library.lastChosen = 2;
  }
  // Counts every directory entry in the folder, so a refused add can be shown to have written
  // nothing at all.
  int FileCount() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++n;
    return n;
  }
  TempFolder folder;
  PatternLibrary library;
  PatternImage image;
  ScriptedPrompts prompts;
};

TEST(CollectionFileName, KeepsLettersAndDigitsAndNumbersTakenNames) {
  TempFolder folder;
  // Only letters and digits survive: "Brick wall #2" becomes "Brickwall2" plus the pattern
  // extension.
  EXPECT_EQ(CollectionFileName(folder.path(), "Brick wall #2"), "Brickwall2.8tx");
  testing::WriteBytes(folder.File("Brickwall2.8tx"), {1});
  // A taken name gets a two-digit suffix starting at 01, so the second choice is Brickwall201.
  EXPECT_EQ(CollectionFileName(folder.path(), "Brick wall #2"), "Brickwall201.8tx");
  testing::WriteBytes(folder.File("Brickwall201.8tx"), {1});
  EXPECT_EQ(CollectionFileName(folder.path(), "Brick wall #2"), "Brickwall202.8tx");
  for (int n = 2; n <= 99; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "Brickwall2%02d.8tx", n);
    testing::WriteBytes(folder.File(name), {1});
  }
  // With the base name and every suffix from 01 to 99 taken, no name is left and the result is
  // empty.
  EXPECT_EQ(CollectionFileName(folder.path(), "Brick wall #2"), "");
  EXPECT_EQ(CollectionFileName(folder.path(), "Brick-wall 2!"), "");  // same base name
}

TEST(AddToCollection, WritesANewFileAndListsIt) {
  Collection c;
  const auto thumbnail = Thumbnail();
  int added = -1;
  // The optional last argument receives the index of the new entry. The second call omits it.
  ASSERT_EQ(AddToCollection(c.library, c.image, "Brick wall #2", thumbnail.data(), kNow, c.prompts, &added),
            AddResult::kAdded);
  ASSERT_EQ(AddToCollection(c.library, c.image, "Brick wall #2", thumbnail.data(), kNow, c.prompts),
            AddResult::kAdded);
  EXPECT_TRUE(std::filesystem::exists(c.folder.File("Brickwall2.8tx")));
  EXPECT_TRUE(std::filesystem::exists(c.folder.File("Brickwall201.8tx")));
  // The fixture library held entries 0 to 2, so the first add is appended at index 3. After two
  // adds the count is 5.
  ASSERT_EQ(added, 3);
  ASSERT_EQ(c.library.count(), 5);
  const PatternEntry& entry = c.library.entry(added);
  EXPECT_EQ(HeaderName(entry.header), "Brick wall #2");
  EXPECT_EQ(entry.id(), 0x600Du);  // a database pattern keeps its identifier
  EXPECT_FALSE(entry.isFactory());
  EXPECT_EQ(entry.header.createdMinutes, CreationMinutes(kNow));
  EXPECT_EQ(entry.header.fileTime, ToFileTime(kNow));
  EXPECT_EQ(StoredThumbnail(entry), thumbnail);
  // The JPEG bytes it was loaded with are stored unchanged.
  const Bytes source = testing::ReadBytes(c.folder.File("Source.8tx"));
  const Bytes written = testing::ReadBytes(c.folder.File("Brickwall2.8tx"));
  // Offset 4904 is where a file's first entry's data begins, as ReadEntry reports for a
  // single-entry file. Comparing from there on shows the pattern data was copied unchanged behind
  // the new header and thumbnail.
  EXPECT_EQ(Bytes(written.begin() + 4904, written.end()), Bytes(source.begin() + 4904, source.end()));
  EXPECT_TRUE(c.prompts.warnings.empty());
}

TEST(AddToCollection, RefusesWhenAllHundredNamesAreTaken) {
  Collection c;
  // Takes all 100 names for base "Slab": the bare name plus Slab01 to Slab99.
  testing::WriteBytes(c.folder.File("Slab.8tx"), {1});
  for (int n = 1; n <= 99; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "Slab%02d.8tx", n);
    testing::WriteBytes(c.folder.File(name), {1});
  }
  const int before = c.FileCount();
  const auto thumbnail = Thumbnail();
  EXPECT_EQ(AddToCollection(c.library, c.image, "Slab", thumbnail.data(), kNow, c.prompts),
            AddResult::kAllNamesTaken);
  // The refused add creates no file, including no file without an extension. The library stays at
  // its 3 entries and the user gets exactly one warning.
  EXPECT_EQ(c.FileCount(), before);
  EXPECT_FALSE(std::filesystem::exists(c.folder.File("Slab")));
  EXPECT_EQ(c.library.count(), 3);
  ASSERT_EQ(c.prompts.warnings.size(), 1u);
}

TEST(AddToCollection, BacktickMarksAFactoryPatternThatCannotBeRemoved) {
  Collection c;
  const auto thumbnail = Thumbnail();
  int added = -1;
  // A trailing backtick is stripped from both the stored name and the file name, and it sets the
  // factory flag instead.
  ASSERT_EQ(AddToCollection(c.library, c.image, "Slate`", thumbnail.data(), kNow, c.prompts, &added),
            AddResult::kAdded);
  const PatternEntry& entry = c.library.entry(added);
  EXPECT_EQ(HeaderName(entry.header), "Slate");
  EXPECT_TRUE(entry.isFactory());
  EXPECT_TRUE(std::filesystem::exists(c.folder.File("Slate.8tx")));

  PatternImage edit;
  SelectPattern(edit, c.library.entry(added));
  c.library.lastChosen = added;
  // Removing the factory entry returns 0 and gives a warning without asking anything, so the file
  // stays.
  EXPECT_EQ(RemoveFromCollection(c.library, edit, c.prompts), 0);
  EXPECT_EQ(c.prompts.warnings, std::vector<std::string>{"Can't delete factory pattern"});
  EXPECT_TRUE(c.prompts.questions.empty());
  EXPECT_TRUE(std::filesystem::exists(c.folder.File("Slate.8tx")));
}

TEST(RemoveFromCollection, AsksAndRemovesTheWholeFile) {
  // Runs once answering no and once answering yes. Each pass uses a fresh fixture, because a yes
  // deletes the file.
  for (bool answer : {false, true}) {
    Collection c;
    ScriptedPrompts prompts(answer);
    const std::string path = c.folder.File("Source.8tx");
    // The return value is the number of files removed: 1 after a yes, 0 after a no.
    EXPECT_EQ(RemoveFromCollection(c.library, c.image, prompts), answer ? 1 : 0);
    ASSERT_EQ(prompts.questions.size(), 1u);
    // The question is the full path, a blank line, then the sentence.
    EXPECT_EQ(prompts.questions[0], path + "\n\nDo you really want to delete this file?");
    EXPECT_EQ(std::filesystem::exists(path), !answer);
    // A removed entry is kept in the library but marked invalid, so index 2 stays in place.
    EXPECT_EQ(c.library.entry(2).valid, !answer);
  }
}

// An imported pattern's file lies wherever the user keeps it: Remove refuses
// it, asks nothing and leaves the file, even when the chosen viewer entry is
// an ordinary one of the collection.
TEST(RemoveFromCollection, LeavesFilesOutsideTheCollectionAlone) {
  Collection c;
  TempFolder elsewhere;
  const std::string own = elsewhere.File("Mine.8tx");
  testing::WriteBytes(own, testing::EntryBytes(12, 8, 0xBEEF, "Mine", kJan));
  PatternEntry imported;
  // Reads the entry straight from a folder outside the collection, without adding it to the
  // library.
  ReadEntry(imported, own.c_str(), 0);
  // Clears the identifier, which is the value a JPEG read by ReadEntry also gets.
  imported.header.patternId = 0;
  PatternImage edit;
  SelectPattern(edit, imported);
  ScriptedPrompts prompts(true);
  EXPECT_EQ(RemoveFromCollection(c.library, edit, prompts), 0);
  EXPECT_EQ(prompts.warnings, std::vector<std::string>{"This pattern is not in the collection: its file is left alone"});
  EXPECT_TRUE(prompts.questions.empty());
  EXPECT_TRUE(std::filesystem::exists(own));
  EXPECT_TRUE(c.library.entry(2).valid);
}

TEST(RemoveFromCollection, RefusesTheBuiltInPatterns) {
  Collection c;
  for (int position : {0, 1}) {
    PatternImage edit;
    // Positions 0 and 1 of the displayed order are the two built-in entries. Each refusal returns
    // 0 and adds one warning.
    SelectPattern(edit, c.library.displayed(position));
    c.library.lastChosen = position;
    EXPECT_EQ(RemoveFromCollection(c.library, edit, c.prompts), 0);
  }
  const std::vector<std::string> expected(2, "Can't delete virtual pattern");
  EXPECT_EQ(c.prompts.warnings, expected);
  EXPECT_TRUE(c.prompts.questions.empty());
}

TEST(BuildHeader, NewIdentifierFromTheDataForImportsAndTheInputImage) {
  Collection c;
  PatternImage none;
  PatternHeader header;
  // With no pattern selected there is nothing to describe, so BuildHeader fails.
  EXPECT_FALSE(BuildHeader(header, none, "x", 100, kNow));

  // "Input Image": encoded at quality 100, identifier = checksum of the data.
  const Bytes pixels = testing::TestPixels(20, 10);
  PatternImage edit;
  edit.dialogOpen = true;
  // A 20 by 10 source of 3-byte pixels with a row stride of 60 bytes (20 × 3), used because the
  // dialog is open.
  edit.virtualSource = {pixels.data(), 20, 10, 3, 60};
  SelectPattern(edit, c.library.entry(1));
  ASSERT_TRUE(BuildHeader(header, edit, "From image", 100, kNow));
  ASSERT_FALSE(edit.jpeg.empty());
  // Byte 3 of the encoded data is 0xE0, so it starts with the same marker sequence the JPEG tests
  // require.
  EXPECT_EQ(edit.jpeg[3], 0xE0);
  EXPECT_EQ(header.patternId, DataChecksum(edit.jpeg.data(), edit.jpeg.size()));
  EXPECT_EQ(header.dataSize, edit.jpeg.size());
  EXPECT_EQ(header.width, 20);
  EXPECT_EQ(header.height, 10);
  EXPECT_EQ(header.bytesPerPixel, 3);
  EXPECT_EQ(header.flags, 0u);
  EXPECT_EQ(header.fileTime, header.fileTime2);
  EXPECT_EQ(header.statistics[19], 255);
  EXPECT_EQ(header.statistics[11], 0);
  const HeaderBytes bytes = EncodeHeader(header);
  // The encoded header passes the validity check, so BuildHeader has filled in a matching
  // checksum.
  EXPECT_TRUE(IsValidHeader(bytes.data()));

  // Quality 101 marks a factory pattern and encodes at 100.
  PatternImage again;
  again.dialogOpen = true;
  again.virtualSource = edit.virtualSource;
  SelectPattern(again, c.library.entry(1));
  PatternHeader factory;
  ASSERT_TRUE(BuildHeader(factory, again, "From image", 101, kNow));
  EXPECT_EQ(factory.flags, kFlagFactory);
  // Quality 101 adds only the factory flag. Encoding the same source gives the same bytes as
  // quality 100.
  EXPECT_EQ(again.jpeg, edit.jpeg);
}

TEST(BuildHeader, APatternWithoutPixelsIsNotWritten) {
  Collection c;
  PatternImage edit;
  // Entry 0 is the default pattern, which has no pixels, so the add is refused with kNoPattern and
  // writes no file.
  SelectPattern(edit, c.library.entry(0));
  const auto thumbnail = Thumbnail();
  const int before = c.FileCount();
  EXPECT_EQ(AddToCollection(c.library, edit, "Nothing", thumbnail.data(), kNow, c.prompts), AddResult::kNoPattern);
  EXPECT_EQ(c.FileCount(), before);
}

}  // namespace
}  // namespace corvane::tessaform
