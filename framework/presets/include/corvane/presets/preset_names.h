// Conversions between resource names, preset list entries and stored names.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Turns an all-capitals resource name into a display name: "__" joins words
// with a capital, "_" is a space, ":" joins without a capital, and after a
// character other than a letter, apostrophe, '.' or '8' the next is a capital.
// THE_WALL -> "The Wall", AB__CD__EF.8BF -> "AbCdEf.8bf".
std::string PrettifyResourceName(std::string_view name);

// Turns a list entry back into a resource name: letters to capitals, every
// space except one in the last position to '_'.
std::string ResourceNameFromEntry(std::string_view entry);

// Removes one leading '>' or '?', then all trailing spaces.
std::string StripListPrefix(std::string_view entry);

// Puts `prefix` in front of `text` ('>' valid user preset, '?' invalid one).
std::string PrependListPrefix(std::string_view text, char prefix);

}  // namespace corvane
