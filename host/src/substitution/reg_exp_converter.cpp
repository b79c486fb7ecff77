#include "reg_exp_converter.h"

#include <string_view>

#include "line_breaks.h"
#include "substitution_rule.h"
#include "text_helpers.h"

namespace {

const std::string kUnderscoreLine(100, '_');

// Heads the listing of a match left as it stands.
const char kKeptNote[] =
    "Not rewritten: the line lies inside a string continued from the line before.\n";

// A UTF-8 byte-order mark is no text of the first line: the rules see the
// text behind it, and it stays the first three bytes of the file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view ByteOrderMarkOf(const std::string& text) {
  return text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark : "";
}

// Every non-empty line of `text`, each behind a tab and ended by a line feed.
std::string IndentedLines(const std::string& text) {
  std::string lines;
  for (const std::string& line : RemoveEmptyStrings(SplitString(text, '\n'))) {
    lines.append("\t").append(line).append("\n");
  }
  return lines;
}

// Applies the rule of `matcher` to the whole of `text`. Returns true when the
// text changed. The rule's listing goes to `summary` when the text changed
// or a match was kept as it stands. Throws what the regular expression
// library throws.
bool ApplyRule(const RuleMatcher& matcher, const ByteCounts& counts, const std::string& baseName,
               char mark, std::string& text, std::string& summary) {
  RuleApplication application = matcher.Apply(text, counts);
  const bool changed = !application.matches.empty() && application.rewritten != text;
  if (changed || !application.kept.empty()) {
    summary += ListSubstitutions(text, application, matcher, baseName, mark);
  }
  if (changed) text = std::move(application.rewritten);
  return changed;
}

// The first of the rules that may match `text` once its comments are marked
// with `mark`: those in front of it lack a text that each of their matches
// holds. The number of rules when none may match. A rule that cannot be
// built or compiled is taken, so that it fails in its turn.
size_t FirstRuleThatMayMatch(const std::string& text, const std::vector<std::string>& froms,
                             const std::vector<std::string>& tos, char mark,
                             const ByteCounts& counts, RuleCache& rules) {
  for (size_t i = 0; i < froms.size(); ++i) {
    try {
      if (rules.Matcher(i, rules.Rule(i, froms[i], tos.at(i), mark)).MayMatch(text, counts)) {
        return i;
      }
    } catch (...) {
      return i;
    }
  }
  return froms.size();
}

}  // namespace

int RegExpConverter::ConvertText(const std::string& text, const std::vector<std::string>& froms,
                                 const std::vector<std::string>& tos, std::string& out,
                                 const std::string& filePath, std::string& substitutionReport) {
  RuleCache rules;
  return ConvertText(text, froms, tos, out, filePath, substitutionReport, rules);
}

int RegExpConverter::ConvertText(const std::string& text, const std::vector<std::string>& froms,
                                 const std::vector<std::string>& tos, std::string& out,
                                 const std::string& filePath, std::string& substitutionReport,
                                 RuleCache& rules) {
  const ByteCounts counts = CountBytes(text);
  const std::string baseName = BaseName(filePath);
  const std::string_view byteOrderMark = ByteOrderMarkOf(text);
  char mark = kCommentMark;
  size_t firstRule = 0;
  try {
    mark = ChooseCommentMark(counts, froms, tos, baseName);
    // Marking the comments costs more than looking for the texts that rules
    // need; a text that no rule can match is left as it is.
    firstRule = FirstRuleThatMayMatch(text, froms, tos, mark, counts, rules);
    if (firstRule == froms.size()) {
      out = text;
      return kUnchanged;
    }
    out = MarkComments(text.substr(byteOrderMark.size()), mark);
    // Every match begins with the line break in front of its line: one put in
    // front of the text gives the first line its own, so that it is rewritten
    // like any other. Each match writes its rewritten line behind a line
    // feed, so the text keeps that first byte until it is taken off below.
    if (!out.empty()) out.insert(0, 1, '\n');
  } catch (const std::exception& error) {
    return Fail(filePath, "the comments could not be marked.", "The comments could not be marked.",
                error.what(), substitutionReport);
  }

  std::string summary;
  int result = kUnchanged;
  for (size_t i = firstRule; i < froms.size(); ++i) {
    static const SubstitutionRule kNoRule;
    const SubstitutionRule* rule = &kNoRule;
    try {
      rule = &rules.Rule(i, froms[i], tos.at(i), mark);
      if (ApplyRule(rules.Matcher(i, *rule), counts, baseName, mark, out, summary)) {
        result = kChanged;
      }
    } catch (const std::exception& error) {
      const std::string failure = "the substitution from:\n\n'" + rule->pattern + "'\n\nto\n\n'" +
                                  rule->replacement + "'\n\nfailed.";
      const std::string reason = "Substitution rule " + std::to_string(i + 1) +
                                 " could not be executed due to regular expression errors.";
      return Fail(filePath, failure, reason, error.what(), substitutionReport);
    } catch (...) {
      return kStop;
    }
  }

  out = UnmarkComments(std::move(out), mark);
  if (!out.empty()) out.erase(0, 1);
  out.insert(0, byteOrderMark);
  if (!summary.empty()) {
    substitutionReport.append("\n").append(filePath).append("\n").append(kUnderscoreLine);
    substitutionReport.append("\n").append(summary).append("\n\n\n");
  }
  return result;
}

int RegExpConverter::Fail(const std::string& filePath, const std::string& failure,
                          const std::string& reason, const std::string& errorText,
                          std::string& substitutionReport) const {
  substitutionReport.append("\nERROR:\n----------\nWhen processing file:\n'")
      .append(filePath)
      .append("'\n")
      .append(failure)
      .append("\n\nSubstitution rule error:\n")
      .append(errorText)
      .append("\n");
  if (silent) return kGoOn;
  const std::string question = "When processing file:\n'" + filePath + "'\n" + reason +
                               "\n\nDo you want to apply source code substitution on the rest "
                               "of the files?";
  return ask && ask(question, "Substitution rule error") ? kGoOn : kStop;
}

std::string ListSubstitutions(const std::string& text, const RuleApplication& application,
                              const RuleMatcher& matcher, const std::string& baseName, char mark) {
  std::string listing;
  try {
    size_t nextKept = 0;
    for (size_t i = 0; i < application.matches.size(); ++i) {
      const auto [begin, end] = application.matches[i];
      const std::string match = text.substr(begin, end - begin);
      listing.append(baseName).append("\n");
      if (nextKept < application.kept.size() && application.kept[nextKept] == i) {
        ++nextKept;
        listing.append(kKeptNote).append(IndentedLines(match));
      } else {
        const std::string rewritten = matcher.RewriteAlone(match, EndsContinuedLine(text, begin));
        listing.append("Substitution:\n\tFrom:\n").append(IndentedLines(match));
        listing.append("\n\tTo:\n").append(IndentedLines(rewritten));
      }
      listing.append(kUnderscoreLine).append("\n");
    }
  } catch (const std::exception&) {
    listing.clear();
  }
  return UnmarkComments(std::move(listing), mark);
}
