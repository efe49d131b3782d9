// The edit's drop-down part: the button at the right end of its client area,
// opening and closing the window a descendant supplies by the button, by
// Alt+Down, Alt+Up and F4, and closing it when the edit is left, moved,
// hidden or the mouse is pressed elsewhere.
#include <exception>

#include "lib/drawing/draw_images.h"
#include "lib/entry/edit.h"
#include "lib/entry/edit_button_down.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/image_groups.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/keys.h"
#include "platform/windows/windows.h"

namespace {

// Sets a flag of the drop-down part for one scope.
class TDropFlagScope {
public:
    explicit TDropFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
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

}  // namespace

// ---------------------------------------------------------------- the button

void TQzCustomEdit::SetButtonDown(TQzEditButtonDown* value) {
    FButtonDown->Assign(value);
}

bool TQzCustomEdit::DropButtonShown() const {
    if (!FButtonDown->Visible()) return false;
    return ComponentState().Contains(csDesigning) || FFocused || FHovered || !FButtonDown->Focused();
}

TRect TQzCustomEdit::DropButtonRect() const {
    if (!DropButtonShown() || !HandleAllocated()) return TRect{0, 0, 0, 0};
    const TRect client = ClientRect();
    return TRect{client.Right - FButtonDown->Image()->Width(), 0, client.Right, client.Bottom};
}

void TQzCustomEdit::SetDownLook(bool pressed) {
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
    const TColor topLeft = FDownLook ? shadow : light, bottomRight = FDownLook ? light : shadow;
    canvas.Brush()->SetColor(topLeft);
    canvas.FillRect(TRect{rect.Left, rect.Top, rect.Right, rect.Top + 1});
    canvas.FillRect(TRect{rect.Left, rect.Top, rect.Left + 1, rect.Bottom});
    canvas.Brush()->SetColor(bottomRight);
    canvas.FillRect(TRect{rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom});
    canvas.FillRect(TRect{rect.Right - 1, rect.Top, rect.Right, rect.Bottom});
    const TQzDownImage& image = *FButtonDown->Image();
    const bool usable = IsEffectivelyEnabled() && !IsEffectivelyReadOnly();
    const TQzImageState state = !usable ? istDisabled : FDownLook ? istDown : istUp;
    TRect drawn;
    DrawMemoryImage(canvas, rect, image.Image(), drawn, false, image.Height(), image.Width(), image.Stretch(),
                    image.Transparent(), state, false);
    canvas.SetHandle(nullptr);
}

// ---------------------------------------------------------------- opening and closing

void TQzCustomEdit::SetDropDownWindow(TWinControl* window) {
    FDropDownWindow = window;
    // A window freed by its own parent must not stay recorded as open.
    if (window) window->FreeNotification(this);
}

bool TQzCustomEdit::ToggleDropDown() {
    const bool designing = ComponentState().Contains(csDesigning);
    if (!designing && !Focused() && CanFocus()) SetFocus();
    if (!designing && !Focused()) return false;
    const TDropFlagScope guard(FDropGuard);
    if (!FDropDownWindow) {
        DropDown();
        return true;
    }
    CloseUp(!designing);
    if (GetCapture() == Handle()) ReleaseCapture();
    return false;
}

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
    if (open == FDropShownState) return;
    FDropShownState = open;
    if (!HandleAllocated()) return;
    // The text steps back while a list covers the choice, and is all
    // selected again when it closes.
    if (open) SetSelLength(0);
    else SelectAll();
}

void TQzCustomEdit::OpenByKey() {
    if (OnDownClick) OnDownClick(this);
    else {
        const TDropFlagScope guard(FDropGuard);
        DropDown();
    }
    DropDownChanged();
    if (FDropDownWindow) SetCapture(Handle());
}

// ---------------------------------------------------------------- routing

bool TQzCustomEdit::PressOnDropButton(TMessage& message) {
    const TPoint at = LParamToPoint(message.LParam);
    const bool designing = ComponentState().Contains(csDesigning);
    if (GetCapture() == Handle() && FDropDownWindow) {
        const TPoint screen = ClientToScreen(at);
        const TRect window = FDropDownWindow->BoundsRect();
        const TPoint inWindow = FDropDownWindow->Parent() ? FDropDownWindow->Parent()->ScreenToClient(screen) : screen;
        if (PtInRect(window, inWindow)) return false;
        CloseDropDown(false);
        return true;
    }
    const TRect button = DropButtonRect();
    if (!PtInRect(button, at)) return false;
    if (!designing && !(CanModify() && !IsEffectivelyReadOnly())) return false;
    const TDropFailureReset reset([this] {
        FDownPressed = false;
        SetDownLook(false);
    });
    if (OnDownClick) {
        if (!designing && CanFocus()) SetFocus();
        const bool looked = FDownLook;
        SetDownLook(true);
        OnDownClick(this);
        if (!looked) SetDownLook(false);
        return true;
    }
    if (!designing && !Focused() && CanFocus()) {
        const TDropFlagScope fromPress(FFocusFromPress);
        SetFocus();
    }
    if (!designing && !Focused()) return true;
    FDownPressed = true;
    if (CapturesWithDropDown()) SetCapture(Handle());
    SetDownLook(true);
    ToggleDropDown();
    DropDownChanged();
    if (!FDropDownWindow) {
        FDownPressed = false;
        SetDownLook(false);
    }
    return true;
}

bool TQzCustomEdit::HandleDropDownMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDBLCLK:
            if (!PtInRect(DropButtonRect(), LParamToPoint(message.LParam))) return false;
            message.Msg = WM_LBUTTONDOWN;
            return PressOnDropButton(message);
        case WM_LBUTTONDOWN:
            return PressOnDropButton(message);
        case WM_MOUSEMOVE:
            if (FDownPressed) SetDownLook(PtInRect(DropButtonRect(), LParamToPoint(message.LParam)));
            return false;
        case WM_LBUTTONUP:
            if (!FDownPressed && !FDownLook) return false;
            FDownPressed = false;
            SetDownLook(false);
            DropDownChanged();
            // While a window is open the edit keeps the mouse, to close it on a press elsewhere.
            if (FDropDownWindow && !ComponentState().Contains(csDesigning)) SetCapture(Handle());
            else if (GetCapture() == Handle()) ReleaseCapture();
            return true;
        case WM_RBUTTONDOWN:
            if (!ComponentState().Contains(csDesigning) && CanFocus() && !Focused()) SetFocus();
            return false;
        case WM_SYSKEYDOWN:
            if ((message.WParam == VK_DOWN || message.WParam == VK_UP) && !FDropDownWindow && DropButtonShown()) {
                OpenByKey();
                return true;
            }
            return false;
        case WM_KEYDOWN:
            if (message.WParam != VK_F4 || GetKeyState(VK_MENU) < 0) return false;
            if (!FDropDownWindow) {
                if (!DropButtonShown()) return false;
                OpenByKey();
                return true;
            }
            CloseDropDown(false);
            return false;
        case WM_CANCELMODE:
            CloseDropDown(false);
            return false;
        case CM_VISIBLECHANGED:
            if (!message.WParam) CloseDropDown(false);
            return false;
        default:
            return false;
    }
}
