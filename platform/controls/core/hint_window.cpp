/*
 * Shows a short text in a small topmost popup that never takes the activation. A caller gets the
 * size from CalcHintRect, moves that rectangle to the wanted place and passes it to ActivateHint,
 * which keeps it on the monitor and paints at once. Measuring and painting use the same font and
 * wrapping flags, so that lines break alike in both.
 */
#include "platform/controls/core/hint_window.h"

#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/draw_text.h"
#include "platform/windows/metrics.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(THintWindow)

String GetShortHint(const String& hint) {
    const size_t bar = hint.find('|');
    return bar == String::npos ? hint : hint.substr(0, bar);
}

String GetLongHint(const String& hint) {
    // Only the first bar divides: "a|b|c" gives the short hint "a" and the long one "b|c".
    const size_t bar = hint.find('|');
    return bar == String::npos ? hint : hint.substr(bar + 1);
}

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
    SetVisible(false);
    SetColor(clInfoBk);
    SetParentFont(false);
    Font()->SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // Assigned, not added: the child style a control would normally have must not remain on a
    // popup.
    params.Style = WS_POPUP | WS_BORDER;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    params.WndParent = nullptr;
    // The hint covers other windows only briefly: they need not repaint.
    params.WindowClassStyle |= CS_SAVEBITS;
}

TRect THintWindow::CalcHintRect(int maxWidth, const String& hint, void*) {
    // The screen's context serves for measuring, so the hint needs no window yet.
    HDC dc = GetDC(nullptr);
    TCanvas measure;
    measure.SetHandle(dc);
    measure.Font()->Assign(Font());
    TRect r{0, 0, std::max(maxWidth, 1), 0};
    DrawText(measure.Handle(), hint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    measure.SetHandle(nullptr);
    ReleaseDC(nullptr, dc);
    // The border and a little space around the text.
    r.Right += 6;
    r.Bottom += 2;
    return r;
}

void THintWindow::ActivateHint(TRect rect, const String& hint) { ActivateHintData(rect, hint, nullptr); }

void THintWindow::ActivateHintData(TRect rect, const String& hint, void*) {
    SetCaption(hint);
    MONITORINFO monitor;
    if (GetMonitorInfo(MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST), &monitor)) {
        const TRect& area = monitor.rcWork;
        // Right and bottom come first, so left and top win when the hint is larger than the area.
        // In an area 1920 wide, 1900 to 2000 becomes 1820 to 1920, while 0 to 2000 moves to -80
        // and then back to 0.
        if (rect.Right > area.Right) OffsetRect(rect, area.Right - rect.Right, 0);
        if (rect.Bottom > area.Bottom) OffsetRect(rect, 0, area.Bottom - rect.Bottom);
        if (rect.Left < area.Left) OffsetRect(rect, area.Left - rect.Left, 0);
        if (rect.Top < area.Top) OffsetRect(rect, 0, area.Top - rect.Top);
    }
    SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    SetWindowPos(Handle(), HWND_TOPMOST, rect.Left, rect.Top, rect.Width(), rect.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
    Update();
}

void THintWindow::Dispatch(TMessage& message) {
    if (message.Msg == WM_NCHITTEST) message.Result = HTTRANSPARENT;
    else inherited::Dispatch(message);
}

void THintWindow::ReleaseHandle() { DestroyHandle(); }

void THintWindow::Paint() {
    TRect r = ClientRect();
    // Text measured 100 wide makes a window of 106; a one-pixel border leaves 104, and starting at
    // 2 leaves 102, enough for the measured line breaks.
    r.Left += 2;
    r.Top += 2;
    Canvas()->Font()->Assign(Font());
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
    Canvas()->Brush()->SetStyle(bsClear);
    DrawText(Canvas()->Handle(), Caption(), r, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}
