#include "corvane/presets/preset_names.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

struct NameCase {
  const char* input;
  const char* expected;
};

TEST(PrettifyResourceNameTest, TurnsResourceNamesIntoDisplayNames) {
  const NameCase cases[] = {
      {"THE_WALL", "The Wall"},
      {"X-CHECKERS", "X-Checkers"},
      {"JEWEL_MOUNTING", "Jewel Mounting"},
      {"AB3:CD.8BF", "Ab3cd.8bf"},
      {"AB__CD__EF.8BF", "AbCdEf.8bf"},
      {"ABC_", "Abc_"},  // the last character is never examined
      {"STAINEDGLASS", "Stainedglass"},
      {"DANCE_FLOOR", "Dance Floor"},
      {"AQUALUME.8BF", "Aqualume.8bf"},
      {"READ_ME.HTM", "Read Me.htm"},
      {"O'NEIL_S", "O'neil S"},   // no capital after an apostrophe
      {"V2B", "V2B"},             // a digit other than 8 capitalises the next letter
      {"V8B", "V8b"},
      {"A___B", "A B"},           // "__" joins, the third '_' is a space
      {"A:_B", "A_b"},            // the character moving into the place of ':' is not examined
      {"AB__", "Ab"},
      {"A", "A"},
      {"", ""},
      {"_", "_"},
      {"__", ""},                 // position 0 lies before the last character
      {"A__:", "A"},              // a join at the tail, then ':' deleted: the text ends at p
      {"AB:", "Ab:"},             // the last character is never examined
      {"A:__", "A__"},            // after ':' goes, the join lies at the end and is not examined
  };
  for (const NameCase& c : cases) EXPECT_EQ(PrettifyResourceName(c.input), c.expected) << c.input;
}

TEST(ResourceNameFromEntryTest, TurnsEntriesBackIntoResourceNames) {
  const NameCase cases[] = {
      {"Jewel Mounting", "JEWEL_MOUNTING"},
      {"The Wall", "THE_WALL"},
      {"X-Checkers", "X-CHECKERS"},
      {"Floor Tiles ", "FLOOR_TILES "},  // a space in the last position stays
      {"a  b", "A__B"},
      {"SAVE USER PRESET", "SAVE_USER_PRESET"},
      {" ", " "},
      {"", ""},
  };
  for (const NameCase& c : cases) EXPECT_EQ(ResourceNameFromEntry(c.input), c.expected) << c.input;
}

TEST(ResourceNameFromEntryTest, InvertsPrettifyForTheFactoryPresetNames) {
  const char* names[] = {"BOW", "DANCE_FLOOR", "JEWEL_MOUNTING", "OCTAGONAL_STAR", "FLOOR_TILES", "LION_SHIELD",
                         "STAINEDGLASS", "THE_WALL", "X-CHECKERS", "WHITEFRAME"};
  for (const char* name : names) EXPECT_EQ(ResourceNameFromEntry(PrettifyResourceName(name)), name);
}

TEST(StripListPrefixTest, RemovesOnePrefixAndTrailingSpaces) {
  const NameCase cases[] = {
      {">Last Used", "Last Used"},
      {"?Broken", "Broken"},
      {">>Twice", ">Twice"},
      {"Plain  ", "Plain"},
      {"> Inner space kept ", " Inner space kept"},
      {">", ""},
      {"   ", ""},
      {"", ""},
      {"!Other", "!Other"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(StripListPrefix(c.input), c.expected) << c.input;
}

TEST(PrependListPrefixTest, PutsOneCharacterInFront) {
  EXPECT_EQ(PrependListPrefix("Slate", '>'), ">Slate");
  EXPECT_EQ(PrependListPrefix("", '?'), "?");
  EXPECT_EQ(StripListPrefix(PrependListPrefix("My preset", '>')), "My preset");
}

}  // namespace
}  // namespace corvane
