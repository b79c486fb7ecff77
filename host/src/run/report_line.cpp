/*
 * Builds report lines of the form path, " => ", text, with control characters in the path escaped,
 * and words the reasons a walk left an entry out.
 */
#include "report_line.h"

#include "platform/file_system.h"
#include "platform/text_encoding.h"

std::string ReportLine(const std::string& path, const std::string& what) {
  return platform::EscapeControlCharacters(path) + " => " + what + "\n";
}

std::string ReplacedNameLine(const std::string& path) {
  return ReportLine(path,
                    "link, second name of another file, or pipe, socket or device: replaced by "
                    "the file written; what it stood for was left as it was.");
}

// A link that stands again was put back by a conversion that failed after
// writing there: it was not replaced after all.
std::string ReplacedNameLines() {
  std::string lines;
  // Each replaced name is taken once, because later calls see only names replaced since this one.
  for (const std::string& name : platform::TakeReplacedNames()) {
    if (!platform::IsSymbolicLink(name)) lines += ReplacedNameLine(name);
  }
  return lines;
}

std::string LeftOutDescription(LeftOutReason reason) {
  switch (reason) {
    case LeftOutReason::Special:
      return "not a file, folder or link to one (a pipe, socket or device)";
    case LeftOutReason::Unreadable:
      return "could not be read";
    case LeftOutReason::UnreadableFolder:
      return "folder could not be read";
    case LeftOutReason::RepeatedFolder:
    case LeftOutReason::HoldingFolder:
    case LeftOutReason::OutsideFolder:
      break;
  }
  // Also reached for the link reasons, whose lines each caller words itself.
  return "";
}
