#pragma once

#include <string>
#include <string_view>

/// Appends to `out` the comment block that keeps the old text of a line a
/// rule rewrites, from the line break in front of the line on: a line feed,
/// "/*", the head line "*CONVERTER REPLACED|REMOVED:", "*" followed by
/// `prefix` and `match` (the old text), and "*/", each line ended by a line
/// feed. With `continued` (the line continues one that a backslash ends, as
/// in a multi-line macro) each of these lines ends in " \" in front of its
/// line feed, so that the block and the new line behind it stay within the
/// continued line. A "*/" that the old text holds, or that its first "/"
/// forms with the "*" in front of it, is written "* /", so that nothing but
/// the block's last line closes the block; `mark` bytes standing between the
/// "*" and the "/" count for nothing, as they are taken out later.
void AppendCommentBlock(std::string_view prefix, std::string_view match, bool continued, char mark,
                        std::string& out);
