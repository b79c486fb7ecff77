// Rules that keep the code's meaning must leave the compiled program as it
// was: C sources of shapes that comment blocks can break are converted with
// such rules and compiled to assembly before and after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_file.h"
#include "reg_exp_converter.h"
#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/temp_dir.h"

namespace {

// A named C source; the name labels failures through the compile assertion and SCOPED_TRACE.
struct Shape {
  const char* name;
  std::string source;
};

// Each source must compile with gcc as it stands, because the first compile is asserted to
// succeed. Each holds something a conversion could break: continuations, comments sharing lines,
// form feeds, vertical tabs, a byte-order mark, CR LF.
const std::vector<Shape> kShapes = {
    {"a string continued across lines",
     "const char usage[] = \"Usage: \\\nfor help type h\\\n  while (1) return 0;\";\n"
     "int first(void) { return usage[0]; }\n"},
    {"a block comment opened behind one closed on its line",
     "/** @} */   /** \\name Timing\n * int x; while (x) return 1;\n * for each tick\n */\n"
     "int twice(int n) { return n * 2; }\n"},
    {"a \"*/\" in a string in front of the match",
     "int g(const char *s) { return s[0]; }\n"
     "int f(void) {\n  const char *s = \"*/\"; return g(s);\n}\n"},
    {"a form feed in a line comment", "int a; // note\fint b = 1;\nint c = 2;\n"},
    {"a vertical tab in a block comment", "/* note\vint y = 1; */\nint z = 2;\n"},
    {"a line that begins with a slash", "int half(int a) {\n  return a\n/ 2;\n}\n"},
    {"a macro continued across lines",
     "#define TWICE(x) \\\n  ((x) + \\\n  (x))\n"
     "int f(int a) {\n  if (a) return TWICE(a);\n  return 0;\n}\n"},
    {"a line comment continued across lines",
     "int a = 1; // note \\\nint hidden = 2;\nint shown = 3;\n"},
    {"a byte-order mark",
     "\xEF\xBB\xBFint f(int a) {\n  for (; a > 9; a /= 2) {\n  }\n  return a;\n}\n"},
    {"CR LF line breaks", "int f(int a)\r\n{\r\n  while (a > 9) a /= 2;\r\n  return a;\r\n}\r\n"},
};

// froms and tos are parallel lists that form the rule set of one conversion.
struct Rules {
  const char* name;
  std::vector<std::string> froms, tos;
};

// Each replacement gives back what was matched: "$1" the keyword, "$0" the whole line, nothing for
// the empty match.
const std::vector<Rules> kIdentityRules = {
    {"keywords for themselves", {"\\b(int|return|if|while|for)\\b"}, {"$1"}},
    {"nothing at the start of every line", {""}, {""}},
    {"every line for itself", {".*"}, {"$0"}},
};

// The source as a run leaves it: CR LF read as a line feed and written back.
std::string Converted(const std::string& source, const Rules& rules, int& result) {
  // Any CR LF makes the whole source go through text-mode conversion before the run and back after
  // it.
  const bool crLf = source.find("\r\n") != std::string::npos;
  std::string out, report;
  result = RegExpConverter(true).ConvertText(crLf ? platform::FromTextMode(source) : source,
                                             rules.froms, rules.tos, out, "/p/shape.c", report);
  return crLf ? platform::ToTextMode(out) : out;
}

// The assembly of `source`, compiled as "shape.c" in `folder`.
test_support::ProgramResult Compile(const std::string& folder, const std::string& source) {
  // Both compiles use the same file name in separate folders, so the file name in the assembly
  // cannot differ.
  test_support::WriteFile(folder + "/shape.c", source);
  test_support::ProgramOptions options;
  options.workingDirectory = folder;
  // "-S -o -" writes the assembly to standard output, which is what gets compared.
  return test_support::RunProgram("gcc", {"-S", "-O2", "-o", "-", "shape.c"}, options);
}

TEST(CompiledMeaningTest, IdentityRulesLeaveTheAssemblyAsItWas) {
  test_support::TempDir temp;
  for (const Shape& shape : kShapes) {
    // The comparison is meaningless if the original does not compile, so this stops the test.
    const test_support::ProgramResult before = Compile(temp / "before", shape.source);
    ASSERT_EQ(before.exitCode, 0) << shape.name << ": " << before.errors;
    for (const Rules& rules : kIdentityRules) {
      SCOPED_TRACE(std::string(shape.name) + ", " + rules.name);
      int result = -1;
      const std::string converted = Converted(shape.source, rules, result);
      // Rules that give back what they matched still count as a change, so the compile below sees
      // rewritten output.
      EXPECT_EQ(result, RegExpConverter::kChanged);
      const test_support::ProgramResult after = Compile(temp / "after", converted);
      EXPECT_EQ(after.exitCode, 0) << after.errors << converted;
      // The converted text is printed so a failure shows what compiled differently.
      EXPECT_EQ(after.output, before.output) << converted;
    }
  }
}

}  // namespace
