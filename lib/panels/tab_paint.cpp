// How the page control paints: the background around and behind the pages,
// the inactive tabs, the page frame and the active tab last, so that it
// overlaps its neighbours and opens into its page.
#include "lib/groups/control_text_groups.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_shape_painters.h"
#include "lib/drawing/draw_shapes.h"
#include "lib/groups/shape_groups.h"
#include "lib/foundation/graphics/paint_buffer.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

namespace {

// Narrows the clip to `region`, given in client coordinates.
void ClipToRegion(HDC dc, HRGN region) {
    // Clip regions are in device coordinates, so the window origin is subtracted first: with an
    // origin of 10, 5 the client point 10, 5 becomes 0, 0. SelectClipRgn replaces the clip, so the
    // current one is intersected beforehand, or the scroll button band that Paint excludes would
    // be painted over. The region passed in is changed, but stays the caller's to delete, since
    // GDI selects a copy.
    TPoint origin;
    GetWindowOrgEx(dc, &origin);
    OffsetRgn(region, -origin.X, -origin.Y);
    const TRegionHandle current(CreateRectRgn(0, 0, 0, 0));
    if (GetClipRgn(dc, current.Get()) == 1) CombineRgn(region, region, current.Get(), RGN_AND);
    SelectClipRgn(dc, region);
}

}  // namespace

// Works in two clipped steps: bevels outside the page rectangle, then the page's own background
// inside it. Each step restores the device context, because the second clip would come out empty
// inside the first. With an active tab the fill leaves out the border, which Paint draws.
void TQzCustomPageControl::PaintBackground(TCanvas& canvas) {
    HDC dc = canvas.Handle();
    {
        TSavedDC saved(dc);
        ExcludeClipRect(dc, FPageRect.Left, FPageRect.Top, FPageRect.Right, FPageRect.Bottom);
        PaintBevels(canvas);
    }
    TRect page = FPageRect;
    if (FActiveTab) InflateRect(page, -BorderSize(), -BorderSize());
    {
        TSavedDC saved(dc);
        IntersectClipRect(dc, page.Left, page.Top, page.Right, page.Bottom);
        FillBackGround(canvas, page, FActiveTab ? ActiveBackGround() : FSetBGTabs.get());
    }
    if (FVisibleTabs.empty()) PaintDesignName(canvas);
}

void TQzCustomPageControl::Paint() {
    // The order makes the overlaps: inactive tabs, then the page frame over their ends, then the
    // active tab over the frame line.
    TCanvas& canvas = *Canvas();
    HDC dc = canvas.Handle();
    // A tab that runs on under the scroll buttons ends where they begin.
    const TRect hidden = ScrollButtonsBand();
    // The saved context ends the exclusion after each tab, so the page frame and the inherited
    // painting are not cut by it.
    auto drawIfVisible = [&](TQzTabControl* item) {
        if (!RectVisible(dc, GetTabShapeRect(item))) return;
        TSavedDC saved(dc);
        if (!IsRectEmpty(hidden)) ExcludeClipRect(dc, hidden.Left, hidden.Top, hidden.Right, hidden.Bottom);
        DrawTab(canvas, item);
    };
    if (FTabsVisible) {
        if (FMultiLine) {
            // Rows run from the outermost to the one next to the page. Outer tabs reach down to
            // the page, and each later row covers that part of them.
            for (int row = 0; row < int(FRowStarts.size()); ++row) {
                int first = 0, end = 0;
                RowSpan(row, first, end);
                for (int i = first; i < end; ++i)
                    if (FVisibleTabs[size_t(i)] != FActiveTab) drawIfVisible(FVisibleTabs[size_t(i)]);
            }
        } else {
            for (TQzTabControl* item : FVisibleTabs)
                if (item != FActiveTab) drawIfVisible(item);
        }
    }
    if (FVisibleTabs.empty() || !FTabsVisible) FillBackGround(canvas, FPageRect, SetBackGround());
    if (FBorderStyle == bosSingle) {
        const TColor box = SetColBox()->GetColor();
        DrawFrame3D(canvas, FPageRect, box, box, false);
    } else if (FBorderStyle == bos3D) {
        DrawFrame3D(canvas, FPageRect, DefaultColor("Dft_3DMLight"), DefaultColor("Dft_3DShadow"), false);
    }
    if (FTabsVisible && FActiveTab && FActiveTab->IsShown()) drawIfVisible(FActiveTab);
    inherited::Paint();
}

// The band starts one pixel before the buttons and runs to the end of the strip over its whole
// thickness. With the back button at 165 it begins at 164. It is empty, and excludes nothing, when
// the strip is multi-line or has no visible buttons.
TRect TQzCustomPageControl::ScrollButtonsBand() const {
    if (FMultiLine || !FScrollBackButton || !FScrollForwardButton || !FScrollBackButton->Visible()) return {};
    TRect buttons;
    UnionRect(buttons, FScrollBackButton->BoundsRect(), FScrollForwardButton->BoundsRect());
    switch (FTabsPosition) {
        case tapTop: return {buttons.Left - 1, 0, ClientWidth(), FPageRect.Top};
        case tapBottom: return {buttons.Left - 1, FPageRect.Bottom, ClientWidth(), ClientHeight()};
        case tapLeft: return {0, buttons.Top - 1, FPageRect.Left, ClientHeight()};
        case tapRight: return {FPageRect.Right, buttons.Top - 1, ClientWidth(), ClientHeight()};
    }
    return {};
}

void TQzCustomPageControl::DrawTab(TCanvas& canvas, TQzTabControl* item) {
    const bool active = item == FActiveTab;
    if (FStyle == pcsButton) {
        // The insets undo what Layout added, in order: button margin, 2 pixels for focus, 1 for
        // the border, then the tab margins. They are taken whether or not the focus rectangle is
        // drawn, so the content does not move when the focus changes.
        TRect r = GetTabContentRect(item);
        InflateRect(r, -FButtons->Margin(), -FButtons->Margin());
        if (FRectFocus) {
            if (active && Focused()) canvas.DrawFocusRect(r);
            InflateRect(r, -2, -2);
        }
        // The common tab background, when defined, applies to inactive tabs only. The active tab
        // keeps its own.
        TQzSetBackGround* background = !active && FSetBGTabs->IsDefined() ? FSetBGTabs.get() : item->SetBackGround();
        if (IsVisibleByPrivilege()) DrawTabButton(canvas, r, background, item);
        if (FButtons->BorderStyle() != bosNone) InflateRect(r, -1, -1);
        if (IsVisibleByPrivilege()) {
            InflateRect(r, -FMarginTabLeftRight, -FMarginTabTopBottom);
            item->DrawContent(canvas, r);
        }
        return;
    }

    HDC dc = canvas.Handle();
    {
        TSavedDC saved(dc);
        const TRegionHandle region(CreateTabRegion(item));
        TRect box;
        // The box has to be read before ClipToRegion, which shifts the region to device
        // coordinates and may shrink it.
        GetRgnBox(region.Get(), &box);
        ClipToRegion(dc, region.Get());
        TQzSetBackGround* background = active                    ? ActiveBackGround()
                                       : FSetBGTabs->IsDefined() ? FSetBGTabs.get()
                                                                 : item->SetBackGround();
        FillBackGround(canvas, box, background);
        if (item->IsShown()) {
            TRect r = GetTabContentRect(item);
            // Both one-pixel insets apply to the active tab even without focus, so gaining focus
            // does not shift its content.
            if (active) {
                InflateRect(r, -1, -1);
                if (FRectFocus && Focused()) canvas.DrawFocusRect(r);
                InflateRect(r, -1, -1);
            }
            InflateRect(r, -FMarginTabLeftRight, -FMarginTabTopBottom);
            item->DrawContent(canvas, r);
        }
    }

    // The tab's clip region has been released by now, so the outline is not cut by it.
    if (!IsVisibleByPrivilege() || FBorderStyle == bosNone) return;
    TRect r = GetTabShapeRect(item);
    // The right and bottom of a rectangle lie just outside it, while a pen draws on the pixel
    // itself: a tab from 0 to 60 has its right line at 59.
    r.Right -= 1;
    r.Bottom -= 1;
    TColor light, dark;
    if (FBorderStyle == bos3D) {
        light = DefaultColor("Dft_3DMLight");
        dark = DefaultColor("Dft_3DShadow");
    } else {
        light = dark = active || !FSetColBoxTabs->IsDefined() ? SetColBox()->GetColor() : FSetColBoxTabs->GetColor();
    }
    const TColor oldColor = canvas.Pen()->Color();
    const int left = r.Left, top = r.Top, right = r.Right, bottom = r.Bottom;
    switch (FTabsPosition) {
        // The outline leaves the page side open. LineTo does not paint its end point, so the last
        // line aims one pixel further: with `bottom` at 21 it goes to 22 and pixel 21 is still
        // drawn. The other positions do the same in their own direction.
        case tapTop:
            canvas.Pen()->SetColor(light);
            canvas.MoveTo(left, bottom);
            canvas.LineTo(left, top + 2);
            canvas.LineTo(left + 2, top);
            canvas.LineTo(right - 2, top);
            canvas.Pen()->SetColor(dark);
            canvas.LineTo(right, top + 2);
            canvas.LineTo(right, bottom + 1);
            break;
        case tapBottom:
            canvas.Pen()->SetColor(light);
            canvas.MoveTo(left, top);
            canvas.LineTo(left, bottom - 2);
            canvas.Pen()->SetColor(dark);
            canvas.LineTo(left + 2, bottom);
            canvas.LineTo(right - 2, bottom);
            canvas.LineTo(right, bottom - 2);
            canvas.LineTo(right, top - 1);
            break;
        case tapLeft:
            canvas.Pen()->SetColor(dark);
            canvas.MoveTo(right, bottom);
            canvas.LineTo(left + 2, bottom);
            canvas.LineTo(left, bottom - 2);
            canvas.Pen()->SetColor(light);
            canvas.LineTo(left, top + 2);
            canvas.LineTo(left + 2, top);
            canvas.LineTo(right + 1, top);
            break;
        case tapRight:
            canvas.Pen()->SetColor(light);
            canvas.MoveTo(left, top);
            canvas.LineTo(right - 2, top);
            canvas.Pen()->SetColor(dark);
            canvas.LineTo(right, top + 2);
            canvas.LineTo(right, bottom - 2);
            canvas.LineTo(right - 2, bottom);
            canvas.LineTo(left - 1, bottom);
            break;
    }
    canvas.Pen()->SetColor(oldColor);
}

// A button that is not flat gets its full shape, pressed when active. A flat one shows a frame
// only when it is active, hot or being designed, and a fill only when active. `pen` is a local
// copy because the shape painter takes its address.
void TQzCustomPageControl::DrawTabButton(TCanvas& canvas, const TRect& rect, TQzSetBackGround* background,
                                         TQzTabControl* item) {
    if (!IsVisibleByPrivilege()) return;
    const bool active = item == FActiveTab;
    if (!FButtons->Flat()) {
        const TQzPenLook pen = FButtons->Pen()->Look();
        DrawPenBrushShape(canvas, rect, FButtons->BorderStyle(), 1, FButtons->Shape(), FButtons->Reflection(),
                          FButtons->Orientation(), active, background, active ? SetColBox() : FSetColBoxTabs.get(),
                          nullptr, &pen, true, pen.Width);
        return;
    }
    if (active) {
        DrawButtonFrame(canvas, rect, true);
        TRect inner = rect;
        InflateRect(inner, -1, -1);
        // At run time a hot active button keeps just its pressed frame, with its inside left
        // unfilled.
        if (!(IsHot(item) && !Designing())) {
            const TColor color = background->GetColor();
            DrawShape(canvas, inner, smoFill, FButtons->Shape(), FButtons->Reflection(), FButtons->Orientation(),
                      brsSolid, color, pesClear, color, 1);
        }
    } else if (IsHot(item) || Designing()) {
        DrawButtonFrame(canvas, rect, false);
    }
}

// For rectangles, pressing only swaps the light and shadow edges. Other shapes go to the shape
// painter with no background, so nothing is handed over to fill them with.
void TQzCustomPageControl::DrawButtonFrame(TCanvas& canvas, const TRect& rect, bool down) {
    if (FButtons->Shape() == shaRectangle) {
        const TColor light = DefaultColor("Dft_3DLight"), shadow = DefaultColor("Dft_3DShadow");
        DrawFrame3D(canvas, rect, down ? shadow : light, down ? light : shadow, false);
        return;
    }
    DrawPenBrushShape(canvas, rect, bos3D, 1, FButtons->Shape(), FButtons->Reflection(), FButtons->Orientation(), down,
                      nullptr, nullptr, nullptr, nullptr, true, 1);
}
