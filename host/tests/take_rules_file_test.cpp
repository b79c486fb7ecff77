/*
 * Tests TakeRulesFile, which loads a rules file into a ConfigFile and returns whether it took the
 * rules. Each case queues one message box answer, runs the call and compares the captions and
 * buttons of the boxes shown, what ends up in rules.froms, and whether the file on disk was
 * rewritten.
 */
#include "take_rules_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/files.h"
#include "test_support/temp_dir.h"
#include "ui/headless.h"

namespace {

using test_support::ReadFile;
using test_support::WriteFile;
using Strings = std::vector<std::string>;

// A version 1.0 rules file with one rule from F to T, left unclosed: the cases close it, either
// directly or after an extra element that makes it a problem file.
const std::string kOlder =
    "<Varnock><fileVersion>1.0</fileVersion><substitutions><substitution><from>F</from>"
    "<to>T</to></substitution></substitutions>";

// The older format's question comes first, the problem after it; the file
// is rewritten only when its rules were taken after Yes.
TEST(TakeRulesFileTest, AsksBeforeItShowsTheProblemAndRewritesAnOlderFileOnlyWhenTaken) {
  struct Case {
    const char* what;
    std::string contents;
    ui::Answer answer;
    Strings boxes;  // caption and buttons of each box shown
    bool taken;
  };
  const std::string question = "Reading source code substitutions (Yes/No)";
  const Case cases[] = {
      {"older, No", kOlder + "</Varnock>", ui::Answer::No, {question}, false},
      {"older, Yes", kOlder + "</Varnock>", ui::Answer::Yes, {question}, true},
      {"older with a problem, Yes",
       kOlder + "<extra/></Varnock>",
       ui::Answer::Yes,
       {question, "XML error (OK)"},
       false},
      {"older with a problem, No",
       kOlder + "<extra/></Varnock>",
       ui::Answer::No,
       {question},
       false},
      {"no rules file",
       "<Other/>",
       ui::Answer::Yes,
       {"Reading source code substitutions (OK)"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears queued answers and recorded boxes so that each case sees only its own.
    ui::headless::Reset();
    test_support::TempDir temp;
    const std::string path = temp / "rules.xml";
    WriteFile(path, c.contents);
    ui::headless::AnswerNextMessageBox(c.answer);
    ConfigFile rules;
    // "old" marks rules that were not replaced; it stays whenever the call returns false.
    rules.froms = {"old"};

    EXPECT_EQ(TakeRulesFile(rules, path), c.taken);

    Strings boxes;
    for (const auto& box : ui::headless::MessageBoxes()) {
      EXPECT_FALSE(box.hasOwner);
      boxes.push_back(box.caption + (box.buttons == ui::Buttons::YesNo ? " (Yes/No)" : " (OK)"));
    }
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(rules.froms, c.taken ? Strings{"F"} : Strings{"old"});
    const std::string written = ReadFile(path);
    // The bytes on disk stay the same exactly when the rules were not taken; a taken older file is
    // written back as version 1.1 with an empty input element added.
    EXPECT_EQ(written == c.contents, !c.taken);
    if (c.taken) {
      EXPECT_NE(written.find("<fileVersion>1.1</fileVersion>"), std::string::npos);
      EXPECT_NE(written.find("<input></input>"), std::string::npos);
    }
  }
}

}  // namespace
