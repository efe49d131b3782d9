// The memo's client painting over its own or its parent's background.
#include "lib/drawing/draw_parent_background.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/text_controls/memo.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

TQzSetBackGround* TQzCustomMemo::EffectiveBackGround() {
    if (!FTransparent) return FSetBackGround.get();
    const bool formParent = ComponentState().Contains(csDesigning) && As<TCustomForm>(Parent());
    TQzBackGroundQuery query;
    query.SetBackGround = FindDefaultSetBackGround("Dft_BackGround");
    if (Parent() && !formParent) SendMasterMessage(Parent(), mmcBackGroundQuery, reinterpret_cast<LPARAM>(&query));
    return query.SetBackGround;
}

void TQzCustomMemo::PaintWindow(HDC dc) {
    const int saved = SaveDC(dc);
    TRect area = ClientRect();
    if (ControlState().Contains(csPaintCopy) && !FPaintToDC) {
        // A copy has no frame of its own: it is drawn into the copy first.
        PaintNonClient(dc);
        const int inset = Inset();
        SetViewportOrgEx(dc, inset, inset, nullptr);
        area = TRect{0, 0, Width() - 2 * inset, Height() - 2 * inset};
    }
    {
        TCanvas canvas;
        canvas.SetHandle(dc);
        DrawParentBackGround(canvas, area, TRect{0, 0, 0, 0}, this, false, false, FSetBackGround.get(), FTransparent);
        canvas.SetHandle(nullptr);
    }
    if (!Focused()) SetBkMode(dc, TRANSPARENT);
    inherited::PaintWindow(dc);
    RestoreDC(dc, saved);
}

bool TQzCustomMemo::PrepareScroll(const TMessage& message) {
    TQzSetBackGround* background = EffectiveBackGround();
    if (!background || background->IsPlain()) return true;
    // A picture behind the text is painted again, not moved with it.
    if (LOWORD(message.WParam) == SB_THUMBTRACK) return false;
    if (HandleAllocated()) InvalidateRect(Handle(), nullptr, false);
    return true;
}
