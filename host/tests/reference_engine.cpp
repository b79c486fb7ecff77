#include "reference_engine.h"

#include <boost/regex.hpp>
#include <iterator>

namespace {

const auto kFlags = boost::match_not_dot_newline;

std::string Replace(const std::string& text, const std::string& pattern,
                    const std::string& format) {
  return boost::regex_replace(text, boost::regex(pattern), format, kFlags);
}

void ReplaceEverywhere(std::string& text, const std::string& needle,
                       const std::string& replacement) {
  for (size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + replacement.size())) {
    text.erase(at, needle.size());
    text.insert(at, replacement);
  }
}

// Whether the line break at `at` ends a line that a backslash continues,
// blanks and tabs between them allowed.
bool ContinuesLine(const std::string& text, std::string::const_iterator at) {
  if (at == text.end() || (*at != '\n' && *at != '\r')) return false;
  auto before = std::make_reverse_iterator(at);
  while (before != text.rend() && (*before == ' ' || *before == '\t')) ++before;
  return before != text.rend() && *before == '\\';
}

// Whether the line behind the line break at `at`, which ends a line that a
// backslash continues, begins inside a string or character constant: the
// text in front of it, without marks and with every backslash, blanks and
// line break that join two lines taken out, ends inside a constant that no
// quote closes.
bool BeginsInsideConstant(const std::string& text, std::string::const_iterator at, char mark) {
  static const std::string stringStart = "\"(?:\\\\[\\s\\S]|[^\"\\\\\r\n])*";
  static const std::string characterStart = "'(?:\\\\[\\s\\S]|[^'\\\\\r\n])*";
  static const boost::regex endsInside(
      "(?>(?:" + stringStart + "(?:\"|(?=[\r\n]))|" + characterStart +
      "(?:'|(?=[\r\n]))|//[^\r\n]*|/\\*[\\s\\S]*?(?:\\*/|\\z)|/(?![/*])|[^\"'/])*)(?:" +
      stringStart + "|" + characterStart + ")\\\\?");
  std::string before = Replace(std::string(text.begin(), at + 1), std::string(1, mark), "");
  before = Replace(before, "\\\\[ \\t]*(?:\r\n|\r|\n)", "");
  return boost::regex_match(before, endsInside);
}

// The comment block in front of the new line that replaces `match`: its
// lines end in " \" where the match continues a line ending in a
// backslash, and a "*/" in its quote is written "* /".
std::string Block(const boost::smatch& match, bool continued, char mark) {
  const std::string end = continued ? " \\\n" : "\n";
  const std::string quote =
      Replace("*" + match[1].str() + match[2].str(), "\\*(?=" + std::string(1, mark) + "*/)", "* ");
  return "\n/*" + end + "*CONVERTER REPLACED|REMOVED:" + end + quote + end + "*/" + end;
}

// Every match of `pattern` in `text` replaced by its comment block and the
// new line (the format `newLine`), the search going on behind each match,
// as the library's replacement does it; a match on a line inside a
// continued constant stays as it is. With `lineFeedInFront`, the text's
// first byte is the engine's line feed, no text of the file: when no match
// starts there, the search starts behind it, so that no prefix ($`) holds
// it.
std::string ReplaceMatches(const std::string& text, const std::string& pattern,
                           const std::string& newLine, char mark, bool lineFeedInFront,
                           bool continuedAtStart = false) {
  const boost::regex expression(pattern);
  std::string out;
  auto from = text.begin();
  boost::smatch match;
  if (lineFeedInFront && !text.empty() &&
      !boost::regex_search(text.begin(), text.end(), match, expression,
                           kFlags | boost::match_continuous)) {
    out += text[0];
    ++from;
  }
  while (boost::regex_search(from, text.end(), match, expression, kFlags, text.begin())) {
    out.append(from, match[0].first);
    const bool atStart = match[0].first == text.begin();
    const bool continues = atStart ? continuedAtStart : ContinuesLine(text, match[0].first);
    if (!atStart && continues && BeginsInsideConstant(text, match[0].first, mark)) {
      out += match.str();
    } else {
      out += Block(match, continues, mark);
      match.format(std::back_inserter(out), newLine, kFlags, expression);
    }
    from = match[0].second;
  }
  return out.append(from, text.end());
}

std::string Raise(const std::string& replacement) {
  auto next = [](const boost::smatch& reference) {
    return "$" + std::to_string(std::stoull(reference[1].str()) + 1);
  };
  return boost::regex_replace(replacement, boost::regex("\\$(\\d+)"), next);
}

std::string Lines(const std::string& text) {
  std::string lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) lines += "\t" + text.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return lines;
}

// The listing of the rule's matches in `text`; `kept` tells whether a match
// was left as it stands.
std::string List(const std::string& text, const std::string& pattern, const std::string& newLine,
                 const std::string& baseName, char mark, bool& kept) {
  boost::regex expression(pattern);
  std::string listing;
  for (boost::sregex_iterator it(text.begin(), text.end(), expression, kFlags), end; it != end;
       ++it) {
    const std::string match = it->str();
    const bool continues = ContinuesLine(text, (*it)[0].first);
    listing += baseName + "\n";
    if (continues && BeginsInsideConstant(text, (*it)[0].first, mark)) {
      kept = true;
      listing += "Not rewritten: the line lies inside a string continued from the line before.\n" +
                 Lines(match);
    } else {
      listing += "Substitution:\n\tFrom:\n" + Lines(match) + "\n\tTo:\n" +
                 Lines(ReplaceMatches(match, pattern, newLine, mark, false, continues));
    }
    listing += std::string(100, '_') + "\n";
  }
  return Replace(listing, std::string(1, mark), "");
}

}  // namespace

EngineDialect LibraryDialect() { return {'\xBF', "\\R", "^", "."}; }

// The line break is spelt apart from the engine's expression, so that a
// wrong class there shows: each break as its own bytes, and a CR alone only
// where no LF follows it.
EngineDialect EngineDialectWithMark(char mark) {
  return {mark, "(?:\r\n|\r(?!\n)|\n)", "(?:\\A|(?<=\\n)|(?<=\\r)(?!\\n))", "[^\r\n]"};
}

std::string ReferenceMarkComments(const std::string& text, const EngineDialect& dialect) {
  const std::string mark(1, dialect.mark);
  const std::string& any = dialect.lineByte;
  std::string marked = Replace(text, "//(" + any + "*" + dialect.lineBreak + ")", mark + "//$1");
  // Behind the opening: the lines without a "*/", then the line with the
  // first "*/" up to its end or to a "/*" behind it that does not follow a
  // "/" (where the next comment opens), or else the last line of the text.
  boost::regex blockComment("((?<!/)|" + dialect.lineStart + ")/\\*((?!(" + any + "*?\\*/))" + any +
                            "*" + dialect.lineBreak + ")*(?:" + any + "*?\\*/(?:(?!(?<!/)/\\*)" +
                            any + ")*|" + any + "*)");
  std::vector<std::string> comments;
  for (boost::sregex_iterator it(marked.begin(), marked.end(), blockComment, kFlags), end;
       it != end; ++it) {
    comments.push_back(it->str());
  }
  for (const std::string& comment : comments) {
    ReplaceEverywhere(marked, comment, Replace(comment, dialect.lineStart, mark));
  }
  // A place marked several times keeps one mark.
  return Replace(marked, mark + "+", mark);
}

int ReferenceConvertText(const std::string& text, const std::vector<std::string>& froms,
                         const std::vector<std::string>& tos, std::string& out,
                         const std::string& filePath, std::string& report,
                         const EngineDialect& dialect) {
  const std::string mark(1, dialect.mark);
  // A UTF-8 byte-order mark stays in front of the text that the rules see.
  const std::string byteOrderMark = text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(0, 3) : "";
  out = ReferenceMarkComments(text.substr(byteOrderMark.size()), dialect);
  if (!out.empty()) out = "\n" + out;  // the first line's own line break
  std::string previous = out;
  std::string summary;
  int result = 0;
  const std::string baseName = filePath.substr(filePath.rfind('/') + 1);
  for (size_t i = 0; i < froms.size(); ++i) {
    std::string pattern =
        dialect.lineBreak + "(?!\\*|" + mark + ")([^" + mark + "\\n]*?)(" + froms[i] + ")";
    std::string raised = Raise(Raise(tos[i]));
    bool digit = !raised.empty() && raised[0] >= '0' && raised[0] <= '9';
    const std::string newLine = std::string(digit ? "${1}" : "$1") + raised;
    bool kept = false;
    std::string listing = List(out, pattern, newLine, baseName, dialect.mark, kept);
    out = ReplaceMatches(out, pattern, newLine, dialect.mark, true);
    if (out != previous || kept) summary += listing;
    if (out != previous) {
      result = 1;
      previous = out;
    }
  }
  if (!summary.empty()) {
    report += "\n" + filePath + "\n" + std::string(100, '_') + "\n" + summary + "\n\n\n";
  }
  out = Replace(out, mark, "");
  if (!out.empty()) out.erase(0, 1);
  out = byteOrderMark + out;
  return result;
}
