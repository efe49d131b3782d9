// The edit's drop-down part: the button at the right end of its client area,
// opening and closing the window a descendant supplies by the button, by
// Alt+Down, Alt+Up and F4, and closing it when the edit is left, moved,
// hidden or the mouse is pressed elsewhere.
#include <algorithm>
#include <cstdlib>
#include <exception>

#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_shapes.h"
#include "lib/entry/edit.h"
#include "lib/entry/edit_button_down.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "lib/groups/image_groups.h"
#include "lib/panels/scroll_bars.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/keys.h"
#include "platform/windows/caret.h"
#include "platform/windows/messages.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

namespace {

// Sets a flag of the drop-down part for one scope.
class TDropFlagScope {
public:
    explicit TDropFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    // Clears the flag whatever it was before, so a scope must not be opened inside another on the
    // same flag.
    ~TDropFlagScope() { FFlag = false; }
    TDropFlagScope(const TDropFlagScope&) = delete;
    TDropFlagScope& operator=(const TDropFlagScope&) = delete;

private:
    bool& FFlag;
};

// Runs `reset` when the scope ends through an exception: a failed press
// leaves the button neither pressed nor looking pressed.
template <class F>
class TDropFailureReset {
public:
    // The count of exceptions in flight is kept from the start, so a scope opened while another
    // exception unwinds does not take that one for its own failure.
    explicit TDropFailureReset(F reset) : FReset(reset), FExceptions(std::uncaught_exceptions()) {}
    ~TDropFailureReset() {
        if (std::uncaught_exceptions() > FExceptions) FReset();
    }
    TDropFailureReset(const TDropFailureReset&) = delete;
    TDropFailureReset& operator=(const TDropFailureReset&) = delete;

private:
    F FReset;
    int FExceptions;
};

// The standard down arrow, for a button whose package holds no arrow image:
// embossed like a disabled image when the edit cannot change, one pixel
// lower and to the right while pressed.
void DrawDropButtonGlyph(TCanvas& canvas, const TRect& button, bool usable, bool pressed) {
    constexpr int GlyphWidth = 7, GlyphHeight = 3;
    // In a button 17 wide and 21 high at 0, 0 the arrow starts at (17 - 7) / 2 = 5 and (21 - 3) /
    // 2 = 9; pressed, at 6 and 10.
    const int shift = pressed ? 1 : 0;
    const int left = button.Left + (button.Width() - GlyphWidth) / 2 + shift;
    const int top = button.Top + (button.Height() - GlyphHeight) / 2 + shift;
    const TRect glyph{left, top, left + GlyphWidth, top + GlyphHeight};
    const auto draw = [&canvas](const TRect& rect, TColor color) {
        DrawShape(canvas, rect, smoFill, shaTriangle, false, sorDown, brsSolid, color, pesSolid, color, 1);
    };
    if (usable) {
        draw(glyph, DefaultColor("Dft_ColText"));
        return;
    }
    // The light copy goes first, one pixel down and right, so the shadow drawn over it leaves just
    // its edge visible.
    draw(TRect{glyph.Left + 1, glyph.Top + 1, glyph.Right + 1, glyph.Bottom + 1}, DefaultColor("Dft_TextDisLight"));
    draw(glyph, DefaultColor("Dft_TextDisShadow"));
}

// The mouse presses that can close an open window at design time, in the client area or on the
// frame.
bool IsDesignPress(Cardinal msg) {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN: return true;
        default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- the button

void TQzCustomEdit::SetButtonDown(TQzEditButtonDown* value) { FButtonDown->Assign(value); }

bool TQzCustomEdit::DropButtonShown() const {
    if (!FButtonDown->Visible()) return false;
    // Focused here is the button's setting, not the edit's state: when it is off the button shows
    // all the time, when on only with focus or mouse. The designer shows it in either case.
    return ComponentState().Contains(csDesigning) || FFocused || FHovered || !FButtonDown->Focused();
}

TRect TQzCustomEdit::DropButtonRect() const {
    // The empty rectangle contains no point, so hit tests fail by themselves and PaintDropButton
    // stops early while no button shows.
    if (!DropButtonShown() || !HandleAllocated()) return TRect{0, 0, 0, 0};
    const TRect client = ClientRect();
    return TRect{client.Right - FButtonDown->Image()->Width(), 0, client.Right, client.Bottom};
}

void TQzCustomEdit::SetDownLook(bool pressed) {
    // Mouse moves call this again and again while the button is held; an unchanged look costs no
    // repaint.
    if (pressed == FDownLook) return;
    FDownLook = pressed;
    if (!HandleAllocated()) return;
    const TRect rect = DropButtonRect();
    InvalidateRect(Handle(), &rect, false);
}

void TQzCustomEdit::PaintDropButton(HDC dc) {
    const TRect rect = DropButtonRect();
    if (rect.Width() <= 0) return;
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(FButtonDown->SetBackGround()->GetColor());
    canvas.FillRect(rect);
    const TColor light = DefaultColor("Dft_3DMLight"), shadow = DefaultColor("Dft_3DShadow");
    // Light above and left makes the button look raised; swapping the two colors makes it look
    // pressed in.
    const TColor topLeft = FDownLook ? shadow : light, bottomRight = FDownLook ? light : shadow;
    canvas.Brush()->SetColor(topLeft);
    canvas.FillRect(TRect{rect.Left, rect.Top, rect.Right, rect.Top + 1});
    canvas.FillRect(TRect{rect.Left, rect.Top, rect.Left + 1, rect.Bottom});
    canvas.Brush()->SetColor(bottomRight);
    canvas.FillRect(TRect{rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom});
    canvas.FillRect(TRect{rect.Right - 1, rect.Top, rect.Right, rect.Bottom});
    const TQzDownImage& image = *FButtonDown->Image();
    const bool usable = IsEffectivelyEnabled() && !IsEffectivelyReadOnly();
    if (!ResolvedImage(image.Image())) {
        DrawDropButtonGlyph(canvas, rect, usable, FDownLook);
    } else {
        // Disabled goes before pressed, so a button of a read-only edit does not show the down
        // image.
        const TQzImageState state = !usable ? istDisabled : FDownLook ? istDown : istUp;
        TRect drawn;
        DrawMemoryImage(canvas, rect, image.Image(), drawn, false, image.Height(), image.Width(), image.Stretch(),
                        image.Transparent(), state, false);
    }
    // The device context belongs to the caller, so the canvas lets go of it before it is
    // destroyed.
    canvas.SetHandle(nullptr);
}

// ---------------------------------------------------------------- opening and closing

void TQzCustomEdit::SetDropDownWindow(TWinControl* window) {
    FDropDownWindow = window;
    // A window freed by its own parent must not stay recorded as open.
    if (window) window->FreeNotification(this);
}

// Returns true when it has called DropDown, even if no window came of it, and false when it closed
// one or got no focus. Callers test FDropDownWindow to learn whether something is open.
bool TQzCustomEdit::ToggleDropDown() {
    const bool designing = ComponentState().Contains(csDesigning);
    if (!designing && !Focused() && CanFocus()) SetFocus();
    // SetFocus can fail or be undone by a handler, so the focus is tested again before anything
    // opens.
    if (!designing && !Focused()) return false;
    const TDropFlagScope guard(FDropGuard);
    if (!FDropDownWindow) {
        DropDown();
        return true;
    }
    // A second click on the button accepts the choice at run time and drops it in the designer.
    CloseUp(!designing);
    if (GetCapture() == Handle()) ReleaseCapture();
    return false;
}

// Also runs with no window open, to give back the mouse and reset the pressed look. The flag scope
// ends before DropDownChanged, which then sees the final state.
void TQzCustomEdit::CloseDropDown(bool accept) {
    if (FDropDownWindow) {
        const TDropFlagScope guard(FDropGuard);
        CloseUp(accept);
    }
    if (GetCapture() == Handle()) ReleaseCapture();
    FDownPressed = false;
    SetDownLook(false);
    DropDownChanged();
}

void TQzCustomEdit::DropDownChanged() {
    const bool open = FDropDownWindow != nullptr;
    // Callers run this after each possible opening or closing; just a real change gets past here,
    // so extra calls do no harm.
    if (open == FDropShownState) return;
    FDropShownState = open;
    if (!HandleAllocated()) return;
    // The text steps back while a list covers the choice, and is all
    // selected again when it closes.
    if (open) {
        // Windows counts caret hides, and each needs its own ShowCaret. The result is kept so that
        // a hide that failed is not matched by a show.
        FCaretHidden = HideCaret(Handle());
        SetSelLength(0);
    } else {
        if (FCaretHidden) ShowCaret(Handle());
        FCaretHidden = false;
        SelectAll();
    }
}

void TQzCustomEdit::OpenByKey() {
    // A handler of the program's own takes the place of DropDown, both here and on a button press.
    if (OnDownClick) OnDownClick(this);
    else {
        const TDropFlagScope guard(FDropGuard);
        DropDown();
    }
    DropDownChanged();
    // Holding the mouse sends presses elsewhere to the edit, which can then close the window.
    if (FDropDownWindow) SetCapture(Handle());
}

// ---------------------------------------------------------------- routing

TPoint TQzCustomEdit::DropDownPoint(TPoint editPoint) const {
    // Needs an open window; callers check that first.
    return FDropDownWindow->ScreenToClient(ClientToScreen(editPoint));
}

void TQzCustomEdit::ForwardToDropDown(UINT msg, WPARAM wParam, TPoint editPoint) {
    // The window may send mouse messages back to the edit while it handles one; the flag stops
    // them from going round in a circle.
    if (!FDropDownWindow || FForwardingToDropDown) return;
    const TDropFlagScope forwarding(FForwardingToDropDown);
    // Remembered to tell a capture the window takes during the message from one that was there
    // before.
    const HWND holder = GetCapture();
    FDropDownWindow->Perform(msg, wParam, PointToLParam(DropDownPoint(editPoint)));
    // A window that takes the mouse on a press would keep it from the edit, which routes it.
    if (!FDropDownWindow || GetCapture() == holder || GetCapture() != FDropDownWindow->Handle()) return;
    // The mouse goes back to its earlier holder, or to nobody if there was none.
    if (holder) SetCapture(holder);
    else ReleaseCapture();
}

// True means the press is used up; false hands it to the edit's normal handling, such as placing
// the caret.
bool TQzCustomEdit::PressOnDropButton(TMessage& message) {
    const TPoint at = LParamToPoint(message.LParam);
    const bool designing = ComponentState().Contains(csDesigning);
    // With a window open the edit holds the mouse, so this press may lie anywhere on the screen
    // and is sorted by place, not taken as a press on the button.
    if (GetCapture() == Handle() && FDropDownWindow) {
        PressWhileOpen(message);
        return true;
    }
    const bool changeable = designing || (CanModify() && !IsEffectivelyReadOnly());
    const bool onButton = PtInRect(DropButtonRect(), at);
    // A press beside the button counts at run time and only for an edit that captures with its
    // drop-down.
    if (!changeable || (!onButton && (designing || !CapturesWithDropDown()))) return false;
    const TDropFailureReset reset([this] {
        FDownPressed = false;
        SetDownLook(false);
    });
    if (onButton && OnDownClick) {
        if (!designing && CanFocus()) SetFocus();
        // If the button already looked pressed before this call, the look is left for the outer
        // caller to take back.
        const bool looked = FDownLook;
        SetDownLook(true);
        OnDownClick(this);
        if (!looked) SetDownLook(false);
        return true;
    }
    if (!designing && !Focused() && CanFocus()) {
        // Tells the focus handling, for the length of SetFocus, that the focus comes from a press.
        const TDropFlagScope fromPress(FFocusFromPress);
        SetFocus();
    }
    // Without the focus nothing opens, yet the press is still used up.
    if (!designing && !Focused()) return true;
    if (!onButton) {
        // A list-only combo box: the whole edit acts as the button.
        if (!FButtonDown->Visible()) return true;
        SetCapture(Handle());
        if (FDropDownWindow) {
            const TDropFlagScope guard(FDropGuard);
            CloseUp(true);
            if (GetCapture() == Handle()) ReleaseCapture();
        } else {
            const TDropFlagScope guard(FDropGuard);
            DropDown();
        }
        // The opening press is passed on to the new window, so the user can drag straight into it
        // with the button held. It does nothing if the window was closed just now.
        ForwardToDropDown(WM_LBUTTONDOWN, message.WParam, at);
        DropDownChanged();
        return true;
    }
    // Set before anything opens; from here on WM_MOUSEMOVE lets the look follow the pointer until
    // the release.
    FDownPressed = true;
    if (CapturesWithDropDown()) SetCapture(Handle());
    SetDownLook(true);
    ToggleDropDown();
    ForwardToDropDown(WM_LBUTTONDOWN, message.WParam, at);
    DropDownChanged();
    // A press that closed the window, or opened none, leaves the button up at once instead of
    // waiting for the release.
    if (!FDropDownWindow) {
        FDownPressed = false;
        SetDownLook(false);
    }
    return true;
}

// Sorts a press into three places: the window's client area gets it forwarded, its scroll bars are
// worked, and a press elsewhere closes the window without accepting.
void TQzCustomEdit::PressWhileOpen(const TMessage& message) {
    const TPoint at = LParamToPoint(message.LParam);
    const TPoint screen = ClientToScreen(at);
    const TPoint inWindow = DropDownPoint(at);
    if (PtInRect(FDropDownWindow->ClientRect(), inWindow)) {
        ForwardToDropDown(message.Msg, message.WParam, at);
        return;
    }
    TRect frame;
    // The frame is in screen coordinates and includes the borders and bars that ClientRect leaves
    // out, so it is compared with the screen point.
    GetWindowRect(FDropDownWindow->Handle(), &frame);
    if (PtInRect(frame, screen)) {
        const LRESULT hit = FDropDownWindow->Perform(WM_NCHITTEST, 0, PointToLParam(screen));
        if (hit == HTVSCROLL || hit == HTHSCROLL || hit == HTQZSCROLLBARS) {
            PressDropDownBars(hit, screen);
            return;
        }
    }
    // Reached from outside the window and also from a part of its frame that is no scroll bar.
    CloseDropDown(false);
}

void TQzCustomEdit::PressDropDownBars(LRESULT hit, TPoint screen) {
    const HWND window = FDropDownWindow->Handle();
    // The window is disabled while the edit routes the mouse, so it has to be enabled, and the
    // capture freed, for its bars to follow a drag.
    EnableWindow(window, true);
    ReleaseCapture();
    FDropDownWindow->Perform(WM_NCLBUTTONDOWN, WPARAM(hit), PointToLParam(screen));
    // Scrolling runs handlers that may close the window, so it is checked before its handle is
    // used again.
    if (!FDropDownWindow) return;
    // The system's bars follow the drag in a loop of their own and are done
    // by now; the library's bars hold the mouse and go on with the moves and
    // the release the edit forwards once it holds the mouse again.
    FBarDrag = GetCapture() == window;
    EnableWindow(window, false);
    // Comes last, after the bars' own capture has been read into FBarDrag.
    SetCapture(Handle());
}

void TQzCustomEdit::ReleaseLeft(TMessage& message) {
    inherited::WndProc(message);
    FDownPressed = false;
    SetDownLook(false);
    const TPoint at = LParamToPoint(message.LParam);
    // Often the release that makes the choice: the window may close during it, hence the fresh
    // check of FDropDownWindow below.
    ForwardToDropDown(WM_LBUTTONUP, message.WParam, at);
    FBarDrag = false;
    if (FDropDownWindow) {
        EnableWindow(FDropDownWindow->Handle(), false);
        TRect frame;
        GetWindowRect(FDropDownWindow->Handle(), &frame);
        // A drag let go outside both the edit and the window closes it without accepting.
        if (!PtInRect(ClientRect(), at) && !PtInRect(frame, ClientToScreen(at))) CloseDropDown(false);
    }
    DropDownChanged();
    // While a window is open the edit keeps the mouse, to close it on a press elsewhere.
    if (FDropDownWindow && !ComponentState().Contains(csDesigning)) SetCapture(Handle());
    else if (GetCapture() == Handle()) ReleaseCapture();
}

bool TQzCustomEdit::WheelToDropDown(TMessage& message) {
    // A window that answers the style query with anything but 0 is not scrolled here, and the
    // message goes on to the edit.
    if (!FDropDownWindow || SendMasterMessage(FDropDownWindow, mmcScrollBarStyle, 0) != 0) return false;
    FDropDownWindow->Perform(WM_MOUSEWHEEL, message.WParam, message.LParam);
    // The window may have closed itself on the wheel message; that counts as handled.
    if (!FDropDownWindow) return true;
    const int delta = GET_WHEEL_DELTA_WPARAM(message.WParam);
    // A delta of 360 is three notches, while a small one such as 40 from a fine wheel still counts
    // as one.
    const int notches = std::abs(delta) <= WHEEL_DELTA ? 1 : std::abs(delta) / WHEEL_DELTA;
    const bool vertical = SendMasterMessage(FDropDownWindow, mmcScrollBarVisible, 1) != 0 ||
                          (GetWindowLong(FDropDownWindow->Handle(), GWL_STYLE) & WS_VSCROLL) != 0;
    // A system set to scroll a page per notch would otherwise send 65535 lines.
    const bool pages = WheelPageScroll();
    const Word code = delta > 0 ? (pages ? SB_PAGEUP : SB_LINEUP) : (pages ? SB_PAGEDOWN : SB_LINEDOWN);
    // Two notches at three lines each send six line steps; a setting of 0 lines still moves one.
    // The loop stops if a step closes the window.
    const int steps = notches * (pages ? 1 : std::max<Integer>(WheelScrollLines(), 1));
    for (int step = 0; step < steps && FDropDownWindow; ++step)
        FDropDownWindow->Perform(vertical ? WM_VSCROLL : WM_HSCROLL, code, 0);
    message.Result = 1;
    return true;
}

bool TQzCustomEdit::SetDropDownCursor(const TMessage& message) {
    // WParam names the window under the pointer, so child windows and the edit's frame keep their
    // own cursors.
    if (ComponentState().Contains(csDesigning) || reinterpret_cast<HWND>(message.WParam) != Handle() ||
        message.LParamLo() != HTCLIENT)
        return false;
    TPoint cursor;
    GetCursorPos(&cursor);
    const bool overButton = PtInRect(DropButtonRect(), ScreenToClient(cursor));
    // Over text that can be edited the normal cursor stays; the button and a text that cannot be
    // typed in get the arrow, unless the edit has a cursor set.
    if (IsTextEditable() && !IsEffectivelyReadOnly() && !overButton) return false;
    ::SetCursor(CursorHandle(Cursor() == crDefault ? crArrow : Cursor()));
    return true;
}

void TQzCustomEdit::HiddenWithDropDown() {
    CloseDropDown(false);
    // A drop-down of the program's own (a palette form) closes as on a press elsewhere.
    if (OnDownClick) NotifyMouseListeners(nullptr, WM_LBUTTONDOWN);
}

void TQzCustomEdit::DesignMouseDown(TControl* control, Cardinal msg) {
    if (!ComponentState().Contains(csDesigning) || !FDropDownWindow || !IsDesignPress(msg)) return;
    // Scrolling the open window must not close it, and the button closes it through
    // ToggleDropDown; closing here first would make that click open it again.
    const bool onBars = control == FDropDownWindow && msg == WM_NCLBUTTONDOWN;
    TPoint cursor;
    GetCursorPos(&cursor);
    const bool onButton = control == this && PtInRect(DropButtonRect(), ScreenToClient(cursor));
    if (onBars || onButton) return;
    {
        const TDropFlagScope guard(FDropGuard);
        CloseUp(true);
    }
    if (GetCapture() == Handle()) ReleaseCapture();
    DropDownChanged();
}

// True ends the message here; false lets the edit handle it as well, even where something was
// already done for it.
bool TQzCustomEdit::HandleDropDownMessage(TMessage& message) {
    const auto onButton = [&] { return PtInRect(DropButtonRect(), LParamToPoint(message.LParam)); };
    switch (message.Msg) {
        case WM_LBUTTONDBLCLK:
            if (!onButton() && !CapturesWithDropDown()) return false;
            // Windows sends the second of two quick clicks as a double click; turned into a press,
            // it toggles the window like the first.
            message.Msg = WM_LBUTTONDOWN;
            return PressOnDropButton(message);
        case WM_RBUTTONDBLCLK:
            if (onButton()) message.Msg = WM_RBUTTONDOWN;
            return false;
        case WM_MBUTTONDBLCLK:
            if (onButton()) message.Msg = WM_MBUTTONDOWN;
            return false;
        case WM_LBUTTONDOWN: return PressOnDropButton(message);
        case WM_MOUSEMOVE:
            // Dragging off the held button lets it rise, and coming back presses it in again.
            if (FDownPressed) SetDownLook(onButton());
            ForwardToDropDown(WM_MOUSEMOVE, message.WParam, LParamToPoint(message.LParam));
            return false;
        case WM_LBUTTONUP: ReleaseLeft(message); return true;
        case WM_RBUTTONDOWN:
            if (!ComponentState().Contains(csDesigning) && CanFocus() && !Focused()) SetFocus();
            return false;
        case WM_MOUSEWHEEL: return WheelToDropDown(message);
        case WM_SETCURSOR:
            if (!SetDropDownCursor(message)) return false;
            message.Result = 1;
            return true;
        case WM_SYSKEYDOWN:
            // Either arrow with Alt opens the window; once one is open the key passes on.
            if ((message.WParam == VK_DOWN || message.WParam == VK_UP) && !FDropDownWindow && DropButtonShown()) {
                OpenByKey();
                return true;
            }
            return false;
        case WM_KEYDOWN:
            // A negative key state means Alt is down, so Alt+F4 is left to close the form.
            if (message.WParam != VK_F4 || GetKeyState(VK_MENU) < 0) return false;
            if (!FDropDownWindow) {
                if (!DropButtonShown()) return false;
                OpenByKey();
                return true;
            }
            CloseDropDown(false);
            // The key that closed the window still goes on to the edit, unlike the one that opens
            // it.
            return false;
        case WM_MOVE:
            // The window would stay where the edit was.
            if (FDropDownWindow) CloseDropDown(false);
            return false;
        case WM_CANCELMODE: CloseDropDown(false); return false;
        case CM_DESIGNHITTEST:
            // The designer lets the button be clicked.
            if (!onButton()) return false;
            message.Result = 1;
            return true;
        case CM_VISIBLECHANGED:
            if (!message.WParam) HiddenWithDropDown();
            return false;
        default: return false;
    }
}
