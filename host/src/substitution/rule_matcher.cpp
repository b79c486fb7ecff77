#include "rule_matcher.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string_view>

#include "comment_block.h"
#include "continued_literals.h"
#include "expression_syntax.h"
#include "line_breaks.h"
#include "required_text_finder.h"

namespace {

constexpr size_t npos = std::string::npos;
constexpr auto kFlags = boost::match_not_dot_newline;

// The line break in front of `end` that a match may start with, at or
// behind `low`: CR LF as one unit, or a single line break byte; npos when
// none ends there.
size_t BreakEndingAt(const std::string& text, size_t end, size_t low) {
  if (end >= low + 2 && text.compare(end - 2, 2, "\r\n") == 0) return end - 2;
  if (end >= low + 1 && end - 1 + LineBreakLength(text, end - 1) == end) return end - 1;
  return npos;
}

std::string_view ViewOf(const boost::ssub_match& group) {
  return group.length() == 0 ? std::string_view() : std::string_view(&*group.first, group.length());
}

// The first line break in [from, until); npos when none lies there.
size_t NextBreak(const std::string& text, size_t from, size_t until) {
  for (size_t at = from; at < until; ++at) {
    if (LineBreakLength(text, at) > 0) return at;
  }
  return npos;
}

// The required text to look for: of those that lie on the line where a
// match starts, when any does, the one with the fewest places to look at.
size_t ChosenText(const std::vector<RequiredText>& required, const ByteCounts& counts) {
  size_t chosen = 0;
  for (size_t i = 1; i < required.size(); ++i) {
    const bool onLine = !required[i].before['\n'];
    if (onLine != !required[chosen].before['\n']) {
      if (onLine) chosen = i;
    } else if (RequiredTextFinder::Cost(required[i], counts) <
               RequiredTextFinder::Cost(required[chosen], counts)) {
      chosen = i;
    }
  }
  return chosen;
}

// True when `byte` may stand at a place of one of the alternatives of
// `required`.
bool HoldsByte(const RequiredText& required, char byte) {
  for (const FixedText& text : required.alternatives) {
    for (const std::string& place : text) {
      if (place.find(byte) != std::string::npos) return true;
    }
  }
  return false;
}

// The format as pieces of plain text and group references, when it holds
// nothing but plain text, the escaped backslash \\ and the references $n,
// ${n}, $& and $$ with at most nine digits, which the library's formatter
// reads the same way; any other format (another escape, another form behind
// a "$") stays with the library.
template <typename Piece>
std::optional<std::vector<Piece>> ReadFormat(const std::string& format) {
  std::vector<Piece> pieces;
  std::string text;
  auto digitsAt = [&format](size_t from) {
    size_t end = from;
    while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end]))) ++end;
    return end - from;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\\') {
      if (i + 1 == format.size() || format[i + 1] != '\\') return std::nullopt;
      text += format[++i];
      continue;
    }
    if (c != '$' || i + 1 == format.size() || format[i + 1] == '$') {
      text += c;
      i += c == '$' && i + 1 < format.size() ? 1 : 0;
      continue;
    }
    const bool wholeMatch = format[i + 1] == '&';
    const bool braced = format[i + 1] == '{';
    const size_t from = braced ? i + 2 : i + 1;
    const size_t digits = wholeMatch ? 0 : digitsAt(from);
    size_t end = wholeMatch ? from + 1 : from + digits;
    if (!wholeMatch && (digits == 0 || digits > 9)) return std::nullopt;
    if (braced && (end == format.size() || format[end++] != '}')) return std::nullopt;
    pieces.push_back(Piece{text, -1});
    text.clear();
    pieces.push_back(Piece{"", wholeMatch ? 0 : std::stoi(format.substr(from, digits))});
    i = end - 1;
  }
  pieces.push_back(Piece{text, -1});
  return pieces;
}

}  // namespace

bool SearchableByCandidates(const std::string& from, const std::string& format) {
  return IsSelfContained(from) && format.find('`') == npos && format.find("PREMATCH") == npos;
}

// Builds the rewritten text while the matches are found, as the library's
// whole-text replacement builds it: the text between matches copied, each
// match replaced, or kept where a block would fall inside a constant.
class RuleMatcher::Collector {
 public:
  Collector(const std::string& text, const RuleMatcher& matcher, RuleApplication& application)
      : text_(text), matcher_(matcher), application_(application) {}

  void Add(const boost::smatch& match) {
    const size_t begin = match[0].first - text_.begin();
    const size_t end = match[0].second - text_.begin();
    if (application_.matches.empty()) application_.rewritten.reserve(text_.size() + 256);
    application_.rewritten.append(text_, copied_, begin - copied_);
    const bool continued = EndsContinuedLine(text_, begin);
    if (continued && Literals().LineBeginsInside(begin)) {
      application_.kept.push_back(application_.matches.size());
      application_.rewritten.append(text_, begin, end - begin);
    } else {
      matcher_.AppendReplacement(match, continued, application_.rewritten);
    }
    application_.matches.emplace_back(begin, end);
    copied_ = end;
  }

  void Finish() {
    if (!application_.matches.empty()) application_.rewritten.append(text_, copied_, npos);
  }

 private:
  // Read only when a match continues a line, which few texts have.
  ContinuedLiterals& Literals() {
    if (!literals_) literals_.emplace(text_, matcher_.mark_);
    return *literals_;
  }

  const std::string& text_;
  const RuleMatcher& matcher_;
  RuleApplication& application_;
  size_t copied_ = 0;
  std::optional<ContinuedLiterals> literals_;
};

RuleMatcher::Format::Format(const std::string& format)
    : text(format), pieces(ReadFormat<FormatPiece>(format)) {}

RuleMatcher::RuleMatcher(const SubstitutionRule& rule)
    : pattern_(rule.searchPattern, boost::regex::perl),
      newLineFormat_(rule.newLineFormat),
      mark_(rule.mark),
      searchable_(SearchableByCandidates(rule.expression, rule.newLineFormat)) {
  if (searchable_) required_ = RequiredTexts(rule.expression);
}

template <typename Search>
RuleApplication RuleMatcher::Collected(const std::string& text, Search search) const {
  RuleApplication application;
  Collector collector(text, *this, application);
  search(collector);
  collector.Finish();
  return application;
}

// The library bounds the work of one search by the length of the text it
// searches, from where the search starts to the end. A search from a line
// break near the end has a small bound, which the whole-text search, given
// more text, may not reach; the whole-text search decides then. A
// whole-text search spends its one bound on every line in turn, and a
// search from each line break has one bound to itself.
RuleApplication RuleMatcher::Apply(const std::string& text, const ByteCounts& counts) const {
  if (!required_.empty()) {
    try {
      return Collected(text,
                       [&](Collector& collector) { SearchCandidates(text, counts, collector); });
    } catch (const std::runtime_error&) {
    }
  }
  try {
    return Collected(text, [&](Collector& collector) { SearchWholeText(text, collector); });
  } catch (const std::runtime_error&) {
    if (!searchable_) throw;
    return Collected(text, [&](Collector& collector) { SearchEveryBreak(text, collector); });
  }
}

// The search and replacement of the library's iterator, but for the text's
// first byte: when no match starts there, the search goes on behind it, so
// that the line feed put in front of the text is in no match's prefix.
void RuleMatcher::SearchWholeText(const std::string& text, Collector& collector) const {
  if (text.empty()) return;
  boost::smatch match;
  size_t from = 1;
  if (MatchesAt(text, 0, match)) {
    collector.Add(match);
    from = match[0].second - text.begin();
  }
  while (from < text.size() && boost::regex_search(text.begin() + from, text.end(), match, pattern_,
                                                   kFlags, text.begin())) {
    collector.Add(match);
    from = match[0].second - text.begin();
  }
}

// The matches of the whole-text search, found by trying the rule pattern at
// one line break after the other (see TryBreaks).
void RuleMatcher::SearchEveryBreak(const std::string& text, Collector& collector) const {
  boost::smatch match;
  for (size_t low = 0;;) {
    const BreakTrial trial = TryBreaks(text, low, text.size(), match);
    if (!trial.matched) return;
    collector.Add(match);
    low = trial.resume;
  }
}

// Finds the matches that the whole-text search finds, trying the rule pattern
// only at the line breaks from which a match can reach a text that every
// match of the search expression holds.
//
// A match starts at a line break b; behind it (at b + its length, call it q)
// the line prefix runs up to a place s where the search expression matches;
// the prefix [q, s) holds no LF and no mark. Since the expression matches
// at s whatever the pattern matched in front of it (SearchableByCandidates),
// its match holds a place p of one of the required texts, and reaches p from
// s over bytes of that text's `before` set alone.
//
// Let `low` be where the search goes on (no match starts in front of it) and
// p the first place at or behind low + 1 of the required text chosen. Every
// match from low on starts at a break b >= low and has its own place p' >= p,
// and every place in front of p' as far back as the bytes of `before` go lies
// at or behind the place where they go back to from p. So the breaks from
// which a match can start in front of p are those from which a line prefix
// (no LF, no mark) reaches that place (FirstBreakReaching); the first of
// them at which the pattern matches gives the leftmost match. When none
// does, the search goes on at p. A required text that has no place where it
// must lie (behind low, or behind p for one that lies behind the chosen one
// in a match) ends the search.
//
// The cost stays within a small factor of the whole-text search, and below
// it where that search meets long lines or matches that run on across lines
// and fail: the pattern runs only from breaks whose lines hold the chosen
// text, each break at most once, and looking for the texts and going back
// from p each look at a byte at most once between two matches.
void RuleMatcher::SearchCandidates(const std::string& text, const ByteCounts& counts,
                                   Collector& collector) const {
  const size_t chosen = ChosenText(required_, counts);
  std::vector<RequiredTextFinder> finders;
  for (const RequiredText& required : required_) finders.emplace_back(text, required, counts);
  boost::smatch match;
  size_t low = 0;
  for (;;) {
    const size_t at = finders[chosen].Next(low + 1);
    if (at == npos) return;
    for (size_t i = 0; i < finders.size(); ++i) {
      if (i != chosen && finders[i].Next(i < chosen ? low + 1 : at) == npos) return;
    }
    const size_t first = FirstBreakReaching(text, low, at, required_[chosen].before);
    const BreakTrial trial = TryBreaks(text, first, at, match);
    if (trial.matched) collector.Add(match);
    low = trial.resume;
  }
}

// The first line break at or behind `low` from which a match can reach the
// required text at `at` (see SearchCandidates): the expression's match
// starts no farther back than the bytes of `before` go from `at`, and the
// line prefix in front of it holds no LF and no mark.
size_t RuleMatcher::FirstBreakReaching(const std::string& text, size_t low, size_t at,
                                       const ByteSet& before) const {
  size_t start = at;
  while (start > low && before[static_cast<unsigned char>(text[start - 1])]) --start;
  size_t prefixStart = start;
  while (prefixStart > low && text[prefixStart - 1] != '\n' && text[prefixStart - 1] != mark_) {
    --prefixStart;
  }
  if (prefixStart > low && text[prefixStart - 1] == '\n') {
    return BreakEndingAt(text, prefixStart, low);
  }
  return prefixStart;
}

// Tries the rule pattern at the line breaks of [from, until) in turn, up to
// the first that matches. A break at which it fails without its line prefix
// being barred at once has had the search expression tried at every place
// of its line up to the next LF or mark, and so has every break behind it up
// to there; those are passed over (PastFailedBreak).
RuleMatcher::BreakTrial RuleMatcher::TryBreaks(const std::string& text, size_t from, size_t until,
                                               boost::smatch& match) const {
  size_t position = from;
  for (size_t lineBreak = NextBreak(text, position, until); lineBreak != npos;
       lineBreak = NextBreak(text, position, until)) {
    if (MatchesAt(text, lineBreak, match)) {
      return {true, static_cast<size_t>(match[0].second - text.begin())};
    }
    position = PastFailedBreak(text, lineBreak);
  }
  return {false, std::max(position, until)};
}

// Where the breaks that may still start a match begin, behind the break at
// `lineBreak` at which the pattern failed. A break inside [q, stop] (q the
// end of the failed break, stop the next LF or mark) leads to line prefixes
// that the failed one tried, but for the CR of a CR LF that ends there.
size_t RuleMatcher::PastFailedBreak(const std::string& text, size_t lineBreak) const {
  const size_t prefixStart = lineBreak + LineBreakLength(text, lineBreak);
  if (prefixStart >= text.size() || text[prefixStart] == '*' || text[prefixStart] == mark_) {
    return lineBreak + 1;
  }
  const size_t lineEnd = std::min(text.find('\n', prefixStart), text.size());
  const void* mark = std::memchr(text.data() + prefixStart, mark_, lineEnd - prefixStart);
  if (mark) return static_cast<const char*>(mark) - text.data();
  if (lineEnd < text.size() && lineEnd > prefixStart && text[lineEnd - 1] == '\r') {
    return lineEnd - 1;
  }
  return lineEnd;
}

bool RuleMatcher::MayMatch(const std::string& text, const ByteCounts& counts) const {
  // The rarest texts first: they are the likeliest to be missing, and the
  // quickest to look for.
  std::vector<std::pair<size_t, const RequiredText*>> texts;
  for (const RequiredText& required : required_) {
    if (!HoldsByte(required, mark_)) {
      texts.emplace_back(RequiredTextFinder::Cost(required, counts), &required);
    }
  }
  std::sort(texts.begin(), texts.end());
  for (const auto& [cost, required] : texts) {
    if (RequiredTextFinder(text, *required, counts).Next(0) == npos) return false;
  }
  return true;
}

std::string RuleMatcher::RewriteAlone(const std::string& match, bool continuesLine) const {
  std::string rewritten;
  size_t copied = 0;
  ContinuedLiterals literals(match, mark_);
  for (boost::sregex_iterator found(match.begin(), match.end(), pattern_, kFlags), end;
       found != end; ++found) {
    const size_t begin = (*found)[0].first - match.begin();
    rewritten.append(match, copied, begin - copied);
    copied = (*found)[0].second - match.begin();
    const bool continued = begin == 0 ? continuesLine : EndsContinuedLine(match, begin);
    if (begin > 0 && continued && literals.LineBeginsInside(begin)) {
      rewritten.append(match, begin, copied - begin);
    } else {
      AppendReplacement(*found, continued, rewritten);
    }
  }
  return rewritten.append(match, copied, npos);
}

void RuleMatcher::AppendReplacement(const boost::smatch& match, bool continued,
                                    std::string& out) const {
  AppendCommentBlock(ViewOf(match[1]), ViewOf(match[2]), continued, mark_, out);
  AppendFormatted(match, newLineFormat_, out);
}

void RuleMatcher::AppendFormatted(const boost::smatch& match, const Format& format,
                                  std::string& out) const {
  if (!format.pieces) {
    match.format(std::back_inserter(out), format.text, kFlags, pattern_);
    return;
  }
  for (const FormatPiece& piece : *format.pieces) {
    if (piece.group < 0) {
      out += piece.text;
    } else if (static_cast<size_t>(piece.group) < match.size()) {
      out.append(match[piece.group].first, match[piece.group].second);
    }
  }
}

bool RuleMatcher::MatchesAt(const std::string& text, size_t position, boost::smatch& match) const {
  return boost::regex_search(text.begin() + position, text.end(), match, pattern_,
                             kFlags | boost::match_continuous, text.begin());
}
