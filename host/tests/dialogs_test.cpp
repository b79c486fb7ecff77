/*
 * Exercises the report, progress and copy-destination dialogs and the folder chooser under the
 * headless UI. Each test queues what the simulated user does in the next modal dialog with
 * OnNextModal, or a folder answer with ChooseNextFolder. It then runs DoModal and checks control
 * texts, rectangles, enabled states and the values the dialog hands back. Checks inside a queued
 * handler run while its dialog is open.
 */
#include <gtest/gtest.h>

#include <string>

#include "copy_files_dlg.h"
#include "folder_dialog.h"
#include "progress_bar_dlg.h"
#include "ui/headless.h"
#include "view_report_dlg.h"

namespace {

constexpr int kOkWidth = 75;   // 50 dialog units
constexpr int kOkHeight = 22;  // 14 dialog units

class DialogsTest : public testing::Test {
 protected:
  // Each test starts from a reset headless UI, so handlers or folder answers queued by one test
  // cannot reach the next.
  void SetUp() override { ui::headless::Reset(); }
};

TEST_F(DialogsTest, ReportShowsEveryLineAndKeepsItsLayoutUntilResized) {
  ui::headless::OnNextModal(CViewReportDlg::kTemplateId, [](ui::Dialog& report) {
    // Each \n becomes \r\n, including the \n of an existing \r\n, so "two\r\n" shows as
    // "two\r\r\n".
    EXPECT_EQ(report.Edit(CViewReportDlg::kReportId).GetText(), "one\r\ntwo\r\r\nthree");
    report.UserResize(800, 600);
    // At 800 by 600 the report starts 11 pixels from the top and left. The report and OK both end
    // at x = 790 (11 + 779), and OK keeps its size.
    EXPECT_EQ(report.Item(CViewReportDlg::kReportId).GetRect(), (ui::Rect{11, 11, 779, 543}));
    ui::Rect ok = report.Item(ui::kIdOk).GetRect();
    EXPECT_EQ(ok.x + ok.width, 790);
    EXPECT_EQ(ok.y + ok.height, 590);
    EXPECT_EQ(ok.width, kOkWidth);
    EXPECT_EQ(ok.height, kOkHeight);

    // Sized down to nothing, the window keeps OK whole and some of the report.
    report.UserResize(1, 1);
    const ui::Rect edit = report.Item(CViewReportDlg::kReportId).GetRect();
    ok = report.Item(ui::kIdOk).GetRect();
    // The report keeps at least OK's size, and OK stays below it and clear of the left edge.
    EXPECT_GE(edit.width, kOkWidth);
    EXPECT_GE(edit.height, kOkHeight);
    EXPECT_GE(ok.x, 10);
    EXPECT_GE(ok.y, edit.y + edit.height);
  });
  CViewReportDlg("one\ntwo\r\nthree").DoModal();
}

// The report is a plain multi-line edit: Enter there is OK, as anywhere in
// the window, and leaves the report's text alone.
TEST_F(DialogsTest, EnterInTheReportClosesIt) {
  ui::headless::OnNextModal(CViewReportDlg::kTemplateId, [](ui::Dialog& report) {
    report.Item(CViewReportDlg::kReportId).SetFocus();
    report.UserPressEnter();
    // Enter closes the dialog with OK and inserts no line break into the report.
    EXPECT_EQ(report.Edit(CViewReportDlg::kReportId).GetText(), "one\r\ntwo");
  });
  EXPECT_EQ(CViewReportDlg("one\ntwo").DoModal(), ui::kIdOk);
}

TEST_F(DialogsTest, ReportIgnoresSizingBeforeItIsFilled) {
  class EarlySizing : public CViewReportDlg {
   public:
    EarlySizing() : CViewReportDlg("text") {}
    ui::Rect editBefore;

   protected:
    // This runs while DoModal fills the controls, so a resize arriving here must leave the
    // report's rectangle as it was laid out.
    void DoDataExchange() override {
      CViewReportDlg::DoDataExchange();
      editBefore = Item(kReportId).GetRect();
      UserResize(300, 200);
      EXPECT_EQ(Item(kReportId).GetRect(), editBefore);
    }
  } report;
  // No handler is queued for this dialog, and the test expects Cancel from it.
  EXPECT_EQ(report.DoModal(), ui::kIdCancel);
}

TEST_F(DialogsTest, ProgressIsModelessWithItsTemplateCaption) {
  CProgressBarDlg progress;
  ASSERT_TRUE(progress.Create(nullptr));
  EXPECT_TRUE(progress.IsVisible());
  EXPECT_EQ(progress.GetCaption(), "Processing files");
  progress.Progress().SetRange(0, 4);
  progress.Progress().SetStep(1);
  progress.Progress().StepIt();
  // The bar that the work steps is the one the window shows.
  const ui::ProgressControl& shown = progress.ui::Dialog::Progress(CProgressBarDlg::kProgressId);
  EXPECT_EQ(shown.GetPos(), 1);
  EXPECT_EQ(shown.StepsTaken(), 1);
}

TEST_F(DialogsTest, DestinationDialogEnablesWhatTheChoiceNeeds) {
  ui::headless::OnNextModal(CCopyFilesDlg::kTemplateId, [](ui::Dialog& dialog) {
    // With false as the first argument, the in-place choice is preselected: backup is enabled, and
    // destination and browse are disabled.
    EXPECT_TRUE(dialog.Item(CCopyFilesDlg::kInPlaceRadioId).HasFocus()) << "the choice made";
    EXPECT_TRUE(dialog.Button(CCopyFilesDlg::kBackupCheckId).IsEnabled());
    EXPECT_FALSE(dialog.Item(CCopyFilesDlg::kDestinationId).IsEnabled());
    EXPECT_FALSE(dialog.Item(CCopyFilesDlg::kBrowseId).IsEnabled());
    // Choosing copy unchecks in-place, disables backup and enables the destination.
    dialog.UserClick(CCopyFilesDlg::kCopyRadioId);
    EXPECT_EQ(dialog.Button(CCopyFilesDlg::kInPlaceRadioId).GetCheck(), 0);
    EXPECT_FALSE(dialog.Button(CCopyFilesDlg::kBackupCheckId).IsEnabled());
    EXPECT_TRUE(dialog.Item(CCopyFilesDlg::kDestinationId).IsEnabled());
    dialog.UserPressEnter();
  });
  CCopyFilesDlg dialog(false, "/dest", false);
  EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
  EXPECT_TRUE(dialog.operateOnCopy);
  // The destination passed in comes back unchanged when the user does not edit it.
  EXPECT_EQ(dialog.destDir, "/dest");
}

TEST_F(DialogsTest, DestinationDialogReturnsDisabledFieldsToo) {
  ui::headless::OnNextModal(CCopyFilesDlg::kTemplateId, [](ui::Dialog& dialog) {
    dialog.UserClick(CCopyFilesDlg::kInPlaceRadioId);
    dialog.UserClick(CCopyFilesDlg::kBackupCheckId);
    dialog.UserClick(ui::kIdOk);
  });
  CCopyFilesDlg dialog(true, "/proposed", false);
  EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
  EXPECT_FALSE(dialog.operateOnCopy);
  // destDir is returned even though the in-place choice left its field disabled.
  EXPECT_EQ(dialog.destDir, "/proposed");
  EXPECT_TRUE(dialog.makeBackups);

  ui::headless::OnNextModal(CCopyFilesDlg::kTemplateId, [](ui::Dialog& dialog) {
    dialog.UserClick(CCopyFilesDlg::kBackupCheckId);  // disabled while copying: no effect
    dialog.UserClick(ui::kIdOk);
  });
  CCopyFilesDlg copying(true, "/proposed", true);
  copying.DoModal();
  // makeBackups still comes back true even though the click was ignored.
  EXPECT_TRUE(copying.makeBackups);
}

TEST_F(DialogsTest, DestinationBrowseFillsTheEditOnlyOnOk) {
  ui::headless::ChooseNextFolder("/picked");
  ui::headless::OnNextModal(CCopyFilesDlg::kTemplateId, [](ui::Dialog& dialog) {
    dialog.UserClick(CCopyFilesDlg::kBrowseId);
    EXPECT_EQ(dialog.Edit(CCopyFilesDlg::kDestinationId).GetText(), "/picked");
    dialog.UserClick(CCopyFilesDlg::kBrowseId);  // cancelled
    EXPECT_EQ(dialog.Edit(CCopyFilesDlg::kDestinationId).GetText(), "/picked");
    dialog.UserPressEscape();
  });
  CCopyFilesDlg dialog(true, "/start", true);
  EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
  // Escape discards the browsed folder, so destDir keeps the value passed in.
  EXPECT_EQ(dialog.destDir, "/start");
  const auto& choosers = ui::headless::FolderChoosers();
  ASSERT_EQ(choosers.size(), 2u);
  EXPECT_EQ(choosers[0].title, "Choose where to copy the original directory");
  EXPECT_EQ(choosers[0].okText, "Choose");
  EXPECT_EQ(choosers[0].initialFolder, "/start");
  // The second chooser starts from the edit's current text, not from the value passed in.
  EXPECT_EQ(choosers[1].initialFolder, "/picked");
}

TEST_F(DialogsTest, ChosenFolderIsForgottenWithTheChooser) {
  ui::headless::ChooseNextFolder("/somewhere");
  {
    FolderDialog chooser("Choose directory", "Choose");
    EXPECT_EQ(chooser.DoModal(), ui::kIdOk);
    EXPECT_EQ(FolderDialog::GetChosenFolder(), "/somewhere");
  }
  // GetChosenFolder is static, yet it is empty once the chooser that set it has been destroyed.
  EXPECT_EQ(FolderDialog::GetChosenFolder(), "");
}

}  // namespace
