/*
 * Draws a pair of step buttons and turns presses on them into changes of a number held by an
 * associated control. The panel stores no position itself: it reads and writes it by master
 * messages to FAssociate, within Min and Max. Button number 1 increments, 2 decrements and 0 means
 * no button. Mouse messages enter through DefaultHandler, set FPressed and FHot, which choose the
 * painted look, and a held press repeats Click from a timer.
 */
#include "lib/bars/up_down.h"

#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_shape_painters.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/groups/group_support.h"
#include "lib/groups/panel_skins.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/windows.h"

QZ_PUBLISHED(TQzUpDown, TQzCustomPanel) {
    prop("Associate", &T::Associate, &T::SetAssociate);
    prop("Min", &T::Min, &T::SetMin).def(0);
    prop("Max", &T::Max, &T::SetMax).def(100);
    prop("Increment", &T::Increment, &T::SetIncrement).def(1.0);
    // Not stored, because the value belongs to the associated control and is fetched from it on
    // each read.
    prop("Position", &T::Position, &T::SetPosition).stored(false);
    prop("Wrap", &T::Wrap, &T::SetWrap).def(false);
    prop("Orientation", &T::Orientation, &T::SetOrientation).def(udoVertical);
    prop("RepeatStartTime", &T::RepeatStartTime, &T::SetRepeatStartTime).def(400);
    prop("RepeatNextTime", &T::RepeatNextTime, &T::SetRepeatNextTime).def(100);
    prop("SyncBGs", &T::SyncBGs, &T::SetSyncBGs).def(true);
    prop("ButtonUp", &T::ButtonUp, &T::SetButtonUp);
    prop("ButtonDown", &T::ButtonDown, &T::SetButtonDown);
    prop("ButtonLeft", &T::ButtonLeft, &T::SetButtonLeft);
    prop("ButtonRight", &T::ButtonRight, &T::SetButtonRight);
    prop("Align", &T::Align, &T::SetAlign);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(besNone);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("FullRepaint", &T::FullRepaint, &T::SetFullRepaint).def(false);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("Skin", &T::Skin, &T::SetSkin);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Locked", &T::Locked, &T::SetLocked).def(false);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(false);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("OnChanging", &T::OnChanging);
    prop("OnClick", &T::OnClick);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnStartDrag", &T::OnStartDrag);
}

namespace {

// The constant exists only for its initializer, which registers the class during static
// initialisation so that it can be found by name.
const bool upDownRegistered = [] {
    RegisterClasses({TQzUpDown::StaticClass()});
    return true;
}();

// The up-down a control reports over the bus (code 52); null when none.
TControl* UpDownOfControl(TWinControl* control) {
    // The receiver writes its answer through the pointer in LPARAM; starting from null makes a
    // control that does not answer look like one without an up-down.
    TControl* upDown = nullptr;
    SendMasterMessage(control, mmcGetEditPlacement, reinterpret_cast<LPARAM>(&upDown));
    return upDown;
}

void AttachUpDownTo(TWinControl* control, TControl* upDown) {
    // LPARAM carries the address of the local parameter, so the receiver has to read it before the
    // call returns. A null upDown ends the association.
    SendMasterMessage(control, mmcSetEditPlacement, reinterpret_cast<LPARAM>(&upDown));
}

TRect CentredUpDownImage(const TRect& rect, const TRect& image) {
    // With a rect 17 wide from 0 and an image 9 wide, left is (17 - 9) / 2 = 4 and the image spans
    // 4 to 13. An image larger than the rect gives a negative offset and sticks out on both sides.
    const int left = rect.Left + (rect.Width() - image.Width()) / 2;
    const int top = rect.Top + (rect.Height() - image.Height()) / 2;
    return TRect{left, top, left + image.Width(), top + image.Height()};
}

}  // namespace

// ---------------------------------------------------------------- construction

TQzUpDown::TQzUpDown(TComponent* owner) : TQzCustomPanel(owner) {
    BeginUpdate();
    SetBevelOuter(besNone);
    EndUpdate();
    SetBounds(Left(), Top(), 17, 19);
    const TNotifyEvent changed = [this](TObject* sender) { Link().Changed(sender); };
    FSetColBox = NewGroupSetColor("Dft_ColDark", true, changed);
    FSetColSelBox = NewGroupSetColor("Dft_ColDark", false, changed);
    for (TQzUpDownBackGrounds& sets : FBackGrounds) {
        sets.Up = NewGroupSetBackGround("Dft_BGNormal", false, changed);
        sets.Down = NewGroupSetBackGround("Dft_BGBlack", false, changed);
        sets.Over = NewGroupSetBackGround("Dft_BGDark", false, changed);
    }
    // All four looks exist from the start, though only two are in use at a time, so changing
    // Orientation keeps the settings of the other pair.
    FButtons[udkUp] = std::make_unique<TQzUpDownButtonUp>(this);
    FButtons[udkDown] = std::make_unique<TQzUpDownButtonDown>(this);
    FButtons[udkLeft] = std::make_unique<TQzUpDownButtonLeft>(this);
    FButtons[udkRight] = std::make_unique<TQzUpDownButtonRight>(this);
    SetTabStop(false);
    TControlStyle style = ControlStyle();
    style.Exclude(csAcceptsControls);
    // Capture is handled by hand: MouseButtonDown takes it and MouseButtonUp releases it.
    style.Exclude(csCaptureMouse);
    SetControlStyle(style);
}

TQzUpDown::~TQzUpDown() {
    // The timer goes first so that no tick can start a step while the association is being undone.
    // Dissociate then tells the control, which would otherwise keep a pointer to a destroyed
    // up-down.
    FRepeatTimer.reset();
    Dissociate();
}

void TQzUpDown::SetButtonUp(TQzUpDownButton* value) {
    // The button object stays the same and takes its settings by Assign; null and self-assignment
    // are ignored. The three setters below work alike.
    if (value && value != ButtonUp()) ButtonUp()->Assign(value);
}

void TQzUpDown::SetButtonDown(TQzUpDownButton* value) {
    if (value && value != ButtonDown()) ButtonDown()->Assign(value);
}

void TQzUpDown::SetButtonLeft(TQzUpDownButton* value) {
    if (value && value != ButtonLeft()) ButtonLeft()->Assign(value);
}

void TQzUpDown::SetButtonRight(TQzUpDownButton* value) {
    if (value && value != ButtonRight()) ButtonRight()->Assign(value);
}

void TQzUpDown::SetOrientation(TQzUpDownOrientation value) {
    FOrientation = value;
    Changed();
}

void TQzUpDown::SetSyncBGs(bool value) {
    FSyncBGs = value;
    Changed();
}

// ---------------------------------------------------------------- association

void TQzUpDown::SetAssociate(TWinControl* value) {
    if (value == FAssociate) return;
    const bool loading = ComponentState().Contains(csLoading);
    // A control that already reports another up-down is refused before anything changes, so the
    // old association survives the exception. The test is skipped while loading or updating.
    if (!IsUpdating() && !loading && value)
        if (TControl* other = UpDownOfControl(value); other && other != this)
            throw Exception(value->Name() + " is already associated with " + other->Name());
    Dissociate();
    FAssociate = value;
    if (!FAssociate) return;
    AttachUpDownTo(FAssociate, this);
    // Reading the association back shows whether the control accepted it. One that does not report
    // this up-down is dropped again, leaving FAssociate null, and no free notification is
    // registered on it.
    if (UpDownOfControl(FAssociate) == this) {
        FAssociate->FreeNotification(this);
    } else {
        FAssociate = nullptr;
        return;
    }
    if (!IsUpdating() && FAssociate->Parent() != Parent()) SetParent(FAssociate->Parent());
}

void TQzUpDown::Dissociate() {
    if (!FAssociate) return;
    TWinControl* old = FAssociate;
    // Cleared before the detach message goes out, so code that runs in response already finds no
    // associate.
    FAssociate = nullptr;
    old->RemoveFreeNotification(this);
    AttachUpDownTo(old, nullptr);
}

void TQzUpDown::Notification(TComponent* component, TOperation operation) {
    TQzCustomPanel::Notification(component, operation);
    // The control is going away, so it gets no detach message, only the pointer is cleared.
    if (operation == opRemove && component == FAssociate) FAssociate = nullptr;
}

// ---------------------------------------------------------------- position

double TQzUpDown::Position() const {
    // Stays 0 when there is no associate or when it does not answer the query.
    double value = 0;
    if (FAssociate) SendMasterMessage(FAssociate, mmcQueryUpDownPlacement, reinterpret_cast<LPARAM>(&value));
    return value;
}

void TQzUpDown::SetPosition(double value) {
    // The handler is asked before the value is limited or compared, so it can run even for a step
    // that ends up changing nothing. Clearing allowChange abandons the change.
    if (OnChanging) {
        bool allowChange = true;
        OnChanging(this, allowChange);
        if (!allowChange) return;
    }
    // Both limits are valid positions. With Min 0 and Max 100, a value of 101 becomes 0 when FWrap
    // is set and 100 when it is not; -1 becomes 100 or 0.
    if (value > FMax) value = FWrap ? FMin : FMax;
    if (value < FMin) value = FWrap ? FMax : FMin;
    if (!FAssociate || Position() == value) return;
    SendMasterMessage(FAssociate, mmcChangeUpDownPlacement, reinterpret_cast<LPARAM>(&value));
}

void TQzUpDown::SetMin(Integer value) {
    if (value == FMin) return;
    FMin = value;
    // Only a position that now lies below the limit is moved. It goes through SetPosition, so
    // OnChanging can still refuse it; SetMax does the same at the upper end.
    if (!IsUpdating() && Position() < FMin) SetPosition(FMin);
}

void TQzUpDown::SetMax(Integer value) {
    if (value == FMax) return;
    FMax = value;
    if (!IsUpdating() && Position() > FMax) SetPosition(FMax);
}

void TQzUpDown::Click(TQzUpDownButtonType button) {
    if (button == 1) SetPosition(Position() + FIncrement);
    else if (button == 2) SetPosition(Position() - FIncrement);
    // Raised for every click, even when the position was already at its limit or OnChanging
    // refused the step.
    if (OnClick) OnClick(this, button);
}

// ---------------------------------------------------------------- geometry and painting

TQzUpDownButton* TQzUpDown::IncrementButton() const { return FOrientation == udoVertical ? ButtonUp() : ButtonRight(); }

TQzUpDownButton* TQzUpDown::DecrementButton() const {
    return FOrientation == udoVertical ? ButtonDown() : ButtonLeft();
}

TRect TQzUpDown::ButtonRect(TQzUpDownButtonType button) const {
    // Insets trim the outer edges only, and the halves meet in the middle. At 17 by 19 with no
    // insets, the vertical button 1 covers rows 0 to 8 and button 2 rows 9 to 18, taking the odd
    // row. Horizontally, button 1 is the right half from x = 8 and button 2 the left half.
    const int x = GetInsetX(), y = GetInsetY(), w = Width(), h = Height();
    if (FOrientation == udoVertical) return button == 1 ? TRect{x, y, w - x, h / 2} : TRect{x, h / 2, w - x, h - y};
    return button == 1 ? TRect{w / 2, y, w - x, h - y} : TRect{x, y, w / 2, h - y};
}

TQzUpDownButtonType TQzUpDown::HitTest(TPoint point) const {
    // PtInRect leaves out the right and bottom edges, so a point on the line shared by both
    // buttons belongs to just one of them.
    if (PtInRect(ButtonRect(1), point)) return 1;
    if (PtInRect(ButtonRect(2), point)) return 2;
    return 0;
}

TQzUpDownBackGrounds& TQzUpDown::PaintedBackGrounds(TQzUpDownButtonType button) {
    // Set 0 serves button 1, and button 2 as well while FSyncBGs is on; otherwise button 2 has set
    // 1.
    return FBackGrounds[button == 1 || FSyncBGs ? 0 : 1];
}

void TQzUpDown::PaintButton(TCanvas& canvas, TQzUpDownButtonType button) {
    TQzUpDownButton& look = button == 1 ? *IncrementButton() : *DecrementButton();
    TQzUpDownBackGrounds& sets = PaintedBackGrounds(button);
    TQzUpDownButtonImages& images = *look.Images();
    TQzSetBackGround* background = sets.Up.get();
    TQzSetColor* frame = FSetColBox.get();
    TQzMemoryImage* image = images.ImageUp();
    const bool pressed = FPressed == button;
    // A press takes precedence over hovering. Each part falls back on its own: a pressed button
    // without a defined Down background uses Over, and without that the normal one, while its
    // image may still come from ImageDown.
    if (pressed) {
        if (sets.Down->IsDefined()) background = sets.Down.get();
        else if (sets.Over->IsDefined()) background = sets.Over.get();
        if (FSetColSelBox->IsDefined()) frame = FSetColSelBox.get();
        if (images.ImageDown()->IsDefined()) image = images.ImageDown();
        else if (images.ImageOver()->IsDefined()) image = images.ImageOver();
    } else if (FHot == button) {
        if (sets.Over->IsDefined()) background = sets.Over.get();
        if (FSetColSelBox->IsDefined()) frame = FSetColSelBox.get();
        if (images.ImageOver()->IsDefined()) image = images.ImageOver();
    }
    const TRect rect = ButtonRect(button);
    DrawShapeSets(canvas, rect, FBorderStyle, look.Shape(), look.Reflection(), look.Orientation(), pressed, background,
                  frame, FBoxWidth);
    if (!image->IsDefined()) return;
    TRect measured;
    // The first call supplies the image's size in measured; the second draws it in a rectangle of
    // that size centred on the button.
    DrawMemoryImage(canvas, rect, image, measured, false, 0, 0, false, true, istUp, true);
    TRect drawn;
    DrawMemoryImage(canvas, CentredUpDownImage(rect, measured), image, drawn, false, 0, 0, false, true, istUp, false);
}

void TQzUpDown::Paint() {
    // The panel paints first so that the buttons end up on top of it.
    TQzCustomPanel::Paint();
    PaintButton(*Canvas(), 1);
    PaintButton(*Canvas(), 2);
}

void TQzUpDown::InvalidateButton(TQzUpDownButtonType button) {
    // Button 0 has no rectangle, and before the window exists there is nothing to repaint.
    if (button == 0 || !HandleAllocated()) return;
    const TRect rect = ButtonRect(button);
    InvalidateRect(Handle(), &rect, false);
}

void TQzUpDown::SetPressed(TQzUpDownButtonType value) {
    if (value == FPressed) return;
    // Both the button losing the state and the one gaining it need repainting. Invalidating only
    // queues the paint, so the old button is drawn with the new FPressed.
    InvalidateButton(FPressed);
    FPressed = value;
    InvalidateButton(FPressed);
}

void TQzUpDown::SetHot(TQzUpDownButtonType value) {
    if (value == FHot) return;
    InvalidateButton(FHot);
    FHot = value;
    InvalidateButton(FHot);
}

// ---------------------------------------------------------------- mouse and repeat

void TQzUpDown::MouseButtonDown(TPoint point) {
    SetHot(0);
    const TQzUpDownButtonType button = HitTest(point);
    if (button == 0) return;
    SetPressed(button);
    // With capture the button-up message arrives even if the pointer has left the control, so the
    // press can end.
    SetCapture(Handle());
    // Remembered before the associate is told or any handler runs, since either may open another
    // form.
    TCustomForm* activeBefore = Screen ? Screen->ActiveForm() : nullptr;
    if (FAssociate) SendMasterMessage(FAssociate, mmcUpDownStep, 0);
    Click(button);
    // A dialog or another form that came up during the step takes over: the
    // press ends without repeating.
    if (Screen && Screen->ActiveForm() != activeBefore) {
        // The point (-1, -1) lies outside both buttons, so MouseButtonUp releases the capture and
        // clears the press without leaving a button hot.
        Perform(WM_LBUTTONUP, 0, PointToLParam(TPoint{-1, -1}));
        return;
    }
    // The press may have ended while Click ran, for example inside a handler that processes
    // messages; starting the timer then would repeat with no button held.
    if (FPressed == 0) return;
    if (!FRepeatTimer) {
        FRepeatTimer = std::make_unique<TQzTimer>(nullptr);
        FRepeatTimer->OnTimer = [this](TObject*) { RepeatTick(); };
    }
    // The first wait is the longer one by default: with 400 and 100, a held button steps at once,
    // after about 400 ms, and then about every 100 ms plus the time a step takes.
    FRepeatTimer->SetInterval(FRepeatStartTime);
    FRepeatTimer->SetEnabled(true);
}

void TQzUpDown::MouseButtonUp(TPoint point) {
    ReleaseCapture();
    // Destroying the timer is also the signal to a RepeatTick still in progress that it must not
    // start again.
    FRepeatTimer.reset();
    SetPressed(0);
    SetHot(HitTest(point));
}

void TQzUpDown::RepeatTick() {
    if (FPressed == 0) return;
    // Stopped during the step so that ticks do not pile up or nest when a handler is slow or
    // processes messages.
    FRepeatTimer->SetEnabled(false);
    // Restarting from a destructor covers an exception thrown by Click as well as a normal return.
    // The null test is needed because a button-up during Click destroys the timer.
    struct TRearm {
        TQzUpDown& UpDown;
        ~TRearm() {
            if (!UpDown.FRepeatTimer) return;
            UpDown.FRepeatTimer->SetInterval(UpDown.FRepeatNextTime);
            UpDown.FRepeatTimer->SetEnabled(true);
        }
    } rearm{*this};
    Click(FPressed);
}

void TQzUpDown::DefaultHandler(TMessage& message) {
    if (HandleAllocated()) {
        const TPoint point = LParamToPoint(message.LParam);
        switch (message.Msg) {
            case WM_MOUSEMOVE:
                // Hover is not tracked during a press, so the pressed button keeps its look when
                // the pointer slides off it.
                if (FPressed == 0) SetHot(HitTest(point));
                break;
            case WM_LBUTTONDOWN:
            // Windows sends a double-click message in place of the second button-down, so it has
            // to count as a press or quick clicking would lose steps.
            case WM_LBUTTONDBLCLK: MouseButtonDown(point); break;
            case WM_LBUTTONUP: MouseButtonUp(point); break;
            case CM_MOUSELEAVE: SetHot(0); break;
            default: break;
        }
    }
    TQzCustomPanel::DefaultHandler(message);
}

void TQzUpDown::WMWindowPosChanged(TMessage& message) {
    TQzCustomPanel::WMWindowPosChanged(message);
    // The associate is asked to lay out again after the base class has handled the move or resize,
    // except during updates and destruction.
    if (!IsUpdating() && !ComponentState().Contains(csDestroying) && FAssociate)
        SendMasterMessage(FAssociate, mmcRelayoutEdit, 0);
}
