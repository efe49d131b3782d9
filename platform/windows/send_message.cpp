// Sent messages: straight into the window procedure, after the hooks that
// watch them.
#include "platform/windows/window_system.h"

namespace wnd {

LRESULT Send(TWindow* w, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND handle = w->Handle;
    if (HasHooks(WH_CALLWNDPROC)) {
        CWPSTRUCT call{lParam, wParam, message, handle};
        CallHooks(WH_CALLWNDPROC, HC_ACTION, 1, LPARAM(&call));
        if (!(w = Find(handle))) return 0;
    }
    return CallWindowProc(w->Proc ? w->Proc : DefWindowProc, handle, message, wParam, lParam);
}

}  // namespace wnd

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    wnd::TWindow* w = wnd::Find(window);
    return w ? wnd::Send(w, message, wParam, lParam) : 0;
}
