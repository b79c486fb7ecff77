#include "run_report.h"

#include <boost/algorithm/string/predicate.hpp>

#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "report_line.h"

namespace {

// Entries of small files are gathered up to this size before they go to the
// scratch file together.
constexpr size_t kHeldBytes = 1 << 20;

// A heading of the report, underlined with hyphens ten longer than its text.
std::string Heading(const std::string& title) {
  constexpr size_t kUnderlineOverhang = 10;
  return title + "\n" + std::string(title.size() + kUnderlineOverhang, '-') + "\n";
}

// A last section of the report, there only when it has lines.
std::string Section(const std::string& title, const std::string& lines) {
  return lines.empty() ? "" : "\n" + Heading(title) + lines;
}

// Said once, at the end of the substitutions, when backups were kept.
std::string KeptBackupsNote(int kept) {
  if (kept == 0) return "";
  if (kept == 1) return "\n1 backup file (.bak) was there already and was kept as it was.\n";
  return "\n" + std::to_string(kept) +
         " backup files (.bak) were there already and were kept as they were.\n";
}

}  // namespace

std::string RunReport::PathIn(const std::string& workDir) { return workDir + "/VarnockReport.txt"; }

void RunReport::Start(const std::string& workDir) {
  path_ = PathIn(workDir);
  conversions_ = "This file:\n" + platform::EscapeControlCharacters(path_) + "\n\n" +
                 Heading("Project file conversion(s)");
  heldSubstitutions_ = "\n" + Heading("Source code substitutions");
  scratch_.emplace(workDir);
}

// Where the scratch file cannot be had or takes no more (a full disk), the
// entries stay in memory: the report is the record of what was rewritten.
void RunReport::AddSubstitutions(const std::string& entries) {
  if (heldSubstitutions_.size() + entries.size() >= kHeldBytes && MoveHeldToScratch() &&
      scratch_->Append(entries)) {
    return;
  }
  heldSubstitutions_ += entries;
}

// Released, not only emptied: the entries of one large file would otherwise
// keep their memory for the rest of the run.
bool RunReport::MoveHeldToScratch() {
  if (!scratch_ || !scratch_->Append(heldSubstitutions_)) return false;
  heldSubstitutions_ = std::string();
  return true;
}

void RunReport::NoteNotHandled(const std::string& path, const std::string& why) {
  const std::string line = ReportLine(path, why);
  if (!boost::algorithm::ends_with(notHandledLines_, line)) notHandledLines_ += line;
}

void RunReport::NoteStop(const std::string& path, const std::string& why) {
  stopLine_ = ReportLine(path, why);
}

bool RunReport::Write() const {
  return platform::ReplaceFileInPieces(path_, [this](const Take& write) {
    return HandOver(
        [&write](const std::string& piece) { return write(platform::ToTextMode(piece)); });
  });
}

std::string RunReport::TextToShow(bool written) const {
  std::string text;
  if (written) {
    platform::ReadTextFile(path_, text);
  } else {
    HandOver([&text](const std::string& piece) {
      text += piece;
      return true;
    });
  }
  return text;
}

// The report in order, piece by piece.
bool RunReport::HandOver(const Take& take) const {
  return take(conversions_) && (!scratch_ || scratch_->ReadBack(take)) &&
         take(heldSubstitutions_) && take(Ending());
}

// Where the run stopped, what it could not handle, what the copy lacks and
// what it left or replaced for links come after the substitutions, each
// under a heading of its own, when there is anything to say.
std::string RunReport::Ending() const {
  return KeptBackupsNote(keptBackups_) + Section("Run stopped", stopLine_) +
         Section("Files and folders not handled", notHandledLines_) +
         Section("Copy of the source directory", copyLines_) +
         Section("Links and second names", linkLines_);
}
