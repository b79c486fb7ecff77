#include "comment_marks.h"
#include "converter_fixture.h"

namespace {

using CommentProtectionTest = ConverterTest;

TEST_F(CommentProtectionTest, LineCommentsKeepRulesAway) {
  EXPECT_EQ(FooToBar("a;\nx = foo; // foo\n// foo\n  // foo\n"),
            "a;" + Block("x = foo") + "x = bar; // foo\n// foo\n  // foo\n");
  // Nothing ends the last line, so its comment is not protected. The block
  // quotes it behind a blank, or its "*" and "/" would close the block.
  EXPECT_EQ(FooToBar("a;\n// foo"), "a;" + Block(" // foo") + "// bar");
}

TEST_F(CommentProtectionTest, BlockCommentsKeepRulesAwayToTheEndOfTheirLastLine) {
  EXPECT_EQ(
      FooToBar("a;\nfoo(); /* foo */\n/* foo\nfoo\n foo */ foo\nfoo\n"),
      "a;" + Block("foo") + "bar(); /* foo */\n/* foo\nfoo\n foo */ foo" + Block("foo") + "bar\n");
  EXPECT_EQ(FooToBar("a;\na(); /* x */ foo\n"), "a;\na(); /* x */ foo\n");
}

// A comment that opens on the line where another one closed is followed to
// its own "*/", however many open and close on that line.
TEST_F(CommentProtectionTest, ACommentOpenedBehindAClosedOneOnItsLineIsFollowed) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a;\n/** @} */   /** \\name\n * foo\nfoo\n */\nfoo\n",
       "a;\n/** @} */   /** \\name\n * foo\nfoo\n */" + Block("foo") + "bar\n"},
      {"a;\n/* a */ x /* b */ y /* c\nfoo\n*/ foo\nfoo\n",
       "a;\n/* a */ x /* b */ y /* c\nfoo\n*/ foo" + Block("foo") + "bar\n"},
      {"a;\n/* a *//* b\nfoo\n*/\nfoo\n", "a;\n/* a *//* b\nfoo\n*/" + Block("foo") + "bar\n"},
      // "//*" behind the "*/" begins a line comment.
      {"a;\n/* a */ //* b\nfoo\n", "a;\n/* a */ //* b" + Block("foo") + "bar\n"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(FooToBar(text), expected) << text;
}

TEST_F(CommentProtectionTest, AnUnterminatedCommentRunsToTheEnd) {
  EXPECT_EQ(FooToBar("a;\nfoo;\n/* x\nfoo;\nfoo;"), "a;" + Block("foo") + "bar;\n/* x\nfoo;\nfoo;");
}

TEST_F(CommentProtectionTest, NestingIsNotTracked) {
  EXPECT_EQ(FooToBar("a;\n/* a /* b */\nfoo;\n*/\n"),
            "a;\n/* a /* b */" + Block("foo") + "bar;\n*/\n");
}

TEST_F(CommentProtectionTest, ABlockCommentOpenedInsideALineCommentCounts) {
  EXPECT_EQ(FooToBar("a;\n// x /* y\nfoo;\n*/\nfoo;\n"),
            "a;\n// x /* y\nfoo;\n*/" + Block("foo") + "bar;\n");
  // "//*" opens no block comment.
  EXPECT_EQ(FooToBar("a;\n//* y\nfoo;\n"), "a;\n//* y" + Block("foo") + "bar;\n");
}

// A vertical tab or form feed is blank space within a line to the compiler:
// the comment goes on behind it, and the byte stays as it is.
TEST_F(CommentProtectionTest, VerticalTabsAndFormFeedsDoNotEndAComment) {
  for (const std::string blank : {"\v", "\f"}) {
    for (const std::string& text :
         {"a;\nx; // x" + blank + "foo\n", "a;\n/* x" + blank + "foo */\n"}) {
      EXPECT_EQ(Convert(text, {"foo"}, {"bar"}), RegExpConverter::kUnchanged) << text;
      EXPECT_EQ(out, text);
    }
    EXPECT_EQ(FooToBar("a;\nx;" + blank + "foo\n"),
              "a;" + Block("x;" + blank + "foo") + "x;" + blank + "bar\n");
  }
  // A rule's own expression still takes them for line breaks, but no match
  // starts behind one.
  Convert("x;\vy;\fz;", {"\\R"}, {" "});
  EXPECT_EQ(out, Block("x;\v").substr(1) + "x; y;\fz;");
}

TEST_F(CommentProtectionTest, ARulesOwnExpressionMayRunIntoAComment) {
  Convert("a;\nx = 1; // note\n", {"1;.*"}, {"2;"});
  EXPECT_EQ(out, "a;" + Block("x = 1; // note") + "x = 2;\n");
}

TEST(MarkCommentsTest, MarksEveryLineOfABlockCommentAndEveryOtherPlaceItsTextOccurs) {
  EXPECT_EQ(MarkComments("x\n/* a\n b */ c\nd /* e */\n"),
            "x\n\xBF/* a\n\xBF b */ c\nd \xBF/* e */\n");
  // Identical comments mark each other's places; a place keeps one mark.
  EXPECT_EQ(MarkComments("/* r */\n/* r */\ns = \"/* r */\";\n"),
            "\xBF/* r */\n\xBF/* r */\ns = \"\xBF/* r */\";\n");
  // A comment that opens behind a closed one's "*/" gets its own marks.
  EXPECT_EQ(MarkComments("/* a */ x /* b\n c */\n"), "\xBF/* a */ x \xBF/* b\n\xBF c */\n");
  // A comment whose text is the start of another one's marks that one too.
  EXPECT_EQ(MarkComments("/* a */ x\n/* a */\n"), "\xBF/* a */ x\n\xBF/* a */\n");
  EXPECT_EQ(MarkComments("// a\r\n/* b\r\n c */\r\n"), "\xBF// a\r\n\xBF/* b\r\n\xBF c */\r\n");
  // Lines start behind LF and CR, not behind VT or FF.
  EXPECT_EQ(MarkComments("/* a\vb\fc\rd\n e */\n"),
            "\xBF/* a\vb\fc\r\xBF"
            "d\n\xBF e */\n");
}

TEST(MarkCommentsTest, RepeatedCommentsGrowTheTextByOneMarkEach) {
  std::string header;
  for (int i = 0; i < 4000; ++i) header += "uint8_t r" + std::to_string(i) + "; /* Reserved */\n";
  EXPECT_EQ(MarkComments(header).size(), header.size() + 4000);
}

}  // namespace
