// Help documents written out and opened, and the home page: beside the
// filter, or in the user's own folder when the filter's cannot take them;
// rewritten on every request; nothing reported when nothing works.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "corvane/platform/files.h"
#include "corvane/platform/module.h"
#include "corvane/platform/resources.h"
#include "corvane/shell/help.h"
#include "shell_test_support.h"

namespace corvane::shell::testing {
namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Resource(const char* name) {
  const auto module = platform::ResourceModule::Self();
  const auto bytes = module.Load(platform::kResourceTypeDocument, name);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class HelpTest : public ShellTest {
 protected:
  const platform::ResourceModule module_ = platform::ResourceModule::Self();
  std::string Folder(const char* name) {
    const fs::path folder = folder_ / name;
    fs::create_directories(folder);
    return folder.string() + "/";
  }
  bool Opened(const std::string& path) {
    const auto log = Log();
    return std::find(log.begin(), log.end(), "open " + path) != log.end();
  }
};

// Beside the filter: the document and its picture under their prettified
// names, opened from there; a second request writes them again.
TEST_F(HelpTest, WritesBesideTheFilterAndRewritesOnEveryRequest) {
  const std::string folder = Folder("filter");
  const std::string opened = ShowHelp(module_, folder, "Shelltest.htm");
  EXPECT_EQ(opened, folder + "Shelltest.htm");
  EXPECT_TRUE(Opened(opened));
  EXPECT_EQ(Text(folder + "Shelltest.htm"), Resource("SHELLTEST.HTM"));
  EXPECT_EQ(Text(folder + "Picture.gif"), Resource("PICTURE.GIF"));

  std::ofstream(folder + "Picture.gif", std::ios::trunc) << "changed";
  fs::remove(folder + "Shelltest.htm");
  ShowHelp(module_, folder, "Shelltest.htm");
  EXPECT_EQ(Text(folder + "Picture.gif"), Resource("PICTURE.GIF"));
  EXPECT_EQ(Text(folder + "Shelltest.htm"), Resource("SHELLTEST.HTM"));
  EXPECT_FALSE(fs::exists(dataHome / "Corvane"));
}

// A filter folder that cannot be written (here: below a plain file), one
// whose paths would be too long, and none at all: everything goes to the
// user's own folder, side by side, and is opened from there.
TEST_F(HelpTest, UnwritableFilterFolderUsesTheUsersFolder) {
  std::ofstream(folder_ / "a-file") << "x";
  const std::string longFolder = Folder("long") + std::string(kMaxHelpPath - 10, 'd') + "/";
  for (const std::string& filterFolder : {(folder_ / "a-file").string() + "/sub/", longFolder, std::string()}) {
    fs::remove_all(dataHome / "Corvane");
    const std::string opened = ShowHelp(module_, filterFolder, "Shelltest.htm");
    const fs::path user = dataHome / "Corvane" / "Help";
    EXPECT_EQ(opened, (user / "Shelltest.htm").string()) << filterFolder;
    EXPECT_EQ(Text(user / "Shelltest.htm"), Resource("SHELLTEST.HTM"));
    EXPECT_EQ(Text(user / "Picture.gif"), Resource("PICTURE.GIF"));
    EXPECT_TRUE(Opened(opened));
  }
}

// With neither folder writable nothing is opened and nothing is said.
TEST_F(HelpTest, NothingWritableReportsNothing) {
  std::ofstream(folder_ / "a-file") << "x";
  ::setenv("XDG_DATA_HOME", (folder_ / "a-file").c_str(), 1);
  EXPECT_EQ(ShowHelp(module_, (folder_ / "a-file").string() + "/", "Shelltest.htm"), "");
  for (const std::string& line : Log()) {
    EXPECT_EQ(line.rfind("open ", 0), std::string::npos) << line;
    EXPECT_EQ(line.rfind("messagebox", 0), std::string::npos) << line;
  }
}

TEST(HelpFilePath, OnlyPlainNamesWithinTheLimit) {
  EXPECT_EQ(HelpFilePath("/f/", "Aqualume.htm"), "/f/Aqualume.htm");
  for (const char* name : {"", ".", "..", "a/b.htm", "a\\b.htm", "c:x.htm"}) EXPECT_EQ(HelpFilePath("/f/", name), "") << name;
  const std::string folder(kMaxHelpPath - 8, 'f');
  EXPECT_EQ(HelpFilePath(folder, "12345678").size(), kMaxHelpPath);
  EXPECT_EQ(HelpFilePath(folder, "123456789"), "");
}

// The help button, F1 and notification 215 all write the help beside the
// filter (here the test program) and open it; none of them renders.
TEST_F(HelpTest, ButtonF1AndNotificationOpenHelpWithoutRendering) {
  const std::string document = platform::FolderOf(platform::ModuleFilePath()) + "Shelltest.htm";
  int passes = 0;
  Run({[&] {
         passes = seen.previewPasses;
         platform::headless::Key(platform::kVkF1);
       },
       [&] { Click({kTestLayout.help.x + 10, kTestLayout.help.y + 10}); },
       [&] { Post(kCommandHelp); },
       [&] { EXPECT_EQ(seen.previewPasses, passes); }});
  int opened = 0;
  for (const std::string& line : Log()) opened += line == "open " + document ? 1 : 0;
  EXPECT_EQ(opened, 3);
  EXPECT_EQ(Text(document), Resource("SHELLTEST.HTM"));
  fs::remove(document);
  fs::remove(platform::FolderOf(platform::ModuleFilePath()) + "Picture.gif");
}

}  // namespace
}  // namespace corvane::shell::testing
