// Runs in place: the user's own files are rewritten, each with its backup
// when asked, and whatever cannot be read or written is left as it was and
// named.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/program.h"
#include "run_fixture.h"
#include "test_support/process.h"

namespace {

namespace fs = boost::filesystem;
using test_support::Exists;
using test_support::ReadFile;
using test_support::WriteFile;
using Strings = std::vector<std::string>;

Strings NamesIn(const std::string& folder) {
  Strings names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

using RunInPlaceTest = RunTest;

// A backup there already holds the original (a second run, which the rules
// may need, would otherwise replace it by the once-converted text): it is
// kept, and the report says how many were.
TEST_F(RunInPlaceTest, OnlyChangedFilesGetABackupAndOnlyWhenAsked) {
  WriteFile(source + "/changed.c", kOriginal);
  WriteFile(source + "/kept.c", kOriginal);
  WriteFile(source + "/kept.c.bak", "the original");
  WriteFile(source + "/same.c", "nothing to replace\n");
  // A rule that matches its own output, and two passes over every file: the
  // second pass changes twice.c again and finds the backup this run made.
  WriteFile(source + "/twice.c", "char c;\n");
  ConversionSettings settings = Settings();
  settings.rules.froms.push_back("\\bchar\\b");
  settings.rules.tos.push_back("signed char");
  settings.substitutionExtensions = "*.c;*.C";

  Execute(settings);
  const std::string shown = surroundings.shown;
  WriteFile(source + "/later.c", kOriginal);
  surroundings.backups = false;
  Execute(settings);

  EXPECT_EQ(ReadFile(source + "/changed.c"), kRewritten);
  EXPECT_EQ(ReadFile(source + "/changed.c.bak"), kOriginal);
  EXPECT_EQ(ReadFile(source + "/kept.c"), kRewritten);
  EXPECT_EQ(ReadFile(source + "/kept.c.bak"), "the original");
  EXPECT_EQ(ReadFile(source + "/twice.c.bak"), "char c;\n");
  const std::string note = "\n\n1 backup file (.bak) was there already and was kept as it was.\n";
  EXPECT_EQ(shown.substr(shown.size() - note.size()), note);
  EXPECT_FALSE(Exists(source + "/same.c.bak"));
  EXPECT_EQ(ReadFile(source + "/later.c"), kRewritten);
  EXPECT_FALSE(Exists(source + "/later.c.bak"));
  ASSERT_TRUE(surroundings.kept);
  EXPECT_FALSE(surroundings.kept->makeBackups);
  EXPECT_FALSE(surroundings.kept->operateOnCopy);
  EXPECT_EQ(surroundings.kept->workDir, source);
}

TEST_F(RunInPlaceTest, AFileThatCannotBeWrittenIsLeftAsItWasAndReported) {
  std::string big = source + "/big.c";
  std::string original = kOriginal;
  for (int line = 0; line < 1000; ++line) original += "int filler" + std::to_string(line) + ";\n";
  WriteFile(big, original);
  surroundings.backups = false;
  // The rewritten file outgrows the file-size limit; the report does not.
  auto executeWithSmallFiles = [this] {
    platform::PrepareFileWrites();
    test_support::LimitFileSize(8192);
    Execute(Settings());
    std::_Exit(0);
  };
  EXPECT_EXIT(executeWithSmallFiles(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(big), original);
  EXPECT_NE(ReportFile(source).find("The file '" + big +
                                    "' could not be written; it was left unchanged."),
            std::string::npos);
  EXPECT_EQ(NamesIn(source), (Strings{"VarnockReport.txt", "big.c"}));
}

TEST_F(RunInPlaceTest, RewritingKeepsTheFileItselfAndAFailedBackupSaysWhy) {
  // A file with a second name, and one of another user with its own mode.
  WriteFile(source + "/shared.c", kOriginal);
  fs::create_hard_link(source + "/shared.c", source + "/alias.c");
  WriteFile(source + "/theirs.c", kOriginal);
  fs::permissions(source + "/theirs.c", fs::perms(0640));
  const test_support::Ownership other{test_support::kUnprivilegedId, test_support::kUnprivilegedId};
  if (test_support::RunsAsSuperuser()) test_support::ChangeOwnership(source + "/theirs.c", other);
  Execute(Settings());
  EXPECT_EQ(ReadFile(source + "/shared.c"), kRewritten);
  EXPECT_EQ(ReadFile(source + "/alias.c"), kRewritten);
  EXPECT_EQ(ReadFile(source + "/alias.c.bak"), kOriginal);  // the name met first
  EXPECT_EQ(ReadFile(source + "/theirs.c"), kRewritten);
  EXPECT_EQ(fs::status(source + "/theirs.c").permissions() & fs::all_all, fs::perms(0640));
  if (test_support::RunsAsSuperuser()) {
    EXPECT_EQ(test_support::OwnershipOf(source + "/theirs.c"), other);
  }

  // A backup that cannot be made says why and ends the run: the disk fills
  // while it is written, or its name is too long. No half backup is left;
  // the report is written.
  std::string big = kOriginal;
  while (big.size() < 300000) big += "int filler" + std::to_string(big.size()) + ";\n";
  ConversionSettings full = Settings();
  full.root = temp / "full";
  WriteFile(full.root + "/big.c", big);
  auto executeOnAFullDisk = [&] {
    platform::PrepareFileWrites();
    test_support::LimitFileSize(200000);
    Execute(full);
    std::cerr << surroundings.told.back();
    std::_Exit(0);
  };
  EXPECT_EXIT(executeOnAFullDisk(), testing::ExitedWithCode(0),
              "Applying substitution rules: Could not create the backup file .*/big.c.bak.\n\n"
              "File too large.$");
  EXPECT_EQ(ReadFile(full.root + "/big.c"), big);
  EXPECT_EQ(NamesIn(full.root), (Strings{"VarnockReport.txt", "big.c"}));
  ConversionSettings longName = Settings();
  longName.root = temp / "long";
  const std::string tooLong = longName.root + "/" + std::string(251, 'n') + ".c";
  WriteFile(tooLong, kOriginal);
  EXPECT_EQ(Execute(longName), RunEnd::Stopped);
  EXPECT_EQ(surroundings.told.back(),
            "Applying substitution rules: Could not create the backup "
            "file " +
                tooLong + ".bak.\n\nFile name too long.");
  EXPECT_EQ(ReadFile(tooLong), kOriginal);
  EXPECT_EQ(NamesIn(longName.root), (Strings{"VarnockReport.txt", std::string(251, 'n') + ".c"}));

  // In a folder the user may not write, the files the user may write and the
  // report are rewritten all the same.
  if (!test_support::RunsAsSuperuser()) GTEST_SKIP() << "needs to act as another user";
  ConversionSettings locked = Settings();
  locked.root = temp / "locked";
  WriteFile(locked.root + "/open.c", kOriginal);
  WriteFile(locked.root + "/VarnockReport.txt", "an old report");
  for (const char* name : {"/open.c", "/VarnockReport.txt"}) {
    fs::permissions(locked.root + name, fs::perms(0666));
  }
  surroundings.backups = false;
  auto executeAsAnotherUser = [&] {
    if (!test_support::BecomeUnprivileged()) std::_Exit(1);
    Execute(locked);
    std::_Exit(0);
  };
  EXPECT_EXIT(executeAsAnotherUser(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(locked.root + "/open.c"), kRewritten);
  EXPECT_EQ(ReportFile(locked.root).substr(0, 12), "This file:\r\n");
  EXPECT_EQ(NamesIn(locked.root), (Strings{"VarnockReport.txt", "open.c"}));
}

// What cannot be read (a file too large to rewrite, a closed folder or file)
// is named with the reason, worded as a copy's lines for the same entries,
// and the run goes on with the files after it.
TEST_F(RunInPlaceTest, WhatCannotBeReadIsNamedAndTheRunGoesOn) {
  WriteFile(source + "/a-big.c", kOriginal);
  fs::resize_file(source + "/a-big.c", 64 * 1024 * 1024 + 1);
  WriteFile(source + "/b-closed/inner.c", kOriginal);
  WriteFile(source + "/c-secret.c", kOriginal);
  WriteFile(source + "/d-main.c", kOriginal);
  const bool superuser = test_support::RunsAsSuperuser();
  if (superuser) {
    const test_support::Ownership nobody{test_support::kUnprivilegedId,
                                         test_support::kUnprivilegedId};
    test_support::ChangeOwnership(source, nobody);
    for (fs::recursive_directory_iterator entry(source), end; entry != end; ++entry) {
      test_support::ChangeOwnership(entry->path().string(), nobody);
    }
  }
  for (const char* closed : {"/b-closed", "/c-secret.c"}) {
    fs::permissions(source + closed, fs::no_perms);
  }
  surroundings.backups = false;
  auto executeAsAUserWhoCannotReadThem = [&] {
    if (superuser && !test_support::BecomeUnprivileged()) std::_Exit(1);
    Execute(Settings());
    std::_Exit(0);
  };
  EXPECT_EXIT(executeAsAUserWhoCannotReadThem(), testing::ExitedWithCode(0), "");
  fs::permissions(source + "/b-closed", fs::owner_all);
  fs::permissions(source + "/c-secret.c", fs::owner_read | fs::owner_write);

  EXPECT_EQ(ReadFile(source + "/d-main.c"), kRewritten);
  EXPECT_EQ(ReadFile(source + "/b-closed/inner.c"), kOriginal);
  EXPECT_EQ(ReadFile(source + "/c-secret.c"), kOriginal);
  const std::string notHandled =
      "\r\nFiles and folders not handled\r\n" + std::string(39, '-') + "\r\n" + source +
      "/b-closed => folder could not be read: its contents were not converted.\r\n" + source +
      "/a-big.c => larger than 64 MB: not converted.\r\n" + source +
      "/c-secret.c => could not be read: not converted.\r\n";
  const std::string report = ReportFile(source);
  EXPECT_EQ(report.substr(report.size() - notHandled.size()), notHandled);
}

// Each pattern that matches reads the file again; the report names it once.
TEST_F(RunInPlaceTest, AFileThatTwoPatternsMatchAndThatCannotBeReadIsNamedOnce) {
  WriteFile(source + "/big.c", kOriginal);
  fs::resize_file(source + "/big.c", 64 * 1024 * 1024 + 1);
  ConversionSettings settings = Settings();
  settings.substitutionExtensions = "*.c;*.C";
  Execute(settings);
  EXPECT_EQ(surroundings.shown.substr(surroundings.shown.rfind("\n\n") + 2),
            "Files and folders not handled\n" + std::string(39, '-') + "\n" + source +
                "/big.c => larger than 64 MB: not converted.\n");
}

// A hostile neighbour swaps a folder of the project for a link to a folder
// outside once the run has rewritten a file (the test plug-in does it when
// the run hands it its project): the run never enters the link, and names
// each file it did not handle there.
TEST_F(RunInPlaceTest, AFolderSwappedForALinkMeanwhileIsNotEntered) {
  const std::string outside = temp / "outside";
  for (const char* file : {"/aa/a.c", "/zz/b.c", "/zz/sub/c.c"}) {
    WriteFile(source + file, kOriginal);
    WriteFile(outside + file, kOriginal);
  }
  WriteFile(source + "/mm/swap.tproj", source + "/zz\n../outside/zz\n");
  const auto outsideBefore = test_support::EntriesBelow(outside);
  ConversionSettings settings = Settings();
  UseTestPlugin(settings, "extconvTestSwapFolder");

  EXPECT_EQ(Execute(settings), RunEnd::ReportWritten);

  ASSERT_TRUE(fs::is_symlink(source + "/zz"));
  EXPECT_EQ(test_support::EntriesBelow(outside), outsideBefore);
  EXPECT_EQ(ReadFile(source + "/aa/a.c.bak"), kOriginal);
  EXPECT_EQ(ReadFile(source + "/aa/a.c"), kRewritten);
  for (const char* file : {"/zz.orig/b.c", "/zz.orig/sub/c.c"}) {
    EXPECT_EQ(ReadFile(source + file), kOriginal) << file;
  }
  const std::string swapped =
      " => a folder on its way was replaced while the run went on: left as it is.\n";
  const std::string section = "\nLinks and second names\n" + std::string(32, '-') + "\n";
  EXPECT_EQ(surroundings.shown.substr(surroundings.shown.rfind(section) + section.size()),
            source + "/zz/b.c" + swapped + source + "/zz/sub/c.c" + swapped);
}

}  // namespace
