/*
 * Keeps one entry per list index and comment mark, rebuilding the rule only when `from` or `to`
 * change and recompiling only when pattern or format change. A compile error is stored and
 * rethrown on each later call until the pattern or format changes.
 */
#include "rule_cache.h"

const SubstitutionRule& RuleCache::Rule(size_t index, const std::string& from,
                                        const std::string& to, char mark) {
  Entry& entry = entries_[{index, mark}];
  if (!entry.rule || entry.from != from || entry.to != to) {
    entry.rule = BuildSubstitutionRule(from, to, mark);
    entry.from = from;
    entry.to = to;
  }
  return *entry.rule;
}

const RuleMatcher& RuleCache::Matcher(size_t index, const SubstitutionRule& rule) {
  Entry& entry = entries_[{index, rule.mark}];
  if ((!entry.matcher && !entry.error) || entry.pattern != rule.searchPattern ||
      entry.format != rule.format) {
    entry.pattern = rule.searchPattern;
    entry.format = rule.format;
    entry.matcher.reset();
    entry.error.reset();
    try {
      entry.matcher.emplace(rule);
    } catch (const boost::regex_error& error) {
      entry.error = error;
    }
  }
  if (entry.error) throw *entry.error;
  return *entry.matcher;
}
