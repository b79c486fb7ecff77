// What the rule list costs the window that shows it, counted rather than
// timed: a view of a list redoes what each change names (every row for a
// change of all rows, one row or cell otherwise), so the rows it is told to
// redo are its work. Filling the list costs its rows once; a command costs
// the rows it changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main_dialog_fixture.h"

namespace {

// Counts the rows that a view of the list would redo.
class RowWork : public ui::ControlView {
 public:
  void Watch(ui::ListViewControl& list) {
    list_ = &list;
    list.AttachView(this);
  }
  void Update(ui::Aspect aspect) override {
    switch (aspect) {
      case ui::Aspect::Columns:
      case ui::Aspect::Rows:
        rows += list_->GetItemCount();
        break;
      case ui::Aspect::RowInserted:
      case ui::Aspect::RowDeleted:
      case ui::Aspect::CellText:
      case ui::Aspect::RowState:
        rows += 1;
        break;
      default:
        break;
    }
  }
  long rows = 0;

 private:
  ui::ListViewControl* list_ = nullptr;
};

// The main dialog, its rule list watched from the moment its controls are
// bound, before set-up fills it.
class WatchedDialog : public CVarnockDlg {
 public:
  RowWork work;

 protected:
  void DoDataExchange() override {
    CVarnockDlg::DoDataExchange();
    work.Watch(List(kRuleList));
  }
};

std::vector<Rule> ManyRules(int count, const std::string& prefix) {
  std::vector<Rule> rules;
  for (int i = 0; i < count; ++i) {
    const std::string name = prefix + std::to_string(i);
    rules.push_back({"x = " + name + ";", name, name + "_new"});
  }
  return rules;
}

class RuleListCostTest : public MainDialogTest {
 protected:
  void WriteUserRules(int count) {
    boost::filesystem::create_directories(install.userFolder);
    WriteRulesFile(install.UserFile("Varnock-Substitutions.xml"), ManyRules(count, "r"));
  }
};

TEST_F(RuleListCostTest, SetUpFillsEachRowOnce) {
  for (int count : {200, 2000}) {
    WriteUserRules(count);
    WatchedDialog shown;
    Run(shown, [count](CVarnockDlg& dialog) { ASSERT_EQ(Rows(dialog).size(), size_t(count)); });
    // A row is inserted with its number; its two texts follow.
    EXPECT_LE(shown.work.rows, 3 * count + 5) << count << " rules";
  }
}

TEST_F(RuleListCostTest, ACommandCostsTheRowsItChanges) {
  constexpr int kCount = 2000;
  constexpr int kMiddle = kCount / 2;
  const std::string imported = install.temp / "imported.xml";
  WriteRulesFile(imported, ManyRules(kCount, "i"));
  WriteUserRules(kCount);
  const auto saveInEditor = [] {
    OnRuleEditor([](ui::Dialog& editor) {
      editor.Edit(CEditSubstDlg::kToId).UserType("changed");
      editor.UserClick(ui::kIdOk);
    });
  };
  const struct {
    const char* command;
    std::function<void(CVarnockDlg&)> act;
    long mostRows;
  } commands[] = {
      {"move down", [](CVarnockDlg& shown) { shown.UserClick(Id::kMoveDown); }, 10},
      {"move up", [](CVarnockDlg& shown) { shown.UserClick(Id::kMoveUp); }, 10},
      {"edit",
       [&](CVarnockDlg& shown) {
         saveInEditor();
         shown.UserClick(Id::kEdit);
       },
       10},
      // The rows below the one added, copied or removed take new numbers.
      {"add",
       [&](CVarnockDlg& shown) {
         saveInEditor();
         shown.UserClick(Id::kAdd);
       },
       kCount + 10},
      {"copy",
       [&](CVarnockDlg& shown) {
         saveInEditor();
         shown.UserClick(Id::kCopy);
       },
       kCount / 2 + 10},
      {"remove",
       [](CVarnockDlg& shown) {
         ui::headless::AnswerNextMessageBox(ui::Answer::Yes);
         shown.UserClick(Id::kRemove);
       },
       kCount / 2 + 10},
      {"import",
       [&](CVarnockDlg& shown) {
         ui::headless::ChooseNextFile(imported);
         shown.UserClick(Id::kImport);
       },
       3 * kCount + 10},
  };
  WatchedDialog shown;
  Run(shown, [&](CVarnockDlg& dialog) {
    for (const auto& each : commands) {
      dialog.List(Id::kRuleList).UserClick(kMiddle);
      shown.work.rows = 0;
      each.act(dialog);
      EXPECT_LE(shown.work.rows, each.mostRows) << each.command;
    }
    EXPECT_EQ(Rows(dialog).front(), "1|i0|i0_new");
  });
}

}  // namespace
