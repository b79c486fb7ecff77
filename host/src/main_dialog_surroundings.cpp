/*
 * Serves the runs' RunSurroundings calls from the main window. Messages become message boxes, and
 * the destination choice and the report use modal dialogs. Progress uses a modeless progress
 * window. Extension parsing and the kept choices go straight to CVarnockDlg.
 */
#include "main_dialog_surroundings.h"

#include "copy_files_dlg.h"
#include "progress_bar_dlg.h"
#include "ui/message_box.h"
#include "varnock_dlg.h"
#include "view_report_dlg.h"

void MainDialogSurroundings::Tell(const std::string& text, const std::string& caption) {
  ui::MessageBox(&dialog, text, caption);
}

void MainDialogSurroundings::Relay(const std::string& text, const std::string& caption) {
  ui::MessageBox(nullptr, text, caption);
}

bool MainDialogSurroundings::Ask(const std::string& text, const std::string& caption) {
  return ui::MessageBox(nullptr, text, caption, ui::Buttons::YesNo, ui::Icon::None) ==
         ui::Answer::Yes;
}

// The window's own parsing, which also leaves its rule buttons disabled.
bool MainDialogSurroundings::ParseExtensionList(const std::string& text,
                                                std::vector<std::string>& patterns) {
  return dialog.ParseExtensionList(text, patterns);
}

// On cancel the three arguments keep their values; only OK copies the dialog's choices back into
// them.
bool MainDialogSurroundings::ChooseDestination(bool& operateOnCopy, std::string& destDir,
                                               bool& makeBackups) {
  CCopyFilesDlg destination(operateOnCopy, destDir, makeBackups);
  if (destination.DoModal() != ui::kIdOk) return false;
  operateOnCopy = destination.operateOnCopy;
  destDir = destination.destDir;
  makeBackups = destination.makeBackups;
  return true;
}

// The window is created with the main dialog as parent and is owned by the caller. An empty
// caption keeps the template's "Processing files".
std::unique_ptr<RunProgress> MainDialogSurroundings::OpenProgress(const std::string& caption) {
  auto window = std::make_unique<CProgressBarDlg>();
  window->Create(&dialog);
  if (!caption.empty()) window->SetCaption(caption);
  return window;
}

void MainDialogSurroundings::ShowReport(const std::string& report) {
  CViewReportDlg(report).DoModal();
}

// Only the four destination, folder and backup choices are copied back into the window.
void MainDialogSurroundings::KeepChoices(const ConversionSettings& settings) {
  dialog.operateOnCopy = settings.operateOnCopy;
  dialog.destDir = settings.destDir;
  dialog.workDir = settings.workDir;
  dialog.makeBackups = settings.makeBackups;
}
