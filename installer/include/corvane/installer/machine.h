#pragma once
// The machine the installer looks at and writes to. Its paths are written the
// way Windows writes them ("C:\Program Files\..."), as registry values and the
// editors' settings files hold them. On Windows they are used as they are.
// Elsewhere a folder stands for each drive: "C:\Program Files\Ed" names
// <folder of C>/Program Files/Ed, each existing component found without regard
// to case, as Windows would find it.

#include <map>
#include <string>
#include <string_view>

namespace corvane::installer {

class Machine {
 public:
  // Lets `folder` (a path of this system) stand for the drive `letter`. Once
  // any drive has a stand-in, paths on other drives name nothing.
  void SetDriveFolder(char letter, std::string folder);
  // The folder where editors keep their .ini files, as a path of this system;
  // by default the platform's Windows folder.
  void SetWindowsFolder(std::string folder) { windowsFolder_ = std::move(folder); }
  std::string WindowsFolder() const;

  // The path of this system for a machine path; empty when it names nothing
  // (a relative path, or a drive without a stand-in). A path that already is
  // one of this system's (it starts with '/', or is a network path "\\...")
  // passes unchanged. A trailing separator is kept.
  std::string NativePath(std::string_view path) const;

 private:
  std::map<char, std::string> drives_;
  std::string windowsFolder_;
};

// Lower-cases ASCII letters only: the rules compare paths as Windows does,
// whatever the locale.
std::string LowerAscii(std::string_view text);
bool IsAsciiLetter(char c);

// Whether the machine path names a folder that can be made the current
// folder (the current folder is kept as it was).
bool CanEnterFolder(const Machine& machine, std::string_view path);

// Keeps the process's current folder: the installer moves it while it tests
// folders and puts it back afterwards.
class CurrentFolderKeeper {
 public:
  CurrentFolderKeeper();
  ~CurrentFolderKeeper();
  CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
  CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;

 private:
  std::string folder_;
};

}  // namespace corvane::installer
