// The installer program outside Windows: its dialog and its command line on a
// machine made of folders, and the single-instance guard.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "corvane/installer/installer_program.h"
#include "corvane/installer/single_instance.h"
#include "corvane/platform/registry.h"
#include "installer_test_support.h"

namespace corvane::installer::testing {
namespace {

// Runs the built installer as a child process against the test's drive and Windows folders, with
// XDG_RUNTIME_DIR set to a folder of this test.
class InstallerProgramTest : public TemporaryMachine {
 protected:
  void SetUp() override {
    TemporaryMachine::SetUp();
    // The guard's lock lives here, away from other tests that run the program.
    std::filesystem::create_directories(root_ / "run");
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
  }

  // Runs the installer with the test's machine; returns its exit code, and
  // its standard output in `output`.
  int Run(const std::string& arguments, std::string* output = nullptr) {
    // Output goes to a file under the root so it can be read after the shell returns; standard
    // error is thrown away.
    const std::string out = (root_ / "stdout.txt").string();
    // Paths are single-quoted for the shell, but arguments is inserted as given, so callers quote
    // their own values.
    const std::string command = "'" INSTALLER_PROGRAM "' --drive 'C=" + drive_.string() + "' --windows-folder '" +
                                windows_.string() + "' " + arguments + " >'" + out + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    if (output) *output = ReadFileBytes(out);
    // A child ended by a signal gives -1, which matches none of the exit constants.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(InstallerProgramTest, ListsTheFoldersItWouldOffer) {
  MakeFolders("C:\\Adobe\\Photoshop\\Plug-Ins");
  platform::RegistryKey key;
  ASSERT_EQ(key.Create(platform::RegistryRoot::CurrentUser, "Software\\Adobe\\Photoshop\\7.0"), 0);
  ASSERT_EQ(key.WriteText("PluginPath", "C:\\adobe\\photoshop\\plug-ins"), 0);
  std::string output;
  EXPECT_EQ(Run("--list", &output), kExitDone);
  EXPECT_EQ(output, "C:\\Adobe\\Photoshop\\Plug-Ins\\Corvane\\\n******** BROWS ********\n");
}

TEST_F(InstallerProgramTest, InstallsLeavingOutUncheckedProducts) {
  MakeFolders("C:\\Editor\\Plug-Ins");
  std::string output;
  // One product is unchecked by its label and one by another spelling; 11 is 15 minus the three
  // Purlo 2000 demo files and Fendrel3d.8bf.
  ASSERT_EQ(Run("--install 'C:\\Editor\\Plug-Ins\\Corvane\\' --uncheck 'Purlo 2000 demo' --uncheck fendrel3d", &output),
            kExitDone);
  EXPECT_NE(output.find("written  Aqualume.8bf\n"), std::string::npos) << output;
  EXPECT_NE(output.find("skipped  Fendrel3d.8bf\n"), std::string::npos) << output;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(HostPath("C:\\Editor\\Plug-Ins\\Corvane"))) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 11u);
}

TEST_F(InstallerProgramTest, WithoutOptionsItRunsTheDialog) {
  // Headless, from a replay script: Enter installs into the found folder, a
  // photograph of the installed state, Enter closes.
  MakeFolders("C:\\Editor\\Plug-Ins");
  platform::RegistryKey key;
  ASSERT_EQ(key.Create(platform::RegistryRoot::LocalMachine, "Software\\Corvane"), 0);
  // The dialog finds its folder through this value, and the script's first Enter installs there.
  ASSERT_EQ(key.WriteText("PluginsDir", "C:\\Editor\\Plug-Ins\\Corvane\\"), 0);
  const std::filesystem::path script = root_ / "script.txt", log = root_ / "log.txt", shot = root_ / "installed.png";
  std::ofstream(script) << "key Enter\nshot " << shot.string() << "\nkey Enter\n";
  ::setenv("CORVANE_UI_SCRIPT", script.c_str(), 1);
  ::setenv("CORVANE_UI_LOG", log.c_str(), 1);
  const int exitCode = Run("");
  ::unsetenv("CORVANE_UI_SCRIPT");
  ::unsetenv("CORVANE_UI_LOG");
  EXPECT_EQ(exitCode, kExitDone);
  // The log must hold exactly one dialog start, the screenshot and a dialog end with code 0.
  EXPECT_EQ(ReadFileBytes(log), "dialog start MAIN\nshot " + shot.string() + "\ndialog end 0\n");
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_TRUE(std::filesystem::exists(HostPath("C:\\Editor\\Plug-Ins\\Corvane\\Aqualume.8bf")));
}

TEST_F(InstallerProgramTest, ReportsFailuresInItsExitCode) {
  // A missing parent and a folder blocking a file both give kExitInstallFailed; an unknown product
  // and a --drive without "=folder" give kExitBadArguments.
  EXPECT_EQ(Run("--install 'C:\\Missing\\Plug-Ins\\Corvane\\'"), kExitInstallFailed);
  MakeFolders("C:\\Editor\\Plug-Ins\\Corvane\\Aqualume.8bf");  // in the way of a file
  EXPECT_EQ(Run("--install 'C:\\Editor\\Plug-Ins\\Corvane\\'"), kExitInstallFailed);
  EXPECT_EQ(Run("--uncheck Nothing"), kExitBadArguments);
  EXPECT_EQ(Run("--drive C"), kExitBadArguments);
}

TEST_F(InstallerProgramTest, ASecondCopyEndsAtOnceWithoutDoingAnything) {
  MakeFolders("C:\\Editor\\Plug-Ins");
  {
    // This process holds the guard, so the child must see it taken and exit.
    SingleInstanceGuard first;
    ASSERT_TRUE(first.Acquire());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run("--install 'C:\\Editor\\Plug-Ins\\Corvane\\'"), kExitAnotherCopyRunning);
    // The five-second bound checks that the child gives up at once instead of waiting for the
    // lock.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The target folder must not even be created.
    EXPECT_FALSE(std::filesystem::exists(HostPath("C:\\Editor\\Plug-Ins\\Corvane")));
  }
  // The guard went out of scope, releasing the lock, so the same command now installs.
  EXPECT_EQ(Run("--install 'C:\\Editor\\Plug-Ins\\Corvane\\'"), kExitDone);
  EXPECT_TRUE(std::filesystem::exists(HostPath("C:\\Editor\\Plug-Ins\\Corvane\\Aqualume.8bf")));
}

}  // namespace
}  // namespace corvane::installer::testing
