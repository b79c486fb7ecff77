#pragma once

#include <boost/regex.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "required_text.h"
#include "substitution_rule.h"
#include "text_helpers.h"

/// What one rule does to a text: where it matched and the text it leaves.
struct RuleApplication {
  std::vector<std::pair<size_t, size_t>> matches;  ///< [begin, end) of every match, in order
  /// The matches (indices into `matches`) left as they stand: those on a
  /// line that begins inside a string or character constant continued from
  /// the line before, where a comment block would become part of the text.
  std::vector<size_t> kept;
  std::string rewritten;  ///< the rewritten text; empty when nothing matched
};

/// True when the rule pattern may be tried at some line breaks alone rather
/// than searched for in the whole text, and its search expression `from`
/// read for the texts its matches hold: the expression holds no
/// back-reference, recursion, conditional, search-start anchor or other
/// construct whose matching depends on what lies in front of it in the
/// pattern, and its groups balance; and the format `format` does not use
/// the text in front of a match. False whenever in doubt.
bool SearchableByCandidates(const std::string& from, const std::string& format);

/// One substitution rule compiled for searching a text.
class RuleMatcher {
 public:
  /// Compiles the rule pattern of `rule` (throws boost::regex_error when it
  /// is no valid expression) and, where SearchableByCandidates allows it,
  /// reads the texts that every match of the rule's search expression holds.
  explicit RuleMatcher(const SubstitutionRule& rule);

  /// The matches of the rule pattern in `text` and the text with each match
  /// replaced by the comment block (AppendCommentBlock) and the new line: the
  /// same as one whole-text search and replacement with
  /// match_not_dot_newline, except that the text's first byte, the line feed
  /// that the engine puts in front of a file's text, is in no match's prefix
  /// ($`), and that a match on a line that begins inside a continued constant
  /// (ContinuedLiterals) is kept as it stands. `counts` (of `text`, or of a
  /// text much like it) only guide the search. Throws what the library throws
  /// while searching or formatting; where it gives up on a whole-text
  /// search, what it throws on a search from one line break.
  RuleApplication Apply(const std::string& text, const ByteCounts& counts) const;

  /// False when `text`, before its comments are marked, lacks a text that
  /// every match of the rule's search expression holds and that holds no
  /// mark byte: marking only puts marks in, so the marked text lacks it too.
  /// `counts` (of `text`) only guide the search.
  bool MayMatch(const std::string& text, const ByteCounts& counts) const;

  /// `match` alone rewritten as the whole-text replacement would rewrite a
  /// text that holds nothing else; `continuesLine` tells whether the line
  /// break it begins with ends a line that a backslash continues in the text
  /// it was found in (see EndsContinuedLine).
  std::string RewriteAlone(const std::string& match, bool continuesLine) const;

 private:
  class Collector;
  struct FormatPiece {
    std::string text;  // copied as it stands when `group` is negative
    int group;
  };
  struct Format {
    explicit Format(const std::string& format);
    std::string text;
    std::optional<std::vector<FormatPiece>> pieces;  // the format, read once
  };
  // The outcome of trying the rule pattern at the line breaks of a stretch.
  struct BreakTrial {
    bool matched;
    size_t resume;  // behind the match, or where untried line breaks begin
  };
  // Appends the comment block and the new line that replace `match`;
  // `continued` as for AppendCommentBlock.
  void AppendReplacement(const boost::smatch& match, bool continued, std::string& out) const;
  void AppendFormatted(const boost::smatch& match, const Format& format, std::string& out) const;
  template <typename Search>
  RuleApplication Collected(const std::string& text, Search search) const;
  void SearchWholeText(const std::string& text, Collector& collector) const;
  void SearchEveryBreak(const std::string& text, Collector& collector) const;
  void SearchCandidates(const std::string& text, const ByteCounts& counts,
                        Collector& collector) const;
  size_t FirstBreakReaching(const std::string& text, size_t low, size_t at,
                            const ByteSet& before) const;
  BreakTrial TryBreaks(const std::string& text, size_t from, size_t until,
                       boost::smatch& match) const;
  size_t PastFailedBreak(const std::string& text, size_t lineBreak) const;
  bool MatchesAt(const std::string& text, size_t position, boost::smatch& match) const;

  boost::regex pattern_;
  Format newLineFormat_;
  char mark_;
  bool searchable_;                     // SearchableByCandidates
  std::vector<RequiredText> required_;  // what every match of the search expression holds
};
