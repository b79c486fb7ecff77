/*
 * Checks RequiredTexts, which reads from a regular expression the fixed texts that every match
 * must hold. Each result is written in a short notation and compared, expression by expression,
 * with the list the table gives.
 */
#include "required_text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A required text as the table below writes it: its alternatives joined by
// "|", a place of several bytes in brackets, a byte outside printable ASCII
// as \xHH, and " ~" behind a text that a match may reach across lines.
std::string Written(const RequiredText& required) {
  std::string written;
  for (const FixedText& text : required.alternatives) {
    written += written.empty() ? "" : "|";
    for (const std::string& place : text) {
      written += place.size() > 1 ? "[" : "";
      for (const char c : place) {
        char escaped[5];
        // The buffer of five bytes holds "\xHH" and its terminating zero; the cast to unsigned
        // char makes a byte such as 0xBF print as "\xBF" rather than as a sign-extended negative
        // number.
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
        written += c >= ' ' && c <= '~' ? std::string(1, c) : escaped;
      }
      written += place.size() > 1 ? "]" : "";
    }
  }
  // The flag is looked up for the line feed byte, so "(?s)a.*b" gives "b ~": with (?s) the dot may
  // cross a line break in front of "b".
  return written + (required.before['\n'] ? " ~" : "");
}

TEST(RequiredTextTest, ReadsTheTextsThatEveryMatchHolds) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"\\bfoo3\\(", {"foo3("}},
      {"(?<![ \\t])(?<!define)([ \\t]*)\\b_delay_ms\\(", {"_delay_ms("}},
      {"\\b(foo1|baz1)\\(", {"foo1(|baz1("}},
      {"bar|fo\\x{6F}", {"bar|foo"}},
      {"x(?:|foo)", {"x|xfoo"}},
      {"(?i)Fo\\x6F", {"[Ff][Oo][Oo]"}},
      {"(?-i:f)(?i:O)o", {"f[Oo]o"}},
      {"a(?i)b|c", {"a[Bb]|[Cc]"}},
      {"[Pp]ORT\\d", {"[Pp]ORT"}},
      {"\\v\\t", {"[\\x0A\\x0B\\x0C\\x0D]\\x09"}},
      {"fo(?=o)(?<=o)x", {"fox"}},
      {"x = fo?o", {"x = f", "o"}},
      {"(ab|c)+d", {"ab|c", "d"}},
      {"\\b(\\w+)_vect\\b", {"_vect"}},
      {"(.*)PORTB = 1;", {"PORTB = 1;"}},
      {"a.*b", {"a", "b"}},
      {"(?s)a.*b", {"a", "b ~"}},
      {"\\bPORTB\\b[^;]*;", {"PORTB", "; ~"}},
      {"^\\s*#\\s*define", {"# ~", "define ~"}},
      {"(a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q)x", {"x"}},
      {"o*", {}},
      {"\\w+", {}},
      {"a?b?", {}},
      {"x|\\d", {}},
      {"\\R", {}},
  };
  // An expression yields one written entry per required text, in order. "x = fo?o" gives two
  // entries because the optional "o" breaks the fixed run. An expression that may match nothing
  // fixed, such as "o*" or "\w+", gives an empty list.
  for (const auto& [expression, expected] : cases) {
    std::vector<std::string> read;
    for (const RequiredText& required : RequiredTexts(expression))
      read.push_back(Written(required));
    EXPECT_EQ(read, expected) << expression;
  }
}

}  // namespace
