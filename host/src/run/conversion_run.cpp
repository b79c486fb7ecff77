#include "conversion_run.h"

#include <cstdint>
#include <utility>

#include "copy_directory_tree.h"
#include "current_exception_text.h"
#include "file_gate.h"
#include "file_search.h"
#include "platform/ascii_case.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "plugin_interface/converter_plugin.h"
#include "reg_exp_converter.h"
#include "report_line.h"

namespace {

const char* const kSecurityCaption = "Security check";
const char* const kCopyCaption = "Copy Files";
const char* const kConvertingCaption = "Executing project conversion";

// A source file is rewritten in memory, several times its size; one larger
// than any real source is refused before it is read.
constexpr std::uint64_t kMaxSourceBytes = 64 * 1024 * 1024;

// "*" and the path from its last "."; MAIN.C gives "*.C".
std::string FilePattern(const std::string& path) { return "*" + path.substr(path.rfind('.')); }

bool Matches(const std::string& pattern, const std::string& filePattern) {
  return platform::AsciiUpper(pattern) == platform::AsciiUpper(filePattern);
}

// How the report ends the line of the file at which the run stopped early.
const char* const kStopped = ": the run stopped here, and the files after it were not handled.";

}  // namespace

ConversionRun::ConversionRun(ConversionSettings runSettings, RunSurroundings& runSurroundings)
    : settings(std::move(runSettings)), surroundings(runSurroundings) {}

RunEnd ConversionRun::Execute() {
  if (!CheckRoot()) return RunEnd::Stopped;
  const bool chosen = ChooseWorkingDirectory();
  surroundings.KeepChoices(settings);
  if (!chosen) return destinationTaken ? RunEnd::DestinationTaken : RunEnd::Stopped;
  ListFiles();
  ReadPatterns();
  fileProgress = surroundings.OpenProgress("");
  fileProgress->SetRange(static_cast<int>(files.size()));
  StartReport();
  if (!settings.noConverterMessage.empty()) {
    report.Conversions() += settings.noConverterMessage + "\n";
  }
  return FinishReport(ProcessFiles());
}

bool ConversionRun::CheckRoot() {
  const std::string& root = settings.root;
  if (root.empty()) {
    surroundings.Tell("You must choose a directory", "Directory not chosen");
    return false;
  }
  if (root.size() < 5) {
    surroundings.Tell(
        "This operation can be dangerous if applied to the whole drive for example.\nAborting",
        kSecurityCaption);
    return false;
  }
  if (!platform::EntryExists(root)) {
    surroundings.Tell("The directory '" + root + "' doesn't exist.", "Converting project");
    return false;
  }
  return true;
}

bool ConversionRun::ChooseWorkingDirectory() {
  if (settings.destDir.empty()) {
    settings.destDir = settings.copiesFolder + "/" + platform::AfterLastSeparator(settings.root);
  }
  return settings.testMode ? ChooseInTestMode() : ChooseInteractively();
}

// Test mode always works on a fresh copy; a destination that is already there
// (or whose state cannot be read) ends the run before anything is done. One
// too long for the file system is none of these: the tree copy refuses it and
// says why.
bool ConversionRun::ChooseInTestMode() {
  const std::unique_ptr<RunProgress> copyProgress = surroundings.OpenProgress(kCopyCaption);
  settings.workDir = settings.dstDir;
  if (!platform::PathTooLong(settings.workDir) &&
      platform::ProbeEntry(settings.workDir) != platform::EntryState::Missing) {
    destinationTaken = true;
    return false;
  }
  onCopy = true;
  return CopyTree(*copyProgress);
}

// The copy's progress opens whatever the answer; backups are taken
// from the answer only once a copy has succeeded.
bool ConversionRun::ChooseInteractively() {
  bool operateOnCopy = settings.operateOnCopy;
  std::string destDir = settings.destDir;
  bool makeBackups = settings.makeBackups;
  const bool chosen = surroundings.ChooseDestination(operateOnCopy, destDir, makeBackups);
  const std::unique_ptr<RunProgress> copyProgress = surroundings.OpenProgress(kCopyCaption);
  if (!chosen) return false;
  settings.operateOnCopy = onCopy = operateOnCopy;
  if (operateOnCopy) {
    settings.workDir = settings.destDir = destDir;
    if (!CopyTree(*copyProgress)) return false;
  } else {
    settings.workDir = settings.root;
  }
  settings.makeBackups = makeBackups;
  return true;
}

// The copy's question goes to the user, and its refusal (or the step that
// failed) is said as the copy words it.
bool ConversionRun::CopyTree(RunProgress& progress) {
  const CopyOutcome outcome = CopyDirectoryTree(
      settings.root, settings.workDir, progress,
      [this](const UserMessage& question) {
        return surroundings.Ask(question.text, question.caption);
      },
      report.CopyLines());
  if (outcome.refusal) surroundings.Relay(outcome.refusal->text, outcome.refusal->caption);
  return outcome.copied;
}

// No link is followed: each file inside the working directory is found once,
// at its own place, and none outside it. In place, the folders stay pinned as
// listed, so that a folder swapped for a link (or another folder) while the
// run goes on is never entered.
void ConversionRun::ListFiles() {
  TreeListing listing = ListTree(settings.workDir, LinkedFolders::NotFollowed);
  files = std::move(listing.files);
  if (!onCopy) {
    pinnedFolders =
        std::make_unique<platform::PinnedFolders>(settings.workDir, listing.folderIdentities);
  }
  gate = std::make_unique<FileGate>(settings.workDir, files, RunReport::PathIn(settings.workDir));
  for (const LeftOutEntry& entry : listing.leftOut) ReportLeftOut(entry);
}

// Worded as the copy's lines for the same entries.
void ConversionRun::ReportLeftOut(const LeftOutEntry& entry) {
  switch (entry.reason) {
    case LeftOutReason::HoldingFolder:
      report.LinkLines() +=
          ReportLine(entry.path, "link to the project folder or a folder above it: not followed.");
      break;
    case LeftOutReason::OutsideFolder:
      report.LinkLines() +=
          ReportLine(entry.path, "link to a folder outside the project folder: not followed.");
      break;
    case LeftOutReason::Special:
    case LeftOutReason::Unreadable:
      report.NoteNotHandled(entry.path, LeftOutDescription(entry.reason) + ": not converted.");
      break;
    case LeftOutReason::UnreadableFolder:
      report.NoteNotHandled(
          entry.path, LeftOutDescription(entry.reason) + ": its contents were not converted.");
      break;
    case LeftOutReason::RepeatedFolder:
      break;  // not met where no link is followed
  }
}

void ConversionRun::ReadPatterns() {
  if (settings.converter) {
    settings.converter->GetPluginName(converterName);
    if (settings.converterEnabled) {
      surroundings.ParseExtensionList(settings.converterExtensions, pluginPatterns);
    }
  }
  if (settings.substitutionEnabled) {
    surroundings.ParseExtensionList(settings.substitutionExtensions, substitutionPatterns);
  }
}

void ConversionRun::StartReport() {
  report.Start(settings.workDir);
  platform::TakeReplacedNames();  // only the run's own belong to its report
}

// How the pass over the files ended: Next when it went through them all.
ConversionRun::Outcome ConversionRun::ProcessFiles() {
  for (const std::string& path : files) {
    fileProgress->Step();
    Outcome outcome = ProcessFileOrReport(path);
    if (outcome != Outcome::Next) return outcome;
  }
  return Outcome::Next;
}

// Whatever unforeseen stops the handling of one file (memory that runs out,
// say) is that file's report line, and the next file gets its turn.
ConversionRun::Outcome ConversionRun::ProcessFileOrReport(const std::string& path) {
  try {
    return ProcessFile(path);
  } catch (...) {
    report.NoteNotHandled(path, "an unexpected error stopped its conversion: " +
                                    platform::EscapeControlCharacters(CurrentExceptionText()) +
                                    ".");
    return Outcome::Next;
  }
}

ConversionRun::Outcome ConversionRun::ProcessFile(const std::string& path) {
  if (path.find('.') == std::string::npos) return Outcome::Next;
  std::string filePattern = FilePattern(path);
  if (AnyPassMatches(filePattern) && !gate->Admits(path, report.LinkLines())) return Outcome::Next;
  Outcome outcome = RunPasses(path, filePattern);
  report.LinkLines() += ReplacedNameLines();
  return outcome;
}

ConversionRun::Outcome ConversionRun::RunPasses(const std::string& path,
                                                const std::string& filePattern) {
  if (ConverterPassOn()) {
    Outcome outcome = ConvertProject(path, filePattern);
    if (outcome != Outcome::Next) return outcome;
  }
  if (settings.substitutionEnabled) return SubstituteSource(path, filePattern);
  return Outcome::Next;
}

bool ConversionRun::ConverterPassOn() const {
  return settings.converter && settings.converterEnabled;
}

bool ConversionRun::AnyPassMatches(const std::string& filePattern) const {
  auto matching = [&filePattern](const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
      if (Matches(pattern, filePattern)) return true;
    }
    return false;
  };
  return (ConverterPassOn() && matching(pluginPatterns)) ||
         (settings.substitutionEnabled && matching(substitutionPatterns));
}

// "*.*" would hand every file to a pass; it ends the run after a message.
bool ConversionRun::RefusesEveryFile(const std::string& pattern, const std::string& path) {
  if (pattern != "*.*") return false;
  surroundings.Tell("The extension *.* is not permitted.", kSecurityCaption);
  report.NoteStop(path, std::string("the extension *.* is not permitted") + kStopped);
  return true;
}

// Every pattern that matches runs the plug-in once more.
ConversionRun::Outcome ConversionRun::ConvertProject(const std::string& path,
                                                     const std::string& filePattern) {
  for (const std::string& pattern : pluginPatterns) {
    if (RefusesEveryFile(pattern, path)) return Outcome::EndRun;
    if (Matches(pattern, filePattern)) RunPlugin(path);
  }
  return Outcome::Next;
}

// Every project handed to the plug-in has its entry in the report: a project
// that is not converted and that the plug-in left without one gets this
// run's message as its reason. Why the handle gave no project to the plug-in
// is said before.
void ConversionRun::RunPlugin(const std::string& path) {
  std::string& conversions = report.Conversions();
  const size_t reportSize = conversions.size();
  std::string reason;
  if (settings.converter->RunConversion(path, &conversions, reason)) return;
  if (!reason.empty()) {
    surroundings.Relay(reason + converter_plugin::ProjectNotConvertedNote(path),
                       kConvertingCaption);
  }
  const std::string message = "Could not execute the external converter '" + converterName + "'.";
  surroundings.Tell(message + converter_plugin::ProjectNotConvertedNote(path), kSecurityCaption);
  if (conversions.size() == reportSize) {
    conversions +=
        converter_plugin::NotConvertedEntry(platform::EscapeControlCharacters(path), message);
  }
}

ConversionRun::Outcome ConversionRun::SubstituteSource(const std::string& path,
                                                       const std::string& filePattern) {
  for (const std::string& pattern : substitutionPatterns) {
    if (RefusesEveryFile(pattern, path)) return Outcome::EndRun;
    if (!Matches(pattern, filePattern)) continue;
    Outcome outcome = ApplyRules(path);
    if (outcome != Outcome::Next) return outcome;
  }
  return Outcome::Next;
}

ConversionRun::Outcome ConversionRun::ApplyRules(const std::string& path) {
  RegExpConverter converter(settings.testMode,
                            [this](const std::string& text, const std::string& caption) {
                              return surroundings.Ask(text, caption);
                            });
  std::string text;
  if (!ReadSource(path, text)) return Outcome::Next;
  bool crLf = text.find("\r\n") != std::string::npos;
  if (crLf) text = platform::FromTextMode(text);

  // The engine names the file in the report, where no name may break a line.
  std::string out;
  std::string entries;  // this file's part of the report
  int result =
      converter.ConvertText(text, settings.rules.froms, settings.rules.tos, out,
                            platform::EscapeControlCharacters(path), entries, compiledRules);
  // A file whose backup cannot be made is not rewritten: its entries would
  // list changes it does not have.
  const bool changed = result == RegExpConverter::kChanged;
  if (changed && !settings.operateOnCopy && settings.makeBackups && !MakeBackup(path)) {
    return Outcome::EndRun;
  }
  report.AddSubstitutions(entries);
  if (result == RegExpConverter::kStop) {
    report.NoteStop(
        path, std::string("a substitution rule failed, and the user chose to stop") + kStopped);
    return Outcome::StopFiles;
  }
  if (changed && !WriteSource(path, out, crLf)) {
    report.AddSubstitutions("\nERROR:\n----------\nThe file '" +
                            platform::EscapeControlCharacters(path) +
                            "' could not be written; it was left unchanged.\n");
  }
  return Outcome::Next;
}

// A source file that cannot be read, or is too large, is left as it is and
// named with the reason.
bool ConversionRun::ReadSource(const std::string& path, std::string& text) {
  const platform::ReadFailure failure = platform::ReadRegularFile(path, kMaxSourceBytes, text);
  if (failure == platform::ReadFailure::kNone) return true;
  const std::string reason = platform::ReadRefusalReason(failure, kMaxSourceBytes);
  report.NoteNotHandled(path, (reason.empty() ? "could not be read" : reason) + ": not converted.");
  return false;
}

// The first backup of a file holds the original: one there already (left by
// an earlier run, which a second run of the rules may follow) is kept, not
// replaced by the once-converted text, and counted for the report; only a
// file of its own, not a second name of another. False, after a message with
// the system's reason and the report's line of the stop, when the backup
// cannot be made.
bool ConversionRun::MakeBackup(const std::string& path) {
  const std::string backup = path + ".bak";
  if (madeBackups.count(backup) != 0) return true;  // a second pass over the file
  if (platform::IsRegularFile(backup) && platform::NameCount(backup) == 1) {
    report.CountKeptBackup();
    return true;
  }
  const int error = platform::CopyFile(path, backup, false);
  if (error == 0) {
    madeBackups.insert(backup);
    return true;
  }
  const std::string reason = platform::ErrorText(error);
  surroundings.Tell("Could not create the backup file " + backup + ".\n\n" + reason + ".",
                    "Applying substitution rules");
  report.NoteStop(path, "its backup file " + backup + " could not be created (" + reason +
                            "), so it was left unchanged" + kStopped);
  return false;
}

// Written beside the file and renamed into place: a failed write never leaves
// a truncated source file. A file of the copy is not flushed first: the copy
// itself is not, and the user's own files are not touched.
bool ConversionRun::WriteSource(const std::string& path, const std::string& text, bool crLf) {
  return platform::RewriteFile(path, crLf ? platform::ToTextMode(text) : text, !onCopy);
}

// A run that stopped early writes its report too, the record of what it
// changed up to then, but ends as stopped, without showing it. Test mode
// shows no report.
RunEnd ConversionRun::FinishReport(Outcome filesEnded) {
  const std::string& path = report.Path();
  // The write replaces whatever at the report's name is not a file of its
  // own; the report says so itself.
  if (platform::IsSharedOrSpecialEntry(path)) report.LinkLines() += ReplacedNameLine(path);
  const bool written = report.Write();
  if (!written) {
    surroundings.Tell("Could not write the report file '" + path + "'.", "Writing report");
  }
  if (filesEnded == Outcome::EndRun) return RunEnd::Stopped;
  if (!settings.testMode) surroundings.ShowReport(report.TextToShow(written));
  return written ? RunEnd::ReportWritten : RunEnd::ReportNotWritten;
}
