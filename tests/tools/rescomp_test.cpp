// The resource compiler's lists and dialog descriptions, run as the build
// runs it: what it refuses (with the file and line at fault), and what the
// shared-line forms (include, portable-only entries, @art/, cursors,
// dialogs) turn into in the Windows script, the portable resources and the
// dependency file. The real lists and dialogs are checked from the built
// plug-ins in tests/skin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class ResourceCompiler : public ::testing::Test {
 protected:
  // Leftovers from an earlier run are removed, then the shared inputs are written. art/7.bmp is
  // "BM" and 12 zero bytes ahead of its payload, which the dump must give back without them.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("rescomp_" + std::string(
        ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "art");
    Write("data.bin", "data");
    Write("art/7.bmp", std::string("BM") + std::string(12, '\0') + "dib");
    Write("art/120.cur", "cursor file");
  }

  // Parent folders are made first, so names like common/shared.list can be written.
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Runs the compiler on <dir>/<list>; its error text goes to <dir>/errors.
  bool Run(const std::string& list, const std::string& format, const std::string& output,
           const std::string& extra = "") {
    // RESCOMP_PATH comes from the build. Standard error goes to errors, which each run overwrites,
    // and success means exit status 0.
    std::string command = std::string(RESCOMP_PATH) + " --list " + (dir_ / list).string() + " --format " +
                          format + " --output " + (dir_ / output).string() + " --artwork-dir " +
                          (dir_ / "art").string() + " " + extra + " 2>" + (dir_ / "errors").string();
    return std::system(command.c_str()) == 0;
  }

  fs::path dir_;
};

TEST_F(ResourceCompiler, RefusesBadDialogsAndListsNamingTheLine) {
  struct Case {
    const char* what;
    const char* dialog;  // main.dlg, listed as DIALOG MAIN
    const char* list;    // extra lines of the list
    const char* where;   // expected in the error
  };
  // A valid dialog, for the cases whose fault lies in the list.
  const char* kOk = "size 10 10\nstyle popup\n";
  const Case cases[] = {
      {"unknown statement", "size 10 10\nstyle popup\nlistbox 1 0 0 5 5\n", "", "main.dlg:3"},
      {"unknown dialog style", "size 10 10\nstyle popup wobbly\n", "", "main.dlg:2"},
      {"unknown control style", "size 10 10\nstyle popup\nedit 1 0 0 5 5 dropdown\n", "", "main.dlg:3"},
      {"two combo box kinds", "size 10 10\nstyle popup\ncombo 1 0 0 5 5 dropdown simple\n", "", "main.dlg:3"},
      {"control id beyond 16 bits", "size 10 10\nstyle popup\nbutton 70000 0 0 5 5\n", "", "main.dlg:3"},
      {"missing coordinates", "size 10 10\nstyle popup\nbutton 1 0 0 5\n", "", "main.dlg:3"},
      {"size given twice", "size 10 10\nsize 20 20\nstyle popup\n", "", "main.dlg:2"},
      {"no size", "style popup\n", "", "main.dlg"},
      {"description includes itself", "include main.dlg\n", "", "main.dlg: includes itself"},
      {"missing description", nullptr, "", "missing.dlg"},
      {"lists include each other", kOk, "include list\n", "list:"},
      {"missing list", kOk, "include nowhere.list\n", "nowhere.list"},
      {"cursor named by a string", kOk, "CURSOR HAND @art/120.cur\n", "list:2"},
      {"@gen without a generated folder", kOk, "7 X @gen/x.bin\n", "list:2"},
      {"generated list without a generated folder", kOk, "include @gen/presets/presets.list\n", "list:2"},
      {"same resource in an included list", kOk, "include other.list\n", "other.list:1"},
  };
  // Written once. Its DIALOG MAIN repeats the one in list, and the last case includes it.
  Write("other.list", "DIALOG MAIN main.dlg\n");
  for (const Case& c : cases) {
    // A null dialog leaves main.dlg empty and points the list at missing.dlg instead.
    Write("main.dlg", c.dialog ? c.dialog : "");
    Write("list", std::string(c.dialog ? "DIALOG MAIN main.dlg\n" : "DIALOG MAIN missing.dlg\n") + c.list);
    EXPECT_FALSE(Run("list", "table", "out.cpp")) << c.what;
    EXPECT_NE(Read("errors").find(c.where), std::string::npos) << c.what << ": " << Read("errors");
  }
}

// The dump and rc runs read the same list. The rc run also writes a depfile.
TEST_F(ResourceCompiler, SharedLinesReachEachOutputAsWindowsAndThePortableSideNeedThem) {
  Write("common/dialogs/base.dlg", "size 456 287\nstyle popup caption\nfont 8 MS Sans Serif\n"
                                   "combo 1033 327 249 106 300 dropdownlist vscroll\n");
  Write("common/shared.list", "BITMAP 7 @art/7.bmp\nCURSOR 120 @art/120.cur\n"
                              "portable TTF FONT ../data.bin\nDIALOG BASE dialogs/base.dlg\n");
  Write("main.dlg", "include common/dialogs/base.dlg\nbutton 1034 0 0 6 6 hidden\n");
  Write("list", "include common/shared.list\nDIALOG MAIN main.dlg\n2000 PRESET data.bin\n");

  ASSERT_TRUE(Run("list", "dump", "dump")) << Read("errors");
  // The bitmap file header is stripped, while the cursor, the portable-only font and the numbered
  // preset are copied byte for byte.
  EXPECT_EQ(Read("dump/2.7"), "dib");  // without the bitmap file header
  EXPECT_EQ(Read("dump/1.120"), "cursor file");
  EXPECT_EQ(Read("dump/TTF.FONT"), "data");
  EXPECT_EQ(Read("dump/2000.PRESET"), "data");
  const std::string main = Read("dump/5.MAIN");
  const std::string base = Read("dump/5.BASE");
  ASSERT_GE(main.size(), 10u);
  // Byte 8 of a template holds its control count. base has the combo box, and main adds its button
  // to the included one.
  EXPECT_EQ(main[8], 2) << "the included combo box and the button";
  EXPECT_EQ(base[8], 1);
  EXPECT_EQ(main.substr(0, 8), base.substr(0, 8)) << "same window style";

  ASSERT_TRUE(Run("list", "rc", "out.rc", "--depfile " + (dir_ / "out.d").string())) << Read("errors");
  const std::string rc = Read("out.rc");
  EXPECT_NE(rc.find("7 BITMAP \"" + (dir_ / "art/7.bmp").string() + "\""), std::string::npos) << rc;
  EXPECT_NE(rc.find("120 CURSOR \"" + (dir_ / "art/120.cur").string() + "\""), std::string::npos) << rc;
  // On the Windows side each dialog goes out as a binary file, dialog_<name>.bin, named as a type
  // 5 resource.
  EXPECT_NE(rc.find("\"MAIN\" 5 \"" + (dir_ / "dialog_MAIN.bin").string() + "\""), std::string::npos) << rc;
  EXPECT_EQ(rc.find("FONT"), std::string::npos) << "portable-only entries stay out of Windows builds";
  EXPECT_EQ(Read("dialog_MAIN.bin"), main) << "the same template bytes on both sides";

  const std::string depfile = Read("out.d");
  // The depfile must name the included lists and dialogs as well as the artwork.
  for (const char* source : {"common/shared.list", "main.dlg", "common/dialogs/base.dlg", "art/7.bmp"}) {
    EXPECT_NE(depfile.find(source), std::string::npos) << source << " in\n" << depfile;
  }
}

}  // namespace
