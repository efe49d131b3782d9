/*
 * Holds the behaviour shared by controls with and without a window of their own: bounds and size
 * limits, values taken from the parent, text, repainting and stacking order, with the cursor and
 * shift-state helpers beside them. Moves, resizes, scaling and changed limits meet in SetBounds,
 * which constrains the size, invalidates the old and new places, asks the parent to realign and
 * then reports a resize. State setters mostly store the value and announce it with Perform, which
 * sends a CM_ message through FWindowProc. While a control is being loaded, alignment, auto-sizing
 * and the notices about parent values are held back, and Loaded makes up for them.
 */
#include "platform/controls/core/control.h"

#include "platform/classes/properties.h"
#include "platform/classes/root_names.h"
#include "platform/controls/core/actions.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/mouse_tracking.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/win_control.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

// Serves both directions, name to value and value to name. crSize has no entry because it equals
// crSizeAll, so each value here has exactly one name.
const TIdentMapEntry cursorNames[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

// The variable exists so that the lambda runs during static initialization, which registers the
// names before main starts. The "TCursor" key must match the idents("TCursor") of the Cursor and
// DragCursor properties.
const bool cursorNamesRegistered = [] {
    RegisterIntegerConsts(
        "TCursor", [](const String& ident, Integer& value) { return IdentToInt(ident, value, cursorNames); },
        [](Integer value, String& ident) { return IntToIdent(value, ident, cursorNames); });
    return true;
}();

}  // namespace

HCURSOR CursorHandle(TCursor cursor) { return Screen->Cursors(cursor); }

// crArrow and crDefault have no case of their own and get the arrow from the default branch, as
// does a number outside the stock range.
HCURSOR StockCursorHandle(TCursor cursor) {
    switch (cursor) {
        case crNone: return nullptr;
        case crCross: return LoadCursor(IDC_CROSS);
        case crIBeam: return LoadCursor(IDC_IBEAM);
        case crSizeNESW: return LoadCursor(IDC_SIZENESW);
        case crSizeNS: return LoadCursor(IDC_SIZENS);
        case crSizeNWSE: return LoadCursor(IDC_SIZENWSE);
        case crSizeWE: return LoadCursor(IDC_SIZEWE);
        case crUpArrow: return LoadCursor(IDC_UPARROW);
        case crHourGlass: return LoadCursor(IDC_WAIT);
        case crDrag: return LoadCursor(IDC_DRAG);
        case crNoDrop: return LoadCursor(IDC_NODROP);
        case crHSplit: return LoadCursor(IDC_HSPLIT);
        case crVSplit: return LoadCursor(IDC_VSPLIT);
        case crMultiDrag: return LoadCursor(IDC_MULTIDRAG);
        case crSQLWait: return LoadCursor(IDC_SQLWAIT);
        case crNo: return LoadCursor(IDC_NO);
        case crAppStart: return LoadCursor(IDC_APPSTARTING);
        case crHelp: return LoadCursor(IDC_HELP);
        case crHandPoint: return LoadCursor(IDC_HAND);
        case crSizeAll: return LoadCursor(IDC_SIZEALL);
        default: return LoadCursor(IDC_ARROW);
    }
}

TShiftState MouseShiftState(WPARAM keys) {
    TShiftState shift;
    if (keys & MK_SHIFT) shift.Include(ssShift);
    if (keys & MK_CONTROL) shift.Include(ssCtrl);
    if (keys & MK_LBUTTON) shift.Include(ssLeft);
    if (keys & MK_RBUTTON) shift.Include(ssRight);
    if (keys & MK_MBUTTON) shift.Include(ssMiddle);
    // A mouse message's wParam has no bit for Alt, so it is asked of the keyboard. GetKeyState
    // sets the high bit for a key that is down, which makes the result negative.
    if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
    return shift;
}

TShiftState KeyboardShiftState() {
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
    return shift;
}

// ---------------------------------------------------------------- TSizeConstraints

QZ_PUBLISHED(TSizeConstraints, TPersistent) {
    prop("MaxHeight", &T::MaxHeight, &T::SetMaxHeight).def(0);
    prop("MaxWidth", &T::MaxWidth, &T::SetMaxWidth).def(0);
    prop("MinHeight", &T::MinHeight, &T::SetMinHeight).def(0);
    prop("MinWidth", &T::MinWidth, &T::SetMinWidth).def(0);
}

// Copies the fields directly instead of calling the four setters, so OnChange fires once, with all
// limits in place, and the control is not resized for a half-copied set.
void TSizeConstraints::Assign(const TPersistent* source) {
    if (const auto* other = As<TSizeConstraints>(source)) {
        FMinWidth = other->FMinWidth;
        FMaxWidth = other->FMaxWidth;
        FMinHeight = other->FMinHeight;
        FMaxHeight = other->FMaxHeight;
        Change();
        return;
    }
    inherited::Assign(source);
}

// A maximum below the minimum raises the maximum, and the other way round,
// so that the pair always describes a size that can be taken.
void TSizeConstraints::SetMinWidth(int value) {
    if (value < 0) value = 0;
    if (value == FMinWidth) return;
    FMinWidth = value;
    // A maximum of 0 means no limit and is left alone. With a maximum of 50, a new minimum of 80
    // raises the maximum to 80. Change comes last so that its handler sees the adjusted pair.
    if (FMaxWidth > 0 && FMaxWidth < value) FMaxWidth = value;
    Change();
}

void TSizeConstraints::SetMaxWidth(int value) {
    if (value < 0) value = 0;
    if (value == FMaxWidth) return;
    FMaxWidth = value;
    // Setting 0 lifts the limit and so leaves the minimum as it is. With a minimum of 80, a new
    // maximum of 50 lowers the minimum to 50.
    if (value > 0 && FMinWidth > value) FMinWidth = value;
    Change();
}

void TSizeConstraints::SetMinHeight(int value) {
    if (value < 0) value = 0;
    if (value == FMinHeight) return;
    FMinHeight = value;
    if (FMaxHeight > 0 && FMaxHeight < value) FMaxHeight = value;
    Change();
}

void TSizeConstraints::SetMaxHeight(int value) {
    if (value < 0) value = 0;
    if (value == FMaxHeight) return;
    FMaxHeight = value;
    if (value > 0 && FMinHeight > value) FMinHeight = value;
    Change();
}

void TSizeConstraints::Change() {
    if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------- TControl

QZ_PUBLISHED(TControl, TComponent) {
    prop("Left", &T::Left, &T::SetLeft);
    prop("Top", &T::Top, &T::SetTop);
    prop("Width", &T::Width, &T::SetWidth);
    prop("Height", &T::Height, &T::SetHeight);
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("Cursor", &T::Cursor, &T::SetCursor).idents("TCursor").def(crDefault);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).idents("TCursor").def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    // Color, Font and ShowHint are stored only when they are the control's own. Setting one of
    // them turns off its parent flag, so writing an inherited value would cut the tie to the
    // parent when it is read back.
    prop("Color", &T::Color, &T::SetColor).idents("TColor").stored(&T::IsColorStored);
    prop("ParentColor", &T::ParentColor, &T::SetParentColor).def(true);
    prop("Font", &T::Font, &T::SetFont).stored(&T::IsFontStored);
    prop("ParentFont", &T::ParentFont, &T::SetParentFont).def(true);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("ShowHint", &T::ShowHint, &T::SetShowHint).stored(&T::IsShowHintStored);
    prop("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).def(true);
    prop("HelpContext", &T::HelpContext, &T::SetHelpContext).def(0);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnStartDrag", &T::OnStartDrag);
}

// The font and the constraints are built before their OnChange is hooked up, so building them
// cannot call back into a half-made control or clear FParentFont through FontChanged.
TControl::TControl(TComponent* owner)
    : TComponent(owner), FConstraints(std::make_unique<TSizeConstraints>()), FFont(std::make_unique<TFont>()) {
    FWindowProc = TWndMethod(this, &TControl::WndProc);
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FConstraints->OnChange = TNotifyEvent(this, &TControl::ConstraintsChanged);
    FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
}

// Derived parts are already destroyed here, so a virtual call that RemoveControl makes on this
// control reaches TControl's version at the deepest.
TControl::~TControl() {
    ForgetControl(this);
    if (FParent) FParent->RemoveControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

// A component that is not a TWinControl is ignored and the present parent stays.
void TControl::SetParentComponent(TComponent* value) {
    if (auto* parent = As<TWinControl>(value)) SetParent(parent);
}

// The control leaves its old parent before it enters the new one. Null only takes it out, leaving
// it without a parent.
void TControl::SetParent(TWinControl* value) {
    if (value == FParent) return;
    if (value == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (value) value->InsertControl(this);
}

void TControl::ReadState(TReader& reader) {
    FControlState.Include(csReadingState);
    // Runs on an exception too, so a failed read does not leave csReadingState set.
    TScopeExit exclude([&] { FControlState.Exclude(csReadingState); });
    inherited::ReadState(reader);
}

void TControl::Loaded() {
    inherited::Loaded();
    if (TBasicAction* action = Action()) ActionChange(action, true);
    if (FParent) {
        // SetParentColor, SetParentFont and SetParentShowHint send nothing while the control is
        // being read, so the parent's values are fetched here.
        if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
        if (FParentFont) Perform(CM_PARENTFONTCHANGED);
        if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
    }
    // Both calls return at once while csLoading is set, so they have to come after the inherited
    // Loaded.
    AdjustSize();
    RequestAlign();
}

// ---------------------------------------------------------------- bounds

void TControl::DoConstrainSize(int& width, int& height) {
    // Works on copies, so an OnConstrainedResize handler can change the limits for this one pass
    // without altering FConstraints.
    int minWidth = FConstraints->MinWidth(), minHeight = FConstraints->MinHeight();
    int maxWidth = FConstraints->MaxWidth(), maxHeight = FConstraints->MaxHeight();
    ConstrainedResize(minWidth, minHeight, maxWidth, maxHeight);
    // The minimum is applied after the maximum and wins if a handler leaves them crossed: with
    // maximum 50 and minimum 80, a width of 60 becomes 50 and then 80.
    if (maxWidth > 0 && width > maxWidth) width = maxWidth;
    if (minWidth > 0 && width < minWidth) width = minWidth;
    if (maxHeight > 0 && height > maxHeight) height = maxHeight;
    if (minHeight > 0 && height < minHeight) height = minHeight;
    if (width < 0) width = 0;
    if (height < 0) height = 0;
}

void TControl::ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight) {
    if (OnConstrainedResize) OnConstrainedResize(this, minWidth, minHeight, maxWidth, maxHeight);
}

// Climbs the parents until one has a reading order of its own or has no parent.
TBiDiMode TControl::BiDiMode() const { return FParentBiDiMode && FParent ? FParent->BiDiMode() : FBiDiMode; }

void TControl::SetBiDiMode(TBiDiMode value) {
    FBiDiMode = value;
    FParentBiDiMode = false;
}

bool TControl::CanResize(int&, int&) { return true; }

// With this default AdjustSize changes nothing, even with AutoSize on; a descendant that can
// measure its contents overrides it and fills in the size.
bool TControl::CanAutoSize(int&, int&) { return false; }

void TControl::SetBounds(int left, int top, int width, int height) {
    // Constraining comes before the comparison, so a request cut back to the present size counts
    // as no change: at width 100 with MaxWidth 100, asking for 150 returns at the next line.
    DoConstrainSize(width, height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    // A refusal drops only the new size; the move to the new left and top still goes ahead.
    // CanResize takes references, so it may also adjust the size it accepts.
    if ((width != FWidth || height != FHeight) && !CanResize(width, height)) {
        width = FWidth;
        height = FHeight;
    }
    const bool resized = width != FWidth || height != FHeight;
    // Where the control stood its parent shows again, so that place is erased
    // even under a control that covers all it paints.
    if (FParent && FParent->HandleAllocated() && FVisible) {
        const TRect old = BoundsRect();
        // Has to run before the fields change, since BoundsRect is computed from them. The
        // Invalidate further down covers the new place.
        InvalidateRect(FParent->Handle(), &old, true);
    }
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Invalidate();
    RequestAlign();
    // Comes last, so OnResize handlers run after the parent has been asked to realign. A pure move
    // does not get here.
    if (resized) Resize();
}

TRect TControl::ClientRect() const { return TRect{0, 0, FWidth, FHeight}; }

// Adds whatever the frame takes up: at width 100 with a client width of 96, asking for 200 sets
// the width to 204. With TControl's own ClientRect the difference is 0.
void TControl::SetClientWidth(int value) { SetWidth(value + (FWidth - ClientWidth())); }

void TControl::SetClientHeight(int value) { SetHeight(value + (FHeight - ClientHeight())); }

// Sums positions up the chain of parents: a control at (10, 20) in a parent whose origin is (100,
// 50) gives (110, 70). Without a parent, the control's own position is the origin.
TPoint TControl::ClientOrigin() const {
    if (!FParent) return TPoint{FLeft, FTop};
    const TPoint origin = FParent->ClientOrigin();
    return TPoint{origin.X + FLeft, origin.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint point) const {
    const TPoint origin = ClientOrigin();
    return TPoint{point.X + origin.X, point.Y + origin.Y};
}

TPoint TControl::ScreenToClient(TPoint point) const {
    const TPoint origin = ClientOrigin();
    return TPoint{point.X - origin.X, point.Y - origin.Y};
}

void TControl::SetAlign(TAlign value) {
    if (value == FAlign) return;
    FAlign = value;
    RequestAlign();
}

void TControl::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    AdjustSize();
}

void TControl::AdjustSize() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    int width = FWidth, height = FHeight;
    if (CanAutoSize(width, height)) SetBounds(FLeft, FTop, width, height);
}

void TControl::RequestAlign() {
    if (FParent && !ComponentState().Contains(csLoading)) FParent->AlignControl(this);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

// Passing the present bounds makes SetBounds apply the new limits; if the size already fits, it
// returns without repainting or realigning.
void TControl::ConstraintsChanged(TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); }

void TControl::ChangeScale(int m, int d) {
    if (m != d && d != 0) ChangeScaleInternal(m, d);
}

void TControl::ChangeScaleInternal(int m, int d) {
    const int left = MulDiv(FLeft, m, d), top = MulDiv(FTop, m, d);
    // Scales the right edge and subtracts the left, so that touching neighbours still touch after
    // rounding. Left 5 and width 5 at 3/2 give left 8, right 15 and width 7; scaling the width by
    // itself would give 8 and overlap a neighbour that moved from 10 to 15.
    const int width = FControlStyle.Contains(csFixedWidth) ? FWidth : MulDiv(FLeft + FWidth, m, d) - left;
    const int height = FControlStyle.Contains(csFixedHeight) ? FHeight : MulDiv(FTop + FHeight, m, d) - top;
    SetBounds(left, top, width, height);
    // A font taken from the parent is left out, because changing it here would make it the
    // control's own through FontChanged.
    if (!FParentFont) FFont->SetHeight(MulDiv(FFont->Height(), m, d));
}

// ---------------------------------------------------------------- state

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    // A control going out of sight is painted over by its parent first.
    if (!value) Invalidate();
    // Invalidate does nothing once FVisible is false, so the flag may change only after the call
    // above.
    FVisible = value;
    Perform(CM_VISIBLECHANGED, value);
    RequestAlign();
}

void TControl::Show() {
    if (FParent) FParent->ShowControl(this);
    SetVisible(true);
}

void TControl::SendCancelMode(TControl* sender) {
    if (TCustomForm* form = GetParentForm(this)) form->SendCancelMode(sender);
}

// Each parent answers for itself, so one hidden parent hides everything below it. This version
// gives false for a control without a parent.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor value) {
    // Choosing the colour the control already shows still makes it its own, so later changes of
    // the parent's colour no longer reach it. No message is needed, as nothing looks different.
    if (value == FColor) {
        FParentColor = false;
        return;
    }
    FColor = value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    if (value == FParentColor) return;
    FParentColor = value;
    if (value && FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent) return;
    const bool wasParent = FParentColor;
    SetColor(FParent->Color());
    // SetColor has just cleared the flag as if the colour had been chosen for this control;
    // without this line the control would follow its parent only once.
    FParentColor = wasParent;
}

void TControl::FontChanged(TObject*) {
    // Changes to FFont arrive here, including those made directly on the object that Font()
    // returns, so editing the font is enough to detach it from the parent's.
    if (!FTakingParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    if (value && FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED);
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    FTakingParentFont = true;
    // Cleared on an exception too; if the flag stayed set, later changes to the font would no
    // longer count as the control's own.
    TScopeExit undo([&] { FTakingParentFont = false; });
    FFont->Assign(FParent->Font());
}

void TControl::SetShowHint(bool value) {
    FParentShowHint = false;
    if (value == FShowHint) return;
    FShowHint = value;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
    if (value == FParentShowHint) return;
    FParentShowHint = value;
    if (value && FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::ParentShowHintChanged() {
    if (!FParentShowHint || !FParent || FShowHint == FParent->ShowHint()) return;
    // Written directly because SetShowHint would clear FParentShowHint.
    FShowHint = FParent->ShowHint();
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetName(const String& newName) {
    // A caption never set follows the name, as it does for a freshly placed control.
    const bool follow = FControlStyle.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                        Name() == GetText() && !(Owner() && Owner()->ComponentState().Contains(csLoading));
    // A form that names itself while it is made, beside a twin of that name
    // its owner still has, takes a name of its own, as a form read from its
    // file does, instead of failing.
    const auto* form = As<TCustomForm>(this);
    // Only a form with an owner looks for a twin; for other controls the new name goes to the
    // inherited SetName unchanged.
    const TComponent* twin = form && Owner() ? Owner()->FindComponent(newName) : nullptr;
    // A non-null twin implies a non-null form, which makes the form access valid. Finding the form
    // itself under that name is no clash.
    const bool twinMade =
        twin && twin != this && form->FormState().Contains(fsCreating) && !ComponentState().Contains(csDesigning);
    inherited::SetName(twinMade ? UniqueRootName(this, newName) : newName);
    // Uses Name() rather than newName, since a twin may have led to a different name. The test for
    // following ran before the rename, against the old name: text "Button1" on Button1 follows,
    // text "OK" stays.
    if (follow) SetText(Name());
}

// Reads and stores through the virtual GetText and SetTextBuf, so a descendant that keeps its text
// elsewhere is compared and updated correctly. Equal text sends no CM_TEXTCHANGED.
void TControl::SetText(const String& value) {
    if (value == GetText()) return;
    SetTextBuf(value);
    Perform(CM_TEXTCHANGED);
}

void TControl::SetCursor(TCursor value) {
    if (value == FCursor) return;
    FCursor = value;
    Perform(CM_CURSORCHANGED);
}

// ---------------------------------------------------------------- painting and order

void TControl::Invalidate() {
    if (!FParent || !FParent->HandleAllocated() || !FVisible) return;
    const TRect bounds = BoundsRect();
    // The area belongs to the parent's window, as a plain control has none. An opaque control
    // covers its whole area, so the background is not erased first, which avoids flicker.
    InvalidateRect(FParent->Handle(), &bounds, !FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

namespace {

// A window without a parent control (a form) moves among the top-level windows.
void RestackTopLevel(TControl* control, bool topMost) {
    // A control that has neither a parent nor an allocated window is left as it is.
    auto* window = As<TWinControl>(control);
    if (window && window->HandleAllocated())
        SetWindowPos(window->Handle(), topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

void TControl::BringToFront() {
    if (FParent) FParent->SetZOrder(this, true);
    else RestackTopLevel(this, true);
}

void TControl::SendToBack() {
    if (FParent) FParent->SetZOrder(this, false);
    else RestackTopLevel(this, false);
}

// ---------------------------------------------------------------- messages

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Calls the window procedure directly, without the message queue, so the answer is ready on
    // return. Going through FWindowProc lets a replaced procedure see these messages too. Result
    // is 0 unless a handler sets it.
    TMessage message{msg, wParam, lParam, 0};
    FWindowProc(message);
    return message.Result;
}

void TControl::DefaultHandler(TMessage& message) { message.Result = 0; }

void TControl::UpdateMouseInControl(bool inside) { FMouseInControl = inside; }
