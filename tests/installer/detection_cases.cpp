/*
 * Builds the table of installer detection cases. Each case lists registry values, files under the
 * fixture root and files in the Windows folder, together with the plug-in folders that detection
 * is expected to report, in order. StepCases gives one case per numbered detection step. EdgeCases
 * covers order, duplicates, search depth and value kinds. A final case merges every step, with the
 * expected list cut at 20. FixtureMachine::Plant writes a case's values and files, and Remove
 * deletes the values, the whole fixture root and the Windows-folder files.
 */
#include "detection_cases.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace corvane::installer::testing {
namespace {

using platform::RegistryRoot;

// Short names for the registry roots, to keep the case tables narrow.
constexpr RegistryRoot kLm = RegistryRoot::LocalMachine;
constexpr RegistryRoot kCu = RegistryRoot::CurrentUser;
constexpr RegistryRoot kUsers = RegistryRoot::Users;
constexpr RegistryRoot kCr = RegistryRoot::ClassesRoot;

// A machine path below the fixture root.
std::string At(const std::string& rest) { return kFixtureRoot + rest; }

// The trailing backslash marks a folder; Plant's write lambda creates it instead of writing a
// file.
FixtureFile Folder(const std::string& rest) { return {At(rest) + "\\", ""}; }
FixtureFile File(const std::string& rest, std::string bytes) { return {At(rest), std::move(bytes)}; }

// The command line registered for opening a document class.
RegistryEntry OpenCommand(const std::string& documentClass, const std::string& commandLine) {
  // The empty value name writes the key's default value.
  return {kCr, documentClass + "\\shell\\open\\command", "", commandLine};
}
// Wraps a path in double quotes, as command lines with spaces are written in the cases below.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A folder record of a binary settings file: 0x80, a length byte, the text
// and its terminating zero.
std::string Record(const std::string& text, std::size_t lengthByte) {
  // The length byte is passed separately so a record can carry a length that does not match its
  // text, as in step 19. Lengths above 255 do not fit in the single char.
  return std::string("\x80", 1) + static_cast<char>(lengthByte) + text + std::string(1, '\0');
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  // Every line ends in CR LF, including the last.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<DetectionCase> StepCases() {
  std::vector<DetectionCase> cases;
  // The value already ends in Corvane, and the expected entry is that same folder, with no further
  // Corvane added.
  cases.push_back({"step01_own_plugins_dir_gives_its_parent",
                   {{kLm, "Software\\Corvane", "PluginsDir", At("S01\\Plug-ins\\Corvane\\")}},
                   {Folder("S01\\Plug-ins\\Corvane")},
                   {},
                   {"C:\\Fixture\\S01\\Plug-Ins\\Corvane\\"}});
  cases.push_back({"step02_photoshop_value_named_plug",
                   {{kCu, "Software\\Adobe\\Photoshop\\7.0", "PluginPath", At("S02\\Photoshop 7\\Plug-Ins")},
                    {kCu, "Software\\Adobe\\Photoshop\\7.0", "InstallPath", At("S02\\Photoshop 7")}},
                   {Folder("S02\\Photoshop 7\\Plug-Ins")},
                   {},
                   {"C:\\Fixture\\S02\\Photoshop 7\\Plug-Ins\\Corvane\\"}});
  cases.push_back({"step03_paint_numbered_directory_in_default_user",
                   {{kUsers, ".DEFAULT\\Software\\Jasc\\Paint Shop Pro\\8\\File Locations", "Directory2",
                     At("S03\\PSP\\Filters")},
                    // another product of the maker: its key path lacks the product word
                    {kUsers, ".DEFAULT\\Software\\Jasc\\Animation Shop\\3\\Plugins", "Folder", At("S03\\Anim")}},
                   {Folder("S03\\PSP\\Filters"), Folder("S03\\Anim")},
                   {},
                   {"C:\\Fixture\\S03\\Psp\\Filters\\Corvane\\"}});
  // The registry names the install folder; the expected folder is the PhotoDraw\Plugins subfolder
  // below it.
  cases.push_back({"step04_photodraw_install_folder_and_subfolder",
                   {{kLm, "Software\\Microsoft\\PhotoDraw\\2.0", "InstallDest", At("S04\\PhotoDraw")}},
                   {Folder("S04\\PhotoDraw\\PhotoDraw\\Plugins")},
                   {},
                   {"C:\\Fixture\\S04\\Photodraw\\Photodraw\\Plugins\\Corvane\\"}});
  cases.push_back({"step05_megalux_adobe_location",
                   {{kCu, "Software\\Megalux\\Megalux 5", "AdobeLoc", At("S05\\Adobe Filters\\")}},
                   {Folder("S05\\Adobe Filters")},
                   {},
                   {"C:\\Fixture\\S05\\Adobe Filters\\Corvane\\"}});
  cases.push_back({"step06_photoline_key_named_plug",
                   {{kCu, "Software\\Computerinsel\\PhotoLine32\\PlugIns", "Path", At("S06\\PhotoLine\\Plugins")}},
                   {Folder("S06\\PhotoLine\\Plugins")},
                   {},
                   {"C:\\Fixture\\S06\\Photoline\\Plugins\\Corvane\\"}});
  // This is the one step whose expected folder has no Corvane subfolder appended.
  cases.push_back({"step07_igrafx_without_maker_subfolder",
                   {{kLm, "Software\\iGrafx\\iGrafx Image\\1.0", "PlugInFolder", At("S07\\iGrafx Image\\Plug-Ins")}},
                   {Folder("S07\\iGrafx Image\\Plug-Ins")},
                   {},
                   {"C:\\Fixture\\S07\\Igrafx Image\\Plug-Ins\\"}});
  // The settings file holds a "Default" line before the real path; only the real folder is
  // expected.
  cases.push_back({"step08_photoshop_settings_file_nine_levels_down",
                   {OpenCommand("Photoshop.PlugIn", Quoted(At("S08\\Photoshop CS\\Photoshop.exe")) + " \"%1\"")},
                   {File("S08\\Photoshop CS\\1\\2\\3\\4\\5\\6\\7\\8\\9\\Photoshop Prefs.ini",
                         Lines({"[Paths]", "PlugInDirectory=Default", "PlugInDirectory=" + At("S08\\Plug-Ins")})),
                    Folder("S08\\Plug-Ins")},
                   {},
                   {"C:\\Fixture\\S08\\Plug-Ins\\Corvane\\"}});
  for (int version = 2; version <= 5; ++version) {
    // Versions 2 to 5 map to steps S09 to S12. For example, version 4 gives "S11", program
    // "S11\Fireworks 4", document class "Fireworks.Doc.4" and case
    // "step11_fireworks_4_preferences".
    const std::string step = "S" + std::string(version == 2 ? "09" : version == 3 ? "10" : version == 4 ? "11" : "12");
    const std::string program = step + "\\Fireworks " + std::to_string(version);
    const std::string plugins = At(step + "\\PS Filters");
    // Version 3 writes its value in parentheses: the ')' is trimmed away.
    const std::string line = version == 3 ? "ExtraPhotoshopPlugins(" + plugins + ")"
                                          : "ExtraPhotoshopPlugins=" + plugins;
    // substr(1) drops the leading 'S' from the step name.
    cases.push_back({"step" + step.substr(1) + "_fireworks_" + std::to_string(version) + "_preferences",
                     {OpenCommand("Fireworks.Doc." + std::to_string(version),
                                  Quoted(At(program + "\\Fireworks.exe")) + " \"%1\"")},
                     {File(program + "\\Settings\\Fireworks " + std::to_string(version) + " Preferences.txt",
                           Lines({"[Plugins]", line})),
                      Folder(step + "\\PS Filters")},
                     {},
                     {"C:\\Fixture\\" + step + "\\Ps Filters\\Corvane\\"}});
  }
  for (int version = 7; version <= 10; ++version) {
    // Versions 7 to 10 map to steps S13 to S16; for example, version 7 gives "S13".
    const std::string step = "S" + std::to_string(version + 6);
    // The settings lie beside the program folder: found from one level up.
    cases.push_back({"step" + step.substr(1) + "_photopaint_" + std::to_string(version) + "_settings",
                     {OpenCommand("CorelPhotoPaint.Image." + std::to_string(version),
                                  Quoted(At(step + "\\Corel\\Programs\\PhotoPnt.exe")) + " \"%1\"")},
                     {File(step + "\\Corel\\Config\\PhotoPnt.ini",
                           Lines({"[Directories]", "PlugInDirs1=" + At(step + "\\Corel\\Plugins")})),
                      Folder(step + "\\Corel\\Plugins")},
                     {},
                     {"C:\\Fixture\\" + step + "\\Corel\\Plugins\\Corvane\\"}});
  }
  // This case has no registry value; the ini file lies in the Windows folder.
  cases.push_back({"step17_ulead_ini_in_windows_folder",
                   {},
                   {Folder("S17\\Ulead\\Plugin")},
                   {{"ulead32.ini", Lines({"[PhotoImpact]", "PlugInDir1=" + At("S17\\Ulead\\Plugin")})}},
                   {"C:\\Fixture\\S17\\Ulead\\Plugin\\Corvane\\"}});
  // This command line is unquoted, with a bare %1.
  cases.push_back({"step18_photoimpact_program_folder",
                   {OpenCommand("PI3.Image", At("S18\\PhotoImpact\\Iedit.exe") + " %1")},
                   {Folder("S18\\PhotoImpact\\Plugin")},
                   {},
                   {"C:\\Fixture\\S18\\Photoimpact\\Plugin\\Corvane\\"}});
  const std::string painterPlugins = At("S19\\Painter\\Plugins");
  // After a six-byte prefix come two records. The first names an existing folder but states length
  // 3, and only the record whose length byte matches its text is expected.
  cases.push_back({"step19_painter_settings_record",
                   {OpenCommand("PainterFile", Quoted(At("S19\\Painter\\Painter.exe")) + " \"%1\"")},
                   {File("S19\\Painter\\painter.set",
                         std::string("PSET\x01\x80", 6) + Record(At("S19\\Wrong"), 3) +
                             Record(painterPlugins, painterPlugins.size()) + "tail"),
                    Folder("S19\\Painter\\Plugins"), Folder("S19\\Wrong")},
                   {},
                   {"C:\\Fixture\\S19\\Painter\\Plugins\\Corvane\\"}});
  // The path comes from the default value of an App Paths key; the Plugins folder beside the
  // program is expected.
  cases.push_back({"step20_painter6_app_path",
                   {{kLm, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Painter6.exe", "",
                     At("S20\\Painter6\\Painter.exe")}},
                   {Folder("S20\\Painter6\\Plugins")},
                   {},
                   {"C:\\Fixture\\S20\\Painter6\\Plugins\\Corvane\\"}});
  const std::string classicPlugins = At("S21\\Classic\\Plugins");
  // Here the record is the whole file, with nothing before or after it.
  cases.push_back({"step21_painter_classic_settings_record",
                   {OpenCommand("PClassicFile", Quoted(At("S21\\Classic\\PClassic.exe")) + " \"%1\"")},
                   {File("S21\\Classic\\pclassic.set", Record(classicPlugins, classicPlugins.size())),
                    Folder("S21\\Classic\\Plugins")},
                   {},
                   {"C:\\Fixture\\S21\\Classic\\Plugins\\Corvane\\"}});
  return cases;
}

std::vector<DetectionCase> EdgeCases() {
  std::vector<DetectionCase> cases;
  // With nothing planted, nothing is expected.
  cases.push_back({"no_editor_lists_nothing", {}, {}, {}, {}});
  // The own value is written after the Photoshop one but expected first.
  cases.push_back({"own_plugins_dir_comes_before_the_editors",
                   {{kCu, "Software\\Adobe\\Photoshop\\7.0", "PluginPath", At("First\\Photoshop\\Plug-Ins")},
                    {kLm, "Software\\Corvane", "PluginsDir", At("First\\Editor\\Plug-Ins\\Corvane")}},
                   {Folder("First\\Photoshop\\Plug-Ins"), Folder("First\\Editor\\Plug-Ins\\Corvane")},
                   {},
                   {"C:\\Fixture\\First\\Editor\\Plug-Ins\\Corvane\\",
                    "C:\\Fixture\\First\\Photoshop\\Plug-Ins\\Corvane\\"}});
  // Both values name one folder, differing in case and the trailing backslash, and a single entry
  // is expected.
  cases.push_back({"same_folder_in_other_case_and_without_backslash_is_listed_once",
                   {{kCu, "Software\\Adobe\\Photoshop\\7.0", "PluginPath", At("Same\\Plug-Ins\\")},
                    {kLm, "Software\\Adobe\\Photoshop\\8.0", "PlugInDir", "c:\\fixture\\same\\PLUG-INS"}},
                   {Folder("Same\\Plug-Ins")},
                   {},
                   {"C:\\Fixture\\Same\\Plug-Ins\\Corvane\\"}});
  // Without a plug-in value nothing is listed, even though the Plug-Ins folder exists.
  cases.push_back({"installation_folder_alone_is_no_candidate",
                   {{kCu, "Software\\Adobe\\Photoshop\\7.0", "InstallPath", At("Inst\\Photoshop")}},
                   {Folder("Inst\\Photoshop\\Plug-Ins")},
                   {},
                   {}});
  // Both folders exist, but a value joining them with ';' yields neither.
  cases.push_back({"ini_value_of_two_folders_adds_nothing",
                   {},
                   {Folder("Semi\\A"), Folder("Semi\\B")},
                   {{"ulead32.ini", Lines({"PlugInDir=" + At("Semi\\A") + ";" + At("Semi\\B")})}},
                   {}});
  // Only the PlugInDir lines count, in file order; the Other line is ignored.
  cases.push_back({"ini_lines_each_add_their_folder",
                   {},
                   {Folder("Ini\\One"), Folder("Ini\\Two")},
                   {{"ulead32.ini", Lines({"PlugInDir1=" + At("Ini\\One"), "Other=" + At("Ini\\Three"),
                                           "PlugInDir2=" + At("Ini\\Two")})}},
                   {"C:\\Fixture\\Ini\\One\\Corvane\\", "C:\\Fixture\\Ini\\Two\\Corvane\\"}});
  // Step 08 finds a settings file nine levels down. Here it lies ten levels down or in a dot
  // folder, and nothing is expected.
  cases.push_back({"settings_ten_levels_down_or_in_dot_folders_are_not_read",
                   {OpenCommand("Photoshop.PlugIn", Quoted(At("Deep\\Photoshop\\Photoshop.exe")))},
                   {File("Deep\\Photoshop\\1\\2\\3\\4\\5\\6\\7\\8\\9\\10\\Photoshop Prefs.ini",
                         Lines({"PlugInDirectory=" + At("Deep\\Ten")})),
                    File("Deep\\Photoshop\\.cache\\Photoshop Prefs.ini", Lines({"PlugInDirectory=" + At("Deep\\Dot")})),
                    Folder("Deep\\Ten"), Folder("Deep\\Dot")},
                   {},
                   {}});
  // The key path is Photoshop followed by L2 to L19, so the value lies 19 levels below the maker
  // key, and the one under L20 must not be reached.
  std::string nineteen = "Software\\Adobe\\Photoshop";
  for (int level = 2; level <= 19; ++level) nineteen += "\\L" + std::to_string(level);
  cases.push_back({"registry_walk_reaches_nineteen_levels_below_the_maker",
                   {{kCu, nineteen, "PluginPath", At("Levels\\Nineteen")},
                    {kCu, nineteen + "\\L20", "PluginPath", At("Levels\\Twenty")}},
                   {Folder("Levels\\Nineteen"), Folder("Levels\\Twenty")},
                   {},
                   {"C:\\Fixture\\Levels\\Nineteen\\Corvane\\"}});
  // The expandable-text value and the value padded with 240 spaces are not expected. The value
  // ending in a zero byte is expected, since the data is written with that byte included.
  cases.push_back({"only_text_values_up_to_256_bytes_count",
                   {{kCu, "Software\\Adobe\\Photoshop\\7.0", "PluginPath", At("Kinds\\Expand"), platform::kRegExpandText},
                    {kCu, "Software\\Adobe\\Photoshop\\7.1", "PluginPath", At("Kinds\\Long") + std::string(240, ' ')},
                    {kCu, "Software\\Adobe\\Photoshop\\7.2", "PluginPath", At("Kinds\\Zero") + std::string(1, '\0')}},
                   {Folder("Kinds\\Expand"), Folder("Kinds\\Long"), Folder("Kinds\\Zero")},
                   {},
                   {"C:\\Fixture\\Kinds\\Zero\\Corvane\\"}});
  return cases;
}

// Every editor of the steps at once: found in the order of the steps, and
// the list ends at 20 folders.
DetectionCase EveryEditor(const std::vector<DetectionCase>& steps) {
  DetectionCase all{"every_editor_at_once_in_step_order_up_to_twenty", {}, {}, {}, {}};
  for (const DetectionCase& step : steps) {
    all.registry.insert(all.registry.end(), step.registry.begin(), step.registry.end());
    all.files.insert(all.files.end(), step.files.begin(), step.files.end());
    all.windowsFiles.insert(all.windowsFiles.end(), step.windowsFiles.begin(), step.windowsFiles.end());
    for (const std::string& entry : step.expected) {
      // The steps yield 21 folders (8 single steps, 4 Fireworks, 4 Photo-Paint, then steps 17 to
      // 21), so the cap at 20 drops step 21's entry.
      if (all.expected.size() < 20) all.expected.push_back(entry);
    }
  }
  return all;
}

}  // namespace

std::vector<DetectionCase> DetectionCases() {
  std::vector<DetectionCase> cases = StepCases();
  const std::vector<DetectionCase> edges = EdgeCases();
  cases.insert(cases.end(), edges.begin(), edges.end());
  // StepCases is built a second time so the merged case is made from its own copy.
  cases.push_back(EveryEditor(StepCases()));
  return cases;
}

// Registry values are written first, then the fixture files, then the Windows-folder files. The
// first failure returns false with a message, leaving whatever was already written for Remove to
// clear.
bool FixtureMachine::Plant(const DetectionCase& c, std::string& error) const {
  for (const RegistryEntry& entry : c.registry) {
    platform::RegistryKey key;
    // Write is attempted only after Create succeeds; rc carries whichever call failed.
    long rc = key.Create(entry.root, entry.key);
    if (rc == platform::kErrorSuccess) {
      // The data is written with its full size, so an embedded or trailing zero byte is stored
      // too.
      rc = key.Write(entry.name, entry.type,
                     {reinterpret_cast<const std::uint8_t*>(entry.data.data()), entry.data.size()});
    }
    if (rc != platform::kErrorSuccess) {
      error = "registry " + entry.key + " \"" + entry.name + "\": error " + std::to_string(rc);
      return false;
    }
  }
  auto write = [&](const std::string& path, const std::string& bytes) {
    std::error_code ec;
    const std::filesystem::path target(path);
    // A path ending in '/' or '\' is a folder, and success there is whether creating it raised an
    // error.
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) {
      std::filesystem::create_directories(target, ec);
      return !ec;
    }
    // The error from creating the parent folder is not checked on its own; the result is judged by
    // the stream after writing.
    std::filesystem::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  };
  for (const FixtureFile& file : c.files) {
    // Fixture paths are passed through hostPath_, while Windows-folder files are joined to
    // windowsFolder_ directly.
    if (!write(hostPath_(file.path), file.bytes)) {
      error = "cannot write " + hostPath_(file.path);
      return false;
    }
  }
  for (const FixtureFile& file : c.windowsFiles) {
    const std::string path = (std::filesystem::path(windowsFolder_) / file.path).string();
    if (!write(path, file.bytes)) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

void FixtureMachine::Remove(const DetectionCase& c) const {
  for (const RegistryEntry& entry : c.registry) {
    platform::RegistryKey key;
    // Only the named values are deleted; the keys created for them are kept.
    if (key.Open(entry.root, entry.key) == platform::kErrorSuccess) key.Delete(entry.name);
  }
  std::error_code ec;
  // The whole fixture root is removed, whatever files the case listed. Errors are collected in ec
  // and ignored here and in the loop below.
  std::filesystem::remove_all(hostPath_(kFixtureRoot), ec);
  for (const FixtureFile& file : c.windowsFiles) {
    std::filesystem::remove(std::filesystem::path(windowsFolder_) / file.path, ec);
  }
}

}  // namespace corvane::installer::testing
