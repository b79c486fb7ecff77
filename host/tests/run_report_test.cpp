// The report keeps its order wherever its parts were kept: held, in the
// scratch file, or held again once the scratch file takes no more.
#include "run_report.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <string>

#include "platform/program.h"
#include "platform/text_file.h"
#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/temp_dir.h"

namespace {

class RunReportTest : public testing::Test {
 protected:
  // Every section, with substitution entries small and large around the
  // size at which they go to the scratch file.
  std::string Fill(RunReport& report) const {
    report.CopyLines() += "copy line\n";
    report.NoteNotHandled(dir / "x.c", "why");
    report.NoteNotHandled(dir / "x.c", "why");
    report.Start(dir.Path());
    report.Conversions() += "converted\n";
    report.LinkLines() += "link line\n";
    const std::string large(1500000, 'L');
    for (const std::string& entries : {std::string("small\n"), large, std::string("after\n")}) {
      report.AddSubstitutions(entries);
    }
    report.CountKeptBackup();
    report.NoteStop(dir / "y.c", "stopped");
    return "This file:\n" + report.Path() + "\n\nProject file conversion(s)\n" +
           std::string(36, '-') + "\nconverted\n\nSource code substitutions\n" +
           std::string(35, '-') + "\nsmall\n" + large + "after\n" +
           "\n1 backup file (.bak) was there already and was kept as it was.\n" +
           "\nRun stopped\n" + std::string(21, '-') + "\n" + dir / "y.c" + " => stopped\n" +
           "\nFiles and folders not handled\n" + std::string(39, '-') + "\n" + dir / "x.c" +
           " => why\n" + "\nCopy of the source directory\n" + std::string(38, '-') +
           "\ncopy line\n" + "\nLinks and second names\n" + std::string(32, '-') + "\nlink line\n";
  }

  test_support::TempDir dir;
};

TEST_F(RunReportTest, IsWrittenInOrderWithCrLfAndLeavesNothingElse) {
  RunReport report;
  const std::string expected = Fill(report);
  ASSERT_TRUE(report.Write());
  EXPECT_EQ(test_support::ReadFile(report.Path()), platform::ToTextMode(expected));
  EXPECT_EQ(report.TextToShow(true), expected);
  int entries = 0;
  for (boost::filesystem::directory_iterator it(dir.Path()), end; it != end; ++it) ++entries;
  EXPECT_EQ(entries, 1);
}

// Past the file-size limit the scratch file fails as on a full disk: what it
// refused stays in memory, after what it took.
TEST_F(RunReportTest, WhatTheScratchFileRefusesIsHeldInOrder) {
  auto fillWithALimit = [&] {
    platform::PrepareFileWrites();
    test_support::LimitFileSize(1 << 20);
    RunReport report;
    const std::string expected = Fill(report);
    std::_Exit(!report.Write() && report.TextToShow(false) == expected ? 0 : 1);
  };
  EXPECT_EXIT(fillWithALimit(), testing::ExitedWithCode(0), "");
}

}  // namespace
