// The searches in their fixed order.
#include "corvane/installer/detection.h"

namespace corvane::installer {
namespace {

using platform::RegistryRoot;

// Looks up the program folder registered at root\key\subkey and proposes its `subfolder`;
// AddCandidate then cuts the path back to a folder that exists and normalises it. When no program
// folder is found, nothing is added.
void AddProgramSubfolder(HostDetector& detector, RegistryRoot root, std::string_view key,
                         std::string_view subkey, std::string_view subfolder) {
  if (const auto folder = detector.ProgramFolderOfClass(root, key, subkey)) {
    detector.AddCandidate(*folder + std::string(subfolder));
  }
}

// Only the "shell\open\command" entry of the document class in the classes root is used.
// ScanSettingsFile reads the named file in that program's folder as a binary settings file.
void ScanProgramSettingsFile(HostDetector& detector, std::string_view documentClass, std::string_view file) {
  if (const auto folder = detector.ProgramFolderOfClass(RegistryRoot::ClassesRoot, documentClass,
                                                        "shell\\open\\command")) {
    detector.ScanSettingsFile(*folder + std::string(file));
  }
}

}  // namespace

// The calls run in a fixed order that is also the order of the list. CandidateList keeps entries
// in the order they are added and drops later copies of a path, so an earlier search decides a
// folder's place. Once 20 entries are listed, later searches add nothing.
CandidateList DetectHosts(const Machine& machine) {
  HostDetector detector(machine);

  // An empty product word accepts every key below "software\corvane".
  detector.ScanVendorKeys("corvane", "", "", "");  // our filters' "PluginsDir"
  detector.ScanVendorKeys("adobe", "photoshop", "", "");
  detector.ScanVendorKeys("jasc", "paint", "", "");
  // Here the value name must hold "installdest" (values about plug-ins excepted), and
  // "photodraw\plugins" is appended to the path found.
  detector.ScanVendorKeys("microsoft\\photodraw", "", "installdest", "photodraw\\plugins");
  detector.ScanVendorKeys("megalux", "", "adobeloc", "");
  detector.ScanVendorKeys("computerinsel", "photoline", "", "");
  detector.ScanVendorKeys("igrafx", "image", "", "");

  detector.ScanDocumentClass("Photoshop.PlugIn", "photos", ".ini", "plugindirectory", 0);
  detector.ScanDocumentClass("Fireworks.Doc.2", "fireworks 2 preferences", ".txt", "extraphotoshop", 0);
  detector.ScanDocumentClass("Fireworks.Doc.3", "fireworks 3 preferences", ".txt", "extraphotoshop", 0);
  detector.ScanDocumentClass("Fireworks.Doc.4", "fireworks 4 preferences", ".txt", "extraphotoshop", 0);
  detector.ScanDocumentClass("Fireworks.Doc.5", "fireworks 5 preferences", ".txt", "extraphotoshop", 0);
  // With one level up, the settings files are searched from the folder above the program folder.
  detector.ScanDocumentClass("CorelPhotoPaint.Image.7", "photop", ".ini", "dirs1", 1);
  detector.ScanDocumentClass("CorelPhotoPaint.Image.8", "photop", ".ini", "dirs1", 1);
  detector.ScanDocumentClass("CorelPhotoPaint.Image.9", "photop", ".ini", "dirs1", 1);
  detector.ScanDocumentClass("CorelPhotoPaint.Image.10", "photop", ".ini", "dirs1", 1);

  detector.ScanIniInWindowsFolder("ulead32.ini", "plugindir");
  AddProgramSubfolder(detector, RegistryRoot::ClassesRoot, "PI3.Image", "shell\\open\\command", "plugin");
  ScanProgramSettingsFile(detector, "PainterFile", "painter.set");
  // Under App Paths the unnamed value of "Painter6.exe" is a program path, not a command line.
  AddProgramSubfolder(detector, RegistryRoot::LocalMachine,
                      "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", "Painter6.exe", "plugins");
  ScanProgramSettingsFile(detector, "PClassicFile", "pclassic.set");

  // The list is returned by value. The detector's CurrentFolderKeeper member puts the current
  // folder back when the detector goes out of scope.
  return detector.candidates();
}

}  // namespace corvane::installer
