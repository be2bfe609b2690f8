#pragma once
// Dialog descriptions: small text files compiled into the classic Windows
// dialog template (DLGTEMPLATE and DLGITEMTEMPLATE records), the bytes both
// Windows and the portable platform read.
//
// A description, one statement a line, '#' comments:
//   size <cx> <cy>                       dialog units
//   style <word>...                      popup caption sysmenu modalframe center border
//   font <points> <face with spaces>     adds DS_SETFONT
//   button|edit|combo <id> <x> <y> <cx> <cy> [<word>...]
//   include <file>                       another description's statements, in place
// Controls are child windows, visible unless "hidden"; their words are
// tabstop vscroll hscroll border group disabled hidden, for buttons default,
// for edits autohscroll readonly, for combo boxes simple dropdown
// dropdownlist autohscroll sort. A word may also be a number (0x...) to or in.

#include <string>
#include <vector>

namespace rescomp {

// Compiles the description at `path`. `filesRead` gets every file read (the
// description and what it includes). False with `error` ("<file>:<line>: ...").
bool CompileDialog(const std::string& path, std::string& bytes,
                   std::vector<std::string>& filesRead, std::string& error);

}  // namespace rescomp
