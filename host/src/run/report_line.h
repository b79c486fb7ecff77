#pragma once

#include <string>

#include "file_search.h"

/// One line of the report about one path: "<path> => <what>" and a line feed,
/// the path's control characters shown as escapes, so that no name can end
/// the line or begin one of its own.
std::string ReportLine(const std::string& path, const std::string& what);

/// The report line for an entry at `path` that the program replaced by a file
/// of its own: a link, a second name of another file, or a pipe, socket or
/// device, all alike.
std::string ReplacedNameLine(const std::string& path);

/// One report line for each entry that a writer replaced by a file since the
/// last call (see platform::TakeReplacedNames()) and that is no link now; ""
/// when there was none.
std::string ReplacedNameLines();

/// What a walk's entry left out for `reason` is, to begin its report line:
/// "not a file, folder or link to one (a pipe, socket or device)", "could not
/// be read" or "folder could not be read"; "" for a link that was not
/// followed, which each caller words itself.
std::string LeftOutDescription(LeftOutReason reason);
