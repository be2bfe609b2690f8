#pragma once
// What the portable registry store tells the user on standard error when it
// cannot do what was asked, or does something on its own (setting a damaged
// file aside). Each notice is given once per process and settings file,
// except the setting aside, which happens once per damaged file anyway.

#include <cstddef>
#include <string>

namespace corvane::platform::portable {

// The path is the null device: "no settings".
void NoticeSettingsOff(const std::string& path);
// The path is a folder, device or pipe: it is neither read nor replaced.
void NoticeNotAFile(const std::string& path);
void NoticeReadOnly(const std::string& path);
void NoticeUnreadable(const std::string& path, int error);
void NoticeUnwritable(const std::string& path, int error);
// Lines that cannot be read are left out of what is read.
void NoticeDamaged(const std::string& path, std::size_t lines, std::size_t firstLine);
// The damaged file was kept as `copy` and replaced by what could be read.
void NoticeSetAside(const std::string& path, const std::string& copy, std::size_t lines, std::size_t firstLine);

}  // namespace corvane::platform::portable
