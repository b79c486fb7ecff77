/*
 * Binds a toolkit widget to a model control and mirrors the control's state onto it. The
 * constructor attaches the view to the control, and Update turns each changed aspect into a widget
 * call. It handles Enabled, Visible, Geometry and Focus itself and passes every other aspect to
 * the subclass's Mirror. Focus flows both ways: the widget's focus event tells the control's
 * owner, and a Focus aspect moves the widget's focus unless a typing report is running. The
 * mirroring_ counter stays raised for the length of each Update.
 */
#include "widget_view.h"

#include "ui/dialog.h"
#include "ui/toolkit_windows.h"
#include "wx_text.h"

namespace ui::window {

wxPoint PositionOf(const Rect& rect) { return {rect.x, rect.y}; }
wxSize SizeOf(const Rect& rect) { return {rect.width, rect.height}; }

wxWindow* WidgetOf(const Control& control) {
  auto* view = dynamic_cast<WidgetView*>(control.View());
  // Null for a control with no view, or with a view that is not a WidgetView.
  return view ? view->Widget() : nullptr;
}

WidgetView::WidgetView(Control& control, wxWindow* widget) : control_(control), widget_(widget) {
  control_.AttachView(this);
  widget_->Bind(wxEVT_SET_FOCUS, &WidgetView::OnSetFocus, this);
}

WidgetView::~WidgetView() {
  // Detaches only while the control still names this view, so the control keeps a newer view that
  // replaced this one.
  if (control_.View() == this) control_.AttachView(nullptr);
}

void WidgetView::Update(Aspect aspect) {
  // A counter rather than a flag, so an Update reached from inside another stays counted until the
  // outer one ends.
  ++mirroring_;
  switch (aspect) {
    case Aspect::Enabled:
      widget_->Enable(control_.IsEnabled());
      Mirror(aspect);
      break;
    case Aspect::Visible:
      widget_->Show(control_.IsVisible());
      break;
    case Aspect::Geometry:
      // The position comes from the control's rect, and the size from WidgetSize.
      widget_->SetSize(wxRect(PositionOf(control_.GetRect()), WidgetSize()));
      break;
    case Aspect::Focus:
      // Mirror runs first, so the row states and the like match the new focus before the widget
      // takes it.
      Mirror(aspect);
      if (control_.HasFocus()) TakeFocus();
      break;
    default:
      Mirror(aspect);
      break;
  }
  --mirroring_;
}

void WidgetView::MirrorAll() {
  // Geometry and Focus are not listed, so this brings content and state up to date but neither
  // moves the widget nor gives it the focus.
  for (Aspect aspect : {Aspect::Text, Aspect::Enabled, Aspect::Visible, Aspect::Check,
                        Aspect::Image, Aspect::Items, Aspect::Selection, Aspect::Columns,
                        Aspect::Rows, Aspect::ExtendedStyle, Aspect::Progress}) {
    Update(aspect);
  }
}

void WidgetView::TakeFocus() {
  // During ReportTyping, a focus change in the model is not pushed back to the widget.
  if (typing_) return;
  wxWindow* input = InputWindow();
  wxWindow* focused = wxWindow::FindFocus();
  // Focus already on the widget or on its input part, such as a list's rows window, is left where
  // it is.
  if (focused != widget_ && focused != input) widget_->SetFocus();
}

namespace {

void SetTooltipOf(wxWindow* window, const std::string& text) {
  if (text.empty()) {
    window->UnsetToolTip();
  } else {
    window->SetToolTip(ToWx(text));
  }
}

}  // namespace

// The part that receives the pointer carries the tooltip too. Setting a
// tooltip has the toolkit look up the one under the pointer again, so a
// tooltip that stays the same is not set again.
void WidgetView::ShowTooltip(const std::string& text) {
  if (text == tooltip_) return;
  tooltip_ = text;
  SetTooltipOf(widget_, text);
  if (InputWindow() != widget_) SetTooltipOf(InputWindow(), text);
}

void WidgetView::ReportTyping(const std::function<void()>& report) {
  typing_ = true;
  // Anything report causes, such as a Focus update, sees typing_ set and so does not move the
  // focus.
  report();
  typing_ = false;
}

wxSize WidgetView::WidgetSize() const { return SizeOf(control_.GetRect()); }

void WidgetView::OnSetFocus(wxFocusEvent& event) {
  // Skip lets the toolkit's own focus handling run too; the owner then records this control as the
  // focused one.
  event.Skip();
  control_.Owner().SetFocusTo(&control_);
}

}  // namespace ui::window
