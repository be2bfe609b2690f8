/*
 * Turns the installer's arguments into a CommandLine and runs the non-dialog front end.
 * ParseCommandLine sets the action, the install folder, which products are left out, and the drive
 * and Windows folders of the machine. The session is then built from that machine (see
 * native_main.cpp), and CommandLineFrontEnd::Run either prints the candidate entries the dialog
 * would show, with the browse entry last, or installs into the folder and reports each file. Run
 * treats every action other than Install as a listing.
 */
#include "command_line.h"

#include <cstdio>

namespace corvane::installer {
namespace {

// Gives the phrase printed after the file name, as in "installer: NAME cannot be created";
// "failed" covers a value outside the listed kinds.
const char* FailureText(InstallFailure::Kind kind) {
  switch (kind) {
    case InstallFailure::Kind::Create: return "cannot be created";
    case InstallFailure::Kind::ShortWrite: return "could not be written completely";
    case InstallFailure::Kind::Close: return "could not be closed";
    case InstallFailure::Kind::RefusedName: return "has a name that would leave the folder";
    case InstallFailure::Kind::Interrupted: return "is missing from the payload; nothing after it was written";
  }
  return "failed";
}

// Compares ASCII-lowercased text with each product's label and key, so "purlo2000" matches
// "Purlo2000". Only the first matching product is unchecked, and unchecking it again changes
// nothing. An unknown name returns false so the caller can report it.
bool UncheckProduct(const std::string& name, ProductChoice& checked) {
  const std::string wanted = LowerAscii(name);
  for (std::size_t i = 0; i < kProducts.size(); ++i) {
    if (LowerAscii(kProducts[i].label) == wanted || LowerAscii(kProducts[i].key) == wanted) {
      checked[i] = false;
      return true;
    }
  }
  return false;
}

}  // namespace

const char* const kCommandLineUsage =
    "usage: installer [--drive L=FOLDER]... [--windows-folder FOLDER]\n"
    "                 [--list | --install FOLDER [--uncheck PRODUCT]...]\n"
    "\n"
    "Searches for image editors' plug-ins folders as the Windows installer does,\n"
    "on a machine made of folders: --drive C=/srv/winc lets /srv/winc stand for\n"
    "drive C: (paths on drives without a folder name nothing). The registry is\n"
    "the portable registry file ($CORVANE_REGISTRY); the Windows folder, where\n"
    ".ini files are read, is --windows-folder, else $CORVANE_WINDOWS_DIR.\n"
    "\n"
    "Without --list or --install the installer's dialog opens: in a window when\n"
    "there is a display, else headless (CORVANE_UI_SCRIPT replays a script).\n"
    "\n"
    "  --list             print the folder list the installer offers\n"
    "  --install FOLDER   write the payload into FOLDER (\"C:\\...\\Corvane\\\" or a\n"
    "                     path of this system), creating its last folder\n"
    "  --uncheck PRODUCT  leave out a product (its label or key, e.g. Purlo2000)\n"
    "\n"
    "Exit codes: 0 done, 1 installation failed, 2 bad arguments, 3 another copy\n"
    "of the installer is running.\n";

// Arguments are read left to right. The last of --list and --install decides the action, so
// "--install X --list" only lists, although the folder is still stored. --uncheck and --drive may
// repeat, and any problem stops parsing with the reason in error.
bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& line, std::string& error) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Takes the next argument as this option's value and moves i past it, so the loop does not
    // read the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        error = option + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (option == "--list") {
      line.action = CommandLine::Action::List;
    } else if (option == "--install") {
      if (!value(line.folder)) return false;
      line.action = CommandLine::Action::Install;
    } else if (option == "--uncheck") {
      if (!value(text)) return false;
      if (!UncheckProduct(text, line.checked)) {
        error = "unknown product: " + text;
        return false;
      }
    } else if (option == "--drive") {
      if (!value(text)) return false;
      // Needs a letter, '=' and at least one more character: "C=/srv/winc" is accepted, while "C="
      // (too short) and "CC=x" are refused. The letter is passed on in the case it was given.
      if (text.size() < 3 || !IsAsciiLetter(text[0]) || text[1] != '=') {
        error = "--drive wants L=FOLDER, not " + text;
        return false;
      }
      line.machine.SetDriveFolder(text[0], text.substr(2));
    } else if (option == "--windows-folder") {
      if (!value(text)) return false;
      line.machine.SetWindowsFolder(text);
    } else {
      error = "unknown option: " + option;
      return false;
    }
  }
  return true;
}

// Stored folder and product choices are used only by the Install action.
int CommandLineFrontEnd::Run(InstallerSession& session) {
  if (line_.action != CommandLine::Action::Install) {
    for (const std::string& entry : session.candidates().EntryTexts()) std::printf("%s\n", entry.c_str());
    // kBrowseEntry is printed by size and data pointer through "%.*s", so it does not need a
    // terminating null.
    std::printf("%.*s\n", static_cast<int>(kBrowseEntry.size()), kBrowseEntry.data());
    return kExitDone;
  }

  const InstallReport report = session.Install(line_.folder, line_.checked);
  // When the folder itself cannot be used, no per-file lines are printed at all.
  if (!report.folderUsable) {
    std::fprintf(stderr, "installer: the folder %s cannot be used\n", line_.folder.c_str());
    return kExitInstallFailed;
  }
  // Written and skipped files go to stdout and failures to stderr, so each stream can be captured
  // separately.
  for (const std::string& name : report.written) std::printf("written  %s\n", name.c_str());
  for (const std::string& name : report.skipped) std::printf("skipped  %s\n", name.c_str());
  for (const InstallFailure& failure : report.failures) {
    std::fprintf(stderr, "installer: %s %s\n", failure.name.c_str(), FailureText(failure.kind));
  }
  // The exit code follows report.Succeeded(), after every line of the report has been printed.
  if (!report.Succeeded()) {
    std::fprintf(stderr, "installer: the installation into %s is not complete\n", line_.folder.c_str());
    return kExitInstallFailed;
  }
  return kExitDone;
}

}  // namespace corvane::installer
