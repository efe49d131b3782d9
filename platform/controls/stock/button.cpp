/*
 * Implements a push button as a window that tracks its own press and as a control that reacts to
 * the click. Mouse and key messages end in DefaultHandler, which updates FPressed and sends
 * WM_COMMAND to the parent; ReflectToChild turns that into CN_COMMAND for the control, and TButton
 * answers it with Click. Enter, Escape and accelerator keys reach Click directly, without the
 * pressed look. Painting reads the live window style, so a change of default button shows at the
 * next repaint.
 */
#include "platform/controls/stock/button.h"

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/actions.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/graphic_control.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/stock/label.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/draw_text.h"
#include "platform/rtl/scope_exit.h"
#include "platform/graphics/frames.h"
#include "platform/windows/windows.h"

namespace {

const bool buttonRegistered = [] {
    RegisterClass(TButton::StaticClass());
    return true;
}();

}  // namespace

// Sends a parent's notification back to the child it came from, as CN_BASE plus the message
// number, and copies the child's answer into Result. False means that no control was found for the
// message and Result is untouched, so the caller still has to handle it.
bool ReflectToChild(TMessage& message) {
    HWND child = nullptr;
    if (message.Msg == WM_COMMAND) child = reinterpret_cast<HWND>(message.LParam);
    else if (message.Msg == WM_DRAWITEM && message.LParam)
        child = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam)->hwndItem;
    TWinControl* control = child ? FindControl(child) : nullptr;
    if (!control) return false;
    message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
    return true;
}

// ---------------------------------------------------------------- TButtonControl

QZ_DEFINE_CLASS(TButtonControl)

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
    FControlStyle = TControlStyle{csSetCaption, csOpaque, csDoubleClicks};
}

void TButtonControl::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    params.Style |= BS_PUSHBUTTON;
}

DWORD TButtonControl::ButtonStyle() const {
    // Once the window exists its own style counts, because BM_SETSTYLE changes it without touching
    // the control's fields. Before that, CreateParams fills a scratch record; the cast is needed
    // because that method is not const.
    if (FHandle) return static_cast<DWORD>(GetWindowLongPtr(FHandle, GWL_STYLE)) & BS_TYPEMASK;
    TCreateParams params;
    const_cast<TButtonControl*>(this)->CreateParams(params);
    return params.Style & BS_TYPEMASK;
}

void TButtonControl::SetPressed(bool value) {
    // Mouse moves call this repeatedly during a press; without this test each of them would
    // repaint the button.
    if (value == FPressed) return;
    FPressed = value;
    Invalidate();
}

void TButtonControl::NotifyClicked() {
    HWND parent = FHandle ? GetParent(FHandle) : nullptr;
    // The parent's procedure may free this button: nothing of it is used after.
    if (parent) SendMessage(parent, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(FHandle));
}

void TButtonControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        // The button paints all of itself.
        case WM_ERASEBKGND: message.Result = 1; break;
        case CM_TEXTCHANGED:
        case CM_FONTCHANGED:
            Invalidate();
            inherited::Dispatch(message);
            break;
        default: inherited::Dispatch(message); break;
    }
}

// What the button window does by itself, under the control's own handling.
void TButtonControl::DefaultHandler(TMessage& message) {
    if (!FHandle) {
        inherited::DefaultHandler(message);
        return;
    }
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (GetFocus() != FHandle) ::SetFocus(FHandle);
            // With the capture, moves and the release still arrive here after the pointer has left
            // the button.
            SetCapture(FHandle);
            SetPressed(true);
            message.Result = 0;
            return;
        case WM_MOUSEMOVE:
            // During a mouse press the button follows the pointer: unpressed outside, pressed
            // again on return. A press by the space bar ignores the mouse.
            if (GetCapture() == FHandle && !FSpaceDown)
                SetPressed(PtInRect(ClientRect(), LParamToPoint(message.LParam)));
            message.Result = 0;
            return;
        case WM_LBUTTONUP:
            if (GetCapture() == FHandle && !FSpaceDown) {
                // Read before the two calls below, since both can clear FPressed. A release
                // outside the button finds it already false from the last move, so no click is
                // sent.
                const bool clicked = FPressed;
                SetPressed(false);
                ReleaseCapture();
                if (clicked) NotifyClicked();
            }
            message.Result = 0;
            return;
        case WM_CAPTURECHANGED:
            // Losing the capture cancels a mouse press. A space bar press does not depend on the
            // capture and stays.
            if (!FSpaceDown) SetPressed(false);
            break;
        case WM_KEYDOWN:
            if (message.WParam == VK_SPACE) {
                FSpaceDown = true;
                SetPressed(true);
                message.Result = 0;
                return;
            }
            break;
        case WM_KEYUP:
            if (message.WParam == VK_SPACE && FSpaceDown) {
                FSpaceDown = false;
                // FPressed may have been cleared since the key went down, for instance by
                // BM_SETSTATE, and then letting go of the key does not click.
                const bool clicked = FPressed;
                SetPressed(false);
                if (clicked) NotifyClicked();
                message.Result = 0;
                return;
            }
            break;
        case WM_SETFOCUS: Invalidate(); break;
        case WM_KILLFOCUS:
            // A press in progress is dropped with the focus.
            FSpaceDown = false;
            // FSpaceDown has to be false by now, or the WM_CAPTURECHANGED that follows would leave
            // the button pressed. The SetPressed below covers a press that held no capture.
            if (GetCapture() == FHandle) ReleaseCapture();
            SetPressed(false);
            Invalidate();
            break;
        case WM_ENABLE: Invalidate(); break;
        case WM_GETDLGCODE:
            message.Result =
                DLGC_BUTTON | LRESULT(ButtonStyle() == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
            return;
        case BM_SETSTYLE: {
            const LONG_PTR style = GetWindowLongPtr(FHandle, GWL_STYLE);
            const LONG_PTR type = LONG_PTR(message.WParam & BS_TYPEMASK);
            // Replaces the low four bits and keeps the rest: 0x50010000 with type 1 becomes
            // 0x50010001.
            SetWindowLongPtr(FHandle, GWL_STYLE, (style & ~LONG_PTR(BS_TYPEMASK)) | type);
            if (message.LParam) Invalidate();
            message.Result = 0;
            return;
        }
        case BM_GETSTATE:
            message.Result = (FPressed ? LRESULT(BST_PUSHED) : 0) | (GetFocus() == FHandle ? LRESULT(BST_FOCUS) : 0);
            return;
        case BM_SETSTATE:
            SetPressed(message.WParam != 0);
            message.Result = 0;
            return;
        case BM_CLICK:
            message.Result = 0;
            // Clicks without showing a press; a disabled button ignores the message.
            if (IsWindowEnabled(FHandle)) NotifyClicked();
            return;
        default: break;
    }
    inherited::DefaultHandler(message);
}

void TButtonControl::PaintWindow(HDC dc) {
    if (ButtonStyle() != BS_OWNERDRAW) {
        DrawPushButton(dc);
        return;
    }
    // The item can live on the stack because SendMessage returns after the parent has handled it.
    // The parent finds this button again through hwndItem, which is what ReflectToChild looks up.
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    if (FPressed) item.itemState |= ODS_SELECTED;
    if (Focused()) item.itemState |= ODS_FOCUS;
    if (!Enabled()) item.itemState |= ODS_DISABLED;
    item.hwndItem = FHandle;
    item.hDC = dc;
    item.rcItem = ClientRect();
    if (HWND parent = GetParent(FHandle)) SendMessage(parent, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
}

void TButtonControl::DrawPushButton(HDC dc) {
    TCanvas canvas;
    canvas.SetHandle(dc);
    TRect r = ClientRect();
    if (ButtonStyle() == BS_DEFPUSHBUTTON) {
        canvas.Brush()->SetColor(clWindowFrame);
        canvas.FrameRect(r);
        // The default frame takes one pixel on each side, so the face, edge, caption and focus
        // rectangle all move inwards: a 75 by 25 button keeps 73 by 23.
        InflateRect(r, -1, -1);
    }
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(r);
    if (FPressed) {
        canvas.Brush()->SetColor(clBtnShadow);
        canvas.FrameRect(r);
    } else {
        TRect edge = r;
        DrawEdge(canvas.Handle(), edge, EDGE_RAISED, BF_RECT);
    }
    TRect text = r;
    // The caption moves one pixel right and down with the press.
    if (FPressed) OffsetRect(text, 1, 1);
    DrawTextInFont(canvas.Handle(), Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, Font(),
                   Enabled() ? clBtnText : clGrayText);
    if (Focused()) {
        TRect focus = r;
        InflateRect(focus, -3, -3);
        canvas.DrawFocusRect(focus);
    }
    // The dc belongs to the caller, so the canvas lets go of it before it goes out of scope.
    canvas.SetHandle(nullptr);
}

// ---------------------------------------------------------------- TButton

QZ_PUBLISHED(TButton, TButtonControl) {
    prop("Action", &T::Action, &T::SetAction);
    prop("Cancel", &T::Cancel, &T::SetCancel).def(false);
    prop("Caption", &T::Caption, &T::SetCaption).stored(&T::IsCaptionStored);
    prop("Default", &T::Default, &T::SetDefault).def(false);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true).stored(&T::IsEnabledStored);
    prop("Hint", &T::Hint, &T::SetHint).def("").stored(&T::IsHintStored);
    prop("ModalResult", &T::ModalResult, &T::SetModalResult).def(mrNone);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("Visible", &T::Visible, &T::SetVisible).def(true).stored(&T::IsVisibleStored);
    prop("OnClick", &T::OnClick).stored(&T::IsOnClickStored);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // The type bits are cleared first because the type is a number, not a set of flags; OR-ing
    // onto another type would give a third one.
    params.Style = (params.Style & ~DWORD(BS_TYPEMASK)) | (FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

void TButton::CreateWnd() {
    inherited::CreateWnd();
    // Matches the style CreateParams has just given the window. Later focus changes adjust both
    // together in CMFocusChanged.
    FActive = FDefault;
}

void TButton::SetDefault(bool value) {
    if (value == FDefault) return;
    FDefault = value;
    if (!HandleAllocated()) return;
    // Every button of the form works out again which one looks the default.
    if (TCustomForm* form = GetParentForm(this))
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TButton::SetButtonStyle(bool isDefault) {
    // Without a window there is nothing to restyle; CreateParams picks the style from FDefault
    // later. Comparing first avoids a needless repaint. The message replaces the whole button
    // type, so a subclass that uses BS_OWNERDRAW would lose it here unless it overrides this
    // method.
    if (!HandleAllocated()) return;
    const DWORD style = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((static_cast<DWORD>(GetWindowLongPtr(FHandle, GWL_STYLE)) & BS_TYPEMASK) != style)
        SendMessage(FHandle, BM_SETSTYLE, style, 1);
}

void TButton::Click() {
    TCustomForm* form = GetParentForm(this);
    // Set before the handler runs, so that OnClick can still replace it, for example with mrNone.
    if (form) form->SetModalResult(FModalResult);
    // A click that failed does not close the form.
    const TScopeFail keepFormOpen([form] {
        if (form) form->SetModalResult(mrNone);
    });
    inherited::Click();
}

void TButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_DIALOGKEY: CMDialogKey(message); break;
        case CM_DIALOGCHAR: CMDialogChar(message); break;
        case CM_FOCUSCHANGED: CMFocusChanged(message); break;
        case CN_COMMAND:
            if (HIWORD(message.WParam) == BN_CLICKED) Click();
            break;
        default: inherited::Dispatch(message); break;
    }
}

void TButton::CMDialogKey(TMessage& message) {
    const Word key = static_cast<Word>(message.WParam);
    const TShiftState shift = KeyboardShiftState();
    const bool noShift = !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
    // Enter tests FActive, not FDefault, so a focused button takes the key from the default one. A
    // key that does not match, or comes with Shift, Ctrl or Alt, goes on to the inherited
    // handling; Result 1 marks it as used.
    if (((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) && noShift && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    inherited::Dispatch(message);
}

void TButton::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<char32_t>(message.WParam), Caption()) && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    inherited::Dispatch(message);
}

void TButton::CMFocusChanged(TMessage& message) {
    auto* focused = reinterpret_cast<TWinControl*>(message.LParam);
    // At most one button of a form should look the default. If OK is the default and Cancel gets
    // the focus, Cancel turns active and OK turns plain; when the focus moves on to an edit, each
    // button falls back to its FDefault and OK is active again.
    FActive = Is<TButton>(focused) ? focused == this : FDefault;
    SetButtonStyle(FActive);
}
