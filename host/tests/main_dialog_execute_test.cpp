// Execute in the main window: the run meets the window through its
// surroundings (the destination dialog, progress windows, message boxes and
// the report's window), and the window keeps the run's choices.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "copy_files_dlg.h"
#include "main_dialog_fixture.h"
#include "progress_bar_dlg.h"
#include "view_report_dlg.h"

namespace {

using test_support::Exists;
using test_support::ReadFile;
using test_support::WriteFile;
using Strings = std::vector<std::string>;

// Shares two folders under the install's temp directory: `source` is what the tests type as the
// root, and `copy` is where a run copies it to.
class MainDialogExecuteTest : public MainDialogTest {
 protected:
  // Answers the next destination dialog: a copy into `destination`.
  static void ChooseCopy(const std::string& destination) {
    // The handler is registered before Execute is clicked, so it answers the chooser only when the
    // run opens it. `destination` is captured by value because ChooseCopy has returned by then.
    ui::headless::OnNextModal(CCopyFilesDlg::kTemplateId, [destination](ui::Dialog& chooser) {
      chooser.UserClick(CCopyFilesDlg::kCopyRadioId);
      chooser.Edit(CCopyFilesDlg::kDestinationId).UserType(destination);
      chooser.UserClick(ui::kIdOk);
    });
  }

  std::string source = install.temp / "project";
  std::string copy = install.temp / "copy";
};

// The copy's question, the plug-in handle's reason and the run's own message
// come as the window has always shown them: the first two owned by no
// window, the last by the main window.
TEST_F(MainDialogExecuteTest, ARunMeetsTheWindowThroughItsDialogsAndMessageBoxes) {
  // The plug-in's default pattern *.tproj matches a.tproj below, so the run has a project to hand
  // to the converter.
  install.AddPlugin("extconvTestComplete");
  WriteFile(source + "/a.tproj", "a");
  // A file already in `copy` marks the destination as used. That raises the overwrite question,
  // the first message box, which is answered Yes below.
  WriteFile(copy + "/notes.txt", "mine");
  ChooseCopy(copy);
  std::string shownReport;
  // The report's text is captured while its window is open, so it can be compared with the report
  // file the run leaves in the copy.
  ui::headless::OnNextModal(CViewReportDlg::kTemplateId, [&shownReport](ui::Dialog& report) {
    shownReport = report.Edit(CViewReportDlg::kReportId).GetText();
  });
  const std::string initFile = install.UserFile("extconvTestComplete.xml");
  Run([&](CVarnockDlg& shown) {
    // The init file is removed from inside the shown window, after set-up has made it. The
    // conversion then reports it missing, which is the second box.
    boost::filesystem::remove(initFile);
    shown.Edit(Id::kRootEdit).UserType(source);
    // Queued before the click, so the overwrite question gets Yes and the copy goes ahead.
    ui::headless::AnswerNextMessageBox(ui::Answer::Yes);
    shown.UserClick(Id::kExecute);
  });

  // Both conversion messages end with this text, and it names the project inside the copy, since
  // the run converts the copied files.
  const std::string project = "\n\nThe project '" + copy + "/a.tproj' is not converted.";
  const auto& boxes = ui::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, "Copy directory");
  EXPECT_EQ(boxes[0].text, "The new destination folder:\n'" + copy +
                               "'\nhas already been used. If you choose to continue anyway the "
                               "existing files will be overwritten.\n\nDo you want to continue?");
  EXPECT_EQ(boxes[0].buttons, ui::Buttons::YesNo);
  EXPECT_EQ(boxes[1].caption, "Executing project conversion");
  EXPECT_EQ(boxes[1].text, "The file '" + initFile + "' does not exist." + project);
  EXPECT_EQ(boxes[2].caption, "Security check");
  EXPECT_EQ(boxes[2].text,
            "Could not execute the external converter 'extconvTestComplete'." + project);
  // Only the third box, the run's own, has the main window's caption as its owner. No box carries
  // an icon.
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].owner, i == 2 ? "Varnock" : "") << i;
    EXPECT_EQ(boxes[i].icon, ui::Icon::None) << i;
  }

  const auto& dialogs = ui::headless::Dialogs();
  // Entry 0 is not checked. The order shows the chooser, then the copy's progress window, then the
  // processing one, then the report.
  ASSERT_EQ(dialogs.size(), 5u);
  EXPECT_EQ(dialogs[1].templateId, CCopyFilesDlg::kTemplateId);
  EXPECT_EQ(dialogs[2].templateId, CProgressBarDlg::kTemplateId);
  EXPECT_EQ(dialogs[2].caption, "Copy Files");
  EXPECT_EQ(dialogs[3].templateId, CProgressBarDlg::kTemplateId);
  EXPECT_EQ(dialogs[3].caption, "Processing files");
  EXPECT_EQ(dialogs[4].templateId, CViewReportDlg::kTemplateId);
  EXPECT_EQ(shownReport, ReadFile(copy + "/VarnockReport.txt"));
  // After the run both the working and the destination directory point at the copy.
  EXPECT_EQ(dialog.workDir, copy);
  EXPECT_EQ(dialog.destDir, copy);
}

TEST_F(MainDialogExecuteTest, TheDestinationIsProposedAndRememberedUntilTheRootChanges) {
  WriteFile(source + "/a.txt", "a");
  Strings proposed;
  auto answer = [&](bool makeCopy) {
    // makeCopy is captured by value because each queued handler must keep its own answer. The
    // proposed text is recorded before any answer is given.
    ui::headless::OnNextModal(CCopyFilesDlg::kTemplateId, [&, makeCopy](ui::Dialog& chooser) {
      proposed.push_back(chooser.Edit(CCopyFilesDlg::kDestinationId).GetText());
      if (!makeCopy) return;  // left open: cancelled
      chooser.Edit(CCopyFilesDlg::kDestinationId).UserType(copy);
      chooser.UserClick(ui::kIdOk);
    });
  };
  // Traced: the first Execute proposes the proposal folder plus the root's last name, "project",
  // and copies into `copy`. The second proposes the remembered `copy` and is cancelled. Typing
  // source+"/" changes the root and drops the memory, so the third proposal is the bare folder
  // with an empty last name.
  Run([&](CVarnockDlg& shown) {
    shown.Edit(Id::kRootEdit).UserType(source);
    answer(true);
    shown.UserClick(Id::kExecute);
    answer(false);
    shown.UserClick(Id::kExecute);
    shown.Edit(Id::kRootEdit).UserType(source + "/");
    answer(false);
    shown.UserClick(Id::kExecute);
  });
  const std::string proposal = install.documents + "/Qor Morwick/Conv/";
  EXPECT_EQ(proposed, (Strings{proposal + "project", copy, proposal}));
  // Only the first of the three runs got as far as a report.
  EXPECT_EQ(ShownCount(CViewReportDlg::kTemplateId), 1);
  EXPECT_EQ(ReadFile(copy + "/a.txt"), "a");
}

// The check sits inside the window callback, right after Execute with an empty root. It proves the
// settings file exists before the missing root is reported.
TEST_F(MainDialogExecuteTest, TheSettingsAreSavedBeforeTheRunChecksItsRoot) {
  Run([&](CVarnockDlg& shown) {
    shown.UserClick(Id::kExecute);
    EXPECT_TRUE(Exists(install.UserFile("Varnock.xml")));
  });
  EXPECT_EQ(LastBox().caption, "Directory not chosen");
  EXPECT_EQ(LastBox().owner, "Varnock");
  // The run stops at the root check, so the chooser never opens.
  EXPECT_EQ(ShownCount(CCopyFilesDlg::kTemplateId), 0);
}

TEST_F(MainDialogExecuteTest, ExecuteStartsNoSecondRunWhileOneIsUnderWay) {
  WriteFile(source + "/a.txt", "a");
  Run([&](CVarnockDlg& shown) {
    shown.Edit(Id::kRootEdit).UserType(source);
    // The handler clicks Execute again while the first run's chooser is open. The click still
    // reports success, but no second chooser opens. The handler leaves the dialog open, so the run
    // is cancelled and no box appears.
    ui::headless::OnNextModal(CCopyFilesDlg::kTemplateId,
                              [&](ui::Dialog&) { EXPECT_TRUE(shown.UserClick(Id::kExecute)); });
    shown.UserClick(Id::kExecute);
  });
  EXPECT_EQ(ShownCount(CCopyFilesDlg::kTemplateId), 1);
  EXPECT_TRUE(ui::headless::MessageBoxes().empty());
}

TEST_F(MainDialogExecuteTest, ExtensionListsAreSplitOnlyWhenWellFormed) {
  Run([](CVarnockDlg& shown) {
    // A rule row is selected first, yet the selection buttons are disabled once the list has been
    // parsed.
    shown.List(Id::kRuleList).UserClick(0);
    Strings patterns;
    EXPECT_TRUE(shown.ParseExtensionList("*.c;*.cpp;*.h;*.hpp;*.asm;*.s", patterns));
    EXPECT_EQ(patterns.size(), 6u);
    EXPECT_FALSE(SelectionButtonsEnabled(shown));

    patterns = {"kept"};
    // Parsed patterns are appended after what the vector holds, and empty entries between or after
    // semicolons are skipped.
    EXPECT_TRUE(shown.ParseExtensionList("*.c;;*.h;", patterns));
    EXPECT_EQ(patterns, (Strings{"kept", "*.c", "*.h"}));
    patterns.clear();
    EXPECT_TRUE(shown.ParseExtensionList("*.*", patterns));
    EXPECT_EQ(patterns, Strings{"*.*"});
    // Spaces, commas, an entry without a leading "*" anywhere in the list, and the empty string
    // are all rejected, and on rejection the vector is left as it was.
    for (const char* rejected : {"*.c; *.h", "*.c,*.h", ".c", "*.c;.h", ""}) {
      patterns = {"kept"};
      EXPECT_FALSE(shown.ParseExtensionList(rejected, patterns)) << rejected;
      EXPECT_EQ(patterns, Strings{"kept"});
    }
  });
}

}  // namespace
