// Where the page control's tabs go: measuring, rows, single-line scrolling,
// the rectangles and outlines of a tab, and the smallest areas to repaint.
#include <algorithm>
#include <utility>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "lib/panels/tab_rows.h"
#include "lib/panels/tab_sheet.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/regions.h"
#include "platform/windows/windows.h"

namespace {
// Gaps of the scroll buttons to the control's edges and between each other.
constexpr int G2 = 2;
constexpr int G1 = 1;
}  // namespace

// ---------------------------------------------------------------- layout

void TQzCustomPageControl::Layout() {
    // The steps build on each other: measure the shown tabs, split them into rows, place the rows,
    // then settle the active tab and the scroll offset. The old scroll buttons go first, because
    // TabStripExtent ends the strip at the back button as long as one exists. If the tabs fit this
    // time, no new ones are made.
    FreeScrollButtons();
    const int bw = FScrollButtons->Width(), bh = FScrollButtons->Height();
    const bool vertical = Vertical();

    FVisibleTabs.clear();
    std::vector<int> lengths, thickness;
    int largest = 0, total = 0;
    for (Integer i = 0; i < FTabs->Count(); ++i) {
        TQzTabControl* item = FTabs->Items(i);
        if (!item->IsShown()) continue;
        FVisibleTabs.push_back(item);
        int w = 0, h = 0;
        item->MeasureTab(w, h);
        // What is added here is what DrawTab takes off again around a button's content, so the two
        // must change together. A content of 40 by 14 with button margin 2, focus rectangle,
        // border and tab margins 6 and 3 comes to 40 + 4 + 4 + 2 + 12 = 62 by 14 + 4 + 4 + 2 + 6 =
        // 30.
        if (FStyle == pcsButton) {
            w += 2 * FButtons->Margin() + (FRectFocus ? 4 : 0);
            h += 2 * FButtons->Margin() + (FRectFocus ? 4 : 0);
            if (FButtons->BorderStyle() != bosNone) {
                w += 2;
                h += 2;
            }
        } else {
            // A normal tab has no border on the side that opens to the page, so the border adds
            // one pixel across the strip and two along it.
            if (FBorderStyle != bosNone) {
                w += vertical ? 1 : 2;
                h += vertical ? 2 : 1;
            }
            if (FRectFocus) {
                w += 2;
                h += 2;
            }
        }
        w += 2 * FMarginTabLeftRight;
        h += 2 * FMarginTabTopBottom;
        const int length = vertical ? h : w, thick = vertical ? w : h;
        // Provisional: only the size counts here. PositionRows puts the real rectangle in its
        // place when the strip is shown.
        item->SetTabRect(TRect{0, 0, length, thick});
        lengths.push_back(length);
        thickness.push_back(thick);
        largest = std::max(largest, thick);
        total += length;
    }

    // Without a strip the page takes the whole client area, and the empty FRowStarts turns
    // InvalidateTabRow and MoveRowToFront into no-ops.
    if (!FTabsVisible || FVisibleTabs.empty()) {
        FRowStarts.clear();
        SyncActiveFromValue();
        FPageRect = ClientRect();
    } else {
        // ActiveGrow is kept free at both ends of the strip for the active tab to widen into: a
        // client width of 300 and a grow of 2 leave 296.
        const int available = (vertical ? ClientHeight() : ClientWidth()) - 2 * ActiveGrow();
        if (FMultiLine) {
            const std::vector<int> starts = total > available ? TabRowStarts(lengths, available) : std::vector<int>{0};
            if (starts.size() > 1) {
                lengths = StretchTabRows(lengths, starts, available);
                for (size_t row = 0; row < starts.size(); ++row) {
                    const int first = starts[row];
                    const int end = row + 1 < starts.size() ? starts[row + 1] : int(lengths.size());
                    // PositionRows takes a row's thickness from its first tab alone, so the
                    // maximum has to be written to the whole row.
                    const int rowThickness = *std::max_element(thickness.begin() + first, thickness.begin() + end);
                    std::fill(thickness.begin() + first, thickness.begin() + end, rowThickness);
                }
            } else {
                std::fill(thickness.begin(), thickness.end(), largest);
            }
            if (RowsStayInPlace()) {
                // Left to right and top to bottom, whichever side the page is on.
                FRowStarts.clear();
                for (const int start : starts) FRowStarts.push_back(FVisibleTabs[size_t(start)]);
                // Row 0 lies farthest from the page and the last row touches it. With the tabs at
                // the right or bottom the order is therefore turned round, which puts the first
                // tabs nearest the page and so leftmost or topmost.
                if (FTabsPosition == tapRight || FTabsPosition == tapBottom)
                    std::reverse(FRowStarts.begin(), FRowStarts.end());
            } else {
                // Rows that existed keep their order next to the page; new rows come outside them.
                std::vector<TQzTabControl*> fresh, kept;
                // With the old order C, A, B and new rows starting at A, B and D, fresh becomes D,
                // kept becomes A, B, and the result is D, A, B.
                for (const int start : starts) {
                    TQzTabControl* item = FVisibleTabs[size_t(start)];
                    if (std::find(FRowStarts.begin(), FRowStarts.end(), item) == FRowStarts.end())
                        fresh.push_back(item);
                }
                // Entries from the last layout are only compared by address, not followed. One
                // that no longer starts a row simply drops out.
                for (TQzTabControl* item : FRowStarts)
                    if (std::find_if(starts.begin(), starts.end(),
                                     [&](int start) { return FVisibleTabs[size_t(start)] == item; }) != starts.end())
                        kept.push_back(item);
                FRowStarts = fresh;
                FRowStarts.insert(FRowStarts.end(), kept.begin(), kept.end());
            }
        } else {
            FRowStarts = {FVisibleTabs.front()};
            // The buttons must stand before ClampScrollOffset runs below, since they shorten the
            // strip it measures against.
            if (total > available) PlaceScrollButtons(bw, bh);
            // The strip is at least as thick as a scroll button even when none is placed, so its
            // thickness does not depend on whether the tabs overflow.
            std::fill(thickness.begin(), thickness.end(), std::max(largest, vertical ? bw : bh));
        }
        PositionRows(lengths, thickness, 0);
        SyncActiveFromValue();
        if (!FMultiLine) {
            ClampScrollOffset(true);
        } else if (FActiveTab && !RowsStayInPlace()) {
            const int row = RowOfTab(FActiveTab);
            // The active tab's row belongs next to the page, which is the last place in
            // FRowStarts. The area is invalidated before the move, while the row still has its old
            // rectangle: from there to the page lie exactly the rows that are about to shift.
            if (row >= 0 && row != int(FRowStarts.size()) - 1) {
                InvalidateTabRow(row);
                MoveRowToFront(row);
            }
        }
    }

    Realign();
    ShowActivePage(false);
    // With no tab to select, the control leaves the tab order at run time and gives up the form's
    // focus if it holds it.
    if (!Designing() && !HasSelectableTab()) {
        SetTabStop(false);
        if (TCustomForm* form = FindParentForm(this); form && form->ActiveControl() == this)
            form->SetActiveControl(nullptr);
    }
}

// Stacks the rows from the outer edge towards the page and leaves the rest of the client area to
// FPageRect. `lengths` and `thickness` run parallel to FVisibleTabs. With tabs on top, a grow of 2
// and two rows 20 thick, row 0 covers 2 to 22, row 1 covers 22 to 42, and the page begins at 20 +
// 20 + 2 = 42. The rectangles leave out the scroll offset, which GetTabRect adds.
void TQzCustomPageControl::PositionRows(const std::vector<int>& lengths, const std::vector<int>& thickness, int cross) {
    const int grow = ActiveGrow();
    for (int row = 0; row < int(FRowStarts.size()); ++row) {
        int first = 0, end = 0;
        RowSpan(row, first, end);
        if (first >= end) continue;
        const int c = thickness[size_t(first)];
        int t = 0;
        for (int i = first; i < end; ++i) {
            const int l = lengths[size_t(i)];
            TRect r;
            switch (FTabsPosition) {
                case tapTop: r = TRect{t + grow, cross + grow, t + l + grow, cross + c + grow}; break;
                case tapBottom:
                    r = TRect{t + grow, ClientHeight() - cross - c - grow, t + l + grow, ClientHeight() - cross - grow};
                    break;
                case tapLeft: r = TRect{cross + grow, t + grow, cross + c + grow, t + l + grow}; break;
                case tapRight:
                    r = TRect{ClientWidth() - cross - c - grow, t + grow, ClientWidth() - cross - grow, t + l + grow};
                    break;
            }
            FVisibleTabs[size_t(i)]->SetTabRect(r);
            t += l;
        }
        cross += c;
    }
    cross += grow;
    FPageRect = ClientRect();
    switch (FTabsPosition) {
        case tapTop: FPageRect.Top += cross; break;
        case tapBottom: FPageRect.Bottom -= cross; break;
        case tapLeft: FPageRect.Left += cross; break;
        case tapRight: FPageRect.Right -= cross; break;
    }
}

// Gives -1 for a tab that the last layout left out, such as a hidden one.
int TQzCustomPageControl::IndexOfVisible(const TQzTabControl* item) const {
    const auto at = std::find(FVisibleTabs.begin(), FVisibleTabs.end(), item);
    return at == FVisibleTabs.end() ? -1 : int(at - FVisibleTabs.begin());
}

// FRowStarts is ordered by distance from the page, not by tab index, so the next entry does not
// tell where a row ends. The end is the smallest start index above this row's own, or the tab
// count. With starts at 3, 0 and 6, row 1 spans tabs 0 up to but not including 3. A start that is
// not among the shown tabs gives the empty span 0, 0, which callers skip.
void TQzCustomPageControl::RowSpan(int row, int& first, int& end) const {
    first = IndexOfVisible(FRowStarts[size_t(row)]);
    end = int(FVisibleTabs.size());
    if (first < 0) {
        end = first = 0;
        return;
    }
    for (const TQzTabControl* start : FRowStarts) {
        const int index = IndexOfVisible(start);
        if (index > first && index < end) end = index;
    }
}

// The result is a position in FRowStarts, so it changes when rows are moved. It is -1 for a tab
// that is not shown.
int TQzCustomPageControl::RowOfTab(const TQzTabControl* item) const {
    const int index = IndexOfVisible(item);
    if (index < 0) return -1;
    for (int row = 0; row < int(FRowStarts.size()); ++row) {
        int first = 0, end = 0;
        RowSpan(row, first, end);
        if (index >= first && index < end) return row;
    }
    return -1;
}

// ---------------------------------------------------------------- scroll buttons

void TQzCustomPageControl::FreeScrollButtons() {
    // The pointers are cleared because TabStripExtent, IsScrollButton and ScrollButtonsBand take a
    // null pointer to mean that there are no buttons.
    delete FScrollBackButton;
    FScrollBackButton = nullptr;
    delete FScrollForwardButton;
    FScrollForwardButton = nullptr;
}

namespace {

// Being a static inside a function, the maker is constructed on first use, so it can be registered
// while other files' static objects are still being initialised.
TQzPageScrollButtonMaker& PageScrollButtonMaker() {
    static TQzPageScrollButtonMaker maker;
    return maker;
}

}  // namespace

void SetPageScrollButtonMaker(TQzPageScrollButtonMaker maker) { PageScrollButtonMaker() = std::move(maker); }

// The test for null comes first: without it a null control would match the null pointers that
// stand for absent buttons.
bool TQzCustomPageControl::IsScrollButton(const TControl* control) const {
    return control && (control == FScrollBackButton || control == FScrollForwardButton);
}

// Without a registered maker there are no buttons and the strip keeps its full extent. Along the
// strip the pair sits at the far end: with a client width of 200 and buttons 16 wide, back starts
// at 200 - 32 - 2 - 1 = 165 and forward at 182, one pixel after back ends and two short of the
// edge.
void TQzCustomPageControl::PlaceScrollButtons(int bw, int bh) {
    if (!PageScrollButtonMaker()) return;
    FScrollBackButton = PageScrollButtonMaker()(this, true);
    FScrollForwardButton = PageScrollButtonMaker()(this, false);
    const int cw = ClientWidth(), ch = ClientHeight();
    TPoint back, forward;
    switch (FTabsPosition) {
        case tapTop:
            back = {cw - 2 * bw - G2 - G1, G2};
            forward = {cw - bw - G2, G2};
            break;
        case tapBottom:
            back = {cw - 2 * bw - G2 - G1, ch - bh - G2};
            forward = {cw - bw - G2, ch - bh - G2};
            break;
        case tapLeft:
            back = {G2, ch - 2 * bh - G2 - G1};
            forward = {G2, ch - bh - G2};
            break;
        case tapRight:
            back = {cw - bw - G2, ch - 2 * bh - G2 - G1};
            forward = {cw - bw - G2, ch - bh - G2};
            break;
    }
    FScrollBackButton->SetBounds(back.X, back.Y, bw, bh);
    FScrollForwardButton->SetBounds(forward.X, forward.Y, bw, bh);
}

// ---------------------------------------------------------------- geometry

TRect TQzCustomPageControl::GetTabRect(const TQzTabControl* item) const {
    // Stored rectangles are unscrolled, and the offset of a single-line strip is added only here.
    // An active normal tab then grows outwards and at both ends, but not towards the page: on top,
    // with a grow of 2, 2,2 to 62,22 becomes 0,0 to 64,22.
    TRect r = item->TabRect();
    if (!FMultiLine) {
        if (Vertical()) OffsetRect(r, 0, FScrollOffset);
        else OffsetRect(r, FScrollOffset, 0);
    }
    if (FStyle == pcsNormal && item == FActiveTab) {
        const int grow = ActiveGrow();
        switch (FTabsPosition) {
            case tapTop: r.Top -= grow; break;
            case tapBottom: r.Bottom += grow; break;
            case tapLeft: r.Left -= grow; break;
            case tapRight: r.Right += grow; break;
        }
        if (Vertical()) InflateRect(r, 0, grow);
        else InflateRect(r, grow, 0);
    }
    return r;
}

// Takes the border off the outer side and both ends. The side towards the page has none, which
// matches the single border pixel Layout adds across the strip.
TRect TQzCustomPageControl::GetTabContentRect(const TQzTabControl* item) const {
    TRect r = GetTabRect(item);
    if (FStyle != pcsNormal) return r;
    const int border = BorderSize();
    switch (FTabsPosition) {
        case tapTop: r.Top += border; break;
        case tapBottom: r.Bottom -= border; break;
        case tapLeft: r.Left += border; break;
        case tapRight: r.Right -= border; break;
    }
    if (Vertical()) InflateRect(r, 0, -border);
    else InflateRect(r, -border, 0);
    return r;
}

// Stretches a normal tab to the page's edge, so tabs of outer rows run on behind the rows nearer
// the page. The active tab reaches one pixel further and covers the frame line there, which opens
// it into its page.
TRect TQzCustomPageControl::GetTabShapeRect(const TQzTabControl* item) const {
    TRect r = GetTabRect(item);
    if (FStyle != pcsNormal) return r;
    const int into = item == FActiveTab ? 1 : 0;
    switch (FTabsPosition) {
        case tapTop: r.Bottom = FPageRect.Top + into; break;
        case tapBottom: r.Top = FPageRect.Bottom - into; break;
        case tapLeft: r.Right = FPageRect.Left + into; break;
        case tapRight: r.Left = FPageRect.Right - into; break;
    }
    return r;
}

// The outline has its two outer corners cut by 2 pixels and is square at the page. The caller owns
// the region and must delete it. A button tab gets an empty region instead of null.
HRGN TQzCustomPageControl::CreateTabRegion(const TQzTabControl* item) const {
    if (FStyle == pcsButton) return CreateRectRgn(0, 0, 0, 0);
    TRect r = GetTabShapeRect(item);
    if (FTabsPosition != tapTop) r.Bottom -= 1;
    const int left = r.Left, top = r.Top, right = r.Right, bottom = r.Bottom;
    TPoint points[6];
    switch (FTabsPosition) {
        case tapTop:
            points[0] = {left, bottom}, points[1] = {left, top + 2}, points[2] = {left + 2, top};
            points[3] = {right - 2, top}, points[4] = {right, top + 2}, points[5] = {right, bottom};
            break;
        case tapBottom:
            points[0] = {left, top}, points[1] = {left, bottom - 2}, points[2] = {left + 2, bottom};
            points[3] = {right - 2, bottom}, points[4] = {right, bottom - 2}, points[5] = {right, top};
            break;
        case tapLeft:
            points[0] = {right, top}, points[1] = {left + 2, top}, points[2] = {left, top + 2};
            points[3] = {left, bottom - 2}, points[4] = {left + 2, bottom}, points[5] = {right, bottom};
            break;
        case tapRight:
            points[0] = {left, top}, points[1] = {right - 2, top}, points[2] = {right, top + 2};
            points[3] = {right, bottom - 2}, points[4] = {right - 2, bottom}, points[5] = {left, bottom};
            break;
    }
    return CreatePolygonRgn(points, 6, ALTERNATE);
}

// ---------------------------------------------------------------- single-line scrolling

int TQzCustomPageControl::TabStripExtent() const {
    // The usable strip ends where the back button starts, or at the client edge when there are no
    // buttons.
    if (Vertical()) return FScrollBackButton ? FScrollBackButton->Top() : ClientHeight();
    return FScrollBackButton ? FScrollBackButton->Left() : ClientWidth();
}

// Moves the strip just far enough to show the tab with its growth. With an extent of 165 and a
// grow of 2, a tab from 180 to 240 ends at 242, so the offset becomes 165 - 242 = -77 and the
// grown tab ends at 165. The start is tested first, so a tab longer than the strip that begins
// before it is aligned by its start.
void TQzCustomPageControl::ScrollTabIntoView(TQzTabControl* item) {
    const TRect r = item->TabRect();
    const int start = AlongStart(r) + FScrollOffset - ActiveGrow();
    const int end = AlongEnd(r) + FScrollOffset + ActiveGrow();
    const int old = FScrollOffset;
    if (start < 0) FScrollOffset -= start;
    else if (end > TabStripExtent()) FScrollOffset += TabStripExtent() - end;
    if (FScrollOffset != old) InvalidateTabRow(0);
}

void TQzCustomPageControl::ClampScrollOffset(bool invalidate) {
    // A hidden item keeps the rectangle of an old layout: the strip ends
    // with the last shown tab.
    if (FVisibleTabs.empty()) return;
    // Closes a gap after the last tab. With an end of 300, an extent of 165, a grow of 2 and an
    // offset of -200, the last tab would end at 100, so the offset becomes 165 - 300 - 2 = -137.
    // Tabs that fit completely would give a positive offset here, and the cap at 0 keeps them at
    // the start of the strip.
    const int end = AlongEnd(FVisibleTabs.back()->TabRect());
    const int extent = TabStripExtent();
    const int old = FScrollOffset;
    const bool room = Vertical() ? extent > end + FScrollOffset : extent >= end + FScrollOffset;
    if (room) FScrollOffset = extent - end - ActiveGrow();
    FScrollOffset = std::min(FScrollOffset, 0);
    if (FScrollOffset != old && invalidate) InvalidateTabRow(0);
}

// Finds the tab under the strip's leading edge in unscrolled coordinates. With a grow of 2 and
// tabs at 2 to 62 and 62 to 122, an offset of -60 looks at 62 and finds tab 1 at its start, while
// -30 looks at 32 and finds tab 0 partly scrolled out. A tab's end belongs to its successor, so
// adjoining tabs cannot both match.
int TQzCustomPageControl::FirstVisibleTab(bool& atStart) const {
    const int p = ActiveGrow() + std::abs(FScrollOffset);
    for (int i = 0; i < int(FVisibleTabs.size()); ++i) {
        const TRect r = FVisibleTabs[size_t(i)]->TabRect();
        if (AlongStart(r) <= p && p < AlongEnd(r)) {
            atStart = AlongStart(r) == p;
            return i;
        }
    }
    atStart = false;
    return -1;
}

void TQzCustomPageControl::ScrollTabs(bool back) {
    bool atStart = false;
    int i = FirstVisibleTab(atStart);
    if (i < 0) return;
    // Going back first uncovers a tab that is cut off at the edge, and moves to the one before
    // only when the edge tab is already aligned.
    if (back) {
        if (i > 0 && atStart) --i;
    } else if (i < int(FVisibleTabs.size()) - 1) {
        ++i;
    }
    const int old = FScrollOffset;
    FScrollOffset = ActiveGrow() - AlongStart(FVisibleTabs[size_t(i)]->TabRect());
    // Forward steps can run past the end of the strip and are clamped. The clamp does not
    // invalidate, because the comparison with `old` below covers both changes with one repaint.
    if (!back) ClampScrollOffset(false);
    if (FScrollOffset != old) InvalidateTabRow(0);
}

void TQzCustomPageControl::ScrollTabsBack(TObject*) { ScrollTabs(true); }
void TQzCustomPageControl::ScrollTabsForward(TObject*) { ScrollTabs(false); }

// ---------------------------------------------------------------- multi-line rows

void TQzCustomPageControl::MoveRowToFront(int row) {
    // Makes the row the one next to the page and stacks all rows anew. Only positions across the
    // strip change. The total thickness stays the same, so FPageRect remains valid. Stacking
    // starts at ActiveGrow, the same outer margin that PositionRows leaves. Nothing is invalidated
    // here, so the caller has to do it.
    if (row < 0 || row >= int(FRowStarts.size()) || !FTabsVisible) return;
    TQzTabControl* start = FRowStarts[size_t(row)];
    FRowStarts.erase(FRowStarts.begin() + row);
    FRowStarts.push_back(start);
    int cross = ActiveGrow();
    for (int r = 0; r < int(FRowStarts.size()); ++r) {
        int first = 0, end = 0;
        RowSpan(r, first, end);
        if (first >= end) continue;
        const TRect sample = FVisibleTabs[size_t(first)]->TabRect();
        const int c = Vertical() ? sample.Width() : sample.Height();
        for (int i = first; i < end; ++i) {
            TRect t = FVisibleTabs[size_t(i)]->TabRect();
            switch (FTabsPosition) {
                case tapTop: t.Top = cross, t.Bottom = cross + c; break;
                case tapBottom: t.Bottom = ClientHeight() - cross, t.Top = t.Bottom - c; break;
                case tapLeft: t.Left = cross, t.Right = cross + c; break;
                case tapRight: t.Right = ClientWidth() - cross, t.Left = t.Right - c; break;
            }
            FVisibleTabs[size_t(i)]->SetTabRect(t);
        }
        cross += c;
    }
}

// ---------------------------------------------------------------- invalidation

void TQzCustomPageControl::InvalidateTab(const TQzTabControl* item) {
    if (!item || !HandleAllocated()) return;
    const TRect r = GetTabShapeRect(item);
    InvalidateRect(Handle(), &r, true);
}

// Covers the full strip length from 2 pixels outside the row to one pixel inside the page, where
// the active tab overlaps the frame. Every row between this one and the page is included.
void TQzCustomPageControl::InvalidateTabRow(int row) {
    if (row < 0 || row >= int(FRowStarts.size()) || !FTabsVisible || !HandleAllocated()) return;
    const TRect tab = FRowStarts[size_t(row)]->TabRect();
    TRect r;
    switch (FTabsPosition) {
        case tapTop: r = TRect{0, tab.Top - 2, ClientWidth(), FPageRect.Top + 1}; break;
        case tapBottom: r = TRect{0, FPageRect.Bottom - 1, ClientWidth(), tab.Bottom + 2}; break;
        case tapLeft: r = TRect{tab.Left - 2, 0, FPageRect.Left + 1, ClientHeight()}; break;
        case tapRight: r = TRect{FPageRect.Right - 1, 0, tab.Right + 2, ClientHeight()}; break;
    }
    InvalidateRect(Handle(), &r, true);
}

// Stays inside the border, so the page frame and the active tab's opening in it are left alone.
void TQzCustomPageControl::InvalidatePageArea() {
    if (!HandleAllocated()) return;
    TRect r = FPageRect;
    InflateRect(r, -BorderSize(), -BorderSize());
    InvalidateRect(Handle(), &r, true);
}

// Pages have windows of their own. Those without one, or not on screen, are passed over.
void TQzCustomPageControl::InvalidateVisiblePages() {
    for (TQzTabSheet* page : FPages)
        if (page->HandleAllocated() && IsWindowVisible(page->Handle())) page->Invalidate();
}
