/*
 * Checks the engine's comment marking and rule conversion against reference versions on generated,
 * token-built and real texts. MarkComments is compared with ReferenceMarkComments under the engine
 * dialect for the mark that ChooseCommentMark picks. Where a text holds none of the odd bytes, the
 * one-argument MarkComments is also compared under the library dialect.
 * RegExpConverter::ConvertText is compared with ReferenceConvertText on return value, output and
 * report. Every generator uses a fixed-seed std::mt19937, so a failing text recurs on every run
 * and is printed with the assertion.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <random>

#include "comment_marks.h"
#include "config_file.h"
#include "platform/text_file.h"
#include "reference_engine.h"
#include "reg_exp_converter.h"
#include "rule_matcher.h"
#include "substitution_rule.h"
#include "text_helpers.h"

namespace {

// Random source texts built from pieces that stress the comment marking:
// line and block comments, nested and unterminated ones, "//" followed by
// "*", comments repeated word for word and occurring again inside other
// lines, strings that a backslash continues, CR LF and lone CR, and (when
// asked) bytes that look like marks or line breaks and a leading byte-order
// mark.
class SourceGenerator {
 public:
  // The seed fixes the whole sequence of texts, so one seed gives the same texts on every run.
  explicit SourceGenerator(unsigned seed) : random_(seed) {}

  // With oddBytes, one text in four begins with a byte-order mark. Every line but the last is
  // followed by a break, and the last gets one three times in four, so some texts end mid-line.
  std::string Text(bool oddBytes, int maxLines = 14) {
    std::string text = oddBytes && Pick(0, 3) == 0 ? "\xEF\xBB\xBF" : "";
    int lines = Pick(1, maxLines);
    for (int i = 0; i < lines; ++i) {
      text += Line(oddBytes);
      if (i + 1 < lines || Pick(0, 3) > 0) text += Break(oddBytes);
    }
    return text;
  }

 private:
  // Both bounds are inclusive: Pick(0, 3) yields 0 to 3, so Pick(0, 3) == 0 holds one time in
  // four.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  template <typename List>
  const std::string& Any(const List& list) {
    // The index is uniform over the list, which must not be empty.
    return list[Pick(0, static_cast<int>(list.size()) - 1)];
  }

  std::string Line(bool oddBytes) {
    static const std::vector<std::string> pieces = {
        "foo(1);",      "x = foo;",  "*p = bar;", "int a;",      "b / c",       "\"/* s */\"",
        "//",           "// foo",    "//*",       "///* r */",   "/*",          "*/",
        "/* foo */",    "/* r */",   "/**/",      "/*/",         "**",          "/* a",
        "b */",         "* x",       "foo",       "bar baz",     "/* r */ foo", "/* m\n * m\n */",
        "/* m",         " * m",      " */",       "x /* r */ y", "//b */",      "/* a /* b */",
        "#define M \\", "foo(); \\", "\\",        "s = \"a \\"};
    static const std::vector<std::string> odd = {"\xBF", "\x85", "\xD0\xBF",     "\xC3\x85",
                                                 "\x0B", "\x0C", "\xEF\xBB\xBF", "\x0B//b"};
    std::string line = Pick(0, 3) == 0 ? "  " : "";
    for (int n = Pick(1, 3); n > 0; --n) {
      line += oddBytes && Pick(0, 3) == 0 ? Any(odd) : Any(pieces);
      if (Pick(0, 1) == 1) line += " ";
    }
    return line;
  }

  std::string Break(bool oddBytes) {
    // Out of ten draws: six give \n, two give \r\n and one gives a lone \r. The tenth gives \n, or
    // a VT or FF half and half when oddBytes is set.
    switch (Pick(0, 9)) {
      case 6:
      case 7:
        return "\r\n";
      case 8:
        return "\r";
      case 9:
        return oddBytes ? (Pick(0, 1) ? "\x0B" : "\x0C") : "\n";
      default:
        return "\n";
    }
  }

  // Each Pick draws from this generator, so a change to the order of draws changes every later
  // text.
  std::mt19937 random_;
};

bool HoldsOddBytes(const std::string& text) {
  // Texts holding any of these bytes skip the library-dialect comparison in the first test.
  return text.find_first_of("\xBF\x85\x0B\x0C") != std::string::npos;
}

// froms[i] is rewritten by tos[i], so both vectors of a set have the same length.
struct RuleSet {
  std::vector<std::string> froms;
  std::vector<std::string> tos;
};

const std::vector<RuleSet>& RuleSets() {
  // The sets cover group references in several spellings, an empty expression, an empty
  // replacement, a replacement holding a line break, and escaped byte values.
  static const std::vector<RuleSet> sets = {
      {{"foo", "(\\w+) = (\\w+)", "b\\w*", "\\*", "x", "r \\*/"},
       {"bar", "$2 := $1", "", "STAR", "1x", "$$1"}},
      {{"foo.*", "\\w+\\(", "a"}, {"[$0]", "${1}|\\2", "A\nB"}},
      {{"", "m"}, {"-", "$0$0"}},
      {{"\xD0\xBF", "\xC3\x85", "\\x85", "\\xBF"}, {"p", "A\xBF", "<85>", "<BF>"}},
  };
  return sets;
}

TEST(EngineEquivalenceTest, MarkingMatchesTheWholeTextSearchAndReplace) {
  SourceGenerator generator(7);
  for (int i = 0; i < 3000; ++i) {
    // Odd-numbered texts carry odd bytes, and every 50th text may run to 150 lines instead of 14.
    const bool oddBytes = i % 2 == 1;
    const std::string text = generator.Text(oddBytes, i % 50 == 0 ? 150 : 14);
    // With no rules and an empty name, only the text can steer the mark.
    const char mark = ChooseCommentMark(text, {}, {}, "");
    // The reference runs the same marking in the engine dialect for that mark; the text's index
    // and content are printed on failure.
    ASSERT_EQ(MarkComments(text, mark), ReferenceMarkComments(text, EngineDialectWithMark(mark)))
        << "text " << i << ": " << text;
    if (!HoldsOddBytes(text)) {
      ASSERT_EQ(MarkComments(text), ReferenceMarkComments(text, LibraryDialect())) << text;
    }
  }
}

// Short texts of comment tokens and line breaks, glued together at random,
// reach shapes that whole source lines rarely form.
TEST(EngineEquivalenceTest, MarkingMatchesOnTextsOfCommentTokens) {
  const std::vector<std::string> tokens = {"/",  "*",  " ",    "a",       "\n",
                                           "\r", "\v", "\f",   "\x85",    "/*",
                                           "*/", "//", "/**/", "/* a */", "/* a */\n"};
  std::mt19937 random(5);
  auto pick = [&random](int high) { return std::uniform_int_distribution<int>(0, high)(random); };
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    // pick(40) may give 0, so empty texts are included; each token is drawn uniformly.
    for (int n = pick(40); n > 0; --n) text += tokens[pick(static_cast<int>(tokens.size()) - 1)];
    const char mark = ChooseCommentMark(text, {}, {}, "");
    ASSERT_EQ(MarkComments(text, mark), ReferenceMarkComments(text, EngineDialectWithMark(mark)))
        << text;
  }
}

// Lines drawn from a few comments that repeat word for word, share a core
// with different code behind them, hold one another or span lines, so that
// repeated searches of one text meet marks that other texts put inside it.
TEST(EngineEquivalenceTest, MarkingMatchesOnTextsThatRepeatComments) {
  const std::vector<std::string> lines = {"int a; /* c */ x = y;",
                                          "/* c */",
                                          "/* c */ x = y;",
                                          "/* c */ /* c */",
                                          "/* c */ x",
                                          "/* c */ x = y",
                                          "/*\n * c\n */",
                                          "/*\n * c\n */ r;",
                                          "/* c /* c */",
                                          "/* c */*/",
                                          "//* c */",
                                          "s = \"/* c */\";",
                                          "/* d\n//e */",
                                          "/* d\v//e */ f",
                                          "// /* c",
                                          " * c */",
                                          "/* c */\r",
                                          "/**/",
                                          "/*/ c */",
                                          "/* c *//* c */",
                                          "/*\n*/ /*",
                                          "*/ /*",
                                          "/*\n*/ /*\n*/ /*"};
  std::mt19937 random(3);
  auto pick = [&random](int high) { return std::uniform_int_distribution<int>(0, high)(random); };
  for (int i = 0; i < 1500; ++i) {
    std::string text;
    // pool is 2 up to the full list, and only the first pool lines are drawn, so some texts repeat
    // just a couple of comment shapes many times.
    const int pool = 2 + pick(static_cast<int>(lines.size()) - 2);
    // Each text has 4 to 64 lines, one in six ended by CR LF.
    for (int n = 4 + pick(60); n > 0; --n) {
      // Every other text also holds many comments of one core with code of
      // their own behind them.
      text += i % 2 == 1 && pick(1) == 0 ? "/* c */ v" + std::to_string(pick(40))
                                         : lines[pick(pool - 1)];
      text += pick(5) == 0 ? "\r\n" : "\n";
    }
    // A last line that begins with an unmarked "//" inside a block comment.
    if (i % 3 == 0) text += "/* d\n//e */ f\n/* d\n//e";
    const char mark = ChooseCommentMark(text, {}, {}, "");
    ASSERT_EQ(MarkComments(text, mark), ReferenceMarkComments(text, EngineDialectWithMark(mark)))
        << text;
  }
}

// Lines of one to a dozen copies of a few comments, in any order of their
// lengths, sometimes with code behind them: the texts of the shorter lines
// occur again and again within the longer ones, where earlier searches have
// marked some of their places and left others.
TEST(EngineEquivalenceTest, MarkingMatchesOnLinesOfRepeatedComments) {
  const std::vector<std::string> comments = {"/* a */ ", "/* a */", "/* b */ ", "/*a*/ "};
  std::mt19937 random(17);
  auto pick = [&random](int high) { return std::uniform_int_distribution<int>(0, high)(random); };
  for (int i = 0; i < 600; ++i) {
    // pool is 1 to 4 and takes the first comments of the list.
    const int pool = 1 + pick(static_cast<int>(comments.size()) - 1);
    std::string text;
    // line counts down from pick(30) to 0 inclusive, so a text has 1 to 31 lines.
    for (int line = pick(30); line >= 0; --line) {
      // Each line holds 1 to 12 copies.
      for (int copies = 1 + pick(11); copies > 0; --copies) text += comments[pick(pool - 1)];
      // One line in five gets code behind its comments.
      if (pick(4) == 0) text += "x = " + std::to_string(pick(3)) + ";";
      // One line break in ten is CR LF.
      text += pick(9) == 0 ? "\r\n" : "\n";
    }
    const char mark = ChooseCommentMark(text, {}, {}, "");
    ASSERT_EQ(MarkComments(text, mark), ReferenceMarkComments(text, EngineDialectWithMark(mark)))
        << text;
  }
}

TEST(EngineEquivalenceTest, ConversionMatchesThePlainSteps) {
  SourceGenerator generator(11);
  for (int i = 0; i < 400; ++i) {
    const std::string text = generator.Text(i % 2 == 1);
    for (const RuleSet& rules : RuleSets()) {
      std::string out, report, expectedOut, expectedReport;
      RegExpConverter converter(true);
      const int result = converter.ConvertText(text, rules.froms, rules.tos, out, "/p/a.c", report);
      // The mark is chosen from the text, the rules and the file's base name, and the same mark is
      // handed to the reference.
      const char mark = ChooseCommentMark(text, rules.froms, rules.tos, "a.c");
      const int expected = ReferenceConvertText(text, rules.froms, rules.tos, expectedOut, "/p/a.c",
                                                expectedReport, EngineDialectWithMark(mark));
      // Return value, output and report must each match.
      ASSERT_EQ(result, expected) << text;
      ASSERT_EQ(out, expectedOut) << text;
      ASSERT_EQ(report, expectedReport) << text;
    }
  }
}

// Texts that put the places where a rule's expression matches everywhere a
// rule pattern must or must not start: on the first line (behind a
// byte-order mark or not), behind CR, VT and FF inside a line, inside line
// and block comments, on lines that begin with "*", on lines that continue a
// line ending in a backslash, and at the end of a text that no line break
// ends.
std::string CandidateText(std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      "foo",           "x = foo;", "  foo(1)",  "*foo",     "* foo",  "// foo",   "x; // foo",
      "/* foo",        "foo */",   "/* foo */", "a\rfoo",   "a\vfoo", "a\ffoo",   "foofoo",
      "xfoo",          "foo_",     "FOO",       "foo3(a);", "food3(", "\t",       " ",
      "x /* a */ foo", "o",        "f",         "bar foo",  "*/ foo", "\xC3\xBF", "#define F() \\",
      "foo \\",        "\\",       "\"foo \\",  "'\\",      "foo(",   "bar(x)",   "xfoo(",
      "define foo(",   "foo;",     " x = Foo;", "x =",      ";",      "(",        "fo"};
  // \n is drawn three times in seven; CR LF, lone CR, VT and FF are drawn once each.
  static const std::vector<std::string> breaks = {"\n", "\n", "\n", "\r\n", "\r", "\v", "\f"};
  // pick(n) yields 0 to n - 1.
  auto pick = [&random](size_t size) {
    return std::uniform_int_distribution<size_t>(0, size - 1)(random);
  };
  // pick(4) == 0 holds one time in four.
  std::string text = pick(4) == 0 ? "\xEF\xBB\xBF" : "";
  for (size_t lines = 1 + pick(10); lines > 0; --lines) {
    for (size_t n = 1 + pick(3); n > 0; --n) text += pieces[pick(pieces.size())];
    // The last line gets a break two times in three.
    if (lines > 1 || pick(3) > 0) text += breaks[pick(breaks.size())];
  }
  return text;
}

// Expressions that the candidate search takes, and what their matches are
// replaced by.
const std::vector<std::string> kCandidateExpressions = {"foo",
                                                        "\\bfoo",
                                                        "^foo",
                                                        "^\\s*foo",
                                                        "foo$",
                                                        "(?<=x = )foo",
                                                        "(?<!x)foo\\b",
                                                        "fo(?=o)",
                                                        "(?i)FOO",
                                                        "o*",
                                                        "f?",
                                                        "\\s*\\n\\s*foo",
                                                        "[^\\n]*foo",
                                                        ".*foo",
                                                        "foo.*",
                                                        "\\w+",
                                                        "(f)(o+)",
                                                        "bar|foo",
                                                        "\\Afoo",
                                                        "foo\\z",
                                                        "(?>fo+)",
                                                        "o{2}",
                                                        "\\x66oo",
                                                        "[[:alpha:]]+o",
                                                        "\\r",
                                                        "\\v",
                                                        "\\R",
                                                        "\\*",
                                                        "$",
                                                        "^",
                                                        "\\bfoo3\\(",
                                                        "(?<name>f)oo",
                                                        "[^]o]+",
                                                        "\\n",
                                                        "\\n\\w",
                                                        "fo+",
                                                        "x = fo?o",
                                                        "o\\(|foo",
                                                        "(?-i:f)(?i:OO)",
                                                        "\\xBF",
                                                        "\\<foo",
                                                        "o\\>",
                                                        "\\<foo3\\(",
                                                        "fo\\>o",
                                                        "\\`foo",
                                                        "\\'foo",
                                                        "foo\\'",
                                                        "x\\`",
                                                        "f(?#c)o(?#d)o",
                                                        "foo[^;]*;",
                                                        "foo[\\s\\S]*?\\*",
                                                        "\\bfoo\\b[^(]*\\(",
                                                        "(?<![ \\t])(?<!define)([ \\t]*)\\bfoo\\(",
                                                        "\\b(foo|bar)\\(",
                                                        "(foo3|xfoo)\\(",
                                                        "(?:x|b)foo",
                                                        "[a-z]+ foo",
                                                        "(.*)foo;",
                                                        "x\\s*=\\s*foo",
                                                        "(?i)x = FOO",
                                                        "(?i:F)oo\\b",
                                                        "\\w+\\s*\\(",
                                                        "f[^o]*o",
                                                        "foo.*\\*/",
                                                        "\\s*foo",
                                                        "[^;]*foo",
                                                        "[\\s\\S]*?foo",
                                                        "\\n+foo",
                                                        "\\v\\s*foo",
                                                        "\\r\\nfoo",
                                                        "(?<=\\n)foo",
                                                        "(?<!\\*)fo(?=o;)",
                                                        "o\\s*\\*",
                                                        "(?s)f.*o",
                                                        "x(?:|foo)",
                                                        "(fo|x)+o\\b",
                                                        "\\s*(?:foo)+",
                                                        "=\\s*(foo|x)+"};

// Expressions that depend on what the pattern matched in front of them or on
// where the search began, or that the scan of an expression does not follow:
// they take the whole-text search.
const std::vector<std::string> kWholeTextExpressions = {
    "(o)\\1", "(?<n>o)\\k<n>", "\\Gfoo", "(o)?(?(1)o|f)", "\\Qfoo\\E",     "(?x) f o o", "(o)(?1)",
    "",       "f(?|(o)|(x))",  "fo{,2}", "(*FAIL)|foo",   "\\<f(o)\\1\\>", "(o)\\1\\'"};

// Formats that the engine reads once itself, and formats that it leaves to
// the library, with forms that the library reads in its own ways.
const std::vector<std::string> kFormats = {
    "bar",  "[$0|$1]", "$'",    "${^POSTMATCH}", "\\U$0",       "$+",      "\n-",   "",
    "$ 1",  "$-1",     "${ 1}", "${1}x$2",       "$$1$",        "a$",      "$&$10", "$0123456789",
    "$007", "${&}",    "${12",  "$+{name}",      "$4294967297", "${3}${0}"};
// These formats bring in the text before the match. The test below requires every candidate
// expression to lose candidate search with either of them.
const std::vector<std::string> kFormatsUsingThePrefix = {"<$`>", "${^PREMATCH}"};

// An ASSERT in this void helper returns only from the helper, so the calling loop goes on after a
// failure.
void ExpectSameConversion(const std::string& text, const std::vector<std::string>& froms,
                          const std::vector<std::string>& tos, const std::string& path) {
  std::string out, report, expectedOut, expectedReport;
  RegExpConverter converter(true);
  const int result = converter.ConvertText(text, froms, tos, out, path, report);
  // BaseName("/p/a.c") gives "a.c", the same name the conversion test above passes directly.
  const char mark = ChooseCommentMark(text, froms, tos, BaseName(path));
  const int expected = ReferenceConvertText(text, froms, tos, expectedOut, path, expectedReport,
                                            EngineDialectWithMark(mark));
  ASSERT_EQ(result, expected) << text;
  ASSERT_EQ(out, expectedOut) << text;
  ASSERT_EQ(report, expectedReport) << text;
}

TEST(EngineEquivalenceTest, CandidateSearchAndWholeTextSearchMatchThePlainSteps) {
  auto searchable = [](const std::string& from, const std::string& format) {
    // The rule is built with a fixed mark byte, so only the expression and the format decide
    // searchability.
    return SearchableByCandidates(BuildSubstitutionRule(from, format, '\xBF').expression, format);
  };
  // Every candidate expression must be searchable with a plain format and must lose that with
  // either prefix format.
  for (const std::string& from : kCandidateExpressions) {
    ASSERT_TRUE(searchable(from, "bar")) << from;
    for (const std::string& format : kFormatsUsingThePrefix) {
      ASSERT_FALSE(searchable(from, format)) << from;
    }
  }
  // No whole-text expression, the empty one included, may be searchable, even with a plain format.
  for (const std::string& from : kWholeTextExpressions) {
    ASSERT_FALSE(searchable(from, "bar")) << from;
  }
  std::mt19937 random(13);
  auto any = [&random](const std::vector<std::string>& list) {
    return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
  };
  for (int i = 0; i < 400; ++i) {
    const std::string text = CandidateText(random);
    // Each text meets every expression of both lists with a random format, so both search paths
    // are compared on the same text.
    for (const auto* expressions : {&kCandidateExpressions, &kWholeTextExpressions}) {
      for (const std::string& from : *expressions) {
        ExpectSameConversion(text, {from}, {any(kFormats)}, "/p/a.c");
      }
    }
    // One candidate expression paired with a prefix format checks that case against the plain
    // steps.
    ExpectSameConversion(text, {any(kCandidateExpressions)}, {any(kFormatsUsingThePrefix)},
                         "/p/a.c");
    // Three rules in one run: a candidate and a whole-text expression together, and a literal foo
    // whose replacement holds foo again behind a line break.
    ExpectSameConversion(text, {any(kCandidateExpressions), any(kWholeTextExpressions), "foo"},
                         {any(kFormats), any(kFormats), "x\nfoo"}, "/p/a.c");
  }
}

// The shipped rules on texts made of the lines of their own examples, cut
// and put together again with comments, blanks, other line breaks and the
// shipped rules' own output.
TEST(EngineEquivalenceTest, ShippedRulesConvertAsThePlainStepsOnTextsOfTheirExamples) {
  ConfigFile shipped;
  // TEMPLATE_DIR comes from the build, and the test fails rather than skips when the shipped rules
  // cannot be read.
  ASSERT_TRUE(shipped.ReadRules(std::string(TEMPLATE_DIR) + "/Varnock-Substitutions.xml"));
  std::vector<std::string> pieces = {"/* ", " */", "// ", "\t", "  ", "define ",
                                     "(",   ";",   "*",   "\\", "x"};
  for (const std::string& input : shipped.inputs) {
    // Each example line and its second half become pieces, so texts also hold lines cut in the
    // middle.
    for (const std::string& line : SplitString(input, '\n')) {
      pieces.push_back(line);
      pieces.push_back(line.substr(line.size() / 2));
    }
  }
  pieces.insert(pieces.end(), shipped.tos.begin(), shipped.tos.end());
  static const std::vector<std::string> breaks = {"\n", "\n", "\n", "\r\n", "\r", "\v", "\f"};
  std::mt19937 random(19);
  auto any = [&random](const std::vector<std::string>& list) {
    return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
  };
  for (int i = 0; i < 300; ++i) {
    std::string text;
    // Text sizes follow i rather than the generator: 1 to 12 lines of 1 to 3 pieces, cycling with
    // i.
    for (int lines = 1 + i % 12; lines > 0; --lines) {
      for (int n = 1 + i % 3; n > 0; --n) text += any(pieces);
      text += any(breaks);
    }
    ExpectSameConversion(text, shipped.froms, shipped.tos, "/p/a.c");
  }
}

// The shipped rules and a few rules of every kind on the shipped example
// and on real project files.
TEST(EngineEquivalenceTest, RealFilesConvertAsThePlainStepsConvertThem) {
  ConfigFile shipped;
  ASSERT_TRUE(shipped.ReadRules(std::string(TEMPLATE_DIR) + "/Varnock-Substitutions.xml"));
  std::vector<std::string> froms = shipped.froms;
  std::vector<std::string> tos = shipped.tos;
  // The added rules cover a plain word rewrite, swapped groups, a backreference inside the
  // expression, a line-end anchor, case-insensitive matching, an anchored line start, and a format
  // that uses the text before the match.
  const std::vector<std::pair<std::string, std::string>> more = {
      {"\\w+", "<$0>"},
      {"(\\w+)\\s*=\\s*(\\w+)", "$2 = $1"},
      {"\\bPORT(\\w)", "P$1"},
      {"\\s+$", ""},
      {"(?i)<(\\w+)>", "[$1]"},
      {"\\b(\\w+)\\s+\\1\\b", "$1"},
      {"^\\s*#\\s*(\\w+)", "#$1"},
      {"\\.", "$`"}};
  for (const auto& [from, to] : more) {
    froms.push_back(from);
    tos.push_back(to);
  }
  int files = 0;
  // EXAMPLES_DIR and CORPUS_DIR come from the build. Both are walked recursively, and only regular
  // files are used.
  for (const char* folder : {EXAMPLES_DIR, CORPUS_DIR}) {
    for (const auto& entry : boost::filesystem::recursive_directory_iterator(folder)) {
      if (!boost::filesystem::is_regular_file(entry.path())) continue;
      std::string text;
      ASSERT_TRUE(platform::ReadFileBytes(entry.path().string(), text));
      // Both sides receive the text after FromTextMode.
      text = platform::FromTextMode(text);
      // Each file runs twice: with the shipped rules alone and with the extended set.
      ExpectSameConversion(text, shipped.froms, shipped.tos, entry.path().string());
      ExpectSameConversion(text, froms, tos, entry.path().string());
      ++files;
    }
  }
  // At least 15 files must be found, so an empty or misplaced folder cannot pass unnoticed.
  EXPECT_GE(files, 15);
}

}  // namespace
