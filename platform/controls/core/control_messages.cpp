// The message handlers of TControl: what a control does with the window
// system's messages its parent hands it and with the CM_ notifications.
#include "platform/controls/core/application.h"
#include "platform/controls/core/control.h"
#include "platform/controls/core/mouse_tracking.h"
#include "platform/controls/core/win_control.h"
#include "platform/windows/windows.h"

// Mouse messages go to the hint code, then to the drag in progress, and reach Dispatch only if the
// drag does not claim them.
void TControl::WndProc(TMessage& message) {
    if (message.Msg == CM_MOUSELEAVE) Application->HintMouseMessage(this, message);
    // The wheel message lies inside the mouse range but carries screen coordinates, while
    // DragMessage converts its point from client ones, so the wheel goes straight to Dispatch.
    if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST && message.Msg != WM_MOUSEWHEEL) {
        Application->HintMouseMessage(this, message);
        if (DragMessage(this, message.Msg, message.WParam, message.LParam)) return;
        // An automatic drag is only armed here. The press still goes on to Dispatch, so the usual
        // button handling runs, and the drag becomes active in a later move that passes the
        // threshold.
        if ((message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) && FDragMode == dmAutomatic &&
            !ComponentState().Contains(csDesigning)) {
            BeginDrag(false);
        }
    }
    Dispatch(message);
}

void TControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN: MouseButtonMessage(message, mbLeft, true, false); break;
        case WM_LBUTTONDBLCLK: MouseButtonMessage(message, mbLeft, true, true); break;
        case WM_LBUTTONUP: MouseButtonMessage(message, mbLeft, false, false); break;
        case WM_RBUTTONDOWN: MouseButtonMessage(message, mbRight, true, false); break;
        case WM_RBUTTONDBLCLK: MouseButtonMessage(message, mbRight, true, true); break;
        case WM_RBUTTONUP: MouseButtonMessage(message, mbRight, false, false); break;
        case WM_MBUTTONDOWN: MouseButtonMessage(message, mbMiddle, true, false); break;
        case WM_MBUTTONDBLCLK: MouseButtonMessage(message, mbMiddle, true, true); break;
        case WM_MBUTTONUP: MouseButtonMessage(message, mbMiddle, false, false); break;
        case WM_MOUSEMOVE: {
            const TPoint p = LParamToPoint(message.LParam);
            // csNoStdEvents silences only the MouseMove call; default handling happens either way.
            if (!FControlStyle.Contains(csNoStdEvents)) MouseMove(MouseShiftState(message.WParam), p.X, p.Y);
            DefaultHandler(message);
            break;
        }
        case WM_CANCELMODE:
        case CM_CANCELMODE:
            // Only the holder lets go: a cancel sent to another control leaves the capture alone.
            if (CaptureControl() == this) SetMouseCapture(false);
            DefaultHandler(message);
            break;
        case CM_ENABLEDCHANGED:
        case CM_COLORCHANGED:
        case CM_FONTCHANGED:
        case CM_SYSCOLORCHANGE: Invalidate(); break;
        case CM_VISIBLECHANGED:
            // A zero WParam asks for no repaint from this control.
            if (message.WParam) Invalidate();
            break;
        case WM_CONTEXTMENU: WMContextMenu(message); break;
        case CM_PARENTCOLORCHANGED: ParentColorChanged(); break;
        case CM_PARENTFONTCHANGED: ParentFontChanged(); break;
        case CM_PARENTSHOWHINTCHANGED: ParentShowHintChanged(); break;
        // SetMouseControl sends this pair, the leave to the old control before the enter to the
        // new one.
        case CM_MOUSEENTER: UpdateMouseInControl(true); break;
        case CM_MOUSELEAVE: UpdateMouseInControl(false); break;
        // Any point of the client area is the control's; a control shaped
        // otherwise answers 0 where clicks should fall through to what lies below.
        case CM_HITTEST: message.Result = HTCLIENT; break;
        // 0 lets the hint show.
        case CM_HINTSHOW: message.Result = 0; break;
        default: DefaultHandler(message); break;
    }
}
