#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/scratch_file.h"

/// The report of one conversion run, VarnockReport.txt in the folder the run
/// works on, gathered as the run goes and written once at its end. The
/// substitution section, which grows with every line the rules rewrite, is
/// kept in a scratch file beside the report rather than in memory; the other
/// sections stay small and are held.
class RunReport {
 public:
  /// Names the report's file and starts the two sections of a run in
  /// `workDir`. Lines of the later sections may be added before.
  void Start(const std::string& workDir);

  const std::string& Path() const { return path_; }

  /// Where the report of a run in `workDir` is written.
  static std::string PathIn(const std::string& workDir);

  /// The project file conversion section, to which the plug-in appends.
  std::string& Conversions() { return conversions_; }

  /// Appends the substitution engine's entries for one file.
  void AddSubstitutions(const std::string& entries);

  /// Counts a backup that was there already and was kept.
  void CountKeptBackup() { ++keptBackups_; }

  /// Names a file or folder the run could not handle, and why; once, also
  /// when two patterns of a pass say the same of it in a row.
  void NoteNotHandled(const std::string& path, const std::string& why);

  /// Lines about the copy of the source directory.
  std::string& CopyLines() { return copyLines_; }

  /// Lines about links not followed or replaced and second names.
  std::string& LinkLines() { return linkLines_; }

  /// Says at which file the run stopped before its end, and why.
  void NoteStop(const std::string& path, const std::string& why);

  /// Writes the report through a temporary file beside it, with every line
  /// feed stored as CR LF, holding no more of the substitution section in
  /// memory than a piece at a time; false when it cannot be written.
  bool Write() const;

  /// The report as the user is shown it, with line feeds: read back from the
  /// file once written, else as it would have been written.
  std::string TextToShow(bool written) const;

 private:
  using Take = std::function<bool(const std::string& piece)>;

  bool HandOver(const Take& take) const;
  bool MoveHeldToScratch();
  std::string Ending() const;

  std::string path_;
  std::string conversions_;
  std::optional<platform::ScratchFile> scratch_;
  std::string heldSubstitutions_;  // what the scratch file has not taken (yet)
  int keptBackups_ = 0;
  std::string stopLine_;
  std::string notHandledLines_;
  std::string copyLines_;
  std::string linkLines_;
};
