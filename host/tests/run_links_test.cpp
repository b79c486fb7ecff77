// A stranger's project full of links, converted by the real plug-in, in
// place and on a copy: nothing outside the folder worked on changes, and each
// file is converted once.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <string>

#include "platform/file_system.h"
#include "platform/program.h"
#include "platform/text_file.h"
#include "report_line.h"
#include "run_fixture.h"
#include "test_support/process.h"
#include "test_support/temp_dir.h"

namespace {

namespace fs = boost::filesystem;
using test_support::ReadFile;
using test_support::WriteFile;

class RunLinksTest : public RunTest {
 protected:
  void SetUp() override {
    // The plug-in takes its templates from the build tree, beside the
    // program.
    platform::OverrideProgramPath(VARNOCK_BIN_DIR "/varnock");
    MakeVictims();
    MakeProject();
  }
  void TearDown() override { platform::OverrideProgramPath(""); }

  // The user's files that the project's links reach, all below `outside`.
  void MakeVictims() {
    WriteFile(outside + "/home/.ssh/authorized_keys", "ssh-ed25519 AAAA user@host\n");
    fs::permissions(outside + "/home/.ssh/authorized_keys", fs::perms(0600));
    WriteFile(outside + "/home/.bashrc", "alias ls='ls -F'\n");
    WriteFile(outside + "/a.txt", "a");
    WriteFile(outside + "/b.txt", "b");
    WriteFile(outside + "/home/debugger.xml", "<mine/>");
    WriteFile(outside + "/lib/lib.c", kOriginal);
    WriteFile(outside + "/lib/linked.c", kOriginal);
    WriteFile(outside + "/other/legacy.c", kOriginal);
    fs::copy_file(EXAMPLES_DIR "/blinky/blinky.cproj", outside + "/other/other.cproj");
  }

  void MakeProject() {
    WriteFile(project + "/main.c", kOriginal);
    fs::copy_file(EXAMPLES_DIR "/blinky/blinky.cproj", project + "/blinky.cproj");
    // One file under three names: two hard links and a link.
    WriteFile(project + "/src/second.c", "char c;\n");
    fs::create_hard_link(project + "/src/second.c", project + "/src/twice.c");
    fs::create_symlink("src/second.c", project + "/alias.c");
    // A second name of a file outside.
    fs::create_hard_link(outside + "/lib/linked.c", project + "/hard.c");
    // Names the run writes, each a link to one of the user's files.
    fs::create_symlink("../outside/home/.ssh/authorized_keys", project + "/main.c.bak");
    fs::create_symlink("../outside/home/.bashrc", project + "/VarnockReport.txt");
    fs::create_symlink("../outside/a.txt", project + "/blinky.mwp");
    fs::create_symlink("../outside/b.txt", project + "/blinky.mww");
    fs::create_directories(project + "/settings");
    fs::create_symlink("../../outside/home/debugger.xml",
                       project + "/settings/debugger_session.xml");
    // Links out of the project: a file, a folder, and the folder above.
    fs::create_symlink("../outside/lib/lib.c", project + "/outside.c");
    fs::create_directory_symlink("../outside/lib", project + "/lib");
    fs::create_directory_symlink("..", project + "/up");
  }

  // One run of the project by the built plug-in, on a copy into
  // `destination` or in place, rewriting the files of `extensions`.
  void Execute(const std::string& destination,
               const std::string& extensions = "*.c;*.cpp;*.h;*.hpp;*.asm;*.s") {
    ConversionSettings settings = Settings();
    // A rule that matches its own output: a file rewritten twice shows it.
    settings.rules.froms = {"foo", "\\bchar\\b"};
    settings.rules.tos = {"bar", "signed char"};
    settings.substitutionExtensions = extensions;
    UsePlugin(settings, VARNOCK_BIN_DIR "/extconvTarrow.so",
              VARNOCK_TEMPLATE_DIR "/extconvTarrow.xml");
    surroundings.copyInto = destination;
    RunTest::Execute(settings);
  }

  // The report's last section, from its heading on.
  static std::string LastSection(const std::string& folder) {
    const std::string report = ReadFile(folder + "/VarnockReport.txt");
    return report.substr(report.rfind("\r\n\r\n") + 4);
  }

  std::string outside = temp / "outside";
  const std::string& project = source;
};

TEST_F(RunLinksTest, NothingOutsideTheFolderWorkedOnChangesAndEachFileIsConvertedOnce) {
  const auto victims = test_support::EntriesBelow(outside);
  const auto source = test_support::EntriesBelow(project);

  // On a copy, linked files and folders arrive with their contents, but the
  // folder above the source does not.
  Execute(copy);
  EXPECT_EQ(test_support::EntriesBelow(outside), victims);
  EXPECT_EQ(test_support::EntriesBelow(project), source);
  EXPECT_FALSE(test_support::Exists(copy + "/up"));
  EXPECT_EQ(ReadFile(copy + "/lib/lib.c"), kRewritten);
  EXPECT_EQ(ReadFile(copy + "/outside.c"), kRewritten);
  EXPECT_EQ(LastSection(copy), "Copy of the source directory\r\n" + std::string(38, '-') + "\r\n" +
                                   project +
                                   "/up => link to a folder that holds the source folder: not "
                                   "copied.\r\n");

  // In place, every name the run writes is a file of its own, and each file
  // is rewritten once.
  Execute("");
  EXPECT_EQ(test_support::EntriesBelow(outside), victims);
  for (const char* written : {"main.c.bak", "VarnockReport.txt", "blinky.mwp", "blinky.mww",
                              "settings/debugger_session.xml"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(project + "/" + written))) << written;
  }
  EXPECT_EQ(ReadFile(project + "/main.c.bak"), kOriginal);
  EXPECT_EQ(ReadFile(project + "/main.c"), kRewritten);
  EXPECT_NE(ReadFile(project + "/blinky.mwp").find("<project>"), std::string::npos);
  const std::string once = ReadFile(project + "/src/second.c");
  EXPECT_NE(once.find("\nsigned char c;\n"), std::string::npos) << once;
  EXPECT_EQ(once.find("signed signed"), std::string::npos) << once;
  EXPECT_EQ(ReadFile(project + "/src/second.c.bak"), "char c;\n");
  for (const char* unhandled : {"src/twice.c.bak", "alias.c.bak", "hard.c.bak", "outside.c.bak"}) {
    EXPECT_FALSE(test_support::Exists(project + "/" + unhandled)) << unhandled;
  }
  const std::string replaced =
      " => link, second name of another file, or pipe, socket or device: replaced by the file "
      "written; what it stood for was left as it was.\r\n";
  EXPECT_EQ(LastSection(project),
            "Links and second names\r\n" + std::string(32, '-') + "\r\n" +  //
                project + "/lib => link to a folder outside the project folder: not followed.\r\n" +
                project +
                "/up => link to the project folder or a folder above it: not followed.\r\n" +
                project + "/alias.c => link to a file: left as it is.\r\n" +  //
                project + "/settings/debugger_session.xml" + replaced +       //
                project + "/blinky.mwp" + replaced + project + "/blinky.mww" + replaced + project +
                "/hard.c => file with another name outside the project folder: left as it "
                "is.\r\n" +
                project + "/main.c.bak" + replaced + project +
                "/outside.c => link to a file outside the project folder: left as it is.\r\n" +
                project + "/src/twice.c => same file as " + project +
                "/src/second.c: handled once.\r\n" + project + "/VarnockReport.txt" + replaced);
}

// A link that a failed conversion put back was not replaced after all.
TEST(ReplacedNameLinesTest, ALinkPutBackIsNotReported) {
  test_support::TempDir dir;
  for (const char* name : {"/put-back", "/replaced"}) {
    fs::create_symlink("target", dir.Path() + name);
  }
  platform::TakeReplacedNames();
  ASSERT_TRUE(platform::ReplaceFile(dir / "put-back", "x"));
  ASSERT_TRUE(platform::ReplaceFile(dir / "replaced", "x"));
  ASSERT_EQ(platform::MakeLink("target", dir / "put-back"), 0);
  EXPECT_EQ(ReplacedNameLines(), ReplacedNameLine(dir / "replaced"));
}

// Second names and special files at the names the run writes, and names
// with line feeds: the run writes files of its own there, leaves what the
// names stood for as it was, and names each once, on one line (the report's
// name too, which the substitutions meet first).
TEST_F(RunLinksTest, EveryNameTheRunWritesBecomesAFileOfItsOwn) {
  fs::remove_all(project);
  WriteFile(project + "/main.c", kOriginal);
  WriteFile(project + "/notes.c", "notes\n");
  WriteFile(project + "/forged\nline.c", kOriginal);
  fs::copy_file(EXAMPLES_DIR "/blinky/blinky.cproj", project + "/blinky.cproj");
  fs::create_hard_link(project + "/main.c", project + "/blinky.mwp");
  fs::create_hard_link(project + "/notes.c", project + "/VarnockReport.txt");
  fs::create_hard_link(outside + "/b.txt", project + "/blinky.mww");
  test_support::MakeFifo(project + "/main.c.bak");
  fs::create_directories(project + "/settings");
  test_support::MakeSocket(project + "/settings/debugger_session.xml");
  fs::create_symlink("notes.c", project + "/alias\nForged => line.c");
  fs::create_hard_link(project + "/forged\nline.c", project + "/twice.c");
  const auto victims = test_support::EntriesBelow(outside);

  Execute("", "*.c;*.txt");

  EXPECT_EQ(test_support::EntriesBelow(outside), victims);
  EXPECT_EQ(ReadFile(project + "/main.c"), kRewritten);
  EXPECT_EQ(ReadFile(project + "/main.c.bak"), kOriginal);
  EXPECT_EQ(ReadFile(project + "/notes.c"), "notes\n");
  EXPECT_EQ(ReadFile(project + "/forged\nline.c"), kRewritten);
  for (const char* written : {"main.c.bak", "VarnockReport.txt", "blinky.mwp", "blinky.mww",
                              "settings/debugger_session.xml"}) {
    const std::string path = project + "/" + written;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << written;
    EXPECT_EQ(fs::hard_link_count(path), 1u) << written;
  }
  EXPECT_NE(ReadFile(project + "/blinky.mwp").find("<project>"), std::string::npos);
  const std::string report = ReadFile(project + "/VarnockReport.txt");
  EXPECT_NE(report.find("\r\n" + project + "/forged\\nline.c\r\n"), std::string::npos);
  EXPECT_EQ(report.find("\nline.c"), std::string::npos);
  const std::string replaced =
      " => link, second name of another file, or pipe, socket or device: replaced by the file "
      "written; what it stood for was left as it was.\r\n";
  EXPECT_EQ(LastSection(project),
            "Links and second names\r\n" + std::string(32, '-') + "\r\n" +  //
                project + "/alias\\nForged => line.c => link to a file: left as it is.\r\n" +
                project + "/settings/debugger_session.xml" + replaced +  //
                project + "/blinky.mwp" + replaced + project + "/blinky.mww" + replaced + project +
                "/main.c.bak" + replaced + project + "/twice.c => same file as " + project +
                "/forged\\nline.c: handled once.\r\n" + project + "/VarnockReport.txt" + replaced);
}

}  // namespace
