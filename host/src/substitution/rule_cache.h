#pragma once

#include <boost/regex.hpp>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "rule_matcher.h"
#include "substitution_rule.h"

/// The substitution rules of one run, each built and compiled once: a rule
/// is built again only when its search expression or replacement differs
/// from the one for the same place in the list and the same comment mark,
/// and compiled again only when its pattern or format differs.
class RuleCache {
 public:
  /// The rule that replaces `from` by `to` with the comment mark `mark`, the
  /// rule at `index` of the list, as BuildSubstitutionRule builds it. It
  /// stays valid until the rule is asked for with another `from` or `to`.
  const SubstitutionRule& Rule(size_t index, const std::string& from, const std::string& to,
                               char mark);

  /// The matcher for `rule`, the rule at `index` of the list. Throws the
  /// boost::regex_error that compiling its pattern gave, every time the rule
  /// is asked for, and what else compiling throws.
  const RuleMatcher& Matcher(size_t index, const SubstitutionRule& rule);

 private:
  struct Entry {
    std::string from;
    std::string to;
    std::optional<SubstitutionRule> rule;
    std::string pattern;
    std::string format;
    std::optional<RuleMatcher> matcher;
    std::optional<boost::regex_error> error;
  };
  std::map<std::pair<size_t, char>, Entry> entries_;
};
