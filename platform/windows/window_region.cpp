// Window regions: the shape a window paints in and is hit in.
#include "platform/graphics/gdi_objects.h"
#include "platform/windows/window_system.h"

using namespace wnd;

int SetWindowRgn(HWND window, HRGN region, bool redraw) {
    TPaintGuard paintGuard(PaintLock());
    TWindow* w = Find(window);
    if (!w || w->IsDesktop()) {
        if (region) DeleteObject(region);
        return 0;
    }
    const bool showing = IsVisibleChain(w);
    if (showing && redraw && !w->IsTopLevel()) InvalidateInParent(w, w->Rect);
    w->Shape = region ? std::make_unique<TRgn>(TRgn::Adopt(region)) : nullptr;
    if (w->IsTopLevel()) CurrentBackend().SetNativeWindowShape(window, region);
    if (showing && redraw) {
        // Pixels that left the shape show what lies beneath.
        if (!w->IsTopLevel()) InvalidateInParent(w, w->Rect);
        InvalidateWhole(w, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return 1;
}

int GetWindowRgn(HWND window, HRGN region) {
    TWindow* w = Find(window);
    if (!w || !w->Shape || !region) return ERROR;
    return CombineRgn(region, w->Shape->Handle(), nullptr, RGN_COPY);
}
