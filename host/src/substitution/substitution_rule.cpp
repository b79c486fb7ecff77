/*
 * Turns a user's rule into the engine's form. Both patterns put a line break and a lazy line
 * prefix in front of the user's expression. The replacement quotes the prefix and the match in a
 * comment block, then writes the new line. Group references in the replacement are raised twice
 * because the prefix group and the match group come before the user's groups.
 */
#include "substitution_rule.h"

#include <algorithm>

#include "comment_marks.h"
#include "expression_syntax.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one to a run of decimal digits read as one number: leading zeros are
// dropped, since behind "$$" the digits are plain text that raising must
// leave as the number it was.
std::string Increment(std::string digits) {
  // Keeps at least one digit: "007" becomes "7" and "000" becomes "0".
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  // Carries from the last digit: "199" becomes "200", and "99" ends as "00" before the "1" is put
  // in front, giving "100".
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

}  // namespace

std::string ShiftGroupReferences(std::string replacement) {
  std::string shifted;
  shifted.reserve(replacement.size() + 8);
  size_t i = 0;
  while (i < replacement.size()) {
    shifted += replacement[i];
    // The "$" itself is copied first; only a run of digits directly behind it is rewritten, so
    // "${1}" and "$$" pass unchanged.
    if (replacement[i++] != '$') continue;
    size_t digitsEnd = i;
    while (digitsEnd < replacement.size() && IsDigit(replacement[digitsEnd])) ++digitsEnd;
    if (digitsEnd == i) continue;
    shifted += Increment(replacement.substr(i, digitsEnd - i));
    i = digitsEnd;
  }
  return shifted;
}

SubstitutionRule BuildSubstitutionRule(const std::string& from, const std::string& to, char mark) {
  const std::string m(1, mark);
  // The lookahead refuses a line that begins with "*" or the mark, group 1 takes the shortest
  // prefix free of the mark and line feeds, and the "(" opens group 2 around the user's
  // expression.
  const std::string lineStart = "(?!\\*|" + m + ")([^" + m + "\\n]*?)(";
  const std::string expression = WithoutCommentGroups(from);
  const std::string commentBlock = "\n/*\n*CONVERTER REPLACED|REMOVED:\n*$1$2\n*/\n";
  // Two raises because groups 1 and 2 come first: the user's $1 becomes $3, and $0 becomes $2, the
  // whole match.
  const std::string raised = ShiftGroupReferences(ShiftGroupReferences(to));
  // For a raised replacement "3x", "$1" would read as group 13, so the braces keep group 1 apart.
  const std::string linePrefix = !raised.empty() && IsDigit(raised.front()) ? "${1}" : "$1";

  SubstitutionRule rule;
  rule.pattern = "\\R" + lineStart + from + ")";
  rule.searchPattern = kLineBreakExpression + lineStart + expression + ")";
  rule.replacement = commentBlock + "$1" + raised;
  rule.newLineFormat = linePrefix + raised;
  rule.format = commentBlock + rule.newLineFormat;
  rule.expression = expression;
  rule.mark = mark;
  return rule;
}
