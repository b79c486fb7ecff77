/*
 * Drives the main window's commands headlessly: editing the rule list, importing and exporting
 * rule files, the enable boxes, the converter choice, browsing and closing. Each test starts from
 * a fixture that creates the user folder and writes a three-rule file. Run then shows the dialog
 * and hands the live window to a lambda. Modal editors, message boxes and file or folder choosers
 * are answered ahead of time through ui::headless and recorded for later checks. Rows read as
 * "number|from|to", and the rules file on disk shows when the window saved.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "copy_files_dlg.h"
#include "main_dialog_fixture.h"

namespace {

using test_support::Exists;
using test_support::WriteFile;
using Strings = std::vector<std::string>;

const Strings kThreeRules = {"1|A|a", "2|B|b", "3|C|c"};

class MainDialogCommandsTest : public MainDialogTest {
 protected:
  // The user folder must exist before the rules file is written into it. The rows then read 1|A|a,
  // 2|B|b, 3|C|c, which is kThreeRules.
  void SetUp() override {
    MainDialogTest::SetUp();
    boost::filesystem::create_directories(install.userFolder);
    WriteRulesFile(rulesPath, {{"ia", "A", "a"}, {"ib", "B", "b"}, {"ic", "C", "c"}});
  }

  // Types the texts given into the rule editor's boxes, then saves.
  static void SaveInEditor(const std::string& from, const std::string& to) {
    // Registers the answer for the next rule editor that opens. An empty text leaves that box as
    // it was prefilled, so copy and edit can change a single field.
    OnRuleEditor([from, to](ui::Dialog& editor) {
      if (!from.empty()) editor.Edit(CEditSubstDlg::kFromId).UserType(from);
      if (!to.empty()) editor.Edit(CEditSubstDlg::kToId).UserType(to);
      editor.UserClick(ui::kIdOk);
    });
  }

  // This is the user's rules file: the window loads it at start and rewrites it after changes.
  std::string rulesPath = install.UserFile("Varnock-Substitutions.xml");
};

TEST_F(MainDialogCommandsTest, AddAndCopyInsertWhereTheRuleBelongsAndSelectIt) {
  Run([&](CVarnockDlg& shown) {
    // The editor's answer is set before the click because the editor opens modally inside that
    // click.
    SaveInEditor("N", "n");
    shown.UserClick(Id::kAdd);
    // The new rule lands first, and row 0 is selected. The file on disk is saved at once.
    EXPECT_EQ(Rows(shown), (Strings{"1|N|n", "2|A|a", "3|B|b", "4|C|c"}));
    EXPECT_EQ(dialog.selectedRule, 0);
    EXPECT_TRUE(shown.List(Id::kRuleList).HasFocus());
    EXPECT_TRUE(SelectionButtonsEnabled(shown));
    EXPECT_EQ(ReadRuleFroms(rulesPath), (Strings{"N", "A", "B", "C"}));

    shown.List(Id::kRuleList).UserClick(1);
    // Copy opens the editor on the selected rule A with only the to box changed. The copy is
    // inserted right after its source, at index 2, which then becomes selected.
    SaveInEditor("", "a2");
    shown.UserClick(Id::kCopy);
    EXPECT_EQ(Rows(shown), (Strings{"1|N|n", "2|A|a", "3|A|a2", "4|B|b", "5|C|c"}));
    EXPECT_EQ(dialog.selectedRule, 2);
  });
}

TEST_F(MainDialogCommandsTest, EditAndDoubleClickChangeTheRuleInPlace) {
  Run([&](CVarnockDlg& shown) {
    ui::ListViewControl& list = shown.List(Id::kRuleList);
    list.UserClick(2);
    OnRuleEditor([](ui::Dialog& editor) {
      // Edit prefills the selected rule and uses its own caption.
      EXPECT_EQ(editor.GetCaption(), "Edit substitution rule");
      EXPECT_EQ(editor.Edit(CEditSubstDlg::kFromId).GetText(), "C");
      editor.Edit(CEditSubstDlg::kToId).UserType("c2");
      editor.UserClick(ui::kIdOk);
    });
    shown.UserClick(Id::kEdit);
    EXPECT_EQ(Rows(shown), (Strings{"1|A|a", "2|B|b", "3|C|c2"}));

    SaveInEditor("", "b2");
    // A double-click on row 1 selects it and edits it, just as the Edit button does.
    list.UserDoubleClick(1);
    EXPECT_EQ(Rows(shown), (Strings{"1|A|a", "2|B|b2", "3|C|c2"}));
    EXPECT_EQ(dialog.selectedRule, 1);

    // Below the last row: no editor, no selection buttons, the index stays.
    list.UserDoubleClick(3);
    // The count is still two, one for each edit above.
    EXPECT_EQ(ShownCount(CEditSubstDlg::kTemplateId), 2);
    EXPECT_FALSE(SelectionButtonsEnabled(shown));
    EXPECT_EQ(dialog.selectedRule, 1);
  });
  // After Run returns, dialog.rules holds what the window left behind.
  EXPECT_EQ(dialog.rules.tos, (Strings{"a", "b2", "c2"}));
}

TEST_F(MainDialogCommandsTest, RemoveAsksFirstAndLeavesTheRuleBeforeSelected) {
  Run([&](CVarnockDlg& shown) {
    shown.List(Id::kRuleList).UserClick(1);
    // A No answer leaves the rules and the file untouched. The question box has no owner window.
    ui::headless::AnswerNextMessageBox(ui::Answer::No);
    shown.UserClick(Id::kRemove);
    EXPECT_EQ(Rows(shown), kThreeRules);
    EXPECT_EQ(LastBox().caption, "Remove substitution rule");
    EXPECT_EQ(LastBox().text,
              "The substitution rule will be permanently deleted.\nAre you sure you want to "
              "remove it?");
    EXPECT_EQ(LastBox().buttons, ui::Buttons::YesNo);
    EXPECT_FALSE(LastBox().hasOwner);

    ui::headless::AnswerNextMessageBox(ui::Answer::Yes);
    shown.UserClick(Id::kRemove);
    EXPECT_EQ(Rows(shown), (Strings{"1|A|a", "2|C|c"}));
    // Removing B at index 1 selects the rule before it, A at index 0.
    EXPECT_EQ(dialog.selectedRule, 0);
    EXPECT_EQ(ReadRuleFroms(rulesPath), (Strings{"A", "C"}));

    ui::headless::AnswerNextMessageBox(ui::Answer::Yes);
    shown.UserClick(Id::kRemove);
    EXPECT_EQ(Rows(shown), Strings{"1|C|c"});
    // Removing the first rule leaves nothing before it, so index 0 stays selected and now holds C.
    EXPECT_EQ(dialog.selectedRule, 0);
  });
  // The inputs column follows the removals, just like froms.
  EXPECT_EQ(dialog.rules.inputs, Strings{"ic"});
}

TEST_F(MainDialogCommandsTest, MovesWriteTheRulesFileEvenWhenNothingMoved) {
  namespace fs = boost::filesystem;
  // An old time on the file shows whether it was written.
  const std::time_t past = 1000000000;
  // written() compares the file time against the old time set before each click.
  auto written = [&] { return fs::last_write_time(rulesPath) != past; };
  Run([&](CVarnockDlg& shown) {
    shown.List(Id::kRuleList).UserClick(0);
    fs::last_write_time(rulesPath, past);
    // Up on the first row moves nothing, yet the file is still rewritten.
    shown.UserClick(Id::kMoveUp);
    EXPECT_EQ(Rows(shown), kThreeRules);
    EXPECT_TRUE(written());

    shown.UserClick(Id::kMoveDown);
    EXPECT_EQ(Rows(shown), (Strings{"1|B|b", "2|A|a", "3|C|c"}));
    EXPECT_EQ(dialog.selectedRule, 1);
    // Moving down keeps the selection on the moved rule and scrolls that row into view.
    EXPECT_EQ(shown.List(Id::kRuleList).LastEnsuredVisible(), 1);
    EXPECT_EQ(ReadRuleFroms(rulesPath), (Strings{"B", "A", "C"}));

    shown.List(Id::kRuleList).UserClick(2);
    fs::last_write_time(rulesPath, past);
    // Down on the last row likewise rewrites the file without moving anything.
    shown.UserClick(Id::kMoveDown);
    EXPECT_TRUE(written());
    shown.UserClick(Id::kMoveUp);
    // Up then moves C from index 2 to 1, above A, and the selection follows it.
    EXPECT_EQ(Rows(shown), (Strings{"1|B|b", "2|C|c", "3|A|a"}));
    EXPECT_EQ(dialog.selectedRule, 1);
  });
  EXPECT_EQ(dialog.rules.inputs, (Strings{"ib", "ic", "ia"}));
  // Moves at either edge show no message.
  EXPECT_TRUE(ui::headless::MessageBoxes().empty());
}

// The buttons are disabled then, but their commands must stay harmless when
// they arrive all the same.
TEST_F(MainDialogCommandsTest, WithoutRulesTheSelectionCommandsOnlyFocusTheList) {
  WriteRulesFile(rulesPath, {});
  Run([&](CVarnockDlg& shown) {
    EXPECT_FALSE(SelectionButtonsEnabled(shown));
    // Each command is sent straight as a click notification, since a user cannot click the
    // disabled buttons.
    for (int id : {Id::kCopy, Id::kEdit, Id::kRemove, Id::kMoveUp, Id::kMoveDown}) {
      // Focus goes elsewhere first, so HasFocus proves the command itself moved focus back to the
      // list.
      shown.Edit(Id::kRootEdit).SetFocus();
      ui::Notification clicked{ui::Event::ButtonClicked, id};
      shown.Dispatch(clicked);
      EXPECT_TRUE(shown.List(Id::kRuleList).HasFocus()) << "control " << id;
      EXPECT_FALSE(SelectionButtonsEnabled(shown));
    }
  });
  EXPECT_EQ(ShownCount(CEditSubstDlg::kTemplateId), 0);
  EXPECT_TRUE(ui::headless::MessageBoxes().empty());
  EXPECT_TRUE(dialog.rules.froms.empty());
}

TEST_F(MainDialogCommandsTest, ImportReplacesTheRulesButNotYetTheUsersFile) {
  std::string bad = install.temp / "bad.xml";
  std::string one = install.temp / "one.xml";
  WriteFile(bad, "<Other/>");
  WriteRulesFile(one, {{"ix", "X", "x"}});
  Run([&](CVarnockDlg& shown) {
    shown.List(Id::kRuleList).UserClick(2);
    // No file is queued, so the open dialog counts as cancelled and nothing changes.
    shown.UserClick(Id::kImport);  // cancelled
    ui::headless::ChooseNextFile(bad);
    shown.UserClick(Id::kImport);
    EXPECT_EQ(Rows(shown), kThreeRules);
    // A file with the wrong root leaves the rules as they were and shows this box.
    EXPECT_EQ(LastBox().text,
              "The file " + bad + " is not a project converter configuration file.");

    ui::headless::ChooseNextFile(one);
    shown.UserClick(Id::kImport);
    EXPECT_EQ(Rows(shown), Strings{"1|X|x"});
    EXPECT_EQ(dialog.selectedRule, 0);  // was 2: past the end now
    EXPECT_TRUE(SelectionButtonsEnabled(shown));
    // Import replaces the rules in memory only; the user's file keeps A, B and C until the window
    // closes.
    EXPECT_EQ(ReadRuleFroms(rulesPath), (Strings{"A", "B", "C"}));

    OnRuleEditor(
        [](ui::Dialog& editor) { EXPECT_EQ(editor.Edit(CEditSubstDlg::kFromId).GetText(), "X"); });
    shown.UserClick(Id::kEdit);
    // Closing with Cancel is what writes the imported rule to the user's file, as the check after
    // Run shows.
    shown.UserClick(ui::kIdCancel);
  });
  EXPECT_EQ(ReadRuleFroms(rulesPath), Strings{"X"});
  const auto& requests = ui::headless::FileDialogs();
  // There are three open dialogs, the cancelled one included. The first carries the import filter
  // and default name.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_FALSE(requests[0].save);
  EXPECT_EQ(requests[0].defaultExtension, "xml");
  EXPECT_EQ(requests[0].initialName, "MyVarnockConfig.xml");
  EXPECT_EQ(requests[0].filter, "Config Files (*.xml)|*.xml||");
}

TEST_F(MainDialogCommandsTest, ExportWritesTheRulesOrSaysItCouldNot) {
  std::string exported = install.temp / "exported.xml";
  // Its folder does not exist, so this second export fails.
  std::string unwritable = install.temp / "missing/exported.xml";
  Run([&](CVarnockDlg& shown) {
    ui::headless::ChooseNextFile(exported);
    shown.UserClick(Id::kExport);
    ui::headless::ChooseNextFile(unwritable);
    shown.UserClick(Id::kExport);
    EXPECT_TRUE(shown.List(Id::kRuleList).HasFocus());
  });
  EXPECT_TRUE(ui::headless::FileDialogs().at(0).save);
  EXPECT_EQ(ReadRuleFroms(exported), (Strings{"A", "B", "C"}));
  // Only the failed export produced a box; the successful one was silent.
  ASSERT_EQ(ui::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(LastBox().caption, "Substitution rule export");
  EXPECT_EQ(LastBox().text, "Could not save the file '" + unwritable + "'.");
}

TEST_F(MainDialogCommandsTest, SelectionButtonsFollowFocusClicksAndKeys) {
  install.AddPlugin("extconvTestComplete");
  Run([&](CVarnockDlg& shown) {
    ui::ListViewControl& list = shown.List(Id::kRuleList);
    list.UserClick(1);
    EXPECT_TRUE(SelectionButtonsEnabled(shown));
    // Focus moving to a control outside the checked ones leaves the buttons as they were.
    shown.Button(Id::kExecute).SetFocus();  // elsewhere: unchanged
    EXPECT_TRUE(SelectionButtonsEnabled(shown));

    // A click below the rows disables the selection buttons but keeps the remembered index at 1.
    list.UserClick(5);  // below the rows
    EXPECT_FALSE(SelectionButtonsEnabled(shown));
    EXPECT_EQ(dialog.selectedRule, 1);
    // Down arrow moves the selection from index 1 to 2 and enables the buttons again.
    list.UserKeyDown(ui::Key::Down);
    EXPECT_TRUE(SelectionButtonsEnabled(shown));
    EXPECT_EQ(dialog.selectedRule, 2);

    // Each check first re-enables the buttons with a key press in the list, then expects the given
    // action to disable them.
    auto disables = [&](const std::function<void()>& action, const char* what) {
      list.UserKeyDown(ui::Key::Other);
      ASSERT_TRUE(SelectionButtonsEnabled(shown)) << what;
      action();
      EXPECT_FALSE(SelectionButtonsEnabled(shown)) << what;
    };
    disables([&] { shown.Edit(Id::kRootEdit).SetFocus(); }, "root edit");
    disables([&] { shown.Edit(Id::kConverterExtensions).SetFocus(); }, "extensions edit");
    disables([&] { shown.Combo(Id::kConverterCombo).SetFocus(); }, "converter combo");
    disables([&] { shown.Combo(Id::kExtensionCombo).SetFocus(); }, "extension combo");
    disables([&] { shown.UserClick(Id::kBrowse); }, "browse");
    disables([&] { shown.UserClick(Id::kConverterHelp); }, "converter help");
    disables([&] { shown.UserClick(Id::kConverterEnable); }, "converter enable");
    disables([&] { shown.UserClick(Id::kSubstitutionEnable); }, "substitution enable");
  });
}

TEST_F(MainDialogCommandsTest, EnableBoxesSwitchTheirGroupsAndExecute) {
  install.AddPlugin("extconvTestComplete");
  const std::vector<int> converterGroup = {Id::kConverterExtensions, Id::kConverterCombo,
                                           Id::kProjectTypeLabel, Id::kFileExtensionsLabel,
                                           Id::kConverterHelp};
  const std::vector<int> substitutionGroup = {
      Id::kRuleList,        Id::kAdd,           Id::kImport, Id::kExport, Id::kRulesLabel,
      Id::kExtensionsLabel, Id::kExtensionCombo};
  Run([&](CVarnockDlg& shown) {
    auto expectGroup = [&](const std::vector<int>& group, bool enabled) {
      for (int id : group) EXPECT_EQ(shown.Item(id).IsEnabled(), enabled) << "control " << id;
    };
    // Turning the converter off disables only its group. Execute stays enabled while substitution
    // is still on.
    shown.UserClick(Id::kConverterEnable);
    expectGroup(converterGroup, false);
    EXPECT_TRUE(shown.Item(Id::kExecute).IsEnabled());

    shown.UserClick(Id::kSubstitutionEnable);
    expectGroup(substitutionGroup, false);
    // With both parts off, Execute is disabled, but the substitution help stays usable.
    EXPECT_FALSE(shown.Item(Id::kExecute).IsEnabled());
    EXPECT_TRUE(shown.Item(Id::kSubstitutionHelp).IsEnabled());

    shown.UserClick(Id::kConverterEnable);
    expectGroup(converterGroup, true);
    EXPECT_TRUE(shown.Item(Id::kExecute).IsEnabled());
    shown.UserClick(Id::kConverterEnable);
    // Execute is enabled whenever at least one of the two parts is on.
    EXPECT_FALSE(shown.Item(Id::kExecute).IsEnabled());

    shown.UserClick(Id::kSubstitutionEnable);
    expectGroup(substitutionGroup, true);
    EXPECT_TRUE(shown.Item(Id::kExecute).IsEnabled());
    // Re-enabling substitution also moves focus to the rule list.
    EXPECT_TRUE(shown.List(Id::kRuleList).HasFocus());
  });
}

TEST_F(MainDialogCommandsTest, ConverterChoiceAndHelpBoxes) {
  install.AddPlugin("extconvTestComplete");
  install.AddPlugin("extconvTestExtensionsFail");
  Run([&](CVarnockDlg& shown) {
    shown.Combo(Id::kConverterCombo).UserSelect(1);
    // Index 1 holds the plug-in whose extensions getter fails. The edit shows a fixed text, and
    // the help box then quotes an empty extension.
    EXPECT_EQ(shown.Edit(Id::kConverterExtensions).GetText(), "Unable to get extensions");
    // Choosing a converter stores its name in the settings at once.
    EXPECT_EQ(dialog.settings.externalConverter, "extconvTestExtensionsFail");
    shown.UserClick(Id::kConverterHelp);
    EXPECT_EQ(LastBox().caption, "extconvTestExtensionsFail");
    EXPECT_EQ(LastBox().text,
              "'extconvTestExtensionsFail' will convert all files with the '' extension.\n\n"
              "Converts test projects.");
    EXPECT_EQ(LastBox().icon, ui::Icon::Question);
    EXPECT_FALSE(LastBox().hasOwner);

    shown.Combo(Id::kConverterCombo).UserSelect(0);
    EXPECT_EQ(shown.Edit(Id::kConverterExtensions).GetText(), "*.tproj");
    shown.UserClick(Id::kSubstitutionHelp);
    EXPECT_EQ(LastBox().caption, "Source code substitution");
    EXPECT_EQ(LastBox().text,
              "The substitution rules will be applied on source files that match the "
              "extension(s). To add a new substitution rule use the 'Add' button. If you want to "
              "create a new rule based on an existing rule use the 'Copy' button. The rules will "
              "be applied in the order which they appear in the list (starting with 1).\n\nYou "
              "can export your substitution rules to a file for use on another computer.");
    EXPECT_EQ(LastBox().icon, ui::Icon::Question);
    EXPECT_TRUE(shown.List(Id::kRuleList).HasFocus());
  });
}

TEST_F(MainDialogCommandsTest, ATypedExtensionListIsOfferedOnce) {
  Run([&](CVarnockDlg& shown) {
    ui::ComboBoxControl& combo = shown.Combo(Id::kExtensionCombo);
    combo.UserType("*.q");
    // Selecting after typing a new list appends it as a fourth item, after the three defaults.
    combo.UserSelect(2);
    EXPECT_EQ(ComboItems(combo).size(), 4u);
    EXPECT_EQ(combo.GetItemText(3), "*.q");
    combo.UserType("*.q");
    combo.UserSelect(0);
    combo.UserType("*.txt");
    combo.UserSelect(0);
    // The same text again, or one already listed, adds nothing.
    EXPECT_EQ(ComboItems(combo).size(), 4u);
    combo.UserCloseUp();
    // Closing the drop-down returns focus to the rule list.
    EXPECT_TRUE(shown.List(Id::kRuleList).HasFocus());
  });
}

TEST_F(MainDialogCommandsTest, BrowseTakesTheChosenFolderAndForgetsTheDestination) {
  Run([&](CVarnockDlg& shown) {
    ui::EditControl& root = shown.Edit(Id::kRootEdit);
    root.UserType("/start");
    // destDir is set directly so the test can see whether Browse clears it.
    dialog.destDir = "/remembered";
    ui::headless::ChooseNextFolder("/picked");
    shown.UserClick(Id::kBrowse);
    EXPECT_EQ(root.GetText(), "/picked");
    EXPECT_EQ(dialog.destDir, "");

    dialog.destDir = "/remembered";
    shown.UserClick(Id::kBrowse);  // cancelled
    EXPECT_EQ(root.GetText(), "/picked");
    // Even the cancelled chooser cleared destDir, while the root box held text.
    EXPECT_EQ(dialog.destDir, "");

    // With the root box empty and the chooser cancelled, destDir is kept.
    root.UserType("");
    dialog.destDir = "/remembered";
    shown.UserClick(Id::kBrowse);
    EXPECT_EQ(dialog.destDir, "/remembered");
  });
  const auto& choosers = ui::headless::FolderChoosers();
  ASSERT_EQ(choosers.size(), 3u);
  EXPECT_EQ(choosers[0].title, "Choose directory");
  EXPECT_EQ(choosers[0].okText, "Choose");
  // The chooser opens at the folder typed in the root box, and on the next use at the folder
  // picked before.
  EXPECT_EQ(choosers[0].initialFolder, "/start");
  EXPECT_EQ(choosers[1].initialFolder, "/picked");
}

TEST_F(MainDialogCommandsTest, NoTooltipShowsWhileARunGoesOn) {
  const std::string project = install.temp / "project";
  // Execute is run on a real folder that holds one file.
  WriteFile(project + "/main.c", "int x;\n");
  bool activeInRun = true;
  Run([&](CVarnockDlg& shown) {
    shown.Edit(Id::kRootEdit).UserType(project);
    // This hook runs while the copy dialog is modal and records whether tooltips are active
    // mid-run.
    ui::headless::OnNextModal(CCopyFilesDlg::kTemplateId,
                              [&](ui::Dialog&) { activeInRun = shown.TooltipsActive(); });
    shown.UserClick(Id::kExecute);  // the destination dialog is cancelled
    // Once the run returns, tooltips are back on.
    EXPECT_TRUE(shown.TooltipsActive());
  });
  EXPECT_FALSE(activeInRun);
}

// The user's folder went away while the window was open: the rule added is
// in the list, and the save says it failed.
TEST_F(MainDialogCommandsTest, AFailedSaveIsReportedAndTheRulesStayInMemory) {
  Run([&](CVarnockDlg& shown) {
    // The folder is removed while the window is open, so the save after Add must fail.
    boost::filesystem::remove_all(install.userFolder);
    SaveInEditor("N", "n");
    ui::headless::AnswerNextMessageBox(ui::Answer::Yes);  // replace the file gone
    shown.UserClick(Id::kAdd);
    EXPECT_EQ(Rows(shown).front(), "1|N|n");
  });
  EXPECT_EQ(LastBox().caption, "Saving substitution rules");
  EXPECT_EQ(LastBox().text, "Could not save the file '" + rulesPath + "'.");
  // The failed save leaves no file behind.
  EXPECT_FALSE(Exists(rulesPath));
}

TEST_F(MainDialogCommandsTest, CloseButtonEscapeAndCloseBoxSaveWhatTheWindowChanged) {
  const std::string imported = install.temp / "imported.xml";
  WriteRulesFile(imported, {{"ix", "X", "x"}});
  // These are three ways to close the window. Each must save both the rules and the settings.
  const std::vector<std::function<void(CVarnockDlg&)>> ways = {
      [](CVarnockDlg& shown) { shown.UserClick(ui::kIdCancel); },
      [](CVarnockDlg& shown) { shown.UserPressEscape(); },
      [](CVarnockDlg& shown) { shown.UserCloseBox(); },
  };
  for (size_t way = 0; way < ways.size(); ++way) {
    // Each round resets the rules file, so an X in it can only come from the save at close.
    WriteRulesFile(rulesPath, {{"ia", "A", "a"}});
    CVarnockDlg shown;
    // A different root in each round shows that the settings file was written by that round.
    const std::string root = "/project" + std::to_string(way);
    // Runs once the window is modal: it types the root, imports one file, then closes the window
    // the chosen way.
    ui::headless::OnNextModal(CVarnockDlg::kTemplateId, [&](ui::Dialog&) {
      shown.Edit(Id::kRootEdit).UserType(root);
      ui::headless::ChooseNextFile(imported);
      shown.UserClick(Id::kImport);
      ways[way](shown);
    });
    // Every way ends the modal loop with the cancel id.
    EXPECT_EQ(shown.DoModal(), ui::kIdCancel);
    EXPECT_EQ(ReadRuleFroms(rulesPath), Strings{"X"}) << "way " << way;
    IniFile saved;
    saved.ReadSettings(install.UserFile("Varnock.xml"));
    EXPECT_EQ(saved.browsedDirectory, root) << "way " << way;
  }
  // No close way asks or reports anything.
  EXPECT_TRUE(ui::headless::MessageBoxes().empty());
}

}  // namespace
