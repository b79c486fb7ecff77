#pragma once

#include <string>
#include <string_view>

/// True when `expression` is a search expression whose matching depends on
/// the text alone, not on what a pattern matched in front of it or on where
/// the search started: it holds no back-reference, recursion, conditional,
/// search-start anchor, quoted text or other construct that is not read
/// here, and its groups balance. False whenever in doubt.
bool IsSelfContained(std::string_view expression);

/// True for the escapes that assert a position and match no text: \b, \B,
/// \A, \z, \Z, and the word start, word end, buffer start and buffer end
/// \<, \>, \` and \'.
bool IsAssertionEscape(char c);

/// The position of the "]" that ends the character set whose "[" stands at
/// `open`, read as IsSelfContained reads it; npos when none ends it.
size_t EndOfSet(std::string_view expression, size_t open);

/// `expression` without its comment groups "(?#...)", which match nothing,
/// so that the result matches exactly what `expression` matches. The
/// expression library never returns from compiling a comment group that
/// follows a possessive repeat. Text that only looks like a comment group
/// stays: inside a character class, inside \Q...\E, inside a comment of the
/// extended mode (from "#" to the end of the line) or without a closing
/// ")".
std::string WithoutCommentGroups(const std::string& expression);
