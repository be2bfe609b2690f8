/*
 * Tests the pattern file format: header encoding and its checksum, time conversion, how ReadEntry
 * finds an entry's data and the next entry, and the rules AddFile uses to accept, skip or stop.
 * Most AddFile tests start from LibraryWithDefault, which holds only the default entry at 0. So
 * count() - 1 is the number of entries taken from the file. The final test checks that SortLibrary
 * orders loaded entries by file time.
 */
#include <gtest/gtest.h>

#include "corvane/tessaform/patterns/pattern_library.h"
#include "pattern_fixture.h"

namespace corvane::tessaform {
namespace {

using testing::Bytes;
using testing::TempFolder;

const PatternTime kJan{2005, 1, 10, 8, 30, 0, 0};
const PatternTime kFeb{2005, 2, 10, 8, 30, 0, 0};
const PatternTime kMar{2005, 3, 10, 8, 30, 0, 0};

// A library holding only the default entry at index 0, with a matching one-element order.
PatternLibrary LibraryWithDefault() {
  PatternLibrary library;
  library.entries.push_back(std::make_unique<PatternEntry>(MakeDefaultEntry()));
  library.order.push_back(0);
  return library;
}

TEST(PatternHeader, EncodeDecodeKeepsEveryField) {
  PatternHeader h;
  h.signature = kPatternSignature;
  h.patternId = 0x89ABCDEF;
  SetHeaderName(h, "Granite");
  h.createdMinutes = 1073635199;
  // Gives each field a distinct value, including a negative height. A round trip must then
  // reproduce every byte.
  for (int i = 0; i < 24; ++i) h.statistics[i] = static_cast<std::uint8_t>(i * 11);
  h.flags = 1;
  h.fileTime = 0x01C4F00DDEADBEEFull;
  h.fileTime2 = 0x01C4F00DDEADBEEEull;
  h.dataSize = 123456;
  h.checksum = 0xCAFEBABE;
  h.reserved = {1, 2, 3, 4, 5, 6, 7, 8};
  h.height = -2;
  h.width = 300;
  h.bytesPerPixel = 3;
  h.kind = kKindImage;
  const HeaderBytes bytes = EncodeHeader(h);
  EXPECT_EQ(bytes[0], 0x12);
  EXPECT_EQ(bytes[3], 0xAB);
  EXPECT_EQ(bytes[102], 0x20);
  EXPECT_EQ(bytes[103], 0x32);
  // Encode, decode and encode again gives identical bytes, so no field is lost or narrowed.
  const HeaderBytes again = EncodeHeader(DecodeHeader(bytes.data()));
  EXPECT_EQ(again, bytes);
  EXPECT_EQ(DecodeHeader(bytes.data()).height, -2);
  EXPECT_EQ(HeaderName(DecodeHeader(bytes.data())), "Granite");
}

TEST(PatternHeader, ChecksumCoversBytes0To101ExceptWhereItIsStored) {
  const Bytes entry = testing::EntryBytes(8, 8, 0x1234, "Probe", kJan);
  ASSERT_TRUE(IsValidHeader(entry.data()));
  struct Case {
    int offset;
    bool covered;
  };
  // Bytes 84 to 87 hold the stored checksum and 102 to 103 lie past the covered range, so changing
  // them leaves the checksum unchanged. Every other listed byte changes it.
  const Case cases[] = {{0, true},   {4, true},   {8, true},   {31, true},   {60, true},  {83, true},
                        {84, false}, {85, false}, {87, false}, {88, true},   {95, true},  {96, true},
                        {101, true}, {102, false}, {103, false}};
  for (const Case& c : cases) {
    Bytes changed = entry;
    // Flips one bit of one byte and compares the recomputed checksum with the original.
    changed[c.offset] ^= 0x04;
    EXPECT_EQ(HeaderChecksum(changed.data()) != HeaderChecksum(entry.data()), c.covered) << "byte " << c.offset;
  }
}

TEST(PatternTime, CreationMinutesAndFileTimes) {
  const PatternTime leapDay{2004, 2, 29, 23, 59, 0, 0};
  EXPECT_EQ(CreationMinutes(leapDay), 1073635199u);
  // File times count 100-nanosecond ticks from 1601. The Unix epoch is therefore
  // 116444736000000000 ticks.
  EXPECT_EQ(ToFileTime(PatternTime{1601, 1, 1, 0, 0, 0, 0}), 0u);
  EXPECT_EQ(ToFileTime(PatternTime{1970, 1, 1, 0, 0, 0, 0}), 116444736000000000ull);
  const PatternTime moment{2026, 12, 31, 23, 59, 58, 999};
  const PatternTime back = FromFileTime(ToFileTime(moment));
  // The round trip keeps the last day of the year and the millisecond.
  EXPECT_EQ(ToFileTime(back), ToFileTime(moment));
  EXPECT_EQ(back.day, 31);
  EXPECT_EQ(back.millisecond, 999);
}

TEST(ReadEntry, FindsDataAndNextEntryOffsets) {
  TempFolder folder;
  const Bytes first = testing::EntryBytes(10, 6, 0x1111, "First", kJan);
  const Bytes second = testing::EntryBytes(7, 9, 0x2222, "Second", kFeb);
  testing::WriteBytes(folder.File("two.8tx"), testing::Concat(first, second));
  PatternEntry entry;
  ReadEntry(entry, folder.File("two.8tx").c_str(), 0);
  EXPECT_EQ(entry.id(), 0x1111u);
  // The first entry's data starts at 4904, and its next entry starts right after its bytes.
  EXPECT_EQ(entry.dataOffset, 4904u);
  EXPECT_EQ(entry.nextOffset, first.size());
  EXPECT_EQ(entry.header.width, 10);
  EXPECT_EQ(entry.header.height, 6);
  // The stored thumbnail sits inside the two-pixel frame.
  EXPECT_EQ(entry.thumbnail[0], 0);
  // The stored thumbnail is drawn inside a two-pixel frame of a 44-wide image. Pixel (0,0) is 0,
  // pixel (1,1) is 254, and pixel (2,2) takes the first stored bytes after the header.
  EXPECT_EQ(entry.thumbnail[(1 * 44 + 1) * 3], 254);
  EXPECT_EQ(entry.thumbnail[(2 * 44 + 2) * 3 + 1], first[kHeaderSize + 1]);

  ReadEntry(entry, folder.File("two.8tx").c_str(), entry.nextOffset);
  EXPECT_EQ(entry.id(), 0x2222u);
  // nextOffset 0 after the last entry means there is no further entry.
  EXPECT_EQ(entry.nextOffset, 0u);
}

TEST(ReadEntry, ForcesTheNameToEndWithin23Characters) {
  TempFolder folder;
  Bytes entry = testing::EntryBytes(4, 4, 0x77, "", kJan);
  // Fills bytes 8 to 31 with 'N', leaving no terminator, and reseals so the header stays valid.
  // Only 23 characters are kept.
  for (int i = 8; i < 32; ++i) entry[i] = 'N';
  testing::ResealHeader(entry, 0);
  testing::WriteBytes(folder.File("long.8tx"), entry);
  PatternEntry read;
  ReadEntry(read, folder.File("long.8tx").c_str(), 0);
  EXPECT_EQ(read.id(), 0x77u);
  EXPECT_EQ(HeaderName(read.header), std::string(23, 'N'));
}

TEST(ReadEntry, JfifFileIsOnePatternNamedAfterTheFile) {
  TempFolder folder;
  const Bytes jpeg = testing::JpegBytes(21, 13);
  ASSERT_GE(jpeg.size(), 4u);
  testing::WriteBytes(folder.File("brick.old.jpg"), jpeg);
  PatternEntry entry;
  ReadEntry(entry, folder.File("brick.old.jpg").c_str(), 0);
  EXPECT_EQ(entry.header.signature, kPatternSignature);
  // A JFIF file becomes one image entry with identifier 0 and data at offset 0. Its size is read
  // from the JPEG, and its name is the file name without its last extension.
  EXPECT_EQ(entry.id(), 0u);
  EXPECT_EQ(entry.header.kind, kKindImage);
  EXPECT_EQ(entry.header.width, 21);
  EXPECT_EQ(entry.header.height, 13);
  EXPECT_EQ(entry.header.dataSize, jpeg.size());
  EXPECT_EQ(entry.dataOffset, 0u);
  EXPECT_EQ(HeaderName(entry.header), "brick.old");
  EXPECT_EQ(entry.path, folder.File("brick.old.jpg"));

  // An Exif file (FF D8 FF E1) is not taken as a pattern.
  Bytes exif = jpeg;
  // Changing the marker to E1 turns the file into Exif. ReadEntry then leaves a default entry with
  // noData and an empty path.
  exif[3] = 0xE1;
  testing::WriteBytes(folder.File("photo.jpg"), exif);
  ReadEntry(entry, folder.File("photo.jpg").c_str(), 0);
  EXPECT_EQ(HeaderName(entry.header), "default raw");
  EXPECT_TRUE(entry.noData);
  EXPECT_TRUE(entry.path.empty());
}

TEST(AddFile, KeepsOnlyTheEntriesBeforeTheFirstDamagedOne) {
  const Bytes a = testing::EntryBytes(8, 8, 0xA, "Alpha", kJan);
  const Bytes b = testing::EntryBytes(8, 8, 0xB, "Beta", kFeb);
  struct Case {
    const char* what;
    int damagedEntry;  // 0: first, 1: second
    int offset;        // byte of that entry's header to change
    int expected;      // entries added
    bool reseal;
  };
  // Reading stops at the first damaged entry and keeps the ones before it. Only the signature case
  // is resealed, so its checksum passes and the signature check alone rejects it.
  const Case cases[] = {
      {"second entry with a wrong checksum", 1, 84, 1, false},
      {"one changed name byte in the first", 0, 12, 0, false},
      {"reserved byte 90 of the first", 0, 90, 0, false},
      {"wrong signature of the first", 0, 1, 0, true},
      {"stored checksum of the first", 0, 86, 0, false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    Bytes file = testing::Concat(a, b);
    const std::size_t start = c.damagedEntry == 0 ? 0 : a.size();
    file[start + c.offset] ^= 0x01;
    if (c.reseal) testing::ResealHeader(file, start);
    testing::WriteBytes(folder.File("p.8tx"), file);
    PatternLibrary library = LibraryWithDefault();
    AddFile(library, folder.File("p.8tx"), false);
    EXPECT_EQ(library.count() - 1, c.expected) << c.what;
  }
}

TEST(AddFile, SkipsAValidEntryWithIdentifierZeroAndGoesOn) {
  // A middle entry with identifier 0 is not kept; reading continues behind it.
  const Bytes a = testing::EntryBytes(8, 8, 0xA, "Alpha", kJan);
  Bytes zero = testing::EntryBytes(8, 8, 0xB, "Zero", kFeb);
  // Zeroes the identifier bytes, then reseals so the entry still passes the header checks.
  for (int i = 4; i < 8; ++i) zero[i] = 0;
  testing::ResealHeader(zero, 0);
  const Bytes c = testing::EntryBytes(8, 8, 0xC, "Gamma", kMar);
  TempFolder folder;
  testing::WriteBytes(folder.File("p.8tx"), testing::Concat(testing::Concat(a, zero), c));
  PatternLibrary library = LibraryWithDefault();
  const int last = AddFile(library, folder.File("p.8tx"), false);
  ASSERT_EQ(library.count(), 3);
  EXPECT_EQ(library.entry(1).id(), 0xAu);
  EXPECT_EQ(library.entry(2).id(), 0xCu);
  // AddFile returns the index of the last entry it added: 2 here, for 0xC.
  EXPECT_EQ(last, 2);
}

TEST(AddFile, JpegUnderThePatternExtensionAndMissingFilesAddNothing) {
  TempFolder folder;
  testing::WriteBytes(folder.File("photo.8tx"), testing::JpegBytes(16, 16));
  PatternLibrary library = LibraryWithDefault();
  // Unlike ReadEntry on a .jpg file, AddFile reads no JPEG stored under the pattern extension.
  // Missing and empty files also add nothing and return 0.
  EXPECT_EQ(AddFile(library, folder.File("photo.8tx"), false), 0);
  EXPECT_EQ(AddFile(library, folder.File("missing.8tx"), false), 0);
  testing::WriteBytes(folder.File("empty.8tx"), {});
  EXPECT_EQ(AddFile(library, folder.File("empty.8tx"), false), 0);
  EXPECT_EQ(library.count(), 1);
}

TEST(AddFile, StopsAt1023Entries) {
  const Bytes one = testing::EntryBytes(2, 2, 0x5EED, "Many", kJan);
  Bytes file;
  for (int i = 0; i < 1100; ++i) file.insert(file.end(), one.begin(), one.end());
  TempFolder folder;
  testing::WriteBytes(folder.File("many.8tx"), file);
  PatternLibrary library = LibraryWithDefault();
  // With the default entry already present, the last entry added lands at index kMaxLibraryEntries
  // - 1. Both the entries and the order stop at the cap.
  EXPECT_EQ(AddFile(library, folder.File("many.8tx"), true), kMaxLibraryEntries - 1);
  EXPECT_EQ(library.count(), kMaxLibraryEntries);
  EXPECT_EQ(static_cast<int>(library.order.size()), kMaxLibraryEntries);
}

TEST(AddFile, TruncatedFiles) {
  const Bytes a = testing::EntryBytes(12, 12, 0xA, "Alpha", kJan);
  const Bytes b = testing::EntryBytes(12, 12, 0xB, "Beta", kFeb);
  const Bytes whole = testing::Concat(a, b);
  struct Case {
    const char* where;
    std::size_t length;
    int listed;
    bool firstHasPixels;
  };
  // A cut inside a header or thumbnail drops that entry. A cut inside the JPEG data still lists
  // the entry, but selecting it gives no pixels and marks it noData.
  const Case cases[] = {
      {"inside the first header", 60, 0, false},
      {"inside the first thumbnail", kHeaderSize + 100, 0, false},
      {"inside the first JPEG data", kHeaderSize + kStoredThumbnailBytes + 20, 1, false},
      {"inside the second header", a.size() + 50, 1, true},
      {"inside the second JPEG data", whole.size() - 5, 2, true},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    testing::WriteBytes(folder.File("cut.8tx"), Bytes(whole.begin(), whole.begin() + static_cast<long>(c.length)));
    PatternLibrary library = LibraryWithDefault();
    AddFile(library, folder.File("cut.8tx"), false);
    ASSERT_EQ(library.count() - 1, c.listed) << c.where;
    if (c.listed == 0) continue;
    PatternImage image;
    EXPECT_EQ(SelectPattern(image, library.entry(1)), 1) << c.where;
    EXPECT_EQ(image.pixels != nullptr, c.firstHasPixels) << c.where;
    EXPECT_EQ(library.entry(1).noData, !c.firstHasPixels) << c.where;
  }
}

TEST(SortLibrary, OrdersByFileTimeKeepingTheBuiltInPositionsAndTies) {
  TempFolder folder;
  PatternLibrary library;
  LoadPatternLibrary(library, folder.path(), {}, {});
  // File times for entries 2 to 5 in load order. Entries 3 and 5 share the January time.
  const PatternTime times[] = {kMar, kJan, kFeb, kJan};
  for (int i = 0; i < 4; ++i) {
    const std::string path = folder.File(std::to_string(i) + ".8tx");
    testing::WriteBytes(path, testing::EntryBytes(4, 4, 0x100u + i, "P", times[i]));
    AddFile(library, path, false);
  }
  SortLibrary(library);
  // Built-ins stay at 0 and 1. Then come Jan (3), Jan (5) with the tie kept in load order, Feb (4)
  // and Mar (2).
  const std::vector<int> expected = {0, 1, 3, 5, 4, 2};
  EXPECT_EQ(library.order, expected);
}

}  // namespace
}  // namespace corvane::tessaform
