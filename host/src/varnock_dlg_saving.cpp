// The way back from the main dialog into the per-user rules and settings
// files, which another window of the program, or the user by hand, may
// change while this one is open.
#include "ui/message_box.h"
#include "varnock_dlg.h"

namespace {

const char* const kSavingRulesCaption = "Saving substitution rules";
const char* const kSavingSettingsCaption = "Saving configuration";

}  // namespace

IniFile CVarnockDlg::SettingsFromControls() const {
  IniFile taken = settings;
  taken.browsedDirectory = rootEdit->GetText();
  taken.makeBackups = makeBackups ? "true" : "false";
  taken.useExtConverter = IsChecked(kConverterEnable) ? "true" : "false";
  taken.externalConverter.clear();
  int selected = converterCombo->GetCurSel();
  if (selected >= 0 && selected < static_cast<int>(converters.size())) {
    converters[selected].GetPluginName(taken.externalConverter);
  }
  taken.useRegExpConverter = IsChecked(kSubstitutionEnable) ? "true" : "false";

  // Most recently used first: the text in use, then every other item.
  std::string current = extensionCombo->GetText();
  taken.regexpExtentions = {current};
  for (int i = 0; i < extensionCombo->GetCount(); ++i) {
    std::string item = extensionCombo->GetItemText(i);
    if (item != current) taken.regexpExtentions.push_back(item);
  }
  return taken;
}

void CVarnockDlg::SaveSettings() {
  if (testMode) return;
  settings = SettingsFromControls();
  if (settings.SameValues(savedSettings)) return;
  if (!ClaimUserFile(settingsFile, !settings.SameValues(shownSettings), "the settings",
                     kSavingSettingsCaption)) {
    return;
  }
  if (!settings.WriteSettings(settingsFile.Path())) {
    ui::MessageBox(nullptr, "Could not save the file '" + settingsFile.Path() + "'.",
                   kSavingSettingsCaption);
    return;
  }
  settingsFile.Remember();
  savedSettings = settings;
  shownSettings = settings;
}

bool CVarnockDlg::RulesChangedHere() const {
  return rules.inputs != savedRules.inputs || rules.froms != savedRules.froms ||
         rules.tos != savedRules.tos;
}

void CVarnockDlg::SaveRules() {
  if (!ClaimUserFile(rulesFile, RulesChangedHere(), "the substitution rules",
                     kSavingRulesCaption)) {
    return;
  }
  if (!rules.WriteRules(rulesFile.Path())) {
    ui::MessageBox(nullptr, "Could not save the file '" + rulesFile.Path() + "'.",
                   kSavingRulesCaption);
    return;
  }
  rulesFile.Remember();
  savedRules = rules;
}

// Whether this window may save its version of `file`, where it now goes. A
// file that changed elsewhere since this window read or wrote it is left as
// it is when this window has no change of its own to save; else the user
// chooses to replace it, or to keep it and have this window's version saved
// under a free name beside it.
bool CVarnockDlg::ClaimUserFile(SharedUserFile& file, bool changedHere, const std::string& what,
                                const std::string& caption) {
  if (!file.ChangedElsewhere()) return true;
  if (!changedHere) return false;
  const std::string beside = file.FreeNameBeside();
  const ui::Answer answer = ui::MessageBox(
      this,
      "The file '" + file.Path() +
          "' has changed since this window read it: another Varnock window or a hand edit "
          "saved it.\n\nReplace it with " +
          what +
          " of this window?\n\nNo keeps both: the file stays as it is, and this window "
          "saves " +
          what + " in '" + beside + "'.",
      caption, ui::Buttons::YesNo, ui::Icon::Question);
  if (answer != ui::Answer::Yes) file.MoveTo(beside);
  return true;
}
