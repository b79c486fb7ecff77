// A conversion run with no window: its settings are a plain value, and fake
// surroundings stand for everything it asks of the program around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "run_fixture.h"
#include "test_support/process.h"

namespace {

namespace fs = boost::filesystem;
using test_support::Exists;
using test_support::ReadFile;
using test_support::WriteFile;
using Strings = std::vector<std::string>;

// The report of a run in `workDir`, with line feeds.
std::string Report(const std::string& workDir, const std::string& conversions = "",
                   const std::string& substitutions = "") {
  // The two headings are underlined with 36 and 35 dashes, and a report whose sections are empty
  // still carries both of them. For example, Report("/w") gives "This
  // file:\n/w/VarnockReport.txt\n\nProject file conversion(s)\n", then 36 dashes, then "\n\nSource
  // code substitutions\n", then 35 dashes and "\n".
  return "This file:\n" + workDir + "/VarnockReport.txt\n\nProject file conversion(s)\n" +
         std::string(36, '-') + "\n" + conversions + "\nSource code substitutions\n" +
         std::string(35, '-') + "\n" + substitutions;
}

using ConversionRunTest = RunTest;

// What the copy left out is named at the report's end.
TEST_F(ConversionRunTest, ACopyIsRewrittenItsReportShownAndTheChoicesKept) {
  // The run rewrites main.c. notes.txt holds the same text, but its extension is not a
  // substitution extension, so the copy must keep it byte for byte. A named pipe is neither a file
  // nor a folder, so the copy leaves it out and names it in the report.
  WriteFile(source + "/main.c", kOriginal);
  WriteFile(source + "/notes.txt", "x = foo;\n");
  test_support::MakeFifo(source + "/pipe.c");
  surroundings.copyInto = copy;

  // The run proposes a destination under the copies folder, named after the source folder, and the
  // fake records that proposal in offered.
  EXPECT_EQ(Execute(Settings()), RunEnd::ReportWritten);

  EXPECT_EQ(surroundings.offered, temp / "Documents/project");
  ASSERT_TRUE(surroundings.kept);
  EXPECT_TRUE(surroundings.kept->operateOnCopy);
  EXPECT_EQ(surroundings.kept->destDir, copy);
  EXPECT_EQ(surroundings.kept->workDir, copy);
  // The source must stay as it was, because the run works only on the copy.
  EXPECT_EQ(ReadFile(source + "/main.c"), kOriginal);
  EXPECT_EQ(ReadFile(copy + "/main.c"), kRewritten);
  EXPECT_EQ(ReadFile(copy + "/notes.txt"), "x = foo;\n");
  // Each substitution entry sits between two rules of 100 underscores. The "Copy of the source
  // directory" section, underlined with 38 dashes, appears here because the pipe was left out.
  const std::string line(100, '_');
  EXPECT_EQ(
      surroundings.shown,
      Report(copy, "",
             "\n" + copy + "/main.c\n" + line + "\nmain.c\nSubstitution:\n\tFrom:\n\tx = foo\n" +
                 "\n\tTo:\n\t/*\n\t*CONVERTER REPLACED|REMOVED:\n\t*x = foo\n\t*/\n\tx = bar\n" +
                 line + "\n\n\n\n\nCopy of the source directory\n" + std::string(38, '-') + "\n" +
                 source +
                 "/pipe.c => not a file, folder or link to one (a pipe, socket or device): "
                 "not copied.\n"));
  // The shown text uses line feeds, while the report file on disk holds the same text with CR LF.
  EXPECT_EQ(ReportFile(copy), WithCrLf(surroundings.shown));
  EXPECT_TRUE(surroundings.told.empty());
  EXPECT_TRUE(surroundings.relayed.empty());
  EXPECT_TRUE(surroundings.asked.empty());
  // The copy opens a progress window captioned "Copy Files". The substitution then opens one with
  // an empty caption, whose range and steps are both 2, matching the two files that reached the
  // copy.
  ASSERT_EQ(surroundings.progress.size(), 2u);
  EXPECT_EQ(surroundings.progress[0].caption, "Copy Files");
  EXPECT_EQ(surroundings.progress[1].caption, "");
  EXPECT_EQ(surroundings.progress[1].range, 2);
  EXPECT_EQ(surroundings.progress[1].steps, 2);
}

TEST_F(ConversionRunTest, LineEndsAreKeptOrMadeCrLfAndACopyGetsNoBackups) {
  WriteFile(source + "/lf.c", kOriginal);
  WriteFile(source + "/crlf.c", WithCrLf(kOriginal));
  // A file that mixes line ends comes out with CR LF on every line, including the lines that ended
  // in a bare line feed.
  WriteFile(source + "/mixed.c", "first\r\nx = foo;\nlast\n");
  // The upper-case extension and the subfolder check that matching and the walk reach this file as
  // well.
  WriteFile(source + "/sub/MAIN.C", kOriginal);
  surroundings.copyInto = copy;
  Execute(Settings());
  EXPECT_EQ(ReadFile(copy + "/lf.c"), kRewritten);
  EXPECT_EQ(ReadFile(copy + "/crlf.c"), WithCrLf(kRewritten));
  EXPECT_EQ(ReadFile(copy + "/mixed.c"), WithCrLf(kRewritten + "last\n"));
  EXPECT_EQ(ReadFile(copy + "/sub/MAIN.C"), kRewritten);
  // Work on a copy leaves no .bak files, because the source itself already serves as the backup.
  for (const char* file : {"lf.c", "crlf.c", "mixed.c", "sub/MAIN.C"}) {
    EXPECT_FALSE(Exists(copy + "/" + file + ".bak")) << file;
  }
  EXPECT_EQ(ReadFile(source + "/lf.c"), kOriginal);
}

TEST_F(ConversionRunTest, ReportHoldsOneEntryPerPatternOfThePluginThatMatches) {
  WriteFile(source + "/a.tproj", "a");
  WriteFile(source + "/notes.txt", "n");
  WriteFile(source + "/sub/MAIN.TPROJ", "m");
  ConversionSettings settings = Settings();
  // Each project matches both patterns, so it is converted twice and gets two CONVERTED entries.
  // notes.txt matches neither pattern and gets none.
  UseTestPlugin(settings, "extconvTestTwice");  // patterns "*.tproj;*.TPROJ"
  surroundings.copyInto = copy;

  EXPECT_EQ(Execute(settings), RunEnd::ReportWritten);

  std::string conversions;
  for (const std::string& file : {copy + "/a.tproj", copy + "/sub/MAIN.TPROJ"}) {
    conversions += "CONVERTED " + file + "\nCONVERTED " + file + "\n";
  }
  EXPECT_EQ(ReportFile(copy), WithCrLf(Report(copy, conversions)));
  EXPECT_EQ(WithCrLf(surroundings.shown), ReportFile(copy));
  // The report goes into the working folder, which here is the copy, so the source gets no report.
  EXPECT_FALSE(Exists(source + "/VarnockReport.txt"));
}

// A plug-in that fails without saying why leaves the run's message as the
// reason; a missing initialization file is the plug-in handle's reason, said
// before the run's message. Each message names the project.
TEST_F(ConversionRunTest, AProjectNotConvertedIsSaidAndReportedAndTheRunGoesOn) {
  struct Case {
    const char* plugin;
    bool initFile;
  };
  // The first case has a plug-in that fails while its initialization file is present. The second
  // has a plug-in whose initialization file is missing, so that missing file becomes the reason in
  // the report.
  for (const Case& c :
       {Case{"extconvTestConvertFails", true}, Case{"extconvTestComplete", false}}) {
    SCOPED_TRACE(c.plugin);
    // Clearing the temporary folder makes each case start from the same files.
    fs::remove_all(temp.Path());
    WriteFile(source + "/a.tproj", "a");
    WriteFile(source + "/b.tproj", "b");
    ConversionSettings settings = Settings();
    UseTestPlugin(settings, c.plugin);
    const std::string initFile = temp / "init.xml";
    if (!c.initFile) fs::remove(initFile);
    // A fresh fake for each case keeps one case's messages out of the next case's checks.
    FakeSurroundings fake;
    fake.copyInto = copy;

    EXPECT_EQ(ConversionRun(settings, fake).Execute(), RunEnd::ReportWritten);

    const std::string failed =
        "Could not execute the external converter '" + std::string(c.plugin) + "'.";
    const std::string missing = "The file '" + initFile + "' does not exist.";
    Strings told, relayed;
    std::string conversions;
    // The run goes on after a failed project, so both a.tproj and b.tproj get a message and a
    // report entry, in that order.
    for (const std::string& project : {copy + "/a.tproj", copy + "/b.tproj"}) {
      const std::string notConverted = "\n\nThe project '" + project + "' is not converted.";
      told.push_back("Security check: " + failed + notConverted);
      if (!c.initFile) relayed.push_back("Executing project conversion: " + missing + notConverted);
      conversions += project + "\nProject not converted: " + (c.initFile ? failed : missing) + "\n";
    }
    EXPECT_EQ(fake.told, told);
    EXPECT_EQ(fake.relayed, relayed);
    EXPECT_EQ(ReportFile(copy), WithCrLf(Report(copy, conversions)));
  }
}

TEST_F(ConversionRunTest, TheRootIsCheckedBeforeAnythingIsChosen) {
  // Each root is refused before the run proposes a destination or keeps a choice, so offered stays
  // empty and kept stays unset.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"", "Directory not chosen: You must choose a directory"},
      {"/abc",
       "Security check: This operation can be dangerous if applied to the whole drive for "
       "example.\nAborting"},
      {"/abcd", "Converting project: The directory '/abcd' doesn't exist."},
  };
  for (const auto& [root, says] : refused) {
    FakeSurroundings fake;
    ConversionSettings settings = Settings();
    settings.root = root;
    EXPECT_EQ(ConversionRun(settings, fake).Execute(), RunEnd::Stopped) << root;
    EXPECT_EQ(fake.told, Strings{says});
    EXPECT_EQ(fake.offered, "");
    EXPECT_FALSE(fake.kept);
  }
}

// A root that names a file gives no project or source file to handle, so the report holds only its
// two headings.
TEST_F(ConversionRunTest, ARootThatNamesAFileGivesAReportWithTheHeadingsOnly) {
  WriteFile(temp / "single.c", "x");
  ConversionSettings settings = Settings();
  settings.root = temp / "single.c";
  surroundings.copyInto = copy;
  Execute(settings);
  EXPECT_EQ(ReportFile(copy), WithCrLf(Report(copy)));
}

// The copy's question about a destination used before, and its refusal of
// one that holds the source or lies inside it, reach the surroundings; the
// run stops with nothing written, but keeps the choice.
TEST_F(ConversionRunTest, TheCopysQuestionAndRefusalsReachTheSurroundings) {
  WriteFile(source + "/main.c", kOriginal);
  WriteFile(temp / "other/legacy.c", kOriginal);
  // A file already in copy makes that destination count as used before, which triggers the
  // question.
  WriteFile(copy + "/notes.txt", "mine");
  struct Case {
    const char* what;
    std::string destination;
    Strings asked;
    Strings relayed;
  };
  const std::string named = "Copy directory: The destination folder '";
  const Case cases[] = {
      {"used before",
       copy,
       {"Copy directory: The new destination folder:\n'" + copy +
        "'\nhas already been used. If you choose to continue anyway the existing files will be "
        "overwritten.\n\nDo you want to continue?"},
       {}},
      {"holding the source",
       temp.Path(),
       {},
       {named + temp.Path() + "' holds the source folder '" + source + "'.\nOperation aborted."}},
      {"inside the source",
       source + "/copy",
       {},
       {named + source + "/copy' lies inside the source folder '" + source +
        "'.\nOperation aborted."}},
  };
  // The listing of the whole temporary folder is taken once. No case may add or change anything
  // under it, not even a report.
  const auto before = test_support::EntriesBelow(temp.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSurroundings fake;
    fake.copyInto = c.destination;

    // Each case ends as stopped, including the one that asks a question, so the fake's answer to
    // that question declines.
    EXPECT_EQ(ConversionRun(Settings(), fake).Execute(), RunEnd::Stopped);

    EXPECT_EQ(fake.asked, c.asked);
    EXPECT_EQ(fake.relayed, c.relayed);
    EXPECT_TRUE(fake.told.empty());
    EXPECT_EQ(fake.shown, "");
    // The chosen destination is kept even though the run stopped.
    ASSERT_TRUE(fake.kept);
    EXPECT_EQ(fake.kept->destDir, c.destination);
    EXPECT_EQ(test_support::EntriesBelow(temp.Path()), before);
  }
}

// An invalid rule fails on every file: the user is asked after each, and No
// ends the files but not the report; test mode asks nothing and goes on.
TEST_F(ConversionRunTest, ARuleErrorIsAskedAboutThroughTheSurroundings) {
  struct Case {
    const char* what;
    bool testMode;
    bool goOn;
    size_t questions;
    size_t errorEntries;
  };
  // With Yes, both files are asked about and get error entries. With No, the first file's question
  // ends the files after one entry. Test mode asks nothing, records both errors and shows nothing.
  for (const Case& c : {Case{"Yes", false, true, 2, 2}, Case{"No", false, false, 1, 1},
                        Case{"test mode", true, false, 0, 2}}) {
    SCOPED_TRACE(c.what);
    WriteFile(source + "/a.c", "foo\n");
    WriteFile(source + "/sub/b.c", "foo\n");
    // In test mode, the work happens in dstDir, a folder named after the case. Otherwise it
    // happens in place in the source.
    const std::string workDir = c.testMode ? temp / c.what : source;
    FakeSurroundings fake;
    fake.goOn = c.goOn;
    // An unbalanced parenthesis is not a valid regular expression, so the rule fails on every
    // file.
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
    // Truncating the list keeps only the questions this case is expected to ask, in order.
    questions.resize(c.questions);
    EXPECT_EQ(fake.asked, questions);
    std::string report;
    platform::ReadTextFile(workDir + "/VarnockReport.txt", report);
    size_t entries = 0;
    // The search restarts one byte past each match, so every "\nERROR:\n" entry is counted once.
    for (size_t at = report.find("\nERROR:\n"); at != std::string::npos;
         at = report.find("\nERROR:\n", at + 1)) {
      ++entries;
    }
    EXPECT_EQ(entries, c.errorEntries);
    EXPECT_EQ(fake.shown, c.testMode ? "" : report);
    EXPECT_EQ(fake.offered, c.testMode ? "" : temp / "Documents/project");
    EXPECT_EQ(ReadFile(workDir + "/a.c"), "foo\n");
    // A file the failed rule left unchanged gets no backup.
    EXPECT_FALSE(Exists(workDir + "/a.c.bak"));
    EXPECT_TRUE(fake.told.empty());
  }
}

// A run that stops in the middle of its files still writes its report, the
// one record of what it changed: the files rewritten before the stop, and
// where and why it stopped. A stop the user chose after a failed rule shows
// the report; the others end the run as stopped, after a message.
TEST_F(ConversionRunTest, AStoppedRunReportsWhatItChangedAndWhereItStopped) {
  struct Case {
    const char* what;
    const char* rule;
    const char* extensions;
    const char* stoppedAt;
    Strings rewritten;
    RunEnd end;
    std::string why;
    Strings told;
  };
  const std::string thenStopped =
      ": the run stopped here, and the files after it were not handled.";
  // The first case expects a.c, b.c and c.c rewritten and a stop at d.c. The second expects a.c
  // rewritten with the stop still named at a.c. The third expects nothing rewritten, because the
  // stop follows the first failed rule.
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
           thenStopped,
       {"Applying substitution rules: Could not create the backup file " + source +
        "/d.c.bak.\n\nIs a directory."}},
      {"every file refused",
       "foo",
       "*.c;*.*",
       "a.c",
       {"a.c"},
       RunEnd::Stopped,
       "the extension *.* is not permitted" + thenStopped,
       {"Security check: The extension *.* is not permitted."}},
      {"the user's stop after a failed rule",
       "(",
       "*.c",
       "a.c",
       {},
       RunEnd::ReportWritten,
       "a substitution rule failed, and the user chose to stop" + thenStopped,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(source);
    for (const char* name : {"a.c", "b.c", "c.c", "d.c", "e.c"}) {
      WriteFile(source + "/" + name, "x = foo;\n");
    }
    // A folder sitting at d.c's backup path makes that backup fail, which stops the run at d.c.
    fs::create_directories(source + "/d.c.bak");
    FakeSurroundings fake;
    ConversionSettings settings = Settings(c.rule);
    settings.substitutionExtensions = c.extensions;

    // The third case sets no answer on the fake, and the run then stops after its first question.
    EXPECT_EQ(ConversionRun(settings, fake).Execute(), c.end);

    const std::string report = ReportFile(source);
    // The stop appears as a "Run stopped" section underlined with 21 dashes, in the CR LF form the
    // file holds.
    EXPECT_NE(report.find("\r\nRun stopped\r\n" + std::string(21, '-') + "\r\n" + source + "/" +
                          c.stoppedAt + " => " + c.why + "\r\n"),
              std::string::npos)
        << report;
    for (const char* name : {"a.c", "b.c", "c.c", "d.c", "e.c"}) {
      const bool rewritten =
          std::find(c.rewritten.begin(), c.rewritten.end(), name) != c.rewritten.end();
      // A file has a report entry exactly when its content changed, so the report alone tells
      // which files were touched.
      const std::string entry = "\r\n" + source + "/" + name + "\r\n" + std::string(100, '_');
      EXPECT_EQ(report.find(entry) != std::string::npos, rewritten) << name;
      EXPECT_EQ(ReadFile(source + "/" + name) != "x = foo;\n", rewritten) << name;
    }
    EXPECT_EQ(fake.told, c.told);
    // Only the run that ends with its report written shows it. The runs that end as stopped show
    // nothing.
    EXPECT_EQ(fake.shown.empty(), c.end == RunEnd::Stopped);
  }
}

TEST_F(ConversionRunTest, AReportThatCannotBeWrittenIsSaidSoAndStillShown) {
  // A folder at the report's path makes the report write fail.
  fs::create_directories(source + "/VarnockReport.txt");
  WriteFile(source + "/a.txt", "a");
  surroundings.backups = false;
  EXPECT_EQ(Execute(Settings()), RunEnd::ReportNotWritten);
  EXPECT_EQ(surroundings.told, Strings{"Writing report: Could not write the report file '" +
                                       source + "/VarnockReport.txt'."});
  // Even when the report cannot be written, the report text is still shown, with its headings and
  // empty sections.
  EXPECT_EQ(surroundings.shown, Report(source));
}

}  // namespace
