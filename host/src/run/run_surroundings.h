#pragma once

#include <memory>
#include <string>
#include <vector>

#include "conversion_settings.h"
#include "run_progress.h"

/// What a conversion run asks of the program around it: messages and
/// questions, progress, the choice of where it works, the report's display,
/// and the keeping of its choices for the next run. The main window's are in
/// MainDialogSurroundings.
class RunSurroundings {
 public:
  virtual ~RunSurroundings() = default;

  /// Shows the run's own `text` under `caption` with an OK button, owned by
  /// the window that started the run.
  virtual void Tell(const std::string& text, const std::string& caption) = 0;
  /// Shows `text` under `caption` with an OK button, as a part of the run
  /// that works apart from any window says it (the tree copy, the plug-in
  /// handle): owned by no window.
  virtual void Relay(const std::string& text, const std::string& caption) = 0;
  /// Puts a Yes/No question to the user, owned by no window; true for Yes.
  virtual bool Ask(const std::string& text, const std::string& caption) = 0;
  /// Appends the patterns of an extension list such as "*.c;*.h" to
  /// `patterns`; false (list untouched) when the text is no such list.
  virtual bool ParseExtensionList(const std::string& text, std::vector<std::string>& patterns) = 0;
  /// Asks where the run works, offering the three values: true after OK with
  /// them holding the choice, false (values unchanged) after Cancel.
  virtual bool ChooseDestination(bool& operateOnCopy, std::string& destDir, bool& makeBackups) = 0;
  /// Shows the progress of long work under `caption` ("" keeps the display's
  /// own title) until the returned progress is destroyed.
  virtual std::unique_ptr<RunProgress> OpenProgress(const std::string& caption) = 0;
  /// Shows the finished report until the user closes it.
  virtual void ShowReport(const std::string& report) = 0;
  /// Keeps the choices of where the run works, as `settings` holds them once
  /// the run has chosen, for the next run.
  virtual void KeepChoices(const ConversionSettings& settings) = 0;
};
