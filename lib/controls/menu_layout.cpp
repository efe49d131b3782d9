/*
 * Turns the children of a menu grid into rectangles, leaving the results in the grid's state and
 * in each child's layout state. LayoutGrid runs a pass that sets the insets, adds banner and
 * button room to them, measures the shown children and places them in rows or columns. The order
 * inside a pass matters, because placement reads the finished insets. When a scrolling menu turns
 * out too long or has a maximized MDI child, a button zone is built and the pass runs again with
 * that zone in the insets. The buttons themselves are placed last, from the final extents.
 */
#include "lib/controls/menu_layout.h"

#include <algorithm>

#include "lib/drawing/draw_text.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/menu_sets.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/rtl/shortcuts.h"
#include "platform/windows/windows.h"

namespace {

// A canvas on the screen's device context, for measuring.
class TScreenCanvas {
public:
    TScreenCanvas() : FDC(GetDC(nullptr)) { FCanvas.SetHandle(FDC); }
    ~TScreenCanvas() {
        // The canvas lets go of the handle before the context is released, so it is not left
        // holding a released one.
        FCanvas.SetHandle(nullptr);
        ReleaseDC(nullptr, FDC);
    }
    // A copy would release the same device context a second time.
    TScreenCanvas(const TScreenCanvas&) = delete;
    TScreenCanvas& operator=(const TScreenCanvas&) = delete;
    TCanvas& Canvas() { return FCanvas; }

private:
    HDC FDC;
    TCanvas FCanvas;
};

TSize MeasureText(TCanvas& canvas, const String& text, TQzSetFont* font, TQzFontStyle style, int spacing3D, int angle,
                  int width) {
    TQzTextOptions options;
    options.Angle = angle;
    options.Width = width;
    TRect measured{};
    DrawCaption(canvas, TRect{0, 0, 0, 0}, style, measured, text, font, nullptr, nullptr, nullptr, true, spacing3D,
                true, false, options);
    // Turned, with the margin the caption keeps around its text.
    return TSize{measured.Width(), measured.Height()};
}

// S is the side of a button, SB the gap between buttons of a group, SG the gap between the scroll
// and MDI groups. Mx and My are the panel's border plus its margin on one side.
struct TButtonMetrics {
    int S, SB, SG, Mx, My;
};

TButtonMetrics ButtonMetrics(TQzMenuItem* g) {
    const TQzMenuPanelButtons* pb = g->Menu()->PanelButtons();
    const int bw = MenuBorderWidth(pb->BorderStyle());
    return {pb->SizeButtons(), pb->SpacingButtons(), pb->SpacingGroups(), bw + pb->MarginLeftRight(),
            bw + pb->MarginTopBottom()};
}

// With S 16, SB 2, SG 6 and Mx 4, both groups need 8 + 34 + 6 + 52 = 100. The group gap counts
// only when both groups are there.
int RowWidth(const TButtonMetrics& m, bool scroll, bool mdi) {
    return 2 * m.Mx + (scroll ? 2 * m.S + m.SB : 0) + (scroll && mdi ? m.SG : 0) + (mdi ? 3 * m.S + 2 * m.SB : 0);
}
int RowHeight(const TButtonMetrics& m) { return 2 * m.My + m.S; }
int StackedHeight(const TButtonMetrics& m, bool scroll, bool mdi) {
    return 2 * m.My + (scroll ? m.S : 0) + (scroll && mdi ? m.SG : 0) + (mdi ? m.S : 0);
}
// In a stack the wider group decides: three MDI buttons are wider than two scroll buttons, so the
// scroll width matters only without them.
int StackedWidth(const TButtonMetrics& m, bool mdi) { return 2 * m.Mx + (mdi ? 3 * m.S + 2 * m.SB : 2 * m.S + m.SB); }

// The zone's arrangement for the extent across the grid: whether the groups
// go in a row, and the zone's size along the grid's direction.
bool ZoneInRow(TQzMenuItem* g, int extent, bool scroll, bool mdi, int& size) {
    const TButtonMetrics m = ButtonMetrics(g);
    // A vertical grid prefers the row, which costs the least height. With S 16, SB 2, SG 6, Mx 4,
    // My 3 and both groups, an extent of 100 gives a row of size 22, while 99 gives a stack of
    // size 44.
    if (!g->Grid().Horizontal) {
        const bool row = extent >= RowWidth(m, scroll, mdi);
        size = row ? RowHeight(m) : StackedHeight(m, scroll, mdi);
        return row;
    }
    // A horizontal grid prefers the stack, which costs the least width: with the same numbers an
    // extent of 44 gives size 60, and 43 falls back to a row of 100.
    const bool stacked = extent >= StackedHeight(m, scroll, mdi);
    size = stacked ? StackedWidth(m, mdi) : RowWidth(m, scroll, mdi);
    return !stacked;
}

void BuildZone(TQzMenuItem* g, bool scroll, bool mdi, int extent) {
    auto info = std::make_unique<TQzMenuButtonsInfo>();
    info->HasScroll = scroll;
    info->HasMdi = mdi;
    // The extent is kept because PlaceButtons puts the same question to ZoneInRow again and must
    // get the arrangement whose size was reserved.
    info->ZoneAcross = extent;
    ZoneInRow(g, extent, scroll, mdi, info->ZoneSize);
    g->Grid().ButtonsInfo = std::move(info);
}

// Needs ButtonsInfo to be set and the insets and content size of the last pass to be in place,
// before LayoutGrid adds the shadow.
void PlaceButtons(TQzMenuItem* g, int availWidth) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuButtonsInfo& info = *s.ButtonsInfo;
    TQzMenuSubMenu* sm = g->SubMenu();
    TQzMenuBanner* banner = sm->Banner();
    const TButtonMetrics m = ButtonMetrics(g);
    const int bw = MenuBorderWidth(GridBorderStyle(g));
    int zoneSize = 0;
    const bool row = ZoneInRow(g, info.ZoneAcross, info.HasScroll, info.HasMdi, zoneSize);
    // The 2 added here is the gap LayoutGridBanner leaves beside the banner; the two must stay
    // equal.
    const int rightBanner = banner->Visible() && banner->Alignment() == albRight ? s.BannerWidth + 2 : 0;
    const int topBanner = banner->Visible() && banner->Alignment() == albTop ? s.BannerHeight + 2 : 0;
    // A bar's buttons hang from the available width, since its content may run past it; a popup's
    // hang from the content width.
    int right = (s.Horizontal ? availWidth : s.ContentWidth) - bw - sm->MarginLeftRight() - rightBanner - m.Mx;
    int top = bw + sm->MarginTopBottom() + topBanner + m.My;
    if (info.HasMdi) {
        // The MDI buttons are laid from right to left. With right 200, S 16 and SB 2, close spans
        // 184 to 200, restore 166 to 182 and minimize 148 to 164.
        info.Rects[mpbClose] = TRect{right - m.S, top, right, top + m.S};
        info.Rects[mpbRestore] = info.Rects[mpbClose];
        OffsetRect(info.Rects[mpbRestore], -(m.S + m.SB), 0);
        info.Rects[mpbMinimize] = info.Rects[mpbRestore];
        OffsetRect(info.Rects[mpbMinimize], -(m.S + m.SB), 0);
        // What is left for the scroll group lies to the left of minimize in a row, or below the
        // MDI group in a stack.
        if (row) right = info.Rects[mpbMinimize].Left - m.SG;
        else top += m.S + m.SG;
    }
    if (info.HasScroll) {
        int zoneLeft, zoneBottom;
        // The inset already includes the zone's size, so it marks the zone's inner edge: its left
        // side in a bar, its bottom in a popup.
        if (s.Horizontal) {
            zoneLeft = availWidth - s.InsetRight;
            zoneBottom = s.ContentHeight - s.InsetBottom;
        } else {
            zoneLeft = s.InsetLeft;
            zoneBottom = s.InsetTop;
        }
        const int left = zoneLeft + m.Mx;
        const int bottom = zoneBottom - m.My;
        // The two scroll buttons share the remaining width. From 100 to 142 with SB 2, each gets
        // 20: back 100 to 120, forward 122 to 142. Both are anchored at the outer ends, so an odd
        // pixel goes into the gap.
        const int half = (right - left - m.SB) / 2;
        info.Rects[mpbBack] = TRect{left, top, left + half, bottom};
        info.Rects[mpbForward] = TRect{right - half, top, right, bottom};
    }
}

// PlaceGridRows reads only the width and PlaceGridColumns only the height.
struct TPassInput {
    int AvailWidth, AvailHeight;
};

// The frame and margins, and the size of a character in the grid's font.
void LayoutGridInsets(TQzMenuItem* g, TCanvas& canvas) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuSubMenu* sm = g->SubMenu();
    TQzMenuTexts* texts = sm->Texts();
    const int bw = MenuBorderWidth(GridBorderStyle(g));
    // These are assignments, not additions: they drop what an earlier pass left, so this step has
    // to come before the banner and the button zone.
    s.InsetLeft = s.InsetRight = bw + sm->MarginLeftRight();
    s.InsetTop = s.InsetBottom = bw + sm->MarginTopBottom();
    const TSize charSize = MeasureText(canvas, "X", GridFont(g), texts->FontStyle(), texts->Spacing3D(), 0, 0);
    s.CharWidth = charSize.cx;
    s.CharHeight = charSize.cy;
    // Setting the lowest bit makes the size odd, so the arrow has a middle pixel: a character
    // height of 16 gives 8 and then 9.
    s.ArrowSize = (s.CharHeight / 2) | 1;
}

void LayoutGridBanner(TQzMenuItem* g, TCanvas& canvas) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuBanner* banner = g->SubMenu()->Banner();
    // Cleared before the test, so a banner that has been hidden leaves no old size behind.
    s.BannerWidth = s.BannerHeight = 0;
    if (!banner->Visible()) return;
    const bool side = banner->Alignment() == albLeft || banner->Alignment() == albRight;
    const TSize t = MeasureText(canvas, banner->Text(), BannerFont(g), banner->FontStyle(), banner->Spacing3D(),
                                side ? 90 : 0, banner->Width());
    const int frame = MenuBorderWidth(banner->BorderStyle());
    // The frame and margin count on both sides: text 40 wide with a frame of 1 and a margin of 3
    // makes 48. Only the inset on the banner's own side grows, by that size plus a gap of 2.
    s.BannerWidth = t.cx + 2 * (frame + banner->MarginLeftRight());
    s.BannerHeight = t.cy + 2 * (frame + banner->MarginTopBottom());
    switch (banner->Alignment()) {
        case albLeft: s.InsetLeft += s.BannerWidth + 2; break;
        case albRight: s.InsetRight += s.BannerWidth + 2; break;
        case albTop: s.InsetTop += s.BannerHeight + 2; break;
        case albBottom: s.InsetBottom += s.BannerHeight + 2; break;
    }
}

void LayoutGridButtonZone(TQzMenuItem* g) {
    TQzMenuGridState& s = g->Grid();
    // LayoutGrid drops ButtonsInfo before the first pass, so this branch is taken only in the
    // second.
    if (s.ButtonsInfo) {
        if (s.Horizontal) s.InsetRight += s.ButtonsInfo->ZoneSize;
        else s.InsetTop += s.ButtonsInfo->ZoneSize;
    } else if (!g->SubMenu()->Scroll() && s.MdiMaximized) {
        const TButtonMetrics m = ButtonMetrics(g);
        if (s.Horizontal) s.InsetRight += RowWidth(m, false, true);
        else s.InsetTop += RowHeight(m);
    }
}

struct TMenuGridColumns {
    bool Arrow = false, ShortCut = false;
};

// A bar shows its columns whether or not an item fills them; a popup only
// where one of its items does.
TMenuGridColumns GridColumns(TQzMenuItem* g) {
    TQzMenuSubMenu* sm = g->SubMenu();
    TMenuGridColumns columns;
    if (g->IsBarRoot()) {
        columns.Arrow = sm->ShowArrows();
        columns.ShortCut = sm->ShowShortCuts();
    } else if (sm->ShowArrows() || sm->ShowShortCuts()) {
        for (int i = 0; i < g->Count(); ++i) {
            TQzMenuItem* c = g->Items(i);
            // Hidden children don't count, so one that is hidden can't open a column by its
            // shortcut or submenu.
            if (!c->IsShown()) continue;
            if (sm->ShowShortCuts() && c->ShortCut()) columns.ShortCut = true;
            if (sm->ShowArrows() && c->Count() > 0) columns.Arrow = true;
        }
    }
    return columns;
}

struct TMenuGridExtents {
    int MaxWidth = 0, MaxHeight = 0, ShortWidth = 0, ShortHeight = 0;
};

TMenuGridExtents MeasureGridChildren(TQzMenuItem* g, TCanvas& canvas, const TMenuGridColumns& columns) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuSubMenu* sm = g->SubMenu();
    TMenuGridExtents e;
    for (int i = 0; i < g->Count(); ++i) {
        TQzMenuItem* c = g->Items(i);
        if (!c->IsShown()) continue;
        TQzMenuChildState& l = c->Layout();
        if (c->IsSeparator()) {
            // A separator takes room only along the grid, for example 8 with a spacing of 3. Its 0
            // across keeps it from widening a popup's column or raising a bar's row.
            const int along = 2 * sm->SpacingSeparators() + 2;
            l.ItemWidth = s.Horizontal ? along : 0;
            l.ItemHeight = s.Horizontal ? 0 : along;
        } else {
            const TSize size = MeasureMenuItem(g, c);
            l.ItemWidth = size.cx;
            l.ItemHeight = size.cy;
            // This is the dimension that caption, shortcut and arrow share: the width in a bar,
            // the height in a popup. It therefore takes the largest of them, while the other
            // dimension is summed when the items are placed.
            int& across = s.Horizontal ? l.ItemWidth : l.ItemHeight;
            if (columns.ShortCut && c->ShortCut()) {
                const TSize sc = MeasureText(canvas, ShortCutToText(c->ShortCut()), GridFont(g), fosNormal,
                                             sm->Texts()->Spacing3D(), 0, 0);
                e.ShortWidth = std::max(e.ShortWidth, sc.cx);
                e.ShortHeight = std::max(e.ShortHeight, sc.cy);
                across = std::max(across, s.Horizontal ? sc.cx : sc.cy);
            }
            if (columns.Arrow) across = std::max(across, s.ArrowSize);
        }
        e.MaxWidth = std::max(e.MaxWidth, l.ItemWidth);
        e.MaxHeight = std::max(e.MaxHeight, l.ItemHeight);
    }
    return e;
}

// Item rectangles start at the left and top insets, so those are already part of the content;
// LayoutPass adds the right and bottom ones.
void GrowGridContent(TQzMenuGridState& s, const TRect& itemRect) {
    s.ContentWidth = std::max(s.ContentWidth, itemRect.Right);
    s.ContentHeight = std::max(s.ContentHeight, itemRect.Bottom);
}

// A popup's items go down in columns of one width, a new column where the
// height runs out or an item breaks.
void PlaceGridColumns(TQzMenuItem* g, const TPassInput& in, const TMenuGridColumns& columns,
                      const TMenuGridExtents& e) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuSubMenu* sm = g->SubMenu();
    TQzMenuLines* lines = sm->Lines();
    const bool scroll = sm->Scroll();
    const int lineWidth = lines->Width();
    const bool drawLines = lines->Style() != pesClear;
    const int marginW = sm->MarginItemLeftRight(), marginH = sm->MarginItemTopBottom();
    // Every column has this width. A widest item of 80 with margin 4, a shortcut of 30 with
    // spacing 10 and an arrow of 9 with margin 3 gives 88 + 40 + 15 = 143.
    int cw = e.MaxWidth + 2 * marginW;
    if (columns.ShortCut) cw += sm->Texts()->SpacingShortCuts() + e.ShortWidth;
    if (columns.Arrow) cw += s.ArrowSize + 2 * sm->MarginArrows();
    const int limit = in.AvailHeight - s.InsetBottom;
    int x = s.InsetLeft, y = s.InsetTop;
    // Starting as if after a separator keeps a line from being drawn above the first item.
    bool afterSeparator = true;
    for (int i = 0; i < g->Count(); ++i) {
        TQzMenuItem* c = g->Items(i);
        if (!c->IsShown()) continue;
        TQzMenuChildState& l = c->Layout();
        l.ItemWidth = e.MaxWidth;
        int h;
        if (c->IsSeparator()) {
            h = l.ItemHeight;
            l.LineBefore = false;
            afterSeparator = true;
        } else {
            if (sm->IntegralSize()) l.ItemHeight = e.MaxHeight;
            h = l.ItemHeight + 2 * marginH;
            // The line goes between two items of one column, so an item about to start a new
            // column gets none. A scrolling popup has a single column and needs no such test.
            l.LineBefore =
                !afterSeparator && drawLines && (scroll || (c->Break() == mbrNone && y + h + lineWidth <= limit));
            if (l.LineBefore) h += lineWidth;
            afterSeparator = false;
        }
        // With limit 100, an item of height 20 at y 84 would end at 104 and moves to the next
        // column. The test against InsetTop lets an item taller than the whole column stay at its
        // top instead of leaving an empty column.
        if (!scroll && ((y + h > limit && y > s.InsetTop) || c->Break() != mbrNone)) {
            y = s.InsetTop;
            x += cw + (c->Break() != mbrNone ? 2 * sm->SpacingBreaksVert() + 2 : 0);
        }
        l.ItemRect = TRect{x, y, x + cw, y + h};
        y += h;
        GrowGridContent(s, l.ItemRect);
    }
}

// A bar's items go across in rows of one height, a new row where the width
// runs out or an item breaks.
void PlaceGridRows(TQzMenuItem* g, const TPassInput& in, const TMenuGridColumns& columns, const TMenuGridExtents& e) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuSubMenu* sm = g->SubMenu();
    TQzMenuLines* lines = sm->Lines();
    const bool scroll = sm->Scroll();
    const int lineWidth = lines->Width();
    const bool drawLines = lines->Style() != pesClear;
    const int marginW = sm->MarginItemLeftRight(), marginH = sm->MarginItemTopBottom();
    // In a bar the shortcut and the arrow add to the row's height, where in a popup they add to
    // the column's width.
    int rh = e.MaxHeight + 2 * marginH;
    if (columns.ShortCut) rh += sm->Texts()->SpacingShortCuts() + e.ShortHeight;
    if (columns.Arrow) rh += s.ArrowSize + 2 * sm->MarginArrows();
    const int limit = in.AvailWidth - s.InsetRight;
    int x = s.InsetLeft, y = s.InsetTop;
    bool afterSeparator = true;
    for (int i = 0; i < g->Count(); ++i) {
        TQzMenuItem* c = g->Items(i);
        if (!c->IsShown()) continue;
        TQzMenuChildState& l = c->Layout();
        l.ItemHeight = e.MaxHeight;
        int w;
        if (c->IsSeparator()) {
            w = l.ItemWidth;
            l.LineBefore = false;
            afterSeparator = true;
        } else {
            if (sm->IntegralSize()) l.ItemWidth = e.MaxWidth;
            w = l.ItemWidth + 2 * marginW;
            l.LineBefore =
                !afterSeparator && drawLines && (scroll || (c->Break() == mbrNone && x + w + lineWidth <= limit));
            if (l.LineBefore) w += lineWidth;
            afterSeparator = false;
        }
        if (drawLines) w += lineWidth;
        // An item that is the first in its row stays there even if it is wider than the limit.
        // When scrolling, width and breaks are both ignored and one long row results.
        if (!scroll && ((x + w > limit && x > s.InsetLeft) || c->Break() != mbrNone)) {
            x = s.InsetLeft;
            y += rh + (c->Break() != mbrNone ? 2 * sm->SpacingBreaksHorz() + 2 : 0);
        }
        l.ItemRect = TRect{x, y, x + w, y + rh};
        x += w;
        GrowGridContent(s, l.ItemRect);
    }
}

void LayoutPass(TQzMenuItem* g, TCanvas& canvas, const TPassInput& in) {
    TQzMenuGridState& s = g->Grid();
    LayoutGridInsets(g, canvas);
    LayoutGridBanner(g, canvas);
    LayoutGridButtonZone(g);
    const TMenuGridColumns columns = GridColumns(g);
    const TMenuGridExtents extents = MeasureGridChildren(g, canvas, columns);
    // GrowGridContent only ever raises these, so they must be zeroed before placing or the first
    // pass would show through in the second.
    s.ContentWidth = s.ContentHeight = 0;
    if (s.Horizontal) PlaceGridRows(g, in, columns, extents);
    else PlaceGridColumns(g, in, columns, extents);
    s.ContentWidth += s.InsetRight;
    s.ContentHeight += s.InsetBottom;
}

}  // namespace

TQzBorderStyle GridBorderStyle(TQzMenuItem* g) {
    TQzCustomMenu* menu = g->Menu();
    // An item that belongs to no menu still gets a frame style.
    if (!menu) return bos3D;
    return g->IsBarRoot() ? menu->BorderStyle() : menu->PopupStyle();
}

bool MenuImageBox(TQzMenuItem* g, TQzMenuItem* child, TSize& box) {
    TQzMenuImages* images = g->SubMenu()->Images();
    const TQzInternalControlLayout layout = images->Layout();
    if (!images->Visible()) {
        // With pictures hidden, a popup that would show them beside the text still keeps a box of
        // no width, so its rows keep the height of a picture plus 4.
        if (!g->IsBarRoot() && (layout == iclLeft || layout == iclRight)) {
            box = TSize{0, images->Height() + 4};
            return true;
        }
        return false;
    }
    TQzCustomMenu* menu = g->Menu();
    // Only a bar drops the box of an item without a picture; in a popup the empty box still takes
    // its room.
    if (g->IsBarRoot() && menu && !menu->VisibleEmptyImages() && child->Image()->IsEmpty()) return false;
    box = TSize{images->Width() + 4, images->Height() + 4};
    // The band adds 2 in the direction in which picture and text follow each other: a 16 by 16
    // picture on the left gets 22 by 20, one on top 20 by 22.
    if (GridBandBackGround(g)) {
        if (layout != iclTop && layout != iclBottom) box.cx += 2;
        if (layout != iclLeft && layout != iclRight) box.cy += 2;
    }
    return true;
}

TSize MeasureMenuItem(TQzMenuItem* g, TQzMenuItem* child) {
    TQzMenuImages* images = g->SubMenu()->Images();
    TQzMenuTexts* texts = g->SubMenu()->Texts();
    TSize box{};
    const bool imageVisible = MenuImageBox(g, child, box);
    // Hidden text leaves this rectangle empty, and a child without an image box leaves the zero
    // box, so CalcImageTextLayout gets valid rectangles in every case.
    TRect textRect{};
    if (texts->Visible()) {
        TScreenCanvas screen;
        const TSize t = MeasureText(screen.Canvas(), child->Caption(), GridFont(g), texts->FontStyle(),
                                    texts->Spacing3D(), texts->Angle(), texts->Width());
        textRect = TRect{0, 0, t.cx, t.cy};
    }
    TRect imageRect{0, 0, box.cx, box.cy};
    TRect all{};
    CalcImageTextLayout(images->Layout(), false, all, images->Spacing(), texts->Visible(), imageVisible, textRect,
                        imageRect);
    return TSize{all.Width(), all.Height()};
}

void LayoutGrid(TQzMenuItem* g, int availWidth, int availHeight) {
    TQzMenuGridState& s = g->Grid();
    TScreenCanvas screen;
    const TPassInput in{availWidth, availHeight};
    // An old zone would enlarge the insets of the first pass and so distort the test for content
    // that is too long.
    s.ButtonsInfo.reset();
    LayoutPass(g, screen.Canvas(), in);
    TQzCustomMenu* menu = g->Menu();
    if (!menu) return;
    const bool scroll = g->SubMenu()->Scroll();
    // The room across the grid without the insets, which decides between a row and a stack of
    // button groups.
    const int extent =
        s.Horizontal ? s.ContentHeight - s.InsetTop - s.InsetBottom : s.ContentWidth - s.InsetLeft - s.InsetRight;
    const bool tooLong = s.Horizontal ? s.ContentWidth > availWidth : s.ContentHeight > availHeight;
    if (scroll && (tooLong || s.MdiMaximized)) {
        BuildZone(g, tooLong, s.MdiMaximized, extent);
        LayoutPass(g, screen.Canvas(), in);
        PlaceButtons(g, availWidth);
    } else if (!scroll && s.MdiMaximized) {
        BuildZone(g, false, true, extent);
        PlaceButtons(g, availWidth);
    }
    // The shadow comes last, because PlaceButtons measures from the content size without it.
    if (!g->IsBarRoot() && menu->Shadow()) {
        s.ContentWidth += 2;
        s.ContentHeight += 2;
    }
}
