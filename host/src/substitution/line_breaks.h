#pragma once

#include <cstddef>
#include <string_view>

// The engine's line breaks are those of the compiler: CR LF (as one unit),
// CR and LF. A vertical tab or form feed is blank space within a line, so a
// comment goes on behind one; and the byte 0x85 is in UTF-8 the second byte
// of characters such as "Å", inside which a rule must never start a match.

/// True for the bytes that end a line: LF and CR.
inline bool IsLineSeparator(char c) { return c == '\n' || c == '\r'; }

/// Position of the first LF or CR at or behind `from`, or npos.
inline size_t FindLineSeparator(std::string_view text, size_t from) {
  for (size_t at = from; at < text.size(); ++at) {
    if (IsLineSeparator(text[at])) return at;
  }
  return std::string_view::npos;
}

/// Length of the line break at `position`: 2 for CR LF, 1 for a single CR or
/// LF, 0 for any other byte.
inline size_t LineBreakLength(std::string_view text, size_t position) {
  switch (text[position]) {
    case '\r':
      return position + 1 < text.size() && text[position + 1] == '\n' ? 2 : 1;
    case '\n':
      return 1;
    default:
      return 0;
  }
}

/// True when the line break at `position` ends a line that a backslash
/// continues, as the lines of a multi-line macro: a CR or LF behind a
/// backslash, with nothing but blanks and tabs between them (the compiler
/// splices such lines too).
inline bool EndsContinuedLine(std::string_view text, size_t position) {
  if (position >= text.size() || (text[position] != '\n' && text[position] != '\r')) {
    return false;
  }
  size_t before = position;
  while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t')) --before;
  return before > 0 && text[before - 1] == '\\';
}
