/*
 * Runs the substitution-rule editor dialog headless, with a script per test acting as the user on
 * its boxes. Afterwards each test checks the dialog's result, the rule lists in `rules`, the file
 * that the save callback writes, and the recorded message boxes. The editor gets the rule lists by
 * pointer and edits them in place; it saves only through the callback that the fixture passes to
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edit_subst_dlg.h"
#include "fake_install.h"
#include "ui/headless.h"

namespace {

using test_support::Exists;
using Strings = std::vector<std::string>;

class RuleEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    // Reset runs before every test so that checks such as MessageBoxes().empty() see only the
    // boxes of the current test.
    ui::headless::Reset();
    // Rule 1 has a two-line example, each line holding "b", so its preview shows the rewrite on
    // both lines.
    rules.inputs = {"ia", "x = b;\ny = b;", "ic"};
    rules.froms = {"A", "b", "C"};
    rules.tos = {"a", "B", "c"};
  }

  // Runs the editor on `rules` while `script` acts as the user; returns the
  // dialog's result.
  int Open(int index, EditorMode mode, const std::function<void(ui::Dialog&)>& script) {
    // The script is registered before the editor is built, so that it runs once DoModal opens the
    // dialog with that template id.
    ui::headless::OnNextModal(CEditSubstDlg::kTemplateId, script);
    CEditSubstDlg editor(
        &rules, [this] { SaveRules(); }, index, mode);
    int result = editor.DoModal();
    // The flag is copied before `editor` goes out of scope, so that tests can check it after Open
    // returns.
    saved = editor.saved;
    return result;
  }

  // What the main dialog's save does, bar its checks: the rules go to the
  // file.
  void SaveRules() {
    // A copy of the replacements is taken at each call, which shows what the lists held at the
    // moment of the save.
    savedTos.push_back(rules.tos);
    rules.WriteRules(rulesPath);
  }

  static ui::EditControl& Box(ui::Dialog& editor, int id) { return editor.Edit(id); }
  static bool SaveEnabled(ui::Dialog& editor) { return editor.Item(ui::kIdOk).IsEnabled(); }
  static const ui::headless::MessageBoxRecord& LastBox() {
    return ui::headless::MessageBoxes().back();
  }

  ConfigFile rules;
  test_support::TempDir temp;
  // The file exists only after a save, so Exists(rulesPath) being false shows that nothing was
  // saved.
  std::string rulesPath = temp / "rules.xml";
  bool saved = false;
  std::vector<Strings> savedTos;  // the replacements, at each save
};

TEST_F(RuleEditorTest, TitleAndBoxesFollowTheMode) {
  Open(0, EditorMode::kNewRule, [](ui::Dialog& editor) {
    EXPECT_EQ(editor.GetCaption(), "New substitution rule");
    EXPECT_EQ(Box(editor, CEditSubstDlg::kFromId).GetText(), "");
    EXPECT_EQ(Box(editor, CEditSubstDlg::kToId).GetText(), "");
    EXPECT_EQ(Box(editor, CEditSubstDlg::kInputId).GetText(), "<Code example>");
    EXPECT_FALSE(SaveEnabled(editor));
    // The help box is recorded and checked after Open returns; it is asked as a question.
    editor.UserClick(CEditSubstDlg::kHelpId);
  });
  EXPECT_EQ(LastBox().caption, "Substitution rule");
  EXPECT_EQ(LastBox().icon, ui::Icon::Question);
  EXPECT_EQ(LastBox().text.substr(0, 38), "All substitutions are case sensitive a");

  // The example is shown with CR LF, the preview runs at once.
  Open(1, EditorMode::kEditRule, [](ui::Dialog& editor) {
    EXPECT_EQ(editor.GetCaption(), "Edit substitution rule");
    EXPECT_EQ(Box(editor, CEditSubstDlg::kFromId).GetText(), "b");
    // The example is stored with LF only and shown with CR LF. The preview rewrites "b" to "B" on
    // both lines before any input.
    EXPECT_EQ(Box(editor, CEditSubstDlg::kInputId).GetText(), "x = b;\r\ny = b;");
    EXPECT_EQ(Box(editor, CEditSubstDlg::kOutputId).GetText(), "x = B;\r\ny = B;");
    EXPECT_FALSE(SaveEnabled(editor));
  });
  Open(1, EditorMode::kCopyRule, [](ui::Dialog& editor) {
    EXPECT_EQ(editor.GetCaption(), "Copy substitution rule");
    EXPECT_FALSE(SaveEnabled(editor));
  });
  // None of the three opens saved anything.
  EXPECT_FALSE(Exists(rulesPath));
}

TEST_F(RuleEditorTest, SaveWaitsForAChangeThatGivesARule) {
  Open(0, EditorMode::kNewRule, [](ui::Dialog& editor) {
    Box(editor, CEditSubstDlg::kFromId).UserType("x");
    EXPECT_TRUE(SaveEnabled(editor));
    // Clearing the from box returns a new rule to its empty state, which disables Save. A changed
    // example alone enables it again, even with no expression.
    Box(editor, CEditSubstDlg::kFromId).UserType("");
    EXPECT_FALSE(SaveEnabled(editor));
    Box(editor, CEditSubstDlg::kInputId).UserType("only the example");
    EXPECT_TRUE(SaveEnabled(editor));
  });
}

TEST_F(RuleEditorTest, PreviewKeepsLinesApartAndTheExampleIsStoredWithLineFeeds) {
  EXPECT_EQ(Open(0, EditorMode::kNewRule,
                 [](ui::Dialog& editor) {
                   Box(editor, CEditSubstDlg::kInputId).UserType("int a;\r\nint b;");
                   Box(editor, CEditSubstDlg::kFromId).UserType("int (\\w)");
                   Box(editor, CEditSubstDlg::kToId).UserType("long $1");
                   // "int (\w)" rewritten as "long $1" applies on each line, and the CR LF between
                   // the lines survives in the preview.
                   EXPECT_EQ(Box(editor, CEditSubstDlg::kOutputId).GetText(), "long a;\r\nlong b;");
                   // "." stops at the end of a line.
                   Box(editor, CEditSubstDlg::kFromId).UserType("int.*");
                   Box(editor, CEditSubstDlg::kToId).UserType("X");
                   EXPECT_EQ(Box(editor, CEditSubstDlg::kOutputId).GetText(), "X\r\nX");
                   editor.UserPressEnter();
                 }),
            ui::kIdOk);
  // The typed CR LF is stored as LF, both in the lists and in the file. A new rule opened at index
  // 0 goes in front of the three others.
  EXPECT_EQ(rules.inputs.front(), "int a;\nint b;");
  ConfigFile written;
  ASSERT_TRUE(written.ReadRules(rulesPath));
  EXPECT_EQ(written.inputs.front(), "int a;\nint b;");
  EXPECT_EQ(written.froms, (Strings{"int.*", "A", "b", "C"}));
}

// The library never returns from compiling a comment group behind a
// possessive repeat; the preview and the check on Save compile the
// expression without it and store it as typed.
TEST_F(RuleEditorTest, ACommentBehindAPossessiveRepeatIsPreviewedAndStoredAsTyped) {
  EXPECT_EQ(Open(1, EditorMode::kEditRule,
                 [](ui::Dialog& editor) {
                   Box(editor, CEditSubstDlg::kInputId).UserType("aab ab b");
                   Box(editor, CEditSubstDlg::kFromId).UserType("a*+(?#c)b");
                   EXPECT_EQ(Box(editor, CEditSubstDlg::kOutputId).GetText(), "B B B");
                   editor.UserClick(ui::kIdOk);
                 }),
            ui::kIdOk);
  // No message box appears, because the check on Save compiled the expression without the comment
  // group.
  EXPECT_TRUE(ui::headless::MessageBoxes().empty());
  EXPECT_EQ(ReadRuleFroms(rulesPath), (Strings{"A", "a*+(?#c)b", "C"}));
}

TEST_F(RuleEditorTest, AnInvalidRuleIsOnlySavedWhenTheUserInsists) {
  auto typeInvalidRuleAndSave = [](ui::Dialog& editor) {
    Box(editor, CEditSubstDlg::kFromId).UserType("(b");
    // An expression that does not compile leaves the preview empty.
    EXPECT_EQ(Box(editor, CEditSubstDlg::kOutputId).GetText(), "");
    editor.UserClick(ui::kIdOk);
  };
  // The No answer is queued before opening, so the invalid-rule question is answered No.
  ui::headless::AnswerNextMessageBox(ui::Answer::No);
  EXPECT_EQ(Open(1, EditorMode::kEditRule, typeInvalidRuleAndSave),
            ui::kIdCancel);  // still open after No
  EXPECT_FALSE(saved);
  EXPECT_EQ(rules.froms, (Strings{"A", "b", "C"}));
  EXPECT_EQ(LastBox().caption, "Invalid substitution rule");
  EXPECT_EQ(LastBox().text,
            "The syntax of your substitution rule is not correct and the rule cannot be "
            "used.\nDo you want to save the rule anyway?");
  EXPECT_EQ(LastBox().buttons, ui::Buttons::YesNo);

  // With Yes, the invalid expression goes into the lists and the file exactly as typed.
  ui::headless::AnswerNextMessageBox(ui::Answer::Yes);
  EXPECT_EQ(Open(1, EditorMode::kEditRule, typeInvalidRuleAndSave), ui::kIdOk);
  EXPECT_TRUE(saved);
  EXPECT_EQ(rules.froms, (Strings{"A", "(b", "C"}));
  EXPECT_EQ(ReadRuleFroms(rulesPath), (Strings{"A", "(b", "C"}));
}

TEST_F(RuleEditorTest, ACopyGoesRightAfterItsOriginalEvenWhenIdentical) {
  Open(2, EditorMode::kCopyRule, [](ui::Dialog& editor) {
    Box(editor, CEditSubstDlg::kToId).UserType("changed");
    // Changing To back to its first value makes the copy equal to rule 2. The copy is still
    // inserted, example included, and one box says it is identical.
    Box(editor, CEditSubstDlg::kToId).UserType("c");
    editor.UserClick(ui::kIdOk);
  });
  EXPECT_TRUE(saved);
  ASSERT_EQ(ui::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(LastBox().caption, "Copy substitution rule");
  EXPECT_EQ(LastBox().text, "The new substitution rule is identical to the original rule.");
  EXPECT_EQ(rules.froms, (Strings{"A", "b", "C", "C"}));
  EXPECT_EQ(rules.inputs, (Strings{"ia", "x = b;\ny = b;", "ic", "ic"}));

  // A copy of rule 0 goes in at index 1, not at the end. No further box is shown because it
  // differs from its original.
  Open(0, EditorMode::kCopyRule, [](ui::Dialog& editor) {
    Box(editor, CEditSubstDlg::kToId).UserType("a2");
    editor.UserClick(ui::kIdOk);
  });
  EXPECT_EQ(ui::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(rules.tos, (Strings{"a", "a2", "B", "c", "c"}));
  EXPECT_EQ(ReadRuleFroms(rulesPath).size(), 5u);
}

TEST_F(RuleEditorTest, ATextChangedAndChangedBackStillCountsAsAChange) {
  Open(1, EditorMode::kEditRule, [](ui::Dialog& editor) {
    Box(editor, CEditSubstDlg::kFromId).UserType("Z");
    // Typing "Z" and then "b" back still counts as a change, so Save writes the file with the same
    // expressions.
    Box(editor, CEditSubstDlg::kFromId).UserType("b");
    editor.UserClick(ui::kIdOk);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(ReadRuleFroms(rulesPath), (Strings{"A", "b", "C"}));
}

TEST_F(RuleEditorTest, CancelStoresNothing) {
  EXPECT_EQ(Open(0, EditorMode::kEditRule,
                 [](ui::Dialog& editor) {
                   Box(editor, CEditSubstDlg::kFromId).UserType("Q");
                   // Escape returns kIdCancel and leaves both the lists and the file untouched.
                   editor.UserPressEscape();
                 }),
            ui::kIdCancel);
  EXPECT_FALSE(saved);
  EXPECT_EQ(rules.froms, (Strings{"A", "b", "C"}));
  EXPECT_FALSE(Exists(rulesPath));
}

// The save that the editor hands on reports its own failure; the rule is
// in the lists by then and stays there.
TEST_F(RuleEditorTest, TheRulesAreSavedOnceTheRuleIsInThem) {
  EXPECT_EQ(Open(0, EditorMode::kEditRule,
                 [](ui::Dialog& editor) {
                   Box(editor, CEditSubstDlg::kToId).UserType("q");
                   editor.UserClick(ui::kIdOk);
                 }),
            ui::kIdOk);
  EXPECT_TRUE(saved);
  // Exactly one save ran, and by then the replacement at index 0 was already "q".
  EXPECT_EQ(savedTos, std::vector<Strings>{(Strings{"q", "B", "c"})});
  EXPECT_TRUE(ui::headless::MessageBoxes().empty());
}

TEST(NormalizeLineEndsTest, OnlyCrLfPairsBecomeLineFeeds) {
  // Only a CR directly followed by LF is joined. A lone CR stays, so "\n\r\r\n" becomes "\n\r\n".
  EXPECT_EQ(CEditSubstDlg::NormalizeLineEnds("a\r\nb\rc\n\r\r\n"), "a\nb\rc\n\r\n");
}

}  // namespace
