// The memo's frame in the non-client area and its client painting over its
// own or its parent's background.
#include <algorithm>

#include "lib/drawing/draw_parent_background.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/text_frame.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

int TQzCustomMemo::Inset() const { return TextBorderInset(FBorderStyle); }

void TQzCustomMemo::CalcNonClient(TMessage& message) {
    inherited::WndProc(message);
    TRect* rect = message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                 : reinterpret_cast<TRect*>(message.LParam);
    if (!rect) return;
    const int inset = Inset();
    rect->Left += inset;
    rect->Top += inset;
    rect->Right = std::max(rect->Left, rect->Right - inset);
    rect->Bottom = std::max(rect->Top, rect->Bottom - inset);
}

void TQzCustomMemo::PaintNonClient(HDC dc) {
    PaintTextFrame(*this, dc, FBorderStyle, FSetColBox.get(), FSetColSelBox.get(), FHovered || FFocused);
    PaintTextCorner(*this, dc, Inset(), FSetBackGroundCorner.get());
}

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

void TQzCustomMemo::Scrolling(TMessage& message) {
    TQzSetBackGround* background = EffectiveBackGround();
    if (background && !background->IsPlain()) {
        // A picture behind the text is painted again, not moved with it.
        if (LOWORD(message.WParam) == SB_THUMBTRACK) return;
        if (HandleAllocated()) InvalidateRect(Handle(), nullptr, false);
    }
    inherited::WndProc(message);
    FollowBars();
}
