/*
 * Shows a modeless window with one progress bar, which a run drives through SetRange and Step.
 */
#include "progress_bar_dlg.h"

namespace {

ui::DialogTemplate ProgressTemplate() {
  using namespace ui::style;
  return {
      CProgressBarDlg::kTemplateId,
      "Processing files",
      195,
      30,
      ui::dialog_style::kVisible,
      {{CProgressBarDlg::kProgressId, ui::ControlKind::ProgressBar, "", {7, 7, 181, 16}, kBorder}}};
}

}  // namespace

CProgressBarDlg::CProgressBarDlg() : Dialog(ProgressTemplate()) {}

void CProgressBarDlg::DoDataExchange() { progressControl = &Dialog::Progress(kProgressId); }

// The range is 0 to steps with a step of 1, so 10 files take 10 calls to Step to fill the bar.
void CProgressBarDlg::SetRange(int steps) {
  progressControl->SetRange(0, steps);
  progressControl->SetStep(1);
}

void CProgressBarDlg::Step() { progressControl->StepIt(); }
