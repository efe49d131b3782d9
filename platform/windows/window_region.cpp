// Window regions: the shape a window paints in and is hit in.
#include <memory>
#include <optional>
#include <utility>

#include "platform/graphics/gdi_objects.h"
#include "platform/windows/window_system.h"

using namespace wnd;

// Takes over `region` on every path, deleting it when there is no window to give it to. A null
// region removes the shape.
int SetWindowRgn(HWND window, HRGN region, bool redraw) {
    TPaintGuard paintGuard(PaintLock());
    TWindow* w = Find(window);
    if (!w || w->IsDesktop()) {
        if (region) DeleteObject(region);
        return 0;
    }
    const bool showing = IsVisibleChain(w);
    // Done while the old shape still applies; the same call is repeated after the change for the
    // new one.
    if (showing && redraw && !w->IsTopLevel()) InvalidateInParent(w, w->Rect);
    // Uses the handle before Adopt takes it over.
    if (w->IsTopLevel()) CurrentBackend().SetNativeWindowShape(window, region);
    std::optional<TRgn> shape = TRgn::Adopt(region);
    w->Shape = shape ? std::make_unique<TRgn>(std::move(*shape)) : nullptr;
    LayoutChanged();
    if (showing && redraw) {
        // Pixels that left the shape show what lies beneath.
        if (!w->IsTopLevel()) InvalidateInParent(w, w->Rect);
        InvalidateWhole(w, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return 1;
}

int GetWindowRgn(HWND window, HRGN region) {
    TWindow* w = Find(window);
    // A window without a shape reports ERROR, and `region` is left untouched.
    if (!w || !w->Shape || !region) return ERROR;
    return w->Shape->CopyTo(region);
}
