/*
 * Implements Dialog, which builds its controls from a template, keeps the focus, handles Enter,
 * Escape and Tab, and routes notifications. MakeWindow rebuilds every control and asks the current
 * backend for a peer, and DestroyWindow releases them again. DoModal runs create, init, modal loop
 * and destroy in one call, while Create leaves a modeless window open. Dispatch looks up the
 * message map first and otherwise maps OK and Cancel clicks to OnOK and OnCancel. Caption, icon,
 * focus, tooltip and minimum-size changes are passed on to the peer when it exists.
 */
#include "ui/dialog.h"

#include <algorithm>
#include <stdexcept>

#include "backend.h"

namespace ui {
namespace {

// Labels and group boxes, and any kind not listed, get a plain Control.
std::unique_ptr<Control> MakeControl(Dialog& owner, const ControlTemplate& source,
                                     const Rect& pixels) {
  switch (source.kind) {
    case ControlKind::Edit:
      return std::make_unique<EditControl>(owner, source, pixels);
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::PushButton:
      return std::make_unique<ButtonControl>(owner, source, pixels);
    case ControlKind::ComboBox:
      return std::make_unique<ComboBoxControl>(owner, source, pixels);
    case ControlKind::ListView:
      return std::make_unique<ListViewControl>(owner, source, pixels);
    case ControlKind::ProgressBar:
      return std::make_unique<ProgressControl>(owner, source, pixels);
    case ControlKind::Label:
    case ControlKind::GroupBox:
      break;
  }
  return std::make_unique<Control>(owner, source, pixels);
}

// Throws logic_error naming the id and the expected kind, instead of returning a wrong type.
template <class T>
T& Typed(Control& control, const char* kind) {
  T* typed = dynamic_cast<T*>(&control);
  if (!typed) {
    throw std::logic_error("control " + std::to_string(control.Id()) + " is not " + kind);
  }
  return *typed;
}

}  // namespace

Dialog::Dialog(DialogTemplate dialogTemplate)
    : template_(std::move(dialogTemplate)), caption_(template_.caption) {}

Dialog::~Dialog() { DestroyWindow(); }

void Dialog::MakeWindow(Dialog* parent, bool modal) {
  // Rebuilding on an open dialog drops the old controls, so pointers to them are no longer valid.
  DestroyWindow();
  Backend& backend = CurrentBackend();
  modal_ = modal;
  ended_ = false;
  // Defaults to Cancel, so a modal loop that ends without EndDialog reports kIdCancel.
  result_ = kIdCancel;
  caption_ = template_.caption;
  minClient_ = {};
  // Template sizes are in backend units and are converted to pixels here.
  Rect size = backend.ToPixels({0, 0, template_.width, template_.height});
  client_ = {0, 0, size.width, size.height};
  for (const ControlTemplate& source : template_.controls) {
    controls_.push_back(MakeControl(*this, source, backend.ToPixels(source.bounds)));
  }
  open_ = true;
  // Modal dialogs are always visible; modeless ones depend on the template style.
  visible_ = modal || (template_.style & dialog_style::kVisible);
  peer_ = backend.MakePeer(*this, parent, modal);
}

namespace {

bool TakesTab(const Control& control) {
  return control.HasStyle(style::kTabStop) && control.IsEnabled() && control.IsVisible();
}

}  // namespace

void Dialog::FocusFirstTabStop() {
  for (const auto& control : controls_) {
    if (TakesTab(*control)) {
      // The first tab stop gets focus, or the checked button of its radio group.
      SetFocusTo(CheckedInGroup(control.get()));
      return;
    }
  }
}

std::vector<ButtonControl*> Dialog::RadioGroup(const Control& member) const {
  auto self = std::find_if(controls_.begin(), controls_.end(),
                           [&member](const auto& control) { return control.get() == &member; });
  if (self == controls_.end()) return {};
  auto first = self;
  while (first != controls_.begin() && !(*first)->HasStyle(style::kGroup)) --first;
  std::vector<ButtonControl*> group;
  for (auto it = first; it != controls_.end(); ++it) {
    if (it != first && (*it)->HasStyle(style::kGroup)) break;
    if ((*it)->Kind() == ControlKind::RadioButton)
      group.push_back(static_cast<ButtonControl*>(it->get()));
  }
  return group;
}

// A group of radio buttons is one stop: the focus goes to the button that
// is checked, as the choice the user sees is that one.
Control* Dialog::CheckedInGroup(Control* stop) const {
  if (!stop || stop->Kind() != ControlKind::RadioButton) return stop;
  for (ButtonControl* member : RadioGroup(*stop)) {
    if (member->GetCheck() == ButtonControl::kChecked && member->IsEnabled() &&
        member->IsVisible()) {
      return member;
    }
  }
  // With no enabled, visible, checked member, the focus stays on the stop itself.
  return stop;
}

// Without a focus the search starts before the first control (after the
// last, going backward).
Control* Dialog::NextTabStop(bool backward) const {
  const int count = static_cast<int>(controls_.size());
  int at = backward ? count : -1;
  for (int index = 0; index < count; ++index) {
    if (controls_[index].get() == focus_) at = index;
  }
  // Visits each control once; the focused control comes last, so a sole tab stop returns itself.
  for (int step = 1; step <= count; ++step) {
    // The double modulo wraps negatives: with 5 controls, backward from 0 gives ((-1 % 5) + 5) % 5
    // = 4.
    const int index = ((at + (backward ? -step : step)) % count + count) % count;
    if (TakesTab(*controls_[index])) return controls_[index].get();
  }
  return nullptr;
}

int Dialog::DoModal() {
  MakeWindow(nullptr, true);
  if (OnInitDialog()) FocusFirstTabStop();
  // OnInitDialog may already have called EndDialog; the loop is then skipped.
  if (!ended_) peer_->RunModalLoop();
  // The result is read before DestroyWindow, which resets no result but ends the window.
  int result = result_;
  DestroyWindow();
  return result;
}

bool Dialog::Create(Dialog* parent) {
  MakeWindow(parent, false);
  if (OnInitDialog()) FocusFirstTabStop();
  if (visible_) peer_->Show(true);
  return open_;
}

void Dialog::ShowWindow(bool show) {
  visible_ = show;
  if (peer_) peer_->Show(show);
}

void Dialog::DestroyWindow() {
  // Does nothing when already closed, so the destructor may call it after DoModal.
  if (!open_) return;
  // The peer is released first, while the controls still exist, then focus is cleared before the
  // controls go.
  peer_.reset();
  focus_ = nullptr;
  controls_.clear();
  tooltips_.clear();
  tooltipsActive_ = false;
  open_ = false;
  visible_ = false;
}

void Dialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  // When there is no peer, only the result and the ended flag are recorded.
  if (peer_) peer_->EndModalLoop(result);
}

// Returning true makes DoModal and Create focus the first tab stop.
bool Dialog::OnInitDialog() {
  DoDataExchange();
  return true;
}

const MessageMap& Dialog::GetMessageMap() const {
  static const MessageMap none;
  return none;
}

void Dialog::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (peer_) peer_->CaptionChanged();
}

void Dialog::SetIcon(int iconId) {
  icon_ = iconId;
  if (peer_) peer_->IconChanged();
}

Control* Dialog::FindControl(int id) const {
  // Ids of 0 or below never match, so such controls cannot be looked up.
  if (id <= 0) return nullptr;
  for (const auto& control : controls_) {
    if (control->Id() == id) return control.get();
  }
  return nullptr;
}

Control& Dialog::Item(int id) const {
  Control* control = FindControl(id);
  if (!control) throw std::logic_error("dialog has no control " + std::to_string(id));
  return *control;
}

ButtonControl& Dialog::Button(int id) const { return Typed<ButtonControl>(Item(id), "a button"); }
EditControl& Dialog::Edit(int id) const { return Typed<EditControl>(Item(id), "an edit"); }
ComboBoxControl& Dialog::Combo(int id) const {
  return Typed<ComboBoxControl>(Item(id), "a combo box");
}
ListViewControl& Dialog::List(int id) const {
  return Typed<ListViewControl>(Item(id), "a list view");
}
ProgressControl& Dialog::Progress(int id) const {
  return Typed<ProgressControl>(Item(id), "a progress bar");
}

void Dialog::AddTooltip(int controlId, const std::string& text) {
  // A second call for the same id replaces the text.
  tooltips_[controlId] = text;
  if (peer_) peer_->TooltipsChanged();
}

std::string Dialog::Tooltip(int controlId) const {
  auto found = tooltips_.find(controlId);
  return found == tooltips_.end() ? "" : found->second;
}

void Dialog::ActivateTooltips(bool active) {
  tooltipsActive_ = active;
  if (peer_) peer_->TooltipsChanged();
}

bool Dialog::UserClick(int id) {
  auto* button = dynamic_cast<ButtonControl*>(FindControl(id));
  // False for a missing id or a control that is not a button.
  return button && button->UserClick();
}

void Dialog::UserPressEnter() {
  if (focus_ && focus_->Kind() == ControlKind::PushButton) {
    UserClick(focus_->Id());
    return;
  }
  // A multi-line edit wanting Return keeps the key, and nothing is dispatched.
  if (focus_ && focus_->Kind() == ControlKind::Edit &&
      focus_->HasStyle(style::kMultiLine | style::kWantReturn)) {
    return;
  }
  for (const auto& control : controls_) {
    if (control->HasStyle(style::kDefaultButton)) {
      // The first default-style button decides: if it is disabled or hidden, Enter does nothing
      // and OK is not used.
      if (!control->IsEnabled() || !control->IsVisible()) return;
      // Dispatched directly, so the button takes no focus and no check changes.
      Notification clicked{Event::ButtonClicked, control->Id()};
      Dispatch(clicked);
      return;
    }
  }
  // With no default button, Enter acts as a click on OK.
  Notification ok{Event::ButtonClicked, kIdOk};
  Dispatch(ok);
}

void Dialog::UserPressEscape() {
  Notification cancel{Event::ButtonClicked, kIdCancel};
  Dispatch(cancel);
}

void Dialog::UserCloseBox() { UserPressEscape(); }

void Dialog::UserPressTab(bool backward) {
  if (Control* next = NextTabStop(backward)) SetFocusTo(CheckedInGroup(next));
}

void Dialog::UserResize(int width, int height) {
  // Sizes below the minimum are raised to it; MakeWindow resets the minimum to zero.
  width = std::max(width, minClient_.width);
  height = std::max(height, minClient_.height);
  // Unlike the minimum size, the new client size is not reported to the peer.
  SetClientSize(width, height);
  Notification resized{Event::Size};
  resized.width = width;
  resized.height = height;
  Dispatch(resized);
}

void Dialog::Dispatch(Notification& notification) {
  for (const MessageMapEntry& entry : GetMessageMap()) {
    if (entry.event == notification.event && entry.controlId == notification.controlId) {
      // The first matching entry wins and stops the fallback, so mapping OK replaces OnOK.
      entry.handler(*this, notification);
      return;
    }
  }
  // Only unmapped clicks on OK or Cancel have a default action.
  if (notification.event != Event::ButtonClicked) return;
  if (notification.controlId == kIdOk) OnOK();
  if (notification.controlId == kIdCancel) OnCancel();
}

// The peer hears of every request, also one for the control that the record
// already names: a toolkit may have moved its focus on its own, and the
// request brings it back in line.
void Dialog::SetFocusTo(Control* control) {
  const bool moved = focus_ != control;
  focus_ = control;
  if (peer_) peer_->FocusChanged();
  // A notification is sent only when the focus really moved to a non-null control.
  if (moved && control) SendFocusNotification(*control);
}

void Dialog::SendFocusNotification(Control& control) {
  Notification focused;
  switch (control.Kind()) {
    case ControlKind::Edit:
      focused.event = Event::EditSetFocus;
      break;
    case ControlKind::ComboBox:
      focused.event = Event::ComboSetFocus;
      break;
    case ControlKind::ListView:
      focused.event = Event::ListSetFocus;
      break;
    // Buttons and other kinds get no focus notification.
    default:
      return;
  }
  focused.controlId = control.Id();
  Dispatch(focused);
}

void Dialog::SetClientSize(int width, int height) { client_ = {0, 0, width, height}; }

void Dialog::SetMinClientSize(int width, int height) {
  minClient_ = {0, 0, width, height};
  if (peer_) peer_->MinSizeChanged();
}

}  // namespace ui
