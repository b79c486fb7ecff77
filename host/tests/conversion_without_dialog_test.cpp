// A conversion run with no main window: its settings are a plain value, and a
// fake stands for everything the run asks of the program around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversion_run.h"
#include "fake_surroundings.h"
#include "platform/text_file.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"
#include "ui/headless.h"

namespace {

namespace fs = boost::filesystem;
using test_support::Exists;
using test_support::ReadFile;
using test_support::WriteFile;
using Strings = std::vector<std::string>;

class RunWithoutDialogTest : public testing::Test {
 protected:
  void SetUp() override { ui::headless::Reset(); }

  // Substitution of *.c files with one rule, no plug-in.
  ConversionSettings Settings(const std::string& from) const {
    ConversionSettings settings;
    settings.root = source;
    settings.copiesFolder = temp / "Documents";
    settings.substitutionEnabled = true;
    settings.substitutionExtensions = "*.c";
    settings.rules.froms = {from};
    settings.rules.tos = {"bar"};
    return settings;
  }

  // Nothing went round the fake: no message box, no window.
  static void ExpectOnlyProgressWindows() {
    EXPECT_TRUE(ui::headless::MessageBoxes().empty());
    EXPECT_TRUE(ui::headless::Dialogs().empty());
  }

  test_support::TempDir temp;
  std::string source = temp / "project";
  FakeSurroundings surroundings;
};

TEST_F(RunWithoutDialogTest, ACopyIsRewrittenItsReportShownAndTheChoicesKept) {
  WriteFile(source + "/main.c", "first\nx = foo;\n");
  WriteFile(source + "/notes.txt", "x = foo;\n");
  const std::string copy = temp / "copy";
  surroundings.copyInto = copy;

  EXPECT_EQ(ConversionRun(Settings("foo"), surroundings).Execute(), RunEnd::ReportWritten);

  EXPECT_EQ(surroundings.offered, temp / "Documents/project");
  ASSERT_TRUE(surroundings.kept);
  EXPECT_TRUE(surroundings.kept->operateOnCopy);
  EXPECT_EQ(surroundings.kept->destDir, copy);
  EXPECT_EQ(surroundings.kept->workDir, copy);
  EXPECT_EQ(ReadFile(source + "/main.c"), "first\nx = foo;\n");
  EXPECT_EQ(ReadFile(copy + "/main.c"),
            "first\n/*\n*CONVERTER REPLACED|REMOVED:\n*x = foo\n*/\nx = bar;\n");
  EXPECT_EQ(ReadFile(copy + "/notes.txt"), "x = foo;\n");
  const std::string line(100, '_');
  EXPECT_EQ(surroundings.shown,
            "This file:\n" + copy + "/VarnockReport.txt\n\nProject file conversion(s)\n" +
                std::string(36, '-') + "\n\nSource code substitutions\n" + std::string(35, '-') +
                "\n\n" + copy + "/main.c\n" + line +
                "\nmain.c\nSubstitution:\n\tFrom:\n\tx = foo\n" +
                "\n\tTo:\n\t/*\n\t*CONVERTER REPLACED|REMOVED:\n\t*x = foo\n\t*/\n\tx = bar\n" +
                line + "\n\n\n\n");
  EXPECT_TRUE(surroundings.told.empty());
  EXPECT_TRUE(surroundings.asked.empty());
  ExpectOnlyProgressWindows();
}

// An invalid rule fails on every file: the user is asked after each, and No
// ends the files but not the report; test mode asks nothing and goes on.
TEST_F(RunWithoutDialogTest, ARuleErrorIsAskedAboutThroughTheSurroundings) {
  struct Case {
    const char* what;
    bool testMode;
    bool goOn;
    size_t questions;
    size_t errorEntries;
  };
  for (const Case& c : {Case{"Yes", false, true, 2, 2}, Case{"No", false, false, 1, 1},
                        Case{"test mode", true, false, 0, 2}}) {
    SCOPED_TRACE(c.what);
    ui::headless::Reset();
    WriteFile(source + "/a.c", "foo\n");
    WriteFile(source + "/sub/b.c", "foo\n");
    const std::string workDir = c.testMode ? temp / c.what : source;
    FakeSurroundings fake;
    fake.goOn = c.goOn;
    ConversionSettings settings = Settings("(");
    settings.testMode = c.testMode;
    settings.dstDir = workDir;

    EXPECT_EQ(ConversionRun(settings, fake).Execute(), RunEnd::ReportWritten);

    Strings questions;
    for (const std::string& file : {workDir + "/a.c", workDir + "/sub/b.c"}) {
      questions.push_back("Substitution rule error: When processing file:\n'" + file +
                          "'\nSubstitution rule 1 could not be executed due to regular expression "
                          "errors.\n\nDo you want to apply source code substitution on the rest "
                          "of the files?");
    }
    questions.resize(c.questions);
    EXPECT_EQ(fake.asked, questions);
    std::string report;
    platform::ReadTextFile(workDir + "/VarnockReport.txt", report);
    size_t entries = 0;
    for (size_t at = report.find("\nERROR:\n"); at != std::string::npos;
         at = report.find("\nERROR:\n", at + 1)) {
      ++entries;
    }
    EXPECT_EQ(entries, c.errorEntries);
    EXPECT_EQ(fake.shown, c.testMode ? "" : report);
    EXPECT_EQ(fake.offered, c.testMode ? "" : temp / "Documents/project");
    EXPECT_EQ(ReadFile(workDir + "/a.c"), "foo\n");
    EXPECT_FALSE(Exists(workDir + "/a.c.bak"));
    EXPECT_TRUE(fake.told.empty());
    ExpectOnlyProgressWindows();
  }
}

// A run that stops in the middle of its files still writes its report, the
// one record of what it changed: the files rewritten before the stop, and
// where and why it stopped. A stop the user chose after a failed rule shows
// the report; the others end the run as stopped.
TEST_F(RunWithoutDialogTest, AStoppedRunReportsWhatItChangedAndWhereItStopped) {
  namespace fs = boost::filesystem;
  struct Case {
    const char* what;
    const char* rule;
    const char* extensions;
    const char* stoppedAt;
    Strings rewritten;
    RunEnd end;
    std::string why;
  };
  const std::string thenStopped =
      ": the run stopped here, and the files after it were not handled.";
  const Case cases[] = {
      {"a folder named like a backup",
       "foo",
       "*.c",
       "d.c",
       {"a.c", "b.c", "c.c"},
       RunEnd::Stopped,
       "its backup file " + source +
           "/d.c.bak could not be created (Is a directory), so it was "
           "left unchanged" +
           thenStopped},
      {"every file refused",
       "foo",
       "*.c;*.*",
       "a.c",
       {"a.c"},
       RunEnd::Stopped,
       "the extension *.* is not permitted" + thenStopped},
      {"the user's stop after a failed rule",
       "(",
       "*.c",
       "a.c",
       {},
       RunEnd::ReportWritten,
       "a substitution rule failed, and the user chose to stop" + thenStopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(source);
    for (const char* name : {"a.c", "b.c", "c.c", "d.c", "e.c"}) {
      WriteFile(source + "/" + name, "x = foo;\n");
    }
    fs::create_directories(source + "/d.c.bak");
    FakeSurroundings fake;
    ConversionSettings settings = Settings(c.rule);
    settings.substitutionExtensions = c.extensions;

    EXPECT_EQ(ConversionRun(settings, fake).Execute(), c.end);

    const std::string report = ReadFile(source + "/VarnockReport.txt");
    EXPECT_NE(report.find("\r\nRun stopped\r\n" + std::string(21, '-') + "\r\n" + source + "/" +
                          c.stoppedAt + " => " + c.why + "\r\n"),
              std::string::npos)
        << report;
    for (const char* name : {"a.c", "b.c", "c.c", "d.c", "e.c"}) {
      const bool rewritten =
          std::find(c.rewritten.begin(), c.rewritten.end(), name) != c.rewritten.end();
      const std::string entry = "\r\n" + source + "/" + name + "\r\n" + std::string(100, '_');
      EXPECT_EQ(report.find(entry) != std::string::npos, rewritten) << name;
      EXPECT_EQ(ReadFile(source + "/" + name) != "x = foo;\n", rewritten) << name;
    }
    EXPECT_EQ(fake.shown.empty(), c.end == RunEnd::Stopped);
  }
}

// In place, a hostile neighbour swaps a folder of the project for a link to
// a folder outside once the run has rewritten a file (the test plug-in does
// it when the run hands it its project): the run never enters the link, and
// names each file it did not handle there.
TEST_F(RunWithoutDialogTest, InPlaceAFolderSwappedForALinkMeanwhileIsNotEntered) {
  const std::string outside = temp / "outside";
  const std::string original = "x = foo;\n";
  for (const char* file : {"/aa/a.c", "/zz/b.c", "/zz/sub/c.c"}) {
    WriteFile(source + file, original);
    WriteFile(outside + file, original);
  }
  WriteFile(source + "/mm/swap.tproj", source + "/zz\n../outside/zz\n");
  WriteFile(temp / "init.xml", "");
  const auto outsideBefore = test_support::EntriesBelow(outside);
  ConversionSettings settings = Settings("foo");
  settings.converter.emplace(std::string(TEST_PLUGIN_DIR) + "/extconvTestSwapFolder.so");
  ASSERT_TRUE(settings.converter->LoadPlugin());
  settings.converter->SetInitFile(temp / "init.xml");
  settings.converterEnabled = true;
  settings.converterExtensions = "*.tproj";

  EXPECT_EQ(ConversionRun(settings, surroundings).Execute(), RunEnd::ReportWritten);

  ASSERT_TRUE(fs::is_symlink(source + "/zz"));
  EXPECT_EQ(test_support::EntriesBelow(outside), outsideBefore);
  EXPECT_EQ(ReadFile(source + "/aa/a.c.bak"), original);
  EXPECT_NE(ReadFile(source + "/aa/a.c"), original);
  for (const char* file : {"/zz.orig/b.c", "/zz.orig/sub/c.c"}) {
    EXPECT_EQ(ReadFile(source + file), original) << file;
  }
  const std::string swapped =
      " => a folder on its way was replaced while the run went on: left as it is.\n";
  const std::string section = "\nLinks and second names\n" + std::string(32, '-') + "\n";
  EXPECT_EQ(surroundings.shown.substr(surroundings.shown.rfind(section) + section.size()),
            source + "/zz/b.c" + swapped + source + "/zz/sub/c.c" + swapped);
}

}  // namespace
