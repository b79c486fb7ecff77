#pragma once

#include <string>
#include <vector>

/// The defines that a compiler's or assembler's other flags give, in order.
/// The flags are split into arguments as a command line is: blanks separate
/// them, quotes group ('...' literally, "..." with backslash escapes) and a
/// backslash escapes the next character. Only an argument that begins with
/// "-D" defines, or "-D" alone with the next argument, unless that begins
/// with "-". A define is taken as written, quotes and backslashes kept
/// (-DX="a b" gives X="a b"), and ends at an unquoted "^", at an unquoted
/// "-" within its name, and at an unquoted "-D" within its value, which
/// starts another define (-DA-DB gives A and B; -DOFFSET=-5 gives
/// OFFSET=-5).
std::vector<std::string> FlagDefines(const std::string& flags);
