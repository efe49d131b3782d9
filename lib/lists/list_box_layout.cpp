// Layout of the list box: rows of one uniform or of measured heights, in one
// column scrolled vertically or in columns scrolled sideways, the top and
// current rows, and the scroll bars that show them.
#include <algorithm>

#include "lib/controls/check_box.h"
#include "lib/dialogs/measure_canvas.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_marks.h"
#include "lib/drawing/draw_text.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/group_support.h"
#include "lib/lists/list_box.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

// The bar's own thickness: the engine counts the frame in when the bars lie
// outside it, which a list box's bars do not.
Integer BarThickness(TQzCustomScrollbox& box, TScrollBarKind kind) { return box.Bars()->GetBarSize(kind); }

}  // namespace

// The area inside the insets, less the bar that FScrollMode calls for: mode 2 scrolls vertically
// and costs width, mode 1 scrolls columns sideways and costs height. The mode is asked, not the
// bar's visibility, so Relayout can set the mode and at once measure what will remain. Neither
// side goes below 0.
TRect TQzCustomListBox::ClientArea(bool withBar) const {
    auto& self = const_cast<TQzCustomListBox&>(*this);
    Integer width = Width() - 2 * GetInsetX(), height = Height() - 2 * GetInsetY();
    if (withBar && FScrollMode == 2) width -= BarThickness(self, sbVertical);
    if (withBar && FScrollMode == 1) height -= BarThickness(self, sbHorizontal);
    return TRect{GetInsetX(), GetInsetY(), GetInsetX() + std::max<Integer>(width, 0),
                 GetInsetY() + std::max<Integer>(height, 0)};
}

// Extra pixels per row for the selection frame: 4 for the border alone, 4 for a defined item
// colour set alone, 6 for both.
Integer TQzCustomListBox::FrameAllowance() const {
    Integer allowance = FSelectBorder ? 4 : 0;
    if (FSetColItem->IsDefined()) allowance += FSelectBorder ? 2 : 4;
    return allowance;
}

// Measures check mark, image and text together as one row would hold them. Wrapping depends on
// FRowWidth, so that must be set first; the height of 10000 leaves wrapped text room to grow.
void TQzCustomListBox::CalcItemExtent(const String& text, Integer lines, TSize& size, Integer angle) {
    TRect rect{0, 0, std::max<Integer>(FRowWidth - 2 * FInternalLeftRight, 1), 10000};
    TSize check{0, 0};
    if (FModeSelection == lmsCheck) {
        TQzPenLook pen;
        const TQzSingleCheckLook look = CheckLookOf(*FChecks, pen);
        TQzMeasureCanvas measure;
        TRect mark{0, 0, 0, 0};
        // The mark is drawn on a measuring canvas just to learn its size; the text then wraps in
        // the width left beside it.
        DrawSingleCheck(measure.Canvas(), rect, look, mark, true, true, nullptr, FAllowGrayed, cksChecked);
        check = TSize{mark.Width() + FChecks->Spacing(), mark.Height()};
        rect.Right = std::max<Integer>(rect.Right - check.cx, 1);
    }
    TRect imageRect{0, 0, FImages->Visible() ? FImages->Width() : 0, FImages->Visible() ? FImages->Height() : 0};
    TRect textRect{0, 0, 0, 0};
    if (FTexts->Visible()) {
        String sample = text;
        // The text is repeated on further lines: 3 lines of "gH" measure three rows of text, while
        // 0 or 1 measure the text once.
        for (Integer i = 1; i < lines; ++i) sample += "\n" + text;
        TQzTextOptions options;
        options.AtOrigin = true;
        options.Width = FTexts->Width();
        options.WordWrap = FTexts->WordWrap();
        options.Angle = angle;
        options.ShowAccelChar = false;
        TRect textArea = rect;
        // Only an image beside the text narrows it; one above or below leaves the full width.
        if (FImages->Visible() && (FImages->Layout() == iclLeft || FImages->Layout() == iclRight))
            textArea.Right = std::max<Integer>(textArea.Right - FImages->Width() - FImages->Spacing(), 1);
        DrawCaption(*Canvas(), textArea, FTexts->FontStyle(), textRect, sample, FTexts->SetFont(), nullptr, nullptr,
                    nullptr, true, FTexts->Spacing3D(), true, false, options);
        textRect = TRect{0, 0, textRect.Width() + 2, textRect.Height() + 2};
    }
    TRect all{0, 0, 0, 0};
    CalcImageTextLayout(FImages->Layout(), false, all, FImages->Spacing(), FTexts->Visible(), FImages->Visible(),
                        textRect, imageRect);
    // The mark stands beside the rest, so widths add up while the taller of the two sets the
    // height.
    size.cx = all.Width() + check.cx + 2 * FInternalLeftRight;
    size.cy = std::max<Integer>(all.Height(), check.cy) + 2 * FInternalTopBottom;
}

Integer TQzCustomListBox::MeasureRowWidth(TQzStateItem* item) {
    TSize size{0, 0};
    CalcItemExtent(item->Description(), FTexts->Lines(), size, FTexts->Angle());
    return size.cx + FrameAllowance();
}

void TQzCustomListBox::MeasureItem(TQzStateItem* item, Integer& height) {
    if (OnMeasureItem) OnMeasureItem(this, item, height);
}

// The uniform height starts from the sample row, turned if the text is, and is raised to the
// minimum: a sample of 16 with a minimum of 20 gives 20. The event comes last and receives that
// height.
void TQzCustomListBox::DefaultMeasureItem(Integer& height) {
    height = FSampleHeight;
    if (FTexts->Angle() != 0) height = CalcRotatedExtent(FRowWidth, FSampleHeight, FTexts->Angle()).cy;
    height = std::max<Integer>({height, FMinItemHeight, 4});
    if (OnDefaultMeasureItem) OnDefaultMeasureItem(this, height);
}

Integer TQzCustomListBox::MeasuredRowHeight(Integer row) {
    if (row < 0 || row >= Count()) return FSampleHeight;
    TQzListBoxItem* item = ShownItem(row);
    // A height is measured once and kept on the item until it is set back to -1, so the event
    // handler is not asked again on each paint or hit test.
    if (item->MeasuredHeight() < 0) {
        TSize size{0, 0};
        CalcItemExtent(item->Description(), 0, size, FTexts->Angle());
        Integer height = size.cy;
        MeasureItem(item, height);
        item->SetMeasuredHeight(height + FrameAllowance());
    }
    return item->MeasuredHeight();
}

Integer TQzCustomListBox::RowHeight(Integer row) { return FIntegralHeight ? FRowHeight : MeasuredRowHeight(row); }

// Needed whenever the row width changes, because wrapped text then takes another height.
void TQzCustomListBox::ForgetHeights() {
    for (TQzListBoxItem* item : FShown) item->SetMeasuredHeight(-1);
}

// Settles in order the row size, the scroll mode, the rows per column, the highest top row, the
// top row itself and the bars. Each step reads the results of those before it, so the order
// matters.
void TQzCustomListBox::Relayout(bool keepPixels) {
    const Integer oldMode = FScrollMode;
    const Integer items = Count();
    // CalcItemExtent reads FRowWidth; a fixed width here keeps the sample height independent of
    // the previous layout.
    FRowWidth = 100;
    TSize sample{0, 0};
    CalcItemExtent("gH", FTexts->Lines(), sample, 0);
    FSampleHeight = sample.cy;
    FScrollMode = 0;
    const Integer widthNoBar = ClientArea(false).Width(), heightNoBar = ClientArea(false).Height();
    auto uniformHeight = [this] {
        Integer height = 0;
        DefaultMeasureItem(height);
        FRowHeight = height + FrameAllowance();
    };
    if (!FIntegralHeight) {
        ForgetHeights();
        FColumnCount = 1;
        FRowsPerColumn = items;
        FRowWidth = widthNoBar;
        Integer total = 0;
        // Measuring stops as soon as the rows overflow, since only the need for a bar is in
        // question.
        for (Integer i = 0; i < items && total <= heightNoBar; ++i) total += MeasuredRowHeight(i);
        if (total > heightNoBar) {
            // The heights just taken were for the full width; the bar makes the rows narrower, so
            // they are measured again on demand.
            ForgetHeights();
            FScrollMode = 2;
            FRowWidth = ClientArea(true).Width();
        }
    } else if (FColumns > 0) {
        FRowWidth = widthNoBar / FColumns;
        uniformHeight();
        // Must follow the row height, which it multiplies, and precede the reading of the client
        // height, which it may change.
        ApplyAutoHeight();
        FRowsPerColumn =
            std::max<Integer>(1, FDropDownCount > 0 ? FDropDownCount : ClientArea(false).Height() / FRowHeight);
        // Rounds up: 12 items at 5 rows need (12 + 4) / 5 = 3 columns. If only 2 are shown, the
        // list scrolls sideways, and the bar's height may leave 4 rows, so both numbers are worked
        // out again.
        FColumnCount = (items + FRowsPerColumn - 1) / FRowsPerColumn;
        if (FColumnCount > FColumns) {
            FScrollMode = 1;
            FRowsPerColumn = std::max<Integer>(1, ClientArea(true).Height() / FRowHeight);
            FColumnCount = (items + FRowsPerColumn - 1) / FRowsPerColumn;
        }
    } else {
        FRowWidth = widthNoBar;
        uniformHeight();
        ApplyAutoHeight();
        FColumnCount = 1;
        if (ClientArea(false).Height() < items * FRowHeight) {
            FScrollMode = 2;
            FRowWidth = ClientArea(true).Width();
            // A turned sample's height depends on the row width, which the bar has just reduced.
            uniformHeight();
        }
        FRowsPerColumn =
            std::max<Integer>(1, FDropDownCount > 0 ? FDropDownCount : ClientArea(false).Height() / FRowHeight);
    }
    if (FScrollMode == 2) {
        const Integer height = ClientArea(true).Height();
        // Adds heights from the last row upwards until one no longer fits; the row after it is the
        // furthest the list may scroll. Five rows of 20 in a height of 50 overflow at row 2, which
        // gives 3. A last row taller than the area may still come to the top.
        Integer sum = 0, row = items - 1;
        for (; row >= 0; --row) {
            sum += RowHeight(row);
            if (sum > height) break;
        }
        FHighestTopRow = row < 0 ? 0 : std::min(row + 1, items - 1);
    } else if (FScrollMode == 1) {
        // Whole columns are hidden: with 3 columns of 4 rows and 2 shown, the highest top row is
        // 4.
        FHighestTopRow = std::max<Integer>(0, (FColumnCount - FColumns) * FRowsPerColumn);
    } else {
        FHighestTopRow = 0;
    }
    const Integer top = FTopRow;
    // Pixels already moved for a row put in or taken out stay, unless the
    // rows shown must change.
    if (!keepPixels || oldMode != FScrollMode || FScrollMode == 1 || top > FHighestTopRow) {
        // With -1, SetTopIndex cannot take the old position as unchanged and repaints everything
        // instead of scrolling pixels of the old layout.
        FTopRow = -1;
        SetTopIndex(top);
    }
    if (items == 0) FItemIndex = -1;
    UpdateScrollBars();
    if (oldMode != FScrollMode) InvalidateAll();
}

// Makes the list exactly FDropDownCount rows high: 8 rows of 16 with insets of 1 give 130.
void TQzCustomListBox::ApplyAutoHeight() {
    if (!IsFixedHeight() || FSettingHeight) return;
    Integer height = 2 * GetInsetY() + FDropDownCount * FRowHeight;
    // The columns needed are rounded up, 20 items at 8 rows giving 3; if fewer are shown, the
    // sideways bar needs its own height too.
    if (FColumns > 0 && FColumns < (Count() + FDropDownCount - 1) / FDropDownCount)
        height += BarThickness(*this, sbHorizontal);
    if (height == Height()) return;
    // A new height may lead back here through SizeChanged and Relayout; the flag stops that round,
    // and the scope guard clears it even if SetHeight throws.
    FSettingHeight = true;
    {
        const TScopeExit restore([&] { FSettingHeight = false; });
        SetHeight(height);
    }
}

// An aligned list takes its height from its surroundings. The count of at least 1 also matters to
// ApplyAutoHeight, which divides by it.
bool TQzCustomListBox::IsFixedHeight() { return FIntegralHeight && FDropDownCount >= 1 && Align() == alNone; }

void TQzCustomListBox::UpdateScrollBars() {
    Bars()->BeginUpdate();
    {
        const TScopeExit restore([&] { Bars()->EndUpdate(); });
        if (FScrollMode == 2) {
            // The vertical bar counts rows. The page is chosen so that the last position is
            // FHighestTopRow: with 5 rows and a highest top row of 3, the page is 2 and the thumb
            // stops at 3.
            Bar(true)->SetParams(0, std::max<Integer>(Count() - 1, 0), Count() - FHighestTopRow, FTopRow);
            Bar(false)->SetParams(0, 0, 0, 0);
        } else if (FScrollMode == 1) {
            // The sideways bar counts columns, so the top row is divided here and ScrollContent
            // multiplies it back.
            Bar(false)->SetParams(0, std::max<Integer>(FColumnCount - 1, 0), FColumns, FTopRow / FRowsPerColumn);
            Bar(true)->SetParams(0, 0, 0, 0);
        } else {
            Bar(true)->SetParams(0, 0, 0, 0);
            Bar(false)->SetParams(0, 0, 0, 0);
        }
        Bar(true)->SetVisible(FScrollMode == 2);
        Bar(false)->SetVisible(FScrollMode == 1);
    }
}

// Places the row in the whole content first, then shifts it by what is scrolled away, so a hidden
// row gets a rectangle outside the client area. With 5 rows per column, row 7 lies in column 1 at
// place 2. Measured heights are summed from row 0, so the cost grows with the row number.
TRect TQzCustomListBox::ItemRect(Integer row) {
    TRect rect;
    if (FColumns > 0 && FIntegralHeight) {
        const Integer left = (row / FRowsPerColumn) * FRowWidth, top = (row % FRowsPerColumn) * FRowHeight;
        rect = TRect{left, top, left + FRowWidth, top + FRowHeight};
    } else {
        Integer top = 0;
        if (FIntegralHeight) top = row * FRowHeight;
        else
            for (Integer i = 0; i < row; ++i) top += RowHeight(i);
        rect = TRect{0, top, FRowWidth, top + RowHeight(row)};
    }
    const TRect area = ClientArea(true);
    if (FScrollMode == 2) {
        Integer above = 0;
        if (FIntegralHeight) above = FTopRow * FRowHeight;
        else
            for (Integer i = 0; i < FTopRow; ++i) above += RowHeight(i);
        OffsetRect(rect, area.Left, area.Top - above);
    } else {
        // The lower bound of 1 matters for an empty list of measured rows, where FRowsPerColumn is
        // 0.
        OffsetRect(rect, area.Left - (FTopRow / std::max<Integer>(FRowsPerColumn, 1)) * FRowWidth, area.Top);
    }
    return rect;
}

void TQzCustomListBox::SetTopIndex(Integer value) {
    // With columns the top row must start one: at 5 rows per column, 7 becomes 5.
    if (FScrollMode == 1) value -= value % std::max<Integer>(FRowsPerColumn, 1);
    value = std::clamp<Integer>(value, 0, FHighestTopRow);
    if (value == FTopRow) return;
    const Integer old = FTopRow;
    TQzSetBackGround* background = GetEffectiveBackGround();
    // Pixels can be moved only from a valid old position and over a plain background; any other
    // would shift along with the rows, so everything is painted again.
    if (old < 0 || !HandleAllocated() || !background || !background->IsPlain() || FScrollMode == 0) {
        FTopRow = value;
        InvalidateAll();
    } else {
        InvalidateRow(FItemIndex);
        // Row 0 is located before and after the change, and the difference is the distance to
        // scroll: one row of 16 further down gives -16.
        const Integer oldLeft = ItemRect(0).Left, oldTop = ItemRect(0).Top;
        FTopRow = value;
        const TRect area = ClientArea(true);
        const Integer dx = ItemRect(0).Left - oldLeft, dy = ItemRect(0).Top - oldTop;
        ScrollWindowEx(Handle(), FScrollMode == 1 ? dx : 0, FScrollMode == 2 ? dy : 0, &area, &area, nullptr, nullptr,
                       SW_INVALIDATE | SW_ERASE);
        if (FScrollMode == 2) InvalidateCutRow();
    }
    UpdateScrollBars();
}

void TQzCustomListBox::ScrollContent(bool vertical, Integer, Integer newPos) {
    if (vertical != (FScrollMode == 2)) return;
    // The sideways bar reports a column: position 2 at 5 rows per column is row 10.
    SetTopIndex(FScrollMode == 1 ? newPos * FRowsPerColumn : newPos);
}

// The first row of a page whose last row is the given one. With 2 columns of 5 rows, row 12 gives
// 5 * (2 + 1 - 2) = 5. In one column heights are summed upwards, and a row too tall for the area
// forms a page by itself.
Integer TQzCustomListBox::FirstRowOfPageEndingAt(Integer row) {
    if (FColumns > 0 && FIntegralHeight)
        return std::max<Integer>(0, FRowsPerColumn * (row / FRowsPerColumn + 1 - FColumns));
    const Integer height = ClientArea(true).Height();
    Integer sum = 0, i = row;
    for (; i >= 0; --i) {
        sum += RowHeight(i);
        if (sum > height) break;
    }
    return i < 0 ? 0 : std::min(i + 1, row);
}

// The counterpart downwards: with 2 columns of 5 rows, row 5 gives 5 * (1 + 2) - 1 = 14, or the
// last row if there are fewer. In one column a row cut by the bottom edge is not counted.
Integer TQzCustomListBox::LastRowOfPageStartingAt(Integer row) {
    if (FColumns > 0 && FIntegralHeight)
        return std::min<Integer>(Count() - 1, FRowsPerColumn * (row / FRowsPerColumn + FColumns) - 1);
    const Integer height = ClientArea(true).Height();
    Integer sum = 0, i = row;
    for (; i < Count(); ++i) {
        sum += RowHeight(i);
        if (sum > height) break;
    }
    return i >= Count() ? Count() - 1 : std::max(i - 1, row);
}

// Where a page holds just one row, this still moves by one so the key is not stuck. From row 0 it
// may give -1, which KeyDown cuts back.
Integer TQzCustomListBox::PageUpFrom(Integer row) {
    const Integer first = FirstRowOfPageEndingAt(row);
    return first == row ? row - 1 : first;
}

Integer TQzCustomListBox::PageDownFrom(Integer row) {
    const Integer last = LastRowOfPageStartingAt(row);
    return last == row ? row + 1 : last;
}

Integer TQzCustomListBox::GetPageUpStep(bool vertical) {
    // The step is in the units of the bar: columns when scrolling sideways, rows otherwise, and
    // then at least 1.
    if (FScrollMode == 1) return FColumns;
    return std::max<Integer>(1, FTopRow - FirstRowOfPageEndingAt(FTopRow));
}

Integer TQzCustomListBox::GetPageDownStep(bool vertical) {
    if (FScrollMode == 1) return FColumns;
    return std::max<Integer>(1, LastRowOfPageStartingAt(FTopRow) - FTopRow);
}

// Scrolls no further than needed: a row above becomes the top row, one below the last row of the
// page. Sideways, with 2 columns of 5 rows and top row 0, row 12 asks for 7, which SetTopIndex
// rounds to 5, so columns 1 and 2 show.
void TQzCustomListBox::ScrollIntoView() {
    const Integer row = FItemIndex;
    if (row < 0) return;
    if (row < FTopRow) SetTopIndex(row);
    else if (FScrollMode == 2 && row > LastRowOfPageStartingAt(FTopRow)) SetTopIndex(FirstRowOfPageEndingAt(row));
    else if (FScrollMode == 1 && row >= FTopRow + FColumns * FRowsPerColumn)
        SetTopIndex(row - (FColumns - 1) * FRowsPerColumn);
    InvalidateRow(row);
}

// Limits the row to -1 up to Count() - 1, so any row in an empty list means none. An unchanged row
// does nothing, not even Click.
void TQzCustomListBox::SetCurrentRow(Integer row, bool scrollIntoView) {
    if (row >= Count()) row = Count() - 1;
    if (row < -1) row = -1;
    if (row == FItemIndex) return;
    // The focus mark is invalidated at its old row here and at the new one after the change;
    // leaving out either call would leave a stale mark or miss the new one.
    InvalidateFocusRow();
    FItemIndex = row;
    // During a drag the row changes with every move, so Click is held back while the mouse is
    // tracked.
    if (!FTracking) Click();
    if (scrollIntoView) ScrollIntoView();
    InvalidateFocusRow();
}

void TQzCustomListBox::InvalidateRow(Integer row) {
    if (row < 0 || row >= Count() || !HandleAllocated()) return;
    TRect rect = ItemRect(row);
    InvalidateRect(Handle(), &rect, false);
}

void TQzCustomListBox::InvalidateFocusRow() {
    // Without a current row the focus mark lies on the first row, or where
    // it would be in an empty list.
    if (Count() == 0) InvalidateAll();
    else InvalidateRow(std::max<Integer>(FItemIndex, 0));
}

void TQzCustomListBox::InvalidateAll() {
    if (HandleAllocated()) InvalidateRect(Handle(), nullptr, false);
}

// ---- row moves for the item notifications ----

bool TQzCustomListBox::RowsMoveByScrolling() {
    // Moving pixels works only if each row is the same distance from the next in a single column;
    // a plain background shows no seam.
    if (!HandleAllocated() || !FIntegralHeight || FColumns > 0) return false;
    TQzSetBackGround* background = GetEffectiveBackGround();
    return background && background->IsPlain();
}

// The rows from `top` down to the bottom of the client area move by `dy`;
// the strip they leave is painted again.
void TQzCustomListBox::ScrollRowsBelow(Integer top, Integer dy) {
    const TRect area = ClientArea(true);
    // The top is cut to the client area, so a row that begins above it does not pull the frame
    // into the scroll.
    TRect moved{area.Left, std::max<Integer>(top, area.Top), area.Right, area.Bottom};
    if (moved.Top >= moved.Bottom) return;
    ScrollWindowEx(Handle(), 0, dy, &moved, &moved, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    InvalidateCutRow();
}

// The last row shown is cut by the bottom edge, where its text may reach
// into the frame that the scroll does not move: it is painted whole again.
void TQzCustomListBox::InvalidateCutRow() {
    const TRect area = ClientArea(true);
    TRect strip{0, std::max<Integer>(area.Bottom - FRowHeight, 0), ClientWidth(), ClientHeight()};
    InvalidateRect(Handle(), &strip, false);
}

void TQzCustomListBox::InsertRow(Integer row, TQzListBoxItem* item) {
    // Must come before the insertion, while ItemRect still gives the place where the current row
    // is painted.
    InvalidateRow(FItemIndex);
    FShown.insert(FShown.begin() + row, item);
    // Top row, current row and anchor keep to their items: with top 3 and current 5, an insertion
    // at row 2 makes them 4 and 6. An anchor of -1 stays, being below every row.
    if (row < FTopRow) ++FTopRow;
    if (row <= FItemIndex) ++FItemIndex;
    if (FAnchor >= row) ++FAnchor;
    if (RowsMoveByScrolling()) {
        if (row >= FTopRow) {
            const TRect rect = ItemRect(row);
            // The pixels move before Relayout, which may change the scroll mode or the top row
            // they were painted with.
            if (rect.Top < ClientArea(true).Bottom) ScrollRowsBelow(rect.Top, FRowHeight);
        }
        Relayout(true);
    } else {
        Relayout();
        InvalidateAll();
    }
    if (FAdjustValue) SetCurrentRow(row, true);
}

void TQzCustomListBox::DeleteRow(Integer row) {
    const bool scrolls = RowsMoveByScrolling();
    // Taken before the item leaves; afterwards the same row number belongs to the next item.
    const TRect rect = scrolls ? ItemRect(row) : TRect{};
    const bool shown = scrolls && row >= FTopRow && rect.Top < ClientArea(true).Bottom;
    FShown.erase(FShown.begin() + row);
    if (row < FTopRow) --FTopRow;
    // Deleting the current row keeps its number, so the next item becomes current; at the end the
    // row before it does, and an emptied list gets -1.
    if (row < FItemIndex) --FItemIndex;
    else if (FItemIndex >= Count()) FItemIndex = Count() - 1;
    if (FAnchor == row) FAnchor = -1;
    else if (FAnchor > row) --FAnchor;
    if (!scrolls) {
        Relayout();
        InvalidateAll();
        return;
    }
    if (shown) ScrollRowsBelow(rect.Top, -FRowHeight);
    Relayout(true);
    InvalidateRow(FItemIndex);
}

void TQzCustomListBox::RemeasureRow(Integer row) {
    if (FIntegralHeight) {
        InvalidateRow(row);
        return;
    }
    ShownItem(row)->SetMeasuredHeight(-1);
    Relayout();
    InvalidateAll();
}

void TQzCustomListBox::MoveRow(Integer from, Integer to) {
    TQzListBoxItem* item = ShownItem(from);
    // Kept as an item because its row number may change in the move; RowOf finds it again.
    TQzListBoxItem* current = FItemIndex >= 0 ? ShownItem(FItemIndex) : nullptr;
    FShown.erase(FShown.begin() + from);
    // The target counts rows as they were before the removal, so a move down loses one: in A B C D
    // E, moving row 1 to 4 inserts at 3 and gives A C D B E.
    FShown.insert(FShown.begin() + (from < to ? to - 1 : to), item);
    if (current) FItemIndex = RowOf(current);
    Relayout();
    InvalidateAll();
}

// ---- setters of the layout ----

void TQzCustomListBox::SetIntegralHeight(bool value) {
    if (value == FIntegralHeight) return;
    FIntegralHeight = value;
    // A row count and columns both need uniform rows, so they go when those are turned off. During
    // an update they are left alone.
    if (!value && !IsUpdating()) {
        FDropDownCount = 0;
        FColumns = 0;
    }
    Changed();
}

void TQzCustomListBox::SetDropDownCount(Integer value) {
    if (value == FDropDownCount) return;
    FDropDownCount = std::max<Integer>(value, 0);
    // Counting rows for the height makes sense only with uniform rows, so a count turns them on.
    if (FDropDownCount > 0) FIntegralHeight = true;
    Changed();
}

void TQzCustomListBox::SetColumns(Integer value) {
    // An explicit column count ends the count derived from a width, even when the number stays the
    // same; otherwise the next size change would replace it.
    FColumnWidth = 0;
    if (value == FColumns) return;
    FColumns = std::max<Integer>(value, 0);
    if (FColumns > 0) FIntegralHeight = true;
    Changed();
}

void TQzCustomListBox::SetColumnWidth(Integer value) {
    FColumnWidth = std::max<Integer>(value, 0);
    ApplyColumnWidth();
}

void TQzCustomListBox::ApplyColumnWidth() {
    if (FColumnWidth <= 0) return;
    // As many whole columns as fit, but at least one: a width of 250 at 100 per column gives 2.
    // SizeChanged asks again, so the count follows the width.
    const Integer columns = std::max<Integer>(1, ClientArea(true).Width() / FColumnWidth);
    if (columns == FColumns) return;
    FColumns = columns;
    FIntegralHeight = true;
    Changed();
}

void TQzCustomListBox::SetMinItemHeight(Integer value) {
    if (StoreChanged(FMinItemHeight, std::max<Integer>(value, 0))) Changed();
}

void TQzCustomListBox::SetInternalLeftRight(Integer value) {
    if (StoreChanged(FInternalLeftRight, value)) Changed();
}

void TQzCustomListBox::SetInternalTopBottom(Integer value) {
    if (StoreChanged(FInternalTopBottom, value)) Changed();
}

void TQzCustomListBox::SetThumbTrack(bool value) {
    FThumbTrack = value;
    Bar(true)->SetTracking(value);
    Bar(false)->SetTracking(value);
}

void TQzCustomListBox::SetAlwaysShowSelection(bool value) {
    if (StoreChanged(FAlwaysShowSelection, value)) Changed();
}

void TQzCustomListBox::SetShowValues(bool value) {
    if (StoreChanged(FShowValues, value)) Changed();
}

void TQzCustomListBox::SetSelectBorder(bool value) {
    if (StoreChanged(FSelectBorder, value)) Changed();
}

// ---- the panel's slots ----

void TQzCustomListBox::Changed() {
    // Inside an update the setters only store their values and no layout is done here.
    if (!IsUpdating()) UpdateState();
}

void TQzCustomListBox::UpdateState() {
    TQzCustomScrollbox::UpdateState();
    // At run time nothing is rebuilt while a deferred load is going on; LinkLoaded does the
    // rebuild.
    if (!Designing() && DeferredLoadRunning()) return;
    Rebuild();
    ShowValue();
}

void TQzCustomListBox::AdjustLayout() {
    TQzCustomScrollbox::AdjustLayout();
    Rebuild();
    ShowValue();
}

void TQzCustomListBox::LinkLoaded() {
    TQzCustomScrollbox::LinkLoaded();
    Rebuild();
    ShowValue();
}

void TQzCustomListBox::LinkNotify(Integer code, void*) {
    if (code == 8) UpdateState();
}

void TQzCustomListBox::ChangeScaleInternal(int m, int d) {
    TQzSetFont* font = FTexts->SetFont();
    // The scale is kept as a fraction, so repeated scaling does not pile up rounding: 1/1 scaled
    // by 3 over 2 becomes 3/2.
    font->SetScaleNum(font->ScaleNum() * m);
    font->SetScaleDen(font->ScaleDen() * d);
    TQzCustomScrollbox::ChangeScaleInternal(m, d);
}

void TQzCustomListBox::SizeChanged(int, int) {
    if (IsUpdating() || ComponentState().Contains(csDestroying)) return;
    // The column count comes first, because Relayout divides the width by it.
    ApplyColumnWidth();
    Relayout();
}
