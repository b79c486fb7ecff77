/*
 * Implements dialog controls as in-memory models that hold their text, state and geometry. Each
 * change calls Changed, which passes the changed aspect to an attached view if there is one.
 * Events go through Send, which stamps the control id and hands the notification to the owning
 * Dialog's Dispatch. The User* methods act out input: they refuse when the control is disabled or
 * hidden, take focus, change state, then notify. Most programmatic setters update only the view;
 * the exceptions are single-line edit SetText and list SetItemState.
 */
#include "ui/controls.h"

#include <algorithm>
#include <utility>

#include "ui/dialog.h"

namespace ui {

Control::Control(Dialog& owner, const ControlTemplate& source, const Rect& pixels)
    : text_(source.text),
      owner_(owner),
      id_(source.id),
      kind_(source.kind),
      style_(source.style),
      enabled_(!(source.style & style::kDisabled)),
      rect_(pixels) {}

Control::~Control() = default;

void Control::SetText(std::string text) {
  text_ = std::move(text);
  // The view is told even when the new text equals the old.
  Changed(Aspect::Text);
}

void Control::Enable(bool enable) {
  // Only a real change reaches the view.
  if (enabled_ == enable) return;
  enabled_ = enable;
  Changed(Aspect::Enabled);
}

void Control::Show(bool show) {
  if (visible_ == show) return;
  visible_ = show;
  Changed(Aspect::Visible);
}

// Focus is the owner's record, compared by pointer; the control keeps no flag of its own.
bool Control::HasFocus() const { return owner_.Focus() == this; }

void Control::SetFocus() { owner_.SetFocusTo(this); }

void Control::Move(const Rect& pixels) {
  rect_ = pixels;
  Changed(Aspect::Geometry);
}

void Control::Changed(Aspect aspect) {
  // With no view attached, changes are only recorded.
  if (view_) view_->Update(aspect);
}

void Control::Send(Notification& notification) const {
  // Overwrites any id the caller set, so every sent notification names this control.
  notification.controlId = id_;
  owner_.Dispatch(notification);
}

ButtonControl::ButtonControl(Dialog& owner, const ControlTemplate& source, const Rect& pixels)
    : Control(owner, source, pixels), image_(source.icon) {}

void ButtonControl::SetCheck(int check) {
  // Reaches the view only; no notification goes to the dialog.
  check_ = check;
  Changed(Aspect::Check);
}

void ButtonControl::SetImage(int iconId) {
  image_ = iconId;
  Changed(Aspect::Image);
}

bool ButtonControl::UserClick() {
  if (!IsEnabled() || !IsVisible()) return false;
  SetFocus();
  if (Kind() == ControlKind::CheckBox) {
    // Any value other than kChecked, including a third state, toggles to kChecked.
    SetCheck(check_ == kChecked ? kUnchecked : kChecked);
  } else if (Kind() == ControlKind::RadioButton) {
    // Automatic radio buttons exclude each other within their group.
    for (ButtonControl* member : Owner().RadioGroup(*this)) {
      // Other members of the group are cleared before this one is checked, and none of them
      // notifies the dialog.
      if (member != this) member->SetCheck(kUnchecked);
    }
    SetCheck(kChecked);
  }
  // Sent after the check has changed, so a handler reads the new state.
  Notification clicked{Event::ButtonClicked};
  Send(clicked);
  return true;
}

void EditControl::SetText(std::string text) {
  Control::SetText(std::move(text));
  // Multi-line edits send no EditChanged when their text is set by code; single-line edits do.
  if (!HasStyle(style::kMultiLine)) SendChanged();
}

bool EditControl::UserType(const std::string& text) {
  if (!IsEnabled() || !IsVisible() || IsReadOnly()) return false;
  SetFocus();
  // Typing replaces the whole text rather than inserting at a caret.
  Control::SetText(text);
  SendChanged();
  return true;
}

void EditControl::SendChanged() {
  Notification changed{Event::EditChanged};
  Send(changed);
}

int ComboBoxControl::AddString(const std::string& item) {
  items_.push_back(item);
  Changed(Aspect::Items);
  // The new item is always last, so its index is count minus one.
  return GetCount() - 1;
}

std::string ComboBoxControl::GetItemText(int index) const {
  if (index < 0 || index >= GetCount()) return "";
  return items_[index];
}

bool ComboBoxControl::SetCurSel(int index) {
  // -1 is allowed and clears the selection; GetItemText(-1) then yields "", which empties the
  // text.
  if (index < -1 || index >= GetCount()) return false;
  selection_ = index;
  Changed(Aspect::Selection);
  Control::SetText(GetItemText(index));
  return true;
}

bool ComboBoxControl::UserSelect(int index) {
  if (!IsEnabled() || !IsVisible() || index < 0 || index >= GetCount()) return false;
  SetFocus();
  // The selection notification goes out before the text is updated, so a handler reading the text
  // still sees the previous one.
  selection_ = index;
  Changed(Aspect::Selection);
  Notification selected{Event::ComboSelChange};
  Send(selected);
  Control::SetText(items_[index]);
  return true;
}

void ComboBoxControl::UserCloseUp() {
  Notification closed{Event::ComboCloseUp};
  Send(closed);
}

bool ComboBoxControl::UserType(const std::string& text) {
  // Only drop-down style combos accept typing. Typing clears the selection and sends no
  // notification.
  if (!IsEnabled() || !IsVisible() || !HasStyle(style::kDropDown)) return false;
  SetFocus();
  selection_ = -1;
  Changed(Aspect::Selection);
  Control::SetText(text);
  return true;
}

int ListViewControl::InsertColumn(int index, const std::string& text, int width) {
  // Out-of-range positions clamp: index 10 with 3 columns appends at 3, and -2 inserts at 0.
  index = std::clamp(index, 0, static_cast<int>(columns_.size()));
  columns_.insert(columns_.begin() + index, Column{text, width});
  Changed(Aspect::Columns);
  return index;
}

int ListViewControl::InsertItem(int row, const std::string& text) {
  row = std::clamp(row, 0, GetItemCount());
  // A new row holds only its first-column text and has state 0.
  rows_.insert(rows_.begin() + row, Row{{text}, 0});
  RowChanged(Aspect::RowInserted, row);
  return row;
}

bool ListViewControl::SetItemText(int row, int column, const std::string& text) {
  if (row < 0 || row >= GetItemCount() || column < 0) return false;
  auto& texts = rows_[row].texts;
  // Setting column 3 on a row with one text leaves columns 1 and 2 as empty strings.
  if (static_cast<int>(texts.size()) <= column) texts.resize(column + 1);
  // Unchanged text returns true without touching the view.
  if (texts[column] == text) return true;
  texts[column] = text;
  RowChanged(Aspect::CellText, row, column);
  return true;
}

std::string ListViewControl::GetItemText(int row, int column) const {
  if (row < 0 || row >= GetItemCount() || column < 0) return "";
  const auto& texts = rows_[row].texts;
  return column < static_cast<int>(texts.size()) ? texts[column] : "";
}

bool ListViewControl::DeleteItem(int row) {
  if (row < 0 || row >= GetItemCount()) return false;
  rows_.erase(rows_.begin() + row);
  RowChanged(Aspect::RowDeleted, row);
  return true;
}

void ListViewControl::DeleteAllItems() {
  rows_.clear();
  // Row -1 tells the view that the whole list changed.
  RowChanged(Aspect::Rows, -1);
}

void ListViewControl::SetItemState(int row, unsigned state, unsigned mask) {
  if (row == -1) {
    // Each row is handled separately, so each changed row sends its own notification.
    for (int each = 0; each < GetItemCount(); ++each) SetItemState(each, state, mask);
    return;
  }
  if (row < 0 || row >= GetItemCount()) return;
  unsigned oldState = rows_[row].state;
  // Only bits in the mask change: state 0 with mask kItemSelected clears selection and keeps
  // focus.
  unsigned newState = (oldState & ~mask) | (state & mask);
  // At most one row keeps kItemFocused. A row newly gaining focus first clears focus elsewhere,
  // and those rows notify before this one does.
  if (newState & ~oldState & kItemFocused) {
    for (int other = 0; other < GetItemCount(); ++other) {
      if (other != row && (rows_[other].state & kItemFocused)) SetItemState(other, 0, kItemFocused);
    }
  }
  if (newState == oldState) return;
  rows_[row].state = newState;
  RowChanged(Aspect::RowState, row);
  Notification changed{Event::ListItemChanged};
  changed.item = row;
  changed.changed = kChangedState;
  changed.newState = newState;
  changed.oldState = oldState;
  Send(changed);
}

unsigned ListViewControl::GetItemState(int row, unsigned mask) const {
  if (row < 0 || row >= GetItemCount()) return 0;
  return rows_[row].state & mask;
}

void ListViewControl::RowChanged(Aspect aspect, int row, int column) {
  // The row and column stay stored until the next RowChanged, for the view to read while handling
  // the aspect.
  changedRow_ = row;
  changedColumn_ = column;
  Changed(aspect);
}

// The second argument is ignored.
void ListViewControl::EnsureVisible(int row, bool) {
  ensuredVisible_ = row;
  Changed(Aspect::EnsureVisible);
}

void ListViewControl::SetExtendedStyle(unsigned style) {
  extendedStyle_ = style;
  Changed(Aspect::ExtendedStyle);
}

void ListViewControl::SelectOnly(int row) {
  for (int other = 0; other < GetItemCount(); ++other) {
    // Other rows lose only their selection; focus moves when the target row takes it below.
    if (other != row) SetItemState(other, 0, kItemSelected);
  }
  // With row -1 every row is deselected and the focused row keeps its focus.
  if (row >= 0) SetItemState(row, kItemSelected | kItemFocused, kItemSelected | kItemFocused);
}

bool ListViewControl::UserClick(int row) {
  if (!IsEnabled() || !IsVisible()) return false;
  // A click past the last row counts as a click on empty space.
  if (row >= GetItemCount()) row = -1;
  SetFocus();
  SelectOnly(row);
  Notification clicked{Event::ListClick};
  clicked.item = row;
  Send(clicked);
  return true;
}

bool ListViewControl::UserDoubleClick(int row) {
  if (!UserClick(row)) return false;
  Notification clicked{Event::ListDoubleClick};
  // Recomputed here because UserClick mapped rows past the end to -1 only within its own copy.
  clicked.item = row < GetItemCount() ? row : -1;
  Send(clicked);
  return true;
}

bool ListViewControl::UserKeyDown(Key key) {
  if (!IsEnabled() || !IsVisible()) return false;
  SetFocus();
  Notification pressed{Event::ListKeyDown};
  pressed.key = key;
  Send(pressed);
  int count = GetItemCount();
  // The key notification is sent even for an empty list, before any selection moves.
  if (count == 0) return true;
  int current = -1;
  for (int row = 0; row < count; ++row) {
    // If no row is focused, current stays -1: Down then gives min(0, last) = 0, and Up gives
    // max(-2, 0) = 0.
    if (rows_[row].state & kItemFocused) current = row;
  }
  const int target = RowAfterKey(key, current);
  if (target < 0) return true;
  SelectOnly(target);
  EnsureVisible(target, false);
  return true;
}

// -1 for a key that moves no selection.
int ListViewControl::RowAfterKey(Key key, int current) const {
  const int last = GetItemCount() - 1;
  // One row overlaps between pages: with 10 rows per page, PageDown from row 3 goes to 12, capped
  // at the last row.
  const int page = std::max(rowsPerPage_ - 1, 1);
  switch (key) {
    case Key::Up:
      return std::max(current - 1, 0);
    case Key::Down:
      return std::min(current + 1, last);
    case Key::PageUp:
      return std::max(current - page, 0);
    case Key::PageDown:
      return std::min(current + page, last);
    case Key::Home:
      return 0;
    case Key::End:
      return last;
    default:
      return -1;
  }
}

void ListViewControl::SetRowsPerPage(int rows) { rowsPerPage_ = std::max(rows, 1); }

void ProgressControl::SetRange(int low, int high) {
  low_ = low;
  high_ = high;
  // max(low, high) keeps clamp's bounds ordered, so the inverted range 10..5 pins the position at
  // 10.
  position_ = std::clamp(position_, low_, std::max(low_, high_));
  Changed(Aspect::Progress);
}

// The step takes effect at the next StepIt and does not update the view.
void ProgressControl::SetStep(int step) { step_ = step; }

int ProgressControl::StepIt() {
  int previous = position_;
  // Returns the position before the step; steps_ counts the calls.
  position_ = std::min(position_ + step_, std::max(low_, high_));
  ++steps_;
  Changed(Aspect::Progress);
  return previous;
}

}  // namespace ui
