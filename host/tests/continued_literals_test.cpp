#include "continued_literals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Whether the line behind the last backslash of `text` begins inside a
// constant; "@" stands for the ignored byte.
bool LastLineBeginsInside(const std::string& text) {
  return ContinuedLiterals(text, '@').LineBeginsInside(
      text.find_first_of("\r\n", text.rfind('\\')));
}

TEST(ContinuedLiteralsTest, TellsALineInsideAConstantFromOneInCodeOrAComment) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"s = \"Usage: \\\nfor\";", true},
      {"c = 'a\\\nb';", true},
      {"s = \"a \\ \t\r\nb\";", true},   // blanks behind the backslash, CR LF
      {"s = \"a\\\"b \\\nc\";", true},   // an escaped quote does not close it
      {"s = \"a\\\\\nb\";", true},       // the second backslash joins the lines
      {"s = \"a\" \\\n  \"b\"", false},  // a macro line behind a closed string
      {"#define F(x) \\\n  (x)", false},
      {"x; // it's \\\nfor", false},        // a continued line comment
      {"/* \" */ x \\\ny", false},          // a quote inside a comment
      {"/* a\nb \" */ \"c \\\nd\"", true},  // a comment over two lines holds a quote
      {"x = '\"' \\\ny", false},            // a quote inside a character constant
      {"x = \"'\" \\\ny", false},
      {"s = \"a\nb \\\nc", false},   // a constant that no quote closes ends with its line
      {"/@* \" */ x \\\ny", false},  // the ignored byte counts for nothing
      {"x = \"/\\\n* a\" \\\nb", false},
      {"x = a /\\\n* \" */ \\\nb", false},  // a comment that joined lines open
  };
  for (const auto& [text, inside] : cases) EXPECT_EQ(LastLineBeginsInside(text), inside) << text;
}

TEST(ContinuedLiteralsTest, FollowsTheTextAcrossLinesAskedAboutInTurn) {
  const std::string text = "/* \"\n*/ s = \"a\\\nb\" \\\nc; t = \"\\\nd\";\n";
  ContinuedLiterals literals(text, '@');
  EXPECT_TRUE(literals.LineBeginsInside(text.find("\\\nb") + 1));
  EXPECT_FALSE(literals.LineBeginsInside(text.find("\\\nc") + 1));
  EXPECT_TRUE(literals.LineBeginsInside(text.find("\\\nd") + 1));
}

}  // namespace
