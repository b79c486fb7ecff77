// The main dialog's commands: the rule list and its buttons, the converter
// choice, the extension lists, the root directory, Execute and Close.
#include <utility>

#include "conversion_run.h"
#include "edit_subst_dlg.h"
#include "extension_list.h"
#include "folder_dialog.h"
#include "main_dialog_surroundings.h"
#include "take_rules_file.h"
#include "ui/common_dialogs.h"
#include "ui/message_box.h"
#include "varnock_dlg.h"

namespace {

// A row counts as chosen only with both states set; the same mask is written in UpdateRuleButtons
// and tested in OnRuleItemChanged.
constexpr unsigned kSelectedAndFocused = ui::kItemSelected | ui::kItemFocused;

// False for Import and true for Export; both offer XML files under the same default name.
ui::FileDialogRequest RulesFileRequest(bool save) {
  return {save, "xml", "MyVarnockConfig.xml", "Config Files (*.xml)|*.xml||"};
}

}  // namespace

// The commands that act on the selected rule need it inside the lists; after
// an import of fewer rules the index is clamped to the last rule.
bool CVarnockDlg::HasSelectedRule() const {
  // Removal and swapping change the inputs, froms and tos lists together at one index, so the
  // froms count stands for all three.
  return selectedRule >= 0 && selectedRule < static_cast<int>(rules.froms.size());
}

void CVarnockDlg::EnableRuleButtons(bool enable) {
  for (int id : {kCopy, kEdit, kRemove, kMoveUp, kMoveDown}) Item(id).Enable(enable);
}

void CVarnockDlg::DisableRuleButtons() { EnableRuleButtons(false); }

void CVarnockDlg::UpdateRuleButtons() {
  // The stored row is selected again before the buttons come on, so the selection the buttons act
  // on is visible.
  if (ruleList->GetItemCount() > 0 && HasSelectedRule()) {
    ruleList->SetItemState(selectedRule, kSelectedAndFocused, kSelectedAndFocused);
    EnableRuleButtons(true);
  } else {
    EnableRuleButtons(false);
  }
}

void CVarnockDlg::OnRuleListFocus() { UpdateRuleButtons(); }

void CVarnockDlg::RefreshSelectedRow() {
  if (!HasSelectedRule()) return;
  // Columns 1 and 2 show the from and to texts of the rule.
  ruleList->SetItemText(selectedRule, 1, rules.froms[selectedRule]);
  ruleList->SetItemText(selectedRule, 2, rules.tos[selectedRule]);
  ruleList->EnsureVisible(selectedRule, false);
}

void CVarnockDlg::OnRuleItemChanged(ui::Notification& notification) {
  // Only a change into the selected-and-focused state moves the index; a row losing selection
  // leaves it.
  if ((notification.changed & ui::kChangedState) &&
      (notification.newState & kSelectedAndFocused) == kSelectedAndFocused) {
    selectedRule = notification.item;
  }
}

void CVarnockDlg::OnRuleListClick(ui::Notification& notification) {
  // A click on no row (-1) switches the buttons off.
  EnableRuleButtons(notification.item != -1);
  // Cast to unsigned, -1 becomes huge, so one test skips both no row and a row past the rules.
  if (static_cast<unsigned>(notification.item) < rules.froms.size()) {
    selectedRule = notification.item;
  }
  notification.result = 0;
}

bool CVarnockDlg::OpenRuleEditor(EditorMode mode) {
  // A new rule needs no selection; editing and copying need a valid index.
  if (mode != EditorMode::kNewRule && !HasSelectedRule()) return false;
  CEditSubstDlg editor(
      &rules, [this] { SaveRules(); }, selectedRule, mode);
  // True only when the editor closed with OK and reports that it saved.
  return editor.DoModal() == ui::kIdOk && editor.saved;
}

void CVarnockDlg::OnAddRule() {
  if (OpenRuleEditor(EditorMode::kNewRule)) {
    // Row 0 is inserted and filled from rule 0, then the whole list is filled again.
    selectedRule = 0;
    ruleList->InsertItem(0, "1");
    RefreshSelectedRow();
    FillRuleList();
  }
  FocusRuleList();
}

void CVarnockDlg::OnEditRule() {
  if (OpenRuleEditor(EditorMode::kEditRule)) RefreshSelectedRow();
  FocusRuleList();
}

void CVarnockDlg::OnRuleDoubleClick(ui::Notification& notification) {
  EnableRuleButtons(notification.item != -1);
  notification.result = 0;
  // The buttons are updated before the range test, as in OnRuleListClick.
  if (static_cast<unsigned>(notification.item) >= rules.froms.size()) return;
  selectedRule = notification.item;
  if (OpenRuleEditor(EditorMode::kEditRule)) RefreshSelectedRow();
}

void CVarnockDlg::OnCopyRule() {
  if (OpenRuleEditor(EditorMode::kCopyRule)) {
    // The copy's row goes right behind the original, and the selection follows it.
    selectedRule += 1;
    ruleList->InsertItem(selectedRule, "");
    RefreshSelectedRow();
    FillRuleList();
  }
  FocusRuleList();
}

void CVarnockDlg::OnRemoveRule() {
  if (HasSelectedRule() &&
      ui::MessageBox(nullptr,
                     "The substitution rule will be permanently deleted.\nAre you sure you want "
                     "to remove it?",
                     "Remove substitution rule", ui::Buttons::YesNo) == ui::Answer::Yes) {
    // All three lists lose the same index so they stay aligned; the file is written before the row
    // leaves the list.
    rules.inputs.erase(rules.inputs.begin() + selectedRule);
    rules.froms.erase(rules.froms.begin() + selectedRule);
    rules.tos.erase(rules.tos.begin() + selectedRule);
    SaveRules();
    ruleList->DeleteItem(selectedRule);
    // The selection moves to the row above. After the only rule is removed it stays 0 with empty
    // lists, so HasSelectedRule is false.
    if (selectedRule != 0) --selectedRule;
    FillRuleList();
  }
  FocusRuleList();
}

void CVarnockDlg::SwapRules(int first, int second) {
  std::swap(rules.inputs[first], rules.inputs[second]);
  std::swap(rules.froms[first], rules.froms[second]);
  std::swap(rules.tos[first], rules.tos[second]);
}

// The rules file is written even when nothing moved.
void CVarnockDlg::OnMoveRuleUp() {
  // The first rule cannot move up. With rule 2 selected, it swaps with rule 1 and the selection
  // follows it to 1.
  if (HasSelectedRule() && selectedRule != 0) {
    SwapRules(selectedRule, selectedRule - 1);
    selectedRule -= 1;
    RefreshSelectedRow();
    FillRuleList();
  }
  ruleList->EnsureVisible(selectedRule, false);
  FocusRuleList();
  SaveRules();
}

void CVarnockDlg::OnMoveRuleDown() {
  // The last rule cannot move down.
  if (HasSelectedRule() && selectedRule + 1 != static_cast<int>(rules.froms.size())) {
    SwapRules(selectedRule, selectedRule + 1);
    selectedRule += 1;
    RefreshSelectedRow();
    FillRuleList();
  }
  ruleList->EnsureVisible(selectedRule, false);
  FocusRuleList();
  SaveRules();
}

// Imported rules reach the user's rules file with the next save.
void CVarnockDlg::OnImportRules() {
  std::string path = ui::ChooseFile(RulesFileRequest(false));
  // An empty path takes nothing; a refused file leaves rules and list unchanged.
  if (!path.empty() && TakeRulesFile(rules, path)) {
    FillRuleList();
    int count = static_cast<int>(rules.froms.size());
    // Seven selected and three rules imported gives 2; no rules gives 0.
    if (selectedRule >= count) selectedRule = count > 0 ? count - 1 : 0;
  }
  FocusRuleList();
}

void CVarnockDlg::OnExportRules() {
  std::string path = ui::ChooseFile(RulesFileRequest(true));
  // Only a failed write is reported; an empty path writes nothing.
  if (!path.empty() && !rules.WriteRules(path)) {
    ui::MessageBox(nullptr, "Could not save the file '" + path + "'.", "Substitution rule export");
  }
  FocusRuleList();
}

void CVarnockDlg::OnConverterChanged() {
  int index = converterCombo->GetCurSel();
  // No selection (-1) or an entry beyond the bound converters changes nothing.
  if (index < 0 || index >= static_cast<int>(converters.size())) return;
  std::string name;
  converters[index].GetPluginName(name);
  // The name goes into the settings at once; the extensions are only shown.
  settings.externalConverter = name;
  std::string patterns;
  if (converters[index].GetPluginExtensions(patterns)) {
    converterExtensions->SetText(patterns);
  } else {
    converterExtensions->SetText("Unable to get extensions");
  }
}

void CVarnockDlg::OnConverterHelp() {
  // The rule buttons go off even when no converter is selected and the method returns early.
  DisableRuleButtons();
  int index = converterCombo->GetCurSel();
  if (index < 0 || index >= static_cast<int>(converters.size())) return;
  std::string name, patterns, explanation;
  converters[index].GetPluginName(name);
  converters[index].GetPluginExtensions(patterns);
  converters[index].GetPluginExplanation(explanation);
  ui::MessageBox(nullptr,
                 "'" + name + "' will convert all files with the '" + patterns +
                     "' extension.\n\n" + explanation,
                 name, ui::Buttons::Ok, ui::Icon::Question);
}

void CVarnockDlg::OnSubstitutionHelp() {
  ui::MessageBox(
      nullptr,
      "The substitution rules will be applied on source files that match the extension(s). To add "
      "a new substitution rule use the 'Add' button. If you want to create a new rule based on an "
      "existing rule use the 'Copy' button. The rules will be applied in the order which they "
      "appear in the list (starting with 1).\n\nYou can export your substitution rules to a file "
      "for use on another computer.",
      "Source code substitution", ui::Buttons::Ok, ui::Icon::Question);
  FocusRuleList();
}

bool CVarnockDlg::ParseExtensionList(const std::string& text, std::vector<std::string>& patterns) {
  DisableRuleButtons();
  return SplitExtensionList(text, patterns);
}

// A typed extension list stays offered in the drop-down list.
void CVarnockDlg::OnExtensionsSelChange() {
  std::string text = extensionCombo->GetText();
  // An exact text match counts as present, so no duplicate entry is added.
  for (int i = 0; i < extensionCombo->GetCount(); ++i) {
    if (extensionCombo->GetItemText(i) == text) return;
  }
  extensionCombo->AddString(text);
}

void CVarnockDlg::OnExtensionsCloseUp() { FocusRuleList(); }

void CVarnockDlg::UpdateSubstitutionControls() {
  const bool enable = IsChecked(kSubstitutionEnable);
  EnableSubstitutionControls(enable);
  // Checking the box again leaves the rule buttons off until the list gets focus.
  if (!enable) DisableRuleButtons();
}

void CVarnockDlg::UpdateConverterControls() {
  DisableRuleButtons();
  bool enable = IsChecked(kConverterEnable);
  EnableConverterGroup(enable);
  // Execute stays usable while either of the two boxes is checked.
  executeButton->Enable(enable || IsChecked(kSubstitutionEnable));
}

void CVarnockDlg::OnRootDirChanged() { destDir.clear(); }

void CVarnockDlg::OnBrowseRoot() {
  DisableRuleButtons();
  std::string before = rootEdit->GetText();
  FolderDialog chooser("Choose directory", "Choose");
  chooser.initialDirectory = before;
  if (chooser.DoModal() == ui::kIdOk) rootEdit->SetText(FolderDialog::GetChosenFolder());
  // The destination is dropped only when the chosen folder differs from the text before.
  if (FolderDialog::GetChosenFolder() != before) destDir.clear();
}

// Rules that this window left as it found them are not written back: the
// file may hold another window's changes by now.
void CVarnockDlg::OnClose() {
  // Settings are always offered for saving; rules only when this window changed them.
  SaveSettings();
  if (RulesChangedHere()) SaveRules();
  EndDialog(ui::kIdCancel);
}

void CVarnockDlg::OnExecute() { RunConversion(); }

// A second press of Execute while a run is under way (its message boxes keep
// the dialog alive) does nothing. No tooltip shows meanwhile: one that was
// on screen as the run started would stay there to its end. The settings are
// saved first, whatever follows.
RunEnd CVarnockDlg::RunConversion() {
  // A run that cannot start reports itself as stopped.
  if (running) return RunEnd::Stopped;
  // The destructor switches tooltips back on and clears `running` however the run ends, also by an
  // exception.
  struct RunScope {
    CVarnockDlg& dialog;
    explicit RunScope(CVarnockDlg& running) : dialog(running) {
      dialog.running = true;
      dialog.ActivateTooltips(false);
    }
    ~RunScope() {
      dialog.ActivateTooltips(true);
      dialog.running = false;
    }
  } scope(*this);
  SaveSettings();
  MainDialogSurroundings surroundings(*this);
  // The run works on settings gathered at this moment, including a copy of the rules.
  return ConversionRun(GatherConversionSettings(), surroundings).Execute();
}

// Only the settings can ask for project conversion with no converter bound:
// the dialog's check box cannot be set then.
std::string CVarnockDlg::NoConverterMessage() const {
  // Project conversion counts as asked for only when the setting reads exactly "true".
  if (!converters.empty() || settings.useExtConverter != "true") return "";
  return "No project file was converted: " + noConverterReason;
}

// The selected plug-in is the one that the converter list's selection names.
ConversionSettings CVarnockDlg::GatherConversionSettings() const {
  ConversionSettings gathered;
  gathered.root = rootEdit->GetText();
  gathered.testMode = testMode;
  gathered.dstDir = dstDir;
  gathered.operateOnCopy = operateOnCopy;
  gathered.destDir = destDir;
  gathered.copiesFolder = documentsFolder + "/" + installName;
  gathered.workDir = workDir;
  gathered.makeBackups = makeBackups;
  const int selected = converterCombo->GetCurSel();
  // With no valid selection the gathered settings keep their default converter.
  if (selected >= 0 && selected < static_cast<int>(converters.size())) {
    gathered.converter = converters[selected];
  }
  gathered.converterEnabled = IsChecked(kConverterEnable);
  gathered.noConverterMessage = NoConverterMessage();
  gathered.converterExtensions = converterExtensions->GetText();
  gathered.substitutionEnabled = IsChecked(kSubstitutionEnable);
  gathered.substitutionExtensions = extensionCombo->GetText();
  gathered.rules = rules;
  return gathered;
}
