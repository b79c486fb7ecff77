/*
 * Runs the editor for one substitution rule. The constructor copies the rule, or a placeholder
 * example, into three strings, and OnInitDialog puts them into the controls. Each edit handler
 * copies its control back, marks the dialog modified and reruns the preview through ApplyRule.
 * Save tests the rule once more and asks before keeping one the library refuses. StoreRule then
 * writes the strings into the ConfigFile lists at the place the mode chooses and calls the save
 * callback. Example text is kept with LF line ends and shown in the boxes in text mode.
 */
#include "edit_subst_dlg.h"

#include <boost/regex.hpp>

#include "expression_syntax.h"
#include "platform/text_file.h"
#include "resource_ids.h"
#include "ui/message_box.h"

namespace {

// The control ids here are the ones DoDataExchange and the message map look up. Save is the
// default button, and the output box is read-only, written only by UpdatePreview.
ui::DialogTemplate EditorTemplate() {
  using namespace ui::style;
  using ui::ControlKind;
  constexpr unsigned kMultiLineBox =
      kMultiLine | kVScroll | kAutoVScroll | kAutoHScroll | kBorder | kTabStop;
  return {
      CEditSubstDlg::kTemplateId,
      "Substitution rule",
      320,
      337,
      0,
      {{ui::kIdOk, ControlKind::PushButton, "&Save", {263, 316, 50, 14}, kDefaultButton | kTabStop},
       {ui::kIdCancel, ControlKind::PushButton, "&Cancel", {209, 316, 50, 14}, kTabStop},
       {0, ControlKind::Label, "Input", {7, 7, 183, 8}, 0},
       {CEditSubstDlg::kInputId,
        ControlKind::Edit,
        "",
        {7, 17, 306, 108},
        kMultiLineBox | kWantReturn},
       {0, ControlKind::Label, "From (Regular expressions allowed)", {7, 130, 183, 8}, 0},
       {CEditSubstDlg::kFromId,
        ControlKind::Edit,
        "",
        {7, 141, 306, 15},
        kAutoHScroll | kBorder | kTabStop},
       {0, ControlKind::Label, "To", {7, 161, 183, 8}, 0},
       {CEditSubstDlg::kToId,
        ControlKind::Edit,
        "",
        {7, 172, 306, 15},
        kAutoHScroll | kBorder | kTabStop},
       {0, ControlKind::Label, "Output", {7, 192, 183, 10}, 0},
       {CEditSubstDlg::kOutputId,
        ControlKind::Edit,
        "",
        {7, 203, 306, 108},
        kMultiLineBox | kReadOnly},
       {CEditSubstDlg::kHelpId,
        ControlKind::PushButton,
        "?",
        {298, 2, 15, 13},
        kImageButton | kTabStop,
        kIconHelp}}};
}

// The rule applied plainly to the whole example; throws what the expression
// library throws. The expression is compiled as a run compiles it, without
// its comment groups, on which the library may never return.
std::string ApplyRule(const std::string& from, const std::string& to, const std::string& input) {
  // Perl syntax. The rule is compiled afresh on every call, so each change to a field compiles it
  // again.
  boost::regex expression(WithoutCommentGroups(from), boost::regex::perl);
  // Every match in the input is replaced and '.' does not match a newline. `to` uses the default
  // format, so $1 names the first group. Example: from "(a)b", to "$1" and input "abab" give "aa".
  return boost::regex_replace(input, expression, to,
                              boost::match_not_dot_newline | boost::format_default);
}

}  // namespace

// For an edit or a copy, rules must not be null and ruleIndex must index all three of its lists. A
// new rule starts with empty From and To and a placeholder example.
CEditSubstDlg::CEditSubstDlg(ConfigFile* rulesObject, std::function<void()> save, int index,
                             EditorMode editorMode)
    : Dialog(EditorTemplate()),
      rules(rulesObject),
      saveRules(std::move(save)),
      ruleIndex(index),
      mode(editorMode) {
  if (mode == EditorMode::kNewRule) {
    inputText = "<Code example>";
  } else {
    fromText = rules->froms[ruleIndex];
    toText = rules->tos[ruleIndex];
    inputText = rules->inputs[ruleIndex];
  }
}

std::string CEditSubstDlg::NormalizeLineEnds(const std::string& text) {
  return platform::FromTextMode(text);
}

// Binds the control pointers that every handler below dereferences; they stay null until this
// runs.
void CEditSubstDlg::DoDataExchange() {
  inputEdit = &Edit(kInputId);
  fromEdit = &Edit(kFromId);
  toEdit = &Edit(kToId);
  outputEdit = &Edit(kOutputId);
  helpButton = &Button(kHelpId);
  saveButton = &Button(ui::kIdOk);
}

bool CEditSubstDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  // Any mode other than new or edit gets the copy caption.
  SetCaption(mode == EditorMode::kNewRule    ? "New substitution rule"
             : mode == EditorMode::kEditRule ? "Edit substitution rule"
                                             : "Copy substitution rule");
  fromEdit->SetText(fromText);
  toEdit->SetText(toText);
  modified = false;
  saved = false;
  // The stored example has LF line ends; the edit box is given its text-mode form.
  inputEdit->SetText(platform::ToTextMode(inputText));
  UpdatePreview();
  helpButton->SetImage(kIconHelp);
  // Save starts disabled, and a change handler enables it.
  saveButton->Enable(false);
  return true;
}

const ui::MessageMap& CEditSubstDlg::GetMessageMap() const {
  using ui::Event;
  // Built on the first call and shared by every instance. OK goes to OnSaveRule, which ends the
  // dialog itself.
  static const ui::MessageMap map = {
      ui::On(Event::EditChanged, kFromId, &CEditSubstDlg::OnFromChanged),
      ui::On(Event::EditChanged, kToId, &CEditSubstDlg::OnToChanged),
      ui::On(Event::EditChanged, kInputId, &CEditSubstDlg::OnInputChanged),
      ui::On(Event::ButtonClicked, kHelpId, &CEditSubstDlg::OnRuleHelp),
      ui::On(Event::ButtonClicked, ui::kIdOk, &CEditSubstDlg::OnSaveRule),
  };
  return map;
}

// A rule the expression library refuses shows no output at all.
void CEditSubstDlg::UpdatePreview() {
  std::string output;
  try {
    output = ApplyRule(fromText, toText, inputText);
  } catch (...) {
    output.clear();
  }
  // The output is shown in text mode, like the input box.
  outputEdit->SetText(platform::ToTextMode(output));
}

void CEditSubstDlg::OnInputChanged() {
  // Kept LF-normalized, the same form the rule lists store and ApplyRule receives.
  inputText = NormalizeLineEnds(inputEdit->GetText());
  modified = true;
  UpdatePreview();
  // Any change to the example enables Save, even while From and To are both empty.
  saveButton->Enable(true);
}

void CEditSubstDlg::EnableSaveForRule() {
  modified = true;
  UpdatePreview();
  // Save stays off only while From and To are both empty; From "" with To "x" enables it.
  saveButton->Enable(!(fromText.empty() && toText.empty()));
}

void CEditSubstDlg::OnFromChanged() {
  fromText = fromEdit->GetText();
  EnableSaveForRule();
}

void CEditSubstDlg::OnToChanged() {
  toText = toEdit->GetText();
  EnableSaveForRule();
}

void CEditSubstDlg::OnRuleHelp() {
  ui::MessageBox(nullptr,
                 "All substitutions are case sensitive and you can write regular expressions "
                 "according to perl regular expression syntax.\n\nIn the input box you can paste "
                 "example source code for test. The result of your substitution rule applied to "
                 "the input example is shown in the output box.",
                 "Substitution rule", ui::Buttons::Ok, ui::Icon::Question);
}

void CEditSubstDlg::OnSaveRule() {
  // Runs the rule on the example only to learn whether the library accepts it; the output is
  // dropped.
  bool valid = true;
  try {
    ApplyRule(fromText, toText, inputText);
  } catch (...) {
    valid = false;
  }
  // For a refused rule, any answer but Yes keeps the dialog open, and Yes stores the rule as it
  // stands.
  if (!valid &&
      ui::MessageBox(nullptr,
                     "The syntax of your substitution rule is not correct and the rule cannot be "
                     "used.\nDo you want to save the rule anyway?",
                     "Invalid substitution rule", ui::Buttons::YesNo) != ui::Answer::Yes) {
    return;
  }
  // Nothing is stored, and saveRules is not called, when no field changed or no rule object was
  // given. The dialog closes with OK either way.
  if (rules && modified) StoreRule();
  EndDialog(ui::kIdOk);
}

void CEditSubstDlg::StoreRule() {
  // A new rule goes to index 0. All three lists get the same insertion, so they stay parallel.
  if (mode == EditorMode::kNewRule) {
    rules->inputs.insert(rules->inputs.begin(), inputText);
    rules->froms.insert(rules->froms.begin(), fromText);
    rules->tos.insert(rules->tos.begin(), toText);
  } else if (mode == EditorMode::kEditRule) {
    rules->inputs[ruleIndex] = inputText;
    rules->froms[ruleIndex] = fromText;
    rules->tos[ruleIndex] = toText;
  } else {
    // An unchanged copy is only reported; it is still inserted below.
    if (rules->inputs[ruleIndex] == inputText && rules->froms[ruleIndex] == fromText &&
        rules->tos[ruleIndex] == toText) {
      ui::MessageBox(nullptr, "The new substitution rule is identical to the original rule.",
                     "Copy substitution rule");
    }
    // The copy goes right after its original: with ruleIndex 2 it lands at 3, and the original and
    // earlier rules keep their indices.
    rules->inputs.insert(rules->inputs.begin() + ruleIndex + 1, inputText);
    rules->froms.insert(rules->froms.begin() + ruleIndex + 1, fromText);
    rules->tos.insert(rules->tos.begin() + ruleIndex + 1, toText);
  }
  // saved is set only after the callback returns.
  saveRules();
  saved = true;
}
