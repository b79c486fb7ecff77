#include "comment_block.h"

namespace {

// `quote` with a blank behind every "*" that a "/" follows, marks between
// them left aside.
void AppendQuoted(std::string_view quote, char mark, std::string& out) {
  for (size_t i = 0; i < quote.size(); ++i) {
    out += quote[i];
    if (quote[i] != '*') continue;
    size_t next = i + 1;
    while (next < quote.size() && quote[next] == mark) ++next;
    if (next < quote.size() && quote[next] == '/') out += ' ';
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
