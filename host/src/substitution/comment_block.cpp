#include "comment_block.h"

#include <algorithm>

namespace {

// `quote` with a blank behind every "*" that a "/" follows, marks between
// them left aside.
void AppendQuoted(std::string_view quote, char mark, std::string& out) {
  for (size_t copied = 0; copied < quote.size();) {
    const size_t star = std::min(quote.find('*', copied), quote.size() - 1);
    out.append(quote, copied, star + 1 - copied);
    copied = star + 1;
    const size_t next = quote.find_first_not_of(mark, copied);
    if (quote[star] == '*' && next != std::string_view::npos && quote[next] == '/') out += ' ';
  }
}

}  // namespace

void AppendCommentBlock(std::string_view prefix, std::string_view match, bool continued, char mark,
                        std::string& out) {
  const std::string_view lineEnd = continued ? " \\\n" : "\n";
  out.append("\n/*").append(lineEnd);
  out.append("*CONVERTER REPLACED|REMOVED:").append(lineEnd);
  std::string quote = "*";
  quote.append(prefix).append(match);
  AppendQuoted(quote, mark, out);
  out.append(lineEnd).append("*/").append(lineEnd);
}
