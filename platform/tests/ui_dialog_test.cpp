/*
 * Drives the ui dialog layer through its headless backend. A dialog is built from a template of
 * controls, created, and then acted on through simulated user input such as clicks, keys, typing,
 * selection and resizing; the resulting notifications reach handlers through a message map.
 * RecordingDialog logs what it handles as "event:id:item" strings, and Tag builds the same text,
 * so each test compares the log with a vector of expected strings. Every test resets the headless
 * backend first, which also clears its record of opened dialogs that the modal and modeless tests
 * inspect. Further dialog classes cover radio-group focus, OnInitDialog and modal runs scripted
 * through ui::headless::OnNextModal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/headless.h"

namespace {

using ui::ControlKind;
using ui::Event;
using ui::Notification;

// Control ids must be distinct within the template; kDefault is only a name, since the
// default-button role comes from the kDefaultButton style given below.
constexpr int kEdit = 10;
constexpr int kCheck = 11;
constexpr int kRadioA = 12;
constexpr int kRadioB = 13;
constexpr int kRadioC = 14;
constexpr int kButton = 15;
constexpr int kDefault = 16;
constexpr int kCombo = 17;
constexpr int kList = 18;
constexpr int kProgress = 19;
constexpr int kNotes = 20;

// Gives the dialog id 500, which OnNextModal later matches, the caption, a size of 200 by 100
// dialog units, and the controls as id, kind, text, rectangle and style. Control order matters:
// Tab visits tab stops in this order. kGroup on A starts a radio group that B joins, and kGroup on
// C starts another one.
ui::DialogTemplate SampleTemplate() {
  using namespace ui::style;
  return {500,
          "Sample",
          200,
          100,
          0,
          {{kCheck, ControlKind::CheckBox, "Check", {0, 0, 10, 10}, kTabStop},
           {kEdit, ControlKind::Edit, "", {0, 20, 50, 10}, kTabStop | kBorder},
           {kRadioA, ControlKind::RadioButton, "A", {0, 30, 10, 10}, kGroup},
           {kRadioB, ControlKind::RadioButton, "B", {0, 40, 10, 10}, 0},
           {kRadioC, ControlKind::RadioButton, "C", {0, 50, 10, 10}, kGroup},
           {kButton, ControlKind::PushButton, "Push", {60, 0, 40, 14}, kTabStop},
           {kDefault, ControlKind::PushButton, "Go", {60, 20, 40, 14}, kTabStop | kDefaultButton},
           {kCombo, ControlKind::ComboBox, "", {60, 40, 40, 50}, kTabStop | kDropDown},
           {kList, ControlKind::ListView, "", {100, 0, 90, 80}, kTabStop},
           {kProgress, ControlKind::ProgressBar, "", {0, 80, 90, 10}, 0},
           {kNotes, ControlKind::Edit, "", {100, 80, 90, 10}, kMultiLine | kWantReturn}}};
}

// Records every notification it receives, in order, as "event:id:item".
class RecordingDialog : public ui::Dialog {
 public:
  RecordingDialog() : Dialog(SampleTemplate()) {}
  std::vector<std::string> log;
  std::string textSeenOnSelChange;
  // Set by the overrides below before the base handlers run, so a test can tell which path a key
  // or close request took.
  bool okCalled = false;
  bool cancelCalled = false;

 protected:
  // The dispatcher uses the first entry whose event and control id match, so Second is never
  // reached for kButton. Handlers may take no argument or the Notification. Size is mapped with
  // control id 0.
  const ui::MessageMap& GetMessageMap() const override {
    // Static, so the map is built once and the returned reference stays valid after the call.
    static const ui::MessageMap map = {
        ui::On(Event::ButtonClicked, kButton, &RecordingDialog::First),
        ui::On(Event::ButtonClicked, kButton, &RecordingDialog::Second),
        ui::On(Event::ButtonClicked, kDefault, &RecordingDialog::Record),
        ui::On(Event::ButtonClicked, kCheck, &RecordingDialog::Record),
        ui::On(Event::ButtonClicked, kRadioA, &RecordingDialog::Record),
        ui::On(Event::EditChanged, kEdit, &RecordingDialog::Record),
        ui::On(Event::EditSetFocus, kEdit, &RecordingDialog::Record),
        ui::On(Event::EditChanged, kNotes, &RecordingDialog::Record),
        ui::On(Event::ComboSelChange, kCombo, &RecordingDialog::SelChange),
        ui::On(Event::ComboCloseUp, kCombo, &RecordingDialog::Record),
        ui::On(Event::ComboSetFocus, kCombo, &RecordingDialog::Record),
        ui::On(Event::ListSetFocus, kList, &RecordingDialog::Record),
        ui::On(Event::ListItemChanged, kList, &RecordingDialog::ItemChanged),
        ui::On(Event::ListClick, kList, &RecordingDialog::Record),
        ui::On(Event::ListDoubleClick, kList, &RecordingDialog::Record),
        ui::On(Event::ListKeyDown, kList, &RecordingDialog::Record),
        ui::On(Event::Size, 0, &RecordingDialog::Record),
    };
    return map;
  }
  void OnOK() override {
    okCalled = true;
    Dialog::OnOK();
  }
  void OnCancel() override {
    cancelCalled = true;
    Dialog::OnCancel();
  }

 private:
  void First() { log.push_back("first"); }
  void Second() { log.push_back("second"); }
  // Controls that name no row report item -1, which is why Tag defaults to it.
  void Record(Notification& n) {
    log.push_back(std::to_string(static_cast<int>(n.event)) + ":" + std::to_string(n.controlId) +
                  ":" + std::to_string(n.item));
  }
  // Reads the combo text while the selection change is being handled; the combo test expects the
  // text from before the change, "*.x" and not "*.h".
  void SelChange(Notification& n) {
    textSeenOnSelChange = Combo(kCombo).GetText();
    Record(n);
  }
  // Logs the row with its state bits before and after, for example "changed:0:2->0" when row 0
  // loses its selection.
  void ItemChanged(Notification& n) {
    log.push_back("changed:" + std::to_string(n.item) + ":" + std::to_string(n.oldState) + "->" +
                  std::to_string(n.newState));
  }
};

std::string Tag(Event event, int id, int item = -1) {
  return std::to_string(static_cast<int>(event)) + ":" + std::to_string(id) + ":" +
         std::to_string(item);
}

class DialogTest : public testing::Test {
 protected:
  // Reset clears the headless state that tests share. The log is cleared after Create because
  // creating the dialog may already raise notifications that no test wants to count.
  void SetUp() override {
    ui::headless::Reset();
    dialog.Create(nullptr);
    dialog.log.clear();
  }
  RecordingDialog dialog;
};

TEST_F(DialogTest, MessageMapTakesTheFirstMatchingEntryInDeclaredOrder) {
  // Both First and Second are mapped to this click, but only the first entry runs.
  ASSERT_TRUE(dialog.UserClick(kButton));
  EXPECT_EQ(dialog.log, std::vector<std::string>{"first"});
}

TEST_F(DialogTest, StandardButtonsWithoutEntriesReachOkAndCancel) {
  // The map has no entries for Escape or the close box, yet Escape still reaches OnCancel, and the
  // close box must not reach OnOK.
  dialog.UserPressEscape();
  EXPECT_TRUE(dialog.cancelCalled);
  dialog.UserCloseBox();
  EXPECT_FALSE(dialog.okCalled);
}

TEST_F(DialogTest, EnterClicksTheDefaultButtonUnlessAPushButtonHasTheFocus) {
  dialog.Edit(kEdit).SetFocus();
  dialog.log.clear();
  // With an edit focused, Enter clicks the kDefaultButton control. With a push button focused,
  // that button is clicked instead, which logs "first". If the default button is disabled, nothing
  // is clicked.
  dialog.UserPressEnter();
  EXPECT_EQ(dialog.log, std::vector<std::string>{Tag(Event::ButtonClicked, kDefault)});

  dialog.Button(kButton).SetFocus();
  dialog.log.clear();
  dialog.UserPressEnter();
  EXPECT_EQ(dialog.log, std::vector<std::string>{"first"});

  dialog.Button(kDefault).Enable(false);
  dialog.Edit(kEdit).SetFocus();
  dialog.log.clear();
  dialog.UserPressEnter();
  EXPECT_TRUE(dialog.log.empty());
}

TEST_F(DialogTest, EnterInAMultiLineEditThatWantsReturnsStaysThere) {
  dialog.Edit(kNotes).SetFocus();
  dialog.log.clear();
  // kNotes is multi-line with kWantReturn, so it keeps the Enter key and no button is clicked.
  dialog.UserPressEnter();
  EXPECT_TRUE(dialog.log.empty());
}

TEST_F(DialogTest, FocusNotificationsComeOnlyWhenTheFocusMoves) {
  dialog.Edit(kEdit).SetFocus();
  dialog.Edit(kEdit).SetFocus();
  dialog.Combo(kCombo).SetFocus();
  dialog.List(kList).SetFocus();
  dialog.Button(kButton).SetFocus();
  // The second SetFocus on kEdit logs nothing because the focus did not move. kButton's focus goes
  // unlogged only because the map has no entry for it.
  EXPECT_EQ(dialog.log, (std::vector<std::string>{Tag(Event::EditSetFocus, kEdit),
                                                  Tag(Event::ComboSetFocus, kCombo),
                                                  Tag(Event::ListSetFocus, kList)}));
  EXPECT_TRUE(dialog.Button(kButton).HasFocus());
}

TEST_F(DialogTest, EditChangesNotifyForProgramAndUserAlike) {
  dialog.Edit(kEdit).SetText("a");
  EXPECT_TRUE(dialog.Edit(kEdit).UserType("b"));
  // SetText notifies just as typing does. UserType first focuses the edit, which explains the
  // EditSetFocus between the two changes, and it leaves "b" as the whole text.
  EXPECT_EQ(dialog.log, (std::vector<std::string>{Tag(Event::EditChanged, kEdit),
                                                  Tag(Event::EditSetFocus, kEdit),
                                                  Tag(Event::EditChanged, kEdit)}));
  EXPECT_EQ(dialog.Edit(kEdit).GetText(), "b");
}

TEST_F(DialogTest, MultiLineEditsNotifyOnlyWhatTheUserTypes) {
  // Unlike the single-line edit, a multi-line edit stays silent when the program sets its text.
  dialog.Edit(kNotes).SetText("line 1\r\nline 2");
  EXPECT_TRUE(dialog.log.empty());
  dialog.Edit(kNotes).UserType("line 1");
  EXPECT_EQ(dialog.log, std::vector<std::string>{Tag(Event::EditChanged, kNotes)});
}

TEST_F(DialogTest, DisabledControlsCannotBeUsed) {
  dialog.Button(kCheck).Enable(false);
  dialog.Edit(kEdit).Enable(false);
  // Acting on a disabled control returns false and changes neither the log nor the check state.
  EXPECT_FALSE(dialog.UserClick(kCheck));
  EXPECT_FALSE(dialog.Edit(kEdit).UserType("x"));
  EXPECT_TRUE(dialog.log.empty());
  EXPECT_EQ(dialog.Button(kCheck).GetCheck(), ui::ButtonControl::kUnchecked);
}

TEST_F(DialogTest, CheckBoxesToggleAndRadioButtonsExcludeWithinTheirGroup) {
  dialog.UserClick(kCheck);
  EXPECT_EQ(dialog.Button(kCheck).GetCheck(), ui::ButtonControl::kChecked);
  dialog.UserClick(kCheck);
  EXPECT_EQ(dialog.Button(kCheck).GetCheck(), ui::ButtonControl::kUnchecked);

  // C starts its own group, so clicking B and then A clears B but leaves C checked.
  dialog.Button(kRadioC).SetCheck(ui::ButtonControl::kChecked);
  dialog.UserClick(kRadioB);
  dialog.UserClick(kRadioA);
  EXPECT_EQ(dialog.Button(kRadioA).GetCheck(), ui::ButtonControl::kChecked);
  EXPECT_EQ(dialog.Button(kRadioB).GetCheck(), ui::ButtonControl::kUnchecked);
  EXPECT_EQ(dialog.Button(kRadioC).GetCheck(), ui::ButtonControl::kChecked);
}

TEST_F(DialogTest, ComboSelectionChangeSeesTheOldText) {
  auto& combo = dialog.Combo(kCombo);
  combo.AddString("*.c");
  combo.AddString("*.h");
  combo.SetCurSel(0);
  // Typed text that matches no entry drops the selection to -1.
  ASSERT_TRUE(combo.UserType("*.x"));
  EXPECT_EQ(combo.GetCurSel(), -1);
  dialog.log.clear();
  ASSERT_TRUE(combo.UserSelect(1));
  combo.UserCloseUp();
  EXPECT_EQ(dialog.textSeenOnSelChange, "*.x");
  EXPECT_EQ(combo.GetText(), "*.h");
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(dialog.log, (std::vector<std::string>{Tag(Event::ComboSelChange, kCombo),
                                                  Tag(Event::ComboCloseUp, kCombo)}));
  // Index 2 is out of range with two entries, and -1 is rejected as a selection.
  EXPECT_FALSE(combo.SetCurSel(2));
  EXPECT_FALSE(combo.UserSelect(-1));
}

class ListTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Rows "1", "2" and "3" are inserted in column 0, and the log is cleared so the tests start
    // from an empty log.
    for (int row = 0; row < 3; ++row) List().InsertItem(row, std::to_string(row + 1));
    dialog.log.clear();
  }
  ui::ListViewControl& List() { return dialog.List(kList); }
};

TEST_F(ListTest, AClickSelectsTheRowAloneAndReportsTheHit) {
  List().SetItemState(0, ui::kItemSelected, ui::kItemSelected);
  dialog.log.clear();
  // A click focuses the list, clears the selection of the other rows, selects and focuses the
  // clicked row, and only then reports the hit row.
  List().UserClick(2);
  constexpr unsigned both = ui::kItemSelected | ui::kItemFocused;
  EXPECT_EQ(dialog.log, (std::vector<std::string>{Tag(Event::ListSetFocus, kList), "changed:0:2->0",
                                                  "changed:2:0->" + std::to_string(both),
                                                  Tag(Event::ListClick, kList, 2)}));
}

TEST_F(ListTest, AClickBelowTheRowsHitsNothingAndClearsTheSelection) {
  List().UserClick(1);
  dialog.log.clear();
  // Row 7 is past the three rows, so the hit item is -1 and row 1 drops to focus alone (3 becomes
  // 1).
  List().UserClick(7);
  EXPECT_EQ(dialog.log,
            (std::vector<std::string>{"changed:1:3->1", Tag(Event::ListClick, kList, -1)}));
  dialog.log.clear();
  List().UserDoubleClick(-1);
  EXPECT_EQ(dialog.log.back(), Tag(Event::ListDoubleClick, kList, -1));
}

TEST_F(ListTest, FocusMovesFromRowToRow) {
  List().SetItemState(0, ui::kItemFocused, ui::kItemFocused);
  // Focusing row 1 takes the focus from row 0, so only one row is ever focused.
  List().SetItemState(1, ui::kItemFocused, ui::kItemFocused);
  EXPECT_EQ(List().GetItemState(0, ui::kItemFocused), 0u);
  EXPECT_EQ(List().GetItemState(1, ui::kItemFocused), ui::kItemFocused);
}

TEST_F(ListTest, ArrowKeysAreReportedBeforeTheyMoveTheSelection) {
  List().UserClick(0);
  dialog.log.clear();
  // The key is logged before the selection moves from row 0 to row 1.
  List().UserKeyDown(ui::Key::Down);
  ASSERT_FALSE(dialog.log.empty());
  EXPECT_EQ(dialog.log.front(), Tag(Event::ListKeyDown, kList));
  EXPECT_EQ(List().GetItemState(1, ui::kItemSelected), ui::kItemSelected);
  EXPECT_EQ(List().GetItemState(0, ui::kItemSelected), 0u);
  List().UserKeyDown(ui::Key::End);
  // End reaches row 2, the last row, and Down from there stays on it.
  List().UserKeyDown(ui::Key::Down);
  EXPECT_EQ(List().GetItemState(2, ui::kItemFocused), ui::kItemFocused);
}

// Ten rows, four of them in view: a page is three rows, and each key
// scrolls the row it selects into view.
TEST_F(ListTest, KeysMoveTheSelectionByRowAndPageAndBringItIntoView) {
  // Rows 4 to 10 are added for ten in all. With four rows per page, from row 0 PageDown reaches 3
  // and then 6; from End (row 9) PageDown stays at 9 and PageUp reaches 6.
  for (int row = 3; row < 10; ++row) List().InsertItem(row, std::to_string(row + 1));
  List().SetRowsPerPage(4);
  using ui::Key;
  const struct {
    std::vector<Key> keys;
    int row;
  } cases[] = {
      {{Key::PageDown}, 3},
      {{Key::PageDown, Key::PageDown}, 6},
      {{Key::End, Key::PageDown}, 9},
      {{Key::End, Key::PageUp}, 6},
      {{Key::PageUp}, 0},
      {{Key::End, Key::Up, Key::Home, Key::Down}, 1},
  };
  for (const auto& each : cases) {
    // Each case starts from a click on row 0, so the previous case's selection does not carry
    // over.
    List().UserClick(0);
    for (Key key : each.keys) List().UserKeyDown(key);
    EXPECT_EQ(List().GetItemState(each.row, ui::kItemSelected | ui::kItemFocused),
              ui::kItemSelected | ui::kItemFocused)
        << each.row;
    EXPECT_EQ(List().LastEnsuredVisible(), each.row);
  }
  List().UserKeyDown(Key::Space);
  // The last case left row 1 selected; Space selects nothing new, so the scroll target stays 1.
  EXPECT_EQ(List().LastEnsuredVisible(), 1) << "a key that moves nothing scrolls nothing";
}

TEST_F(ListTest, RowsAndTextsAreKeptInPlace) {
  // Inserting at 1 pushes the old row 1 ("2") down to 2. A column never set, here column 1, reads
  // as empty.
  List().InsertItem(1, "new");
  List().SetItemText(1, 2, "to");
  EXPECT_EQ(List().GetItemCount(), 4);
  EXPECT_EQ(List().GetItemText(1, 0), "new");
  EXPECT_EQ(List().GetItemText(1, 1), "");
  EXPECT_EQ(List().GetItemText(1, 2), "to");
  EXPECT_EQ(List().GetItemText(2, 0), "2");
  EXPECT_TRUE(List().DeleteItem(0));
  // After the delete only rows 0 to 2 remain, so deleting row 3 fails.
  EXPECT_FALSE(List().DeleteItem(3));
  EXPECT_EQ(List().GetItemText(0, 0), "new");
  List().DeleteAllItems();
  EXPECT_EQ(List().GetItemCount(), 0);
}

// A view of the list hears how far each change reaches, so that it can
// redo only that: "aspect row column" per change.
TEST_F(ListTest, EachChangeOfRowsNamesTheRowAndCellItConcerns) {
  // Reads ChangedRow and ChangedColumn from the list while the update runs, so each entry records
  // the change just made, with -1 where no row or column applies.
  struct Recorder : ui::ControlView {
    explicit Recorder(const ui::ListViewControl& list) : list(list) {}
    void Update(ui::Aspect aspect) override {
      heard.push_back(std::to_string(static_cast<int>(aspect)) + " " +
                      std::to_string(list.ChangedRow()) + " " +
                      std::to_string(list.ChangedColumn()));
    }
    const ui::ListViewControl& list;
    std::vector<std::string> heard;
  } recorder(List());
  List().AttachView(&recorder);
  auto tag = [](ui::Aspect aspect, int row, int column) {
    return std::to_string(static_cast<int>(aspect)) + " " + std::to_string(row) + " " +
           std::to_string(column);
  };
  List().InsertItem(1, "new");
  List().SetItemText(1, 2, "to");
  List().SetItemText(1, 2, "to");  // the same text: no change
  List().SetItemState(2, ui::kItemSelected, ui::kItemSelected);
  List().DeleteItem(0);
  List().DeleteAllItems();
  // Detaching ensures the list, which outlives this test body as part of the fixture, no longer
  // points at recorder after recorder goes out of scope.
  List().AttachView(nullptr);
  EXPECT_EQ(recorder.heard,
            (std::vector<std::string>{
                tag(ui::Aspect::RowInserted, 1, -1), tag(ui::Aspect::CellText, 1, 2),
                tag(ui::Aspect::RowState, 2, -1), tag(ui::Aspect::RowDeleted, 0, -1),
                tag(ui::Aspect::Rows, -1, -1)}));
}

TEST_F(DialogTest, ProgressStopsAtItsUpperEnd) {
  auto& progress = dialog.Progress(kProgress);
  progress.SetRange(0, 2);
  progress.SetStep(1);
  // Three steps of 1 in the range 0 to 2 stop at 2, while StepsTaken counts all 3 calls.
  for (int i = 0; i < 3; ++i) progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 2);
  EXPECT_EQ(progress.StepsTaken(), 3);
}

TEST_F(DialogTest, ResizeReportsTheNewClientAreaAndStopsAtTheMinimum) {
  dialog.UserResize(800, 600);
  EXPECT_EQ(dialog.log, std::vector<std::string>{Tag(Event::Size, 0)});
  EXPECT_EQ(dialog.ClientRect(), (ui::Rect{0, 0, 800, 600}));
  dialog.SetMinClientSize(100, 50);
  // The minimum applies to each side on its own: a width of 20 rises to 100, while a height of 80
  // is already above 50 and is kept.
  dialog.UserResize(20, 80);
  EXPECT_EQ(dialog.ClientRect(), (ui::Rect{0, 0, 100, 80}));
}

// Tab visits the tab stops in template order; a disabled one, the radio
// buttons, the progress bar and the notes (no tab stops) are passed over.
TEST_F(DialogTest, TabMovesThroughTheUsableTabStopsAndComesRound) {
  // The disabled kButton is skipped, so Tab goes from kEdit straight to kDefault.
  dialog.Button(kButton).Enable(false);
  dialog.Item(kCheck).SetFocus();
  dialog.log.clear();
  std::vector<int> visited;
  for (int press = 0; press < 5; ++press) {
    dialog.UserPressTab(false);
    visited.push_back(dialog.Focus()->Id());
  }
  EXPECT_EQ(visited, (std::vector<int>{kEdit, kDefault, kCombo, kList, kCheck}));
  EXPECT_EQ(dialog.log, (std::vector<std::string>{Tag(Event::EditSetFocus, kEdit),
                                                  Tag(Event::ComboSetFocus, kCombo),
                                                  Tag(Event::ListSetFocus, kList)}));
  // Shift+Tab (true) goes backwards, from kCheck round to kList.
  dialog.UserPressTab(true);
  EXPECT_EQ(dialog.Focus()->Id(), kList);
}

// A group of radio buttons is one stop: the first focus and Tab go to the
// button checked in it.
class RadioDialog : public ui::Dialog {
 public:
  // kGroup on kDefault ends the group that starts at A, so A and B form one radio group and count
  // as a single tab stop.
  RadioDialog()
      : Dialog({501,
                "Radios",
                100,
                60,
                0,
                {{kButton, ControlKind::PushButton, "Push", {0, 0, 40, 14}, ui::style::kTabStop},
                 {kRadioA,
                  ControlKind::RadioButton,
                  "A",
                  {0, 20, 40, 10},
                  ui::style::kTabStop | ui::style::kGroup},
                 {kRadioB, ControlKind::RadioButton, "B", {0, 30, 40, 10}, 0},
                 {kDefault,
                  ControlKind::PushButton,
                  "Go",
                  {0, 40, 40, 14},
                  ui::style::kTabStop | ui::style::kGroup}}}) {}

 protected:
  bool OnInitDialog() override {
    Dialog::OnInitDialog();
    // Hiding the first tab stop leaves the radio group as the first place the focus can go.
    Button(kButton).Show(false);
    Button(kRadioB).SetCheck(ui::ButtonControl::kChecked);
    return true;
  }
};

TEST(DialogFocus, ARadioGroupIsEnteredAtItsCheckedButton) {
  ui::headless::Reset();
  RadioDialog dialog;
  dialog.Create(nullptr);
  EXPECT_EQ(dialog.Focus()->Id(), kRadioB);
  dialog.UserPressTab(false);
  EXPECT_EQ(dialog.Focus()->Id(), kDefault);
  dialog.UserPressTab(false);
  EXPECT_EQ(dialog.Focus()->Id(), kRadioB) << "Tab comes round to the group";
}

TEST(DialogLayout, DialogUnitsBecomePixelsOfTheDialogFont) {
  ui::headless::Reset();
  RecordingDialog dialog;
  dialog.Create(nullptr);
  // With the headless font, 200 by 100 dialog units become 300 by 162 pixels, and the push
  // button's 60,0,40,14 becomes 90,0,60,22. Widths scale by 1.5 and heights by about 1.62, rounded
  // down (14 gives 22).
  EXPECT_EQ(dialog.ClientRect(), (ui::Rect{0, 0, 300, 162}));
  EXPECT_EQ(dialog.Item(kButton).GetRect(), (ui::Rect{90, 0, 60, 22}));
}

class InitFocusDialog : public ui::Dialog {
 public:
  InitFocusDialog() : Dialog(SampleTemplate()) {}
  int initCalls = 0;

 protected:
  // Counts how often set-up runs and focuses kEdit, which the modal test expects to see overridden
  // by the focus on kCheck.
  bool OnInitDialog() override {
    ++initCalls;
    Dialog::OnInitDialog();
    Edit(kEdit).SetFocus();
    return true;
  }
};

TEST(DialogModal, ScriptActsAsTheUserAndTheResultComesBack) {
  ui::headless::Reset();
  InitFocusDialog dialog;
  // The script runs when a dialog with template id 500 becomes modal, and it acts in place of the
  // user.
  ui::headless::OnNextModal(500, [](ui::Dialog& running) {
    // The dialog manager moves the focus to the first tab stop after set-up.
    EXPECT_TRUE(running.Item(kCheck).HasFocus());
    running.EndDialog(ui::kIdOk);
  });
  EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
  EXPECT_EQ(dialog.initCalls, 1);
  EXPECT_FALSE(dialog.IsOpen());
  // Once the dialog has ended, its controls are gone and FindControl finds nothing.
  EXPECT_EQ(dialog.FindControl(kEdit), nullptr);
  // With no script queued, a second run returns kIdCancel. The headless record keeps both runs,
  // the first marked modal.
  EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
  ASSERT_EQ(ui::headless::Dialogs().size(), 2u);
  EXPECT_TRUE(ui::headless::Dialogs()[0].modal);
}

TEST(DialogModal, MainWindowWithoutAPersonEndsAtOnceAndSaysWhy) {
  ui::headless::Reset();
  InitFocusDialog dialog;
  ui::SetMainWindow(&dialog);
  testing::internal::CaptureStderr();
  const int result = dialog.DoModal();
  const std::string said = testing::internal::GetCapturedStderr();
  // The main-window setting is cleared straight after the call, so it does not reach later tests.
  ui::SetMainWindow(nullptr);
  EXPECT_EQ(result, ui::kNoWindow);
  EXPECT_EQ(said, "cannot open the main window: no display\n");
  EXPECT_FALSE(dialog.IsOpen());
}

TEST(DialogModeless, CaptionChangesAreLogged) {
  ui::headless::Reset();
  {
    RecordingDialog progress;
    progress.Create(nullptr);
    progress.SetCaption("Copy Files");
  }
  // The dialog was destroyed when its scope ended, yet the headless record still holds its last
  // caption and marks it as not modal.
  ASSERT_EQ(ui::headless::Dialogs().size(), 1u);
  EXPECT_EQ(ui::headless::Dialogs()[0].caption, "Copy Files");
  EXPECT_FALSE(ui::headless::Dialogs()[0].modal);
}

}  // namespace
