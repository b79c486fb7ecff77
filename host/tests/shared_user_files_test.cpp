// Two main windows open at once on the same per-user files, or one window
// while the user edits a file by hand: a window writes back only what it
// changed itself, and asks before it replaces a file changed elsewhere.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <functional>
#include <string>
#include <vector>

#include "main_dialog_fixture.h"

namespace {

using test_support::Exists;
using Strings = std::vector<std::string>;

// Builds on MainDialogTest; each test works on the user's rules and settings files, plus the "(2)"
// names beside them where a window saves instead when the user answers No.
class SharedUserFilesTest : public MainDialogTest {
 protected:
  // Three rules with froms A, B and C, and the root "/start". The loops call SetUp again so that
  // each case starts from these files.
  void SetUp() override {
    MainDialogTest::SetUp();
    boost::filesystem::create_directories(install.userFolder);
    WriteRulesFile(rulesPath, {{"ia", "A", "a"}, {"ib", "B", "b"}, {"ic", "C", "c"}});
    IniFile settings;
    settings.browsedDirectory = "/start";
    ASSERT_TRUE(settings.WriteSettings(settingsPath));
  }

  // A second window opens while the first is open, does `act` and closes.
  static void RunSecondWindow(const std::function<void(CVarnockDlg&)>& act) {
    // Runs nested inside the first window's Run, so both windows have read the files before either
    // one saves.
    CVarnockDlg second;
    Run(second, [&](CVarnockDlg& shown) {
      act(shown);
      shown.UserPressEscape();
    });
  }

  static void RemoveFirstRule(CVarnockDlg& shown) {
    shown.List(Id::kRuleList).UserClick(0);
    // The answer is queued before the click, because removing a rule asks for confirmation first.
    ui::headless::AnswerNextMessageBox(ui::Answer::Yes);
    shown.UserClick(Id::kRemove);
  }

  std::string SavedRoot(const std::string& path) const {
    IniFile saved;
    saved.ReadSettings(path);
    return saved.browsedDirectory;
  }

  std::string rulesPath = install.UserFile("Varnock-Substitutions.xml");
  std::string rulesBeside = install.UserFile("Varnock-Substitutions (2).xml");
  std::string settingsPath = install.UserFile("Varnock.xml");
  std::string settingsBeside = install.UserFile("Varnock (2).xml");
};

TEST_F(SharedUserFilesTest, AWindowThatChangedNothingLeavesChangesMadeElsewhere) {
  const struct {
    const char* elsewhere;
    std::function<void()> change;
  } changes[] = {
      {"a second window",
       [] {
         // The second window removes A, leaving B and C, types the root "/second", and saves both
         // when it closes.
         RunSecondWindow([](CVarnockDlg& shown) {
           RemoveFirstRule(shown);
           shown.Edit(Id::kRootEdit).UserType("/second");
         });
       }},
      {"a hand edit",
       [&] {
         WriteRulesFile(rulesPath, {{"ib", "B", "b"}, {"ic", "C", "c"}});
         IniFile settings;
         settings.browsedDirectory = "/second";
         settings.WriteSettings(settingsPath);
       }},
  };
  for (const auto& each : changes) {
    SetUp();
    CVarnockDlg first;
    Run(first, [&](CVarnockDlg& shown) {
      each.change();
      shown.UserPressEscape();
    });
    // The first window changed nothing, so closing it leaves what was saved elsewhere. The only
    // boxes shown are the second window's removal confirmation; the hand-edit case shows none at
    // all.
    EXPECT_EQ(ReadRuleFroms(rulesPath), (Strings{"B", "C"})) << each.elsewhere;
    EXPECT_EQ(SavedRoot(settingsPath), "/second") << each.elsewhere;
    EXPECT_FALSE(Exists(rulesBeside) || Exists(settingsBeside)) << each.elsewhere;
    for (const auto& box : ui::headless::MessageBoxes()) {
      EXPECT_EQ(box.caption, "Remove substitution rule") << each.elsewhere;
    }
  }
}

// The window changed the rules (an import, saved on close) and the root
// folder; a second window saved both files meanwhile.
TEST_F(SharedUserFilesTest, AWindowWithChangesOfItsOwnAsksBeforeReplacingAFileChangedElsewhere) {
  const std::string imported = install.temp / "imported.xml";
  // The import replaces the window's rules with X, and that change is saved when the window
  // closes.
  WriteRulesFile(imported, {{"ix", "X", "x"}});
  const struct {
    ui::Answer answer;
    Strings rules;
    std::string root;
    bool keptBeside;
  } cases[] = {
      {ui::Answer::Yes, {"X"}, "/first", false},
      {ui::Answer::No, {"B", "C"}, "/second", true},
  };
  for (const auto& each : cases) {
    SetUp();
    boost::filesystem::remove(rulesBeside);
    boost::filesystem::remove(settingsBeside);
    CVarnockDlg first;
    Run(first, [&](CVarnockDlg& shown) {
      shown.Edit(Id::kRootEdit).UserType("/first");
      ui::headless::ChooseNextFile(imported);
      shown.UserClick(Id::kImport);
      RunSecondWindow([](CVarnockDlg& second) {
        RemoveFirstRule(second);
        second.Edit(Id::kRootEdit).UserType("/second");
      });
      // One answer for each of the two conflicts, settings and rules; both cases give the same
      // answer to both.
      ui::headless::AnswerNextMessageBox(each.answer);
      ui::headless::AnswerNextMessageBox(each.answer);
      shown.UserPressEscape();
    });
    const auto& boxes = ui::headless::MessageBoxes();
    // Box 0 is the second window's removal confirmation. Boxes 1 and 2 show that settings are
    // saved before rules.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].caption, "Saving configuration");
    EXPECT_EQ(boxes[1].text, "The file '" + settingsPath +
                                 "' has changed since this window read it: another Varnock "
                                 "window or a hand edit saved it.\n\nReplace it with the settings "
                                 "of this window?\n\nNo keeps both: the file stays as it is, and "
                                 "this window saves the settings in '" +
                                 settingsBeside + "'.");
    EXPECT_EQ(boxes[1].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(boxes[2].caption, "Saving substitution rules");
    EXPECT_NE(boxes[2].text.find("'" + rulesBeside + "'"), std::string::npos);

    EXPECT_EQ(ReadRuleFroms(rulesPath), each.rules);
    EXPECT_EQ(SavedRoot(settingsPath), each.root);
    EXPECT_EQ(Exists(rulesBeside), each.keptBeside);
    EXPECT_EQ(Exists(settingsBeside), each.keptBeside);
    // After No, each shared file keeps the second window's content, and this window's content goes
    // to the name beside it.
    if (each.keptBeside) {
      EXPECT_EQ(ReadRuleFroms(rulesBeside), Strings{"X"});
      EXPECT_EQ(SavedRoot(settingsBeside), "/first");
    }
  }
}

// Once both are kept, the window's later saves go to its own file.
TEST_F(SharedUserFilesTest, KeptBesideTheWindowSavesOnInItsOwnFile) {
  Run([&](CVarnockDlg& shown) {
    // The hand edit leaves only H while the window still holds A, B and C, so the save that
    // follows the removal meets a conflict.
    WriteRulesFile(rulesPath, {{"ih", "H", "h"}});  // by hand
    shown.List(Id::kRuleList).UserClick(0);
    // The answers are used in order: first the removal confirmation, then the conflict prompt
    // raised by the save that follows the removal.
    ui::headless::AnswerNextMessageBox(ui::Answer::Yes);  // remove it
    ui::headless::AnswerNextMessageBox(ui::Answer::No);   // keep both
    shown.UserClick(Id::kRemove);
    shown.UserClick(Id::kMoveDown);
  });
  // The save after MoveDown asks nothing; it goes straight to the file beside. That file ends up
  // holding C, B, the order after B is moved down.
  EXPECT_EQ(ui::headless::MessageBoxes().size(), 2u);
  EXPECT_EQ(ReadRuleFroms(rulesPath), Strings{"H"});
  EXPECT_EQ(ReadRuleFroms(rulesBeside), (Strings{"C", "B"}));
}

}  // namespace
