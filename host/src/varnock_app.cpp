/*
 * Starts the program. A command line that wholly matches the test-mode form fills the dialog's
 * three paths, which are checked before any window opens, and the first that fails ends the run
 * with code 1. A line that merely begins with the switch gets the form explained on standard
 * error, and the window opens normally. The dialog then runs as the main window, and its exit code
 * becomes the program's.
 */
#include "varnock_app.h"

#include <boost/regex.hpp>
#include <stdexcept>

#include "platform/file_system.h"
#include "platform/program.h"
#include "test_mode_messages.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "varnock_dlg.h"

namespace {

// Shows the box, then writes the reason; always false, so a check returns its result directly.
bool FailArgumentCheck(const std::string& text, const std::string& reason) {
  ui::MessageBox(nullptr, text, "Reading command line");
  SayWhyTestModeEnds(reason);
  return false;
}

// Checks the test-mode arguments; false after the message of the first
// that fails.
bool CheckTestModeArguments(const CVarnockDlg& dialog) {
  // The source and settings paths must exist, while the destination only has to be non-empty.
  if (!platform::EntryExists(dialog.srcDir)) {
    return FailArgumentCheck(
        "You are in test mode. Specify an existing source directory with "
        "--src-dir=\"SOME_DIR\" option.\nOperation aborted.",
        "the source directory does not exist: " + OptionText("src-dir", dialog.srcDir));
  }
  if (dialog.dstDir.empty()) {
    return FailArgumentCheck(
        "You are in test mode. Specify an existing destination directory with "
        "--dst-dir=\"SOME_DIR\" option.\nOperation aborted.",
        "no destination directory is given: " + OptionText("dst-dir", dialog.dstDir));
  }
  if (!platform::EntryExists(dialog.iniFile)) {
    return FailArgumentCheck(
        "You are in test mode. Specify an existing Varnock.xml file path with "
        "--ini-file=\"SOME_FILE\" option.\nOperation aborted.",
        "the settings file does not exist: " + OptionText("ini-file", dialog.iniFile));
  }
  return true;
}

}  // namespace

bool MatchTestModeCommandLine(const std::string& commandLine, std::string& iniFile,
                              std::string& srcDir, std::string& dstDir) {
  // regex_match must cover the whole line; each path begins with "/" and, through the greedy ".+",
  // may itself hold quotes and blanks.
  static const boost::regex kTestMode(
      R"re((--test-mode) --ini-file="(/.+)" --src-dir="(/.+)" --dst-dir="(/.+)")re",
      boost::regex::perl);
  boost::smatch match;
  try {
    if (!boost::regex_match(commandLine, match, kTestMode)) return false;
  } catch (const std::runtime_error&) {
    // A line too tangled to decide (the engine gives up on its complexity)
    // is not the test-mode line.
    return false;
  }
  // Group 1 is the switch itself, so the paths are groups 2 to 4.
  iniFile = match[2];
  srcDir = match[3];
  dstDir = match[4];
  return true;
}

int CVarnockApp::InitInstance() {
  CVarnockDlg dialog;
  const std::string commandLine = platform::CommandLine();
  if (MatchTestModeCommandLine(commandLine, dialog.iniFile, dialog.srcDir, dialog.dstDir)) {
    dialog.testMode = true;
    // Ends before any window opens, with exit code 1.
    if (!CheckTestModeArguments(dialog)) return 1;
  } else if (AsksForTestMode(commandLine)) {
    SayTestModeForm();
  }
  // Declared for as long as it lives, also when an error ends its run.
  struct MainWindowScope {
    explicit MainWindowScope(ui::Dialog& window) { ui::SetMainWindow(&window); }
    ~MainWindowScope() { ui::SetMainWindow(nullptr); }
  } mainWindow(dialog);
  // A dialog that could not be shown ends the program with 1.
  return dialog.DoModal() == ui::kNoWindow ? 1 : dialog.ExitCode();
}
