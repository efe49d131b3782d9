/*
 * Runs a form's life from design text to window: AfterConstruction reads and scales the design and
 * then fires OnCreate, CreateParams turns the border and style settings into window styles, and
 * ShowingChanged fires OnShow, places the window and only then shows it. Window messages arrive in
 * Dispatch, which keeps the window state, activation and closing in step with the fields. Focus is
 * remembered in FActiveControl, which outlives deactivation, and in FFocusedControl, which decides
 * who gets CM_EXIT and CM_ENTER. ShowModal runs its own message loop on FModalResult, and Close
 * and CloseModal share that field with it.
 */
#include "platform/controls/core/form.h"

#include <algorithm>
#include <vector>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form_texts.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

// The constant exists only for its initialiser, which registers TForm while static objects are
// being set up.
const bool formClassesRegistered = [] {
    RegisterClasses({TForm::StaticClass()});
    return true;
}();

}  // namespace

// Climbs to the outermost control, so a control on a form embedded in another form gets the outer
// form, not the embedded one. The result is null when the outermost control is not a form.
TCustomForm* GetParentForm(const TControl* control) {
    const TControl* top = control;
    while (top && top->Parent()) top = top->Parent();
    return const_cast<TCustomForm*>(As<TCustomForm>(top));
}

// The def values repeat what the constructor and the field initialisers set, such as bsSizeable,
// clBtnFace and dmActiveForm. Change both together, or a form file that leaves a property out no
// longer means the value the form starts with.
QZ_PUBLISHED(TCustomForm, TScrollingWinControl) {
    prop("ActiveControl", &T::ActiveControl, &T::SetActiveControl);
    prop("BorderIcons", &T::BorderIcons, &T::SetBorderIcons).def(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bsSizeable);
    prop("HelpFile", &T::HelpFile, &T::SetHelpFile).def("");
    prop("Caption", &T::Caption, &T::SetCaption);
    prop("ClientHeight", &T::ClientHeight, &T::SetClientHeight).stored(false);
    prop("ClientWidth", &T::ClientWidth, &T::SetClientWidth).stored(false);
    prop("Color", &T::Color, &T::SetColor).idents("TColor").def(clBtnFace);
    prop("ParentColor", &T::ParentColor, &T::SetParentColor).def(false);
    prop("FormStyle", &T::FormStyle, &T::SetFormStyle).def(fsNormal);
    prop("TileMode", &T::TileMode, &T::SetTileMode).def(tbHorizontal);
    prop("KeyPreview", &T::KeyPreview, &T::SetKeyPreview).def(false);
    prop("Icon", &T::Icon, &T::SetIcon);
    prop("OldCreateOrder", &T::OldCreateOrder, &T::SetOldCreateOrder).def(false);
    prop("PixelsPerInch", &T::PixelsPerInch, &T::SetPixelsPerInch);
    prop("Scaled", &T::Scaled, &T::SetScaled).def(true);
    prop("Position", &T::Position, &T::SetPosition).def(poDesigned);
    prop("DefaultMonitor", &T::DefaultMonitor, &T::SetDefaultMonitor).def(dmActiveForm);
    prop("TextHeight", &T::TextHeight, &T::SetTextHeight);
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("WindowState", &T::WindowState, &T::SetWindowState).def(wsNormal);
    prop("OnActivate", &T::OnActivate);
    prop("OnClose", &T::OnClose);
    prop("OnCloseQuery", &T::OnCloseQuery);
    prop("OnCreate", &T::OnCreate);
    prop("OnDeactivate", &T::OnDeactivate);
    prop("OnDestroy", &T::OnDestroy);
    prop("OnHide", &T::OnHide);
    prop("OnPaint", &T::OnPaint);
    prop("OnShow", &T::OnShow);
    prop("OnShortCut", &T::OnShortCut);
}

QZ_DEFINE_CLASS(TForm)

TCustomForm::TCustomForm(TComponent* owner)
    : TScrollingWinControl(owner), FCanvas(std::make_unique<TControlCanvas>()), FIcon(std::make_unique<TIcon>()) {
    // Stays set until AfterConstruction has read and scaled the design, so code running in between
    // can tell that the form is unfinished.
    FFormState.Include(fsCreating);
    FCanvas->SetControl(this);
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetBounds(0, 0, 320, 240);
    // Paired with RemoveForm in the destructor. ShowModal finds the windows it has to disable
    // through this list.
    Screen->AddForm(this);
}

// Runs ahead of the destructors because DoDestroy is virtual and an OnDestroy handler may use
// members of the derived form, which are gone by the time ~TCustomForm runs.
void TCustomForm::BeforeDestruction() { DoDestroy(); }

TCustomForm::~TCustomForm() {
    // While still a form, so that the MDI client hears of the document window
    // going and a replaced window procedure sees WM_DESTROY of a form that is
    // still one, with the components it owns already marked as going.
    Destroying();
    if (HandleAllocated()) DestroyHandle();
    // Comes after the window is destroyed, so messages sent during DestroyHandle still find the
    // form in the screen's list.
    Screen->RemoveForm(this);
    Application->FormDestroyed(this);
    FCanvas->FreeHandle();
}

void TCustomForm::AfterConstruction() {
    // Only a design has a resolution to scale from.
    if (ReadFormText()) ScaleToScreen();
    // Cleared before DoCreate, so an OnCreate handler sees a form that no longer counts as being
    // created.
    FFormState.Exclude(fsCreating);
    DoCreate();
}

bool TCustomForm::ReadFormText() {
    // Alignment waits until the whole text is read, so controls are not laid out against a
    // half-read form. The scope exit lifts the hold even when reading throws.
    DisableAlign();
    bool read = false;
    TScopeExit enableAlign([&] { EnableAlign(); });
    read = ReadRegisteredFormTexts(this, TCustomForm::StaticClass());
    return read;
}

// Scales by screen resolution over design resolution. A form designed at 96 with a client width of
// 400 becomes MulDiv(400, 144, 96) = 600 wide on a screen of 144. A form that is not Scaled, has
// no positive design resolution or already matches the screen is left alone.
void TCustomForm::ScaleToScreen() {
    const int screenPixels = Screen->PixelsPerInch();
    if (!FScaled || FPixelsPerInch <= 0 || FPixelsPerInch == screenPixels) return;
    const int m = screenPixels, d = FPixelsPerInch;
    // Measured before anything is scaled, so the new client size comes from the design's size
    // whatever scaling the controls and the font does to the form meanwhile.
    const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
    DisableAlign();
    {
        TScopeExit enableAlign([&] { EnableAlign(); });
        for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(m, d);
        Font()->SetHeight(MulDiv(Font()->Height(), m, d));
        // Where the form stands on the screen is the screen's business, not the design's.
        SetClientWidth(MulDiv(clientWidth, m, d));
        SetClientHeight(MulDiv(clientHeight, m, d));
    }
    // Records that the form now has the screen's resolution, so a second call returns at once
    // instead of scaling twice.
    FPixelsPerInch = screenPixels;
}

void TCustomForm::SetIcon(TIcon* value) { FIcon->Assign(value); }

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

// The caller puts its default into action beforehand. Without a handler that default stands, and a
// handler may replace it, with caNone keeping the form open.
void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::GetChildren(const TGetChildProc& proc, TComponent* root) {
    inherited::GetChildren(proc, root);
    // When something else is the root being written, the form passes on only what the inherited
    // method finds and leaves out its own non-visual components.
    if (root != this) return;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        if (!component->HasParent()) proc(component);
    }
}

// Clears both focus pointers when their control is freed. This relies on the FreeNotification
// calls made wherever the pointers are set to a control; a new place that sets them needs the same
// call.
void TCustomForm::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FActiveControl) FActiveControl = nullptr;
    if (component == FFocusedControl) FFocusedControl = nullptr;
}

// ---------------------------------------------------------------- the window

void TCustomForm::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // An embedded form keeps the child window styles that the inherited method chose, so border
    // style and icons have no effect on it.
    if (Parent()) return;
    if (FFormStyle == fsMDIChild) {
        MDIChildParams(params);
        return;
    }
    // Removing WS_VISIBLE keeps the window hidden when it is made. ShowingChanged shows it later,
    // after OnShow and the placement.
    params.Style &= ~DWORD(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    params.WndParent = ParentWindow();
    switch (FBorderStyle) {
        case bsNone: params.Style |= WS_POPUP; break;
        case bsSingle:
        case bsToolWindow: params.Style |= WS_CAPTION; break;
        case bsSizeable:
        case bsSizeToolWin: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
        case bsDialog:
            params.Style |= WS_POPUP | WS_CAPTION;
            params.ExStyle |= WS_EX_DLGMODALFRAME;
            break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) params.ExStyle |= WS_EX_TOOLWINDOW;
    // The minimise and maximise boxes need biSystemMenu as well as a bsSingle or bsSizeable
    // border. With the default icons, bsSizeable gets the caption, sizing frame, system menu and
    // both boxes, while bsDialog gets only the caption, dialog frame and system menu.
    if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
        params.Style |= WS_SYSMENU;
        if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
            if (FBorderIcons.Contains(biMinimize)) params.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize)) params.Style |= WS_MAXIMIZEBOX;
        }
    }
    if (FFormStyle == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
}

void TCustomForm::SetParent(TWinControl* value) {
    if (value == Parent()) return;
    // A form that moves between top level and a parent changes its kind of window.
    if (HandleAllocated()) DestroyHandle();
    inherited::SetParent(value);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // CreateParams is where the border style takes effect, so the window has to be made again.
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
    if (value == FBorderIcons) return;
    FBorderIcons = value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
    if (value == FFormStyle) return;
    const bool changesKind =
        value == fsMDIChild || value == fsMDIForm || FFormStyle == fsMDIChild || FFormStyle == fsMDIForm;
    // Stored before RecreateWnd because CreateParams reads the field to choose the kind of window.
    FFormStyle = value;
    if (changesKind) {
        RecreateWnd();
        return;
    }
    // Between fsNormal and fsStayOnTop only the z-order differs, so the existing window is kept.
    // Without a window nothing is needed here, as CreateParams adds WS_EX_TOPMOST later.
    if (HandleAllocated() && !Parent())
        SetWindowPos(FHandle, value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState value) {
    if (value == FWindowState) return;
    FWindowState = value;
    // A form about to show, whose settings ask for a state as it shows, takes
    // it once it is placed: showing it in that state now would let the
    // placement move a maximised window off the area it fills.
    if (!HandleAllocated() || !Showing() || Parent() || !FFormState.Contains(fsVisible)) return;
    // Indexed by TWindowState, so the order must stay wsNormal, wsMinimized, wsMaximized. The
    // WM_SIZE that follows comes back through Dispatch, which sets the same field.
    static constexpr int commands[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
    ShowWindow(FHandle, commands[value]);
}

TRect TCustomForm::DefaultArea(bool workArea) const {
    const TCustomForm* other = nullptr;
    if (FDefaultMonitor == dmMainForm) other = Application->MainForm();
    if (FDefaultMonitor == dmActiveForm) other = Screen->ActiveForm();
    const TScreenMonitor* monitor = nullptr;
    // A main or active form that does not exist, or is this form itself, gives no monitor to
    // follow, so the primary one is used. With dmDesktop no monitor is chosen at all and the
    // screen-wide rectangle is returned.
    if (FDefaultMonitor == dmPrimary || (FDefaultMonitor != dmDesktop && (!other || other == this)))
        monitor = Screen->PrimaryMonitor();
    else if (other && other != this) monitor = other->Monitor();
    if (!monitor) return workArea ? Screen->WorkAreaRect() : Screen->DesktopRect();
    return workArea ? monitor->WorkareaRect() : monitor->BoundsRect();
}

namespace {

// Where the next form placed by the window system goes: one caption lower
// and to the right of the last, back to the corner when it would leave the area.
int defaultPlaceStep = 0;

// The counter is shared by top-level forms and MDI children. With a step of 30, an area of 1000 by
// 800 at 0,0 and a form of 750 by 600, places run from 0,0 to 180,180. The next, 210,210, would
// end at 810, below the area, so the form goes to the corner and the one after it to 30,30.
TPoint NextDefaultPlace(const TRect& area, TSize size) {
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    TPoint place{area.Left + defaultPlaceStep * step, area.Top + defaultPlaceStep * step};
    if (place.X + size.cx > area.Right || place.Y + size.cy > area.Bottom) {
        defaultPlaceStep = 0;
        place = area.TopLeft();
    }
    ++defaultPlaceStep;
    return place;
}

// The MDI frame's client area, in the coordinates its children are placed in.
TRect MDIClientArea() {
    TRect area{};
    const TCustomForm* frame = Application->MainForm();
    // Without a main form or its MDI client window the area stays empty.
    if (frame && frame->ClientHandle()) GetClientRect(frame->ClientHandle(), &area);
    return area;
}

}  // namespace

// The window system chooses a place once, when the form's window is first
// made: where the program puts the form after that, before it shows (a
// stored place, a centring) or while it is hidden, stands.
void TCustomForm::PlaceByWindowSystem() {
    if (Parent() || FPlacedByWindowSystem) return;
    if (FPosition != poDefault && FPosition != poDefaultPosOnly && FPosition != poDefaultSizeOnly) return;
    // Set once and not cleared here, so making the window again, as after a border change, does
    // not move a form that the user or the program has since placed.
    FPlacedByWindowSystem = true;
    int left = Left(), top = Top(), width = Width(), height = Height();
    const bool child = FFormStyle == fsMDIChild;
    const TRect area = child ? MDIClientArea() : DefaultArea(true);
    // poDefaultPosOnly keeps the form's own size. Otherwise a work area of 1920 by 1040 gives a
    // form of 1440 by 780, and that new size is what the cascading below has to fit in.
    if (FPosition != poDefaultPosOnly) {
        // The window system's default size: three quarters of the work area.
        width = area.Width() * 3 / 4;
        height = area.Height() * 3 / 4;
    }
    if (FPosition != poDefaultSizeOnly) {
        // Children often outsize their client: their corners stay in its
        // upper left half, so that each shows its caption and some of itself.
        const TSize room = child ? TSize{area.Width() / 2, area.Height() / 2} : TSize{width, height};
        const TPoint place = NextDefaultPlace(area, room);
        left = place.X;
        top = place.Y;
    }
    SetBounds(left, top, width, height);
}

// Only the centring positions move the form here; the size is never changed. The centring is
// recomputed at each showing, so a form moved by the user returns to the centre when it is hidden
// and shown again.
void TCustomForm::PlaceForShowing() {
    if (Parent()) return;
    int left = Left(), top = Top();
    const int width = Width(), height = Height();
    switch (FPosition) {
        case poMainFormCenter:
        case poOwnerFormCenter: {
            TCustomForm* center = FPosition == poMainFormCenter ? Application->MainForm() : As<TCustomForm>(Owner());
            // Without a form to centre on, or when that form is this one, the monitor's full
            // bounds are used. An area starting at 100 and 800 wide puts a form 300 wide at 100 +
            // 250 = 350. A form wider than the area gets a negative offset and sticks out equally
            // on both sides.
            const TRect area = center && center != this ? center->BoundsRect() : DefaultArea(false);
            left = area.Left + (area.Width() - width) / 2;
            top = area.Top + (area.Height() - height) / 2;
            break;
        }
        case poScreenCenter:
        case poDesktopCenter: {
            const TRect area = FPosition == poDesktopCenter ? Screen->DesktopRect() : DefaultArea(false);
            left = area.Left + (area.Width() - width) / 2;
            top = area.Top + (area.Height() - height) / 2;
            break;
        }
        default: return;
    }
    SetBounds(left, top, width, height);
}

void TCustomForm::ShowingChanged() {
    if (Parent()) {
        if (Showing()) DoShow();
        else DoHide();
        // An embedded form is shown in its place, without moving, raising or activating it.
        SetWindowPos(
            FHandle, nullptr, 0, 0, 0, 0,
            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (Showing() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        return;
    }
    if (Showing()) {
        FFormState.Include(fsShowing);
        {
            TScopeExit exclude([&] { FFormState.Exclude(fsShowing); });
            // OnShow runs before placing and showing, so a size, Position or WindowState set in
            // the handler is used by the steps below.
            DoShow();
        }
        PlaceForShowing();
        static constexpr int commands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
        ShowWindow(FHandle, commands[FWindowState]);
        // From here on SetWindowState acts on the window at once; before this it only stores the
        // state, which the ShowWindow above picks up.
        FFormState.Include(fsVisible);
        if (FFormStyle == fsMDIChild) ActivateAsMDIChild();
    } else {
        DoHide();
        ShowWindow(FHandle, SW_HIDE);
        FFormState.Exclude(fsVisible);
    }
}

void TCustomForm::PaintWindow(HDC dc) {
    TCanvasOnPaintDC onDC(*FCanvas, dc);
    // Font and brush colour are set anew for each paint, so what an OnPaint handler left in them
    // does not carry over to the next one.
    FCanvas->Font()->Assign(Font());
    FCanvas->Brush()->SetColor(Color());
    Paint();
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

// ---------------------------------------------------------------- focus

bool TCustomForm::CanFocus() const {
    // A top-level form is judged by its own Visible and Enabled alone, while an embedded one also
    // follows the inherited rules.
    if (Parent()) return inherited::CanFocus();
    return Visible() && Enabled();
}

void TCustomForm::SetFocus() {
    if (Parent()) {
        inherited::SetFocus();
        return;
    }
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // Activates the window rather than focusing it. The WM_ACTIVATE that follows lets WMActivate
    // choose the control that gets the focus.
    SetActiveWindow(Handle());
}

void TCustomForm::SetActiveControl(TWinControl* value) {
    if (value == FActiveControl) return;
    // While the form file is being read, the control may not yet be ready to take the focus, so it
    // is stored unchecked and the focus is not moved.
    if (value && !ComponentState().Contains(csLoading)) {
        if (GetParentForm(value) != this || !value->CanFocus())
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
    }
    if (value) value->FreeNotification(this);
    FActiveControl = value;
    // On an inactive form the control is only remembered, and WMActivate gives it the focus later.
    if (value && FActive && HandleAllocated() && !ComponentState().Contains(csLoading)) ::SetFocus(value->Handle());
}

void TCustomForm::FocusControl(TWinControl* control) {
    if (!control->CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (control != this) {
        control->FreeNotification(this);
        FActiveControl = control;
    }
    // Compares with the root window so that a form embedded in the active window counts as active
    // too. Otherwise the control just stays remembered in FActiveControl.
    if (HandleAllocated() && Showing() && GetActiveWindow() == GetAncestor(FHandle, GA_ROOT))
        ::SetFocus(control->Handle());
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
    // The form itself taking the focus hands it on to its active control.
    if (control == this && FActiveControl && FActiveControl->CanFocus()) {
        ::SetFocus(FActiveControl->Handle());
        return;
    }
    if (control && FFormStyle == fsMDIChild) ActivateAsMDIChild();
    if (control == FFocusedControl) {
        // Coming back to this form: the screen follows even though the form's own focus stayed.
        if (control && !control->ComponentState().Contains(csDestroying)) Screen->SetActiveControl(this, control);
        return;
    }
    // Both fields change before any message goes out, so CM_EXIT and CM_ENTER handlers already see
    // the new state. Moving from an edit in one panel to an edit in another sends CM_EXIT to the
    // old edit and its panel, then CM_ENTER to the new panel and its edit. The form itself gets
    // neither.
    TWinControl* old = FFocusedControl;
    FFocusedControl = control;
    if (control) control->FreeNotification(this);
    // When the form itself takes the focus, the remembered control is kept, so a later activation
    // can return to it. A null control clears it.
    if (control != this) FActiveControl = control;
    // Exits from the old control outwards, up to a common parent.
    for (TWinControl* c = old; c && c != this && !c->ContainsControl(control); c = c->Parent()) {
        c->Perform(CM_EXIT);
        // A handler that moved the focus has already caused a nested call that sent the messages
        // for the new control, so the rest of this one would be out of date.
        if (FFocusedControl != control) return;
    }
    // Gathered from the control outwards, then walked backwards so that containers are entered
    // before what they hold.
    std::vector<TWinControl*> entered;
    for (TWinControl* c = control; c && c != this && !(old && c->ContainsControl(old)); c = c->Parent())
        entered.push_back(c);
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        (*it)->Perform(CM_ENTER);
        if (FFocusedControl != control) return;
    }
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    Screen->SetActiveControl(this, control);
}

void TCustomForm::WMActivate(TMessage& message) {
    // The high word tells whether the window is minimised, so only the low word is compared.
    if (LOWORD(message.WParam) != WA_INACTIVE) {
        FActive = true;
        Screen->SetActiveForm(this);
        // An MDI frame hands the focus to its active child's window rather than to a control of
        // its own.
        if (TCustomForm* child = ActiveMDIChild(); child && child->HandleAllocated()) {
            ::SetFocus(child->Handle());
            Perform(CM_ACTIVATE);
            return;
        }
        // The remembered control may have been hidden or disabled since, in which case the search
        // starts over from the beginning of the tab order.
        TWinControl* target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl : nullptr;
        if (!target) target = FindNextControl(nullptr, true, true, false);
        if (target && target->HandleAllocated()) ::SetFocus(target->Handle());
        else DefaultHandler(message);
        Perform(CM_ACTIVATE);
    } else {
        FActive = false;
        DefaultHandler(message);
        Perform(CM_DEACTIVATE);
    }
}

void TCustomForm::WMNextDlgCtl(TMessage& message) {
    if (LOWORD(message.LParam)) {
        // wParam names the control to focus.
        if (TWinControl* control = FindControl(reinterpret_cast<HWND>(message.WParam)); control && control->CanFocus())
            control->SetFocus();
        return;
    }
    SelectNext(FActiveControl, message.WParam == 0, true);
}

void TCustomForm::SendCancelMode(TControl* sender) {
    if (FActive && FActiveControl) FActiveControl->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(sender));
    // Limited to a capture held by this form or a window inside it, so a mouse action in another
    // form goes on undisturbed.
    if (HWND capture = GetCapture(); capture && (capture == FHandle || IsChild(FHandle, capture)))
        SendMessage(capture, WM_CANCELMODE, 0, 0);
}

void TCustomForm::CMDialogKey(TMessage& message) {
    const Word key = static_cast<Word>(message.WParam);
    const TShiftState shift = KeyboardShiftState();
    // Tab combined with Ctrl or Alt is not treated as navigation and falls through to the
    // controls.
    if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        SelectNext(FActiveControl, !shift.Contains(ssShift), true);
        message.Result = 1;
        return;
    }
    // Arrow keys move only among the controls sharing the active control's parent, while Tab moves
    // through the whole form.
    if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && FActiveControl) {
        if (TWinControl* parent = FActiveControl->Parent())
            parent->SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN, false);
        message.Result = 1;
        return;
    }
    Broadcast(message);
}

void TCustomForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_ACTIVATE: WMActivate(message); break;
        case WM_NEXTDLGCTL: WMNextDlgCtl(message); break;
        case CM_ACTIVATE:
            FFormState.Include(fsActivated);
            Activate();
            break;
        case CM_DEACTIVATE: Deactivate(); break;
        case WM_MDIACTIVATE: WMMDIActivate(message); break;
        // Not passed on to the inherited handling, because the default response to WM_CLOSE
        // destroys the window, and Close may decide to hide the form or keep it open.
        case WM_CLOSE: Close(); break;
        case WM_SIZE:
            // Follows what the user does with the caption buttons. A restored size counts only
            // when the window is visible; otherwise a resize while the form is still hidden would
            // overwrite a wsMaximized waiting for ShowingChanged.
            if (!Parent()) {
                if (message.WParam == SIZE_MINIMIZED) FWindowState = wsMinimized;
                else if (message.WParam == SIZE_MAXIMIZED) FWindowState = wsMaximized;
                else if (IsWindowVisible(FHandle)) FWindowState = wsNormal;
            }
            inherited::Dispatch(message);
            break;
        case CM_SHOWINGCHANGED: ShowingChanged(); break;
        case CM_DIALOGKEY: CMDialogKey(message); break;
        // No member may be touched after this, so the case leaves the switch straight away.
        case CM_RELEASE: delete this; break;
        default: inherited::Dispatch(message); break;
    }
}

// ---------------------------------------------------------------- showing and closing

void TCustomForm::Show() {
    SetVisible(true);
    // Setting Visible changes nothing on a form already shown, so raising the window is what makes
    // a second Show bring it forward.
    if (HandleAllocated() && !Parent()) BringWindowToTop(FHandle);
}

TScreenMonitor* TCustomForm::Monitor() const {
    if (FHandle) return Screen->MonitorFromWindow(FHandle);
    return Screen->MonitorFromRect(BoundsRect());
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // Only ends the wait. The loop in ShowModal then calls CloseModal, which asks OnCloseQuery and
    // OnClose, so asking here would ask twice.
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    // This is the action when OnClose does not change it: an ordinary form hides, an MDI child
    // minimises if it has the minimise icon and otherwise stays open.
    TCloseAction action = FFormStyle == fsMDIChild ? (FBorderIcons.Contains(biMinimize) ? caMinimize : caNone) : caHide;
    DoClose(action);
    if (action == caNone) return;
    // For the main form any action but caNone ends the program, even caMinimize or caHide.
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
        case caHide: Hide(); break;
        case caMinimize: SetWindowState(wsMinimized); break;
        case caFree: Release(); break;
        default: break;
    }
}

// Runs after something has set FModalResult. If OnCloseQuery or OnClose refuses, the result goes
// back to mrNone and the loop in ShowModal keeps waiting.
void TCustomForm::CloseModal() {
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone) FModalResult = mrNone;
    else if (action == caFree) Release();
}

// Posted rather than deleted on the spot, because the caller is often a handler of this form or of
// one of its controls that still has to return.
void TCustomForm::Release() { PostMessage(Handle(), CM_RELEASE, 0, 0); }

TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || FFormState.Contains(fsModal) || FFormStyle == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    if (GetCapture()) SendMessage(GetCapture(), WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    HWND previous = GetActiveWindow();
    // Every other form waits while this one is shown.
    std::vector<HWND> disabled;
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* form = Screen->CustomForms(i);
        if (form == this || !form->HandleAllocated() || form->Parent()) continue;
        // Only windows enabled at this moment are disabled and listed. With one modal form opened
        // from another, the windows that the outer one disabled are not on the inner one's list
        // and stay disabled when the inner one closes.
        if (IsWindowVisible(form->FHandle) && IsWindowEnabled(form->FHandle)) {
            EnableWindow(form->FHandle, false);
            disabled.push_back(form->FHandle);
        }
    }
    // The form stays above the window it keeps waiting, as a window the
    // desktop is told belongs to it: the active one, else the main form.
    // An owner of its own is left as it is.
    HWND lentOwner = nullptr;
    if (!GetWindow(Handle(), GW_OWNER)) {
        HWND owner = previous ? GetAncestor(previous, GA_ROOT) : nullptr;
        TCustomForm* main = Application->MainForm();
        if ((!owner || !IsWindowVisible(owner)) && main && main != this && main->HandleAllocated())
            owner = main->Handle();
        if (owner && owner != FHandle && IsWindowVisible(owner)) {
            SetWindowLongPtr(FHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
            lentOwner = owner;
        }
    }
    // Windows are enabled before the former active one is activated again, since it may be among
    // those disabled here. That window may have been destroyed meanwhile, hence the IsWindow test.
    auto restore = [&] {
        if (lentOwner && HandleAllocated()) SetWindowLongPtr(FHandle, GWLP_HWNDPARENT, 0);
        for (HWND window : disabled) EnableWindow(window, true);
        FFormState.Exclude(fsModal);
        if (previous && IsWindow(previous)) SetActiveWindow(previous);
    };
    FFormState.Include(fsModal);
    // Clears the answer of an earlier showing, which would otherwise end the loop before it began.
    FModalResult = mrNone;
    const TScopeExit restoreOthers(restore);
    // Declared after restoreOthers and so run before it: when an exception leaves the loop, the
    // form is hidden first and the other windows are enabled afterwards.
    const TScopeFail hideOnFailure([this] {
        if (HandleAllocated()) Hide();
    });
    // A form open when the program is told to end gives way; one shown on
    // the way out (a file that could not be written as the windows went)
    // waits for its answer like any other.
    const bool shownWhileEnding = Application->Terminated();
    Show();
    // A result set during Show, for example by OnShow, skips the loop and so CloseModal too. The
    // end of the program also leaves without CloseModal, so OnCloseQuery cannot hold it up here.
    while (FModalResult == mrNone) {
        Application->HandleMessage();
        if (Application->Terminated() && !shownWhileEnding) FModalResult = mrCancel;
        else if (FModalResult != mrNone) CloseModal();
    }
    // Read before Hide, because an OnHide handler could change the field.
    const TModalResult result = FModalResult;
    Hide();
    return result;
}
