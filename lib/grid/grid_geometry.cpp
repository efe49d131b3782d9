// The layout pass of every rebuild: the screen areas top to bottom, the
// bands and columns across, the heights of their rows, the scroll stops,
// then the rows.
#include "lib/grid/grid_geometry.h"

#include <algorithm>

#include "lib/application/application.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_geometry_measure.h"
#include "lib/grid/grid_geometry_widths.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"

namespace {

const TQzGridBandGeometry NoBandGeometry;
const TQzGridColumnGeometry NoColumnGeometry;
const TQzGridNodeGeometry NoRowGeometry;

template <class T>
const T& GeometryAt(const std::vector<T>& items, Integer index, const T& none) {
    // The result refers into the layout's own vector, so it must not be held across a layout pass,
    // which assigns the vectors anew. An index of -1 is allowed and yields the empty geometry.
    return index >= 0 && index < static_cast<Integer>(items.size()) ? items[static_cast<size_t>(index)] : none;
}

Integer ScaledByApplication(Integer value) {
    const TQzCApplication* application = GetCApplication();
    return application ? application->ScaleSize(value) : value;
}

}  // namespace

const TQzGridBandGeometry& TQzCustomGrid::BandGeometry(Integer band) const {
    return GeometryAt(Geometry().Bands, band, NoBandGeometry);
}

const TQzGridColumnGeometry& TQzCustomGrid::ColumnGeometry(Integer column) const {
    return GeometryAt(Geometry().Columns, column, NoColumnGeometry);
}

const TQzGridNodeGeometry& TQzCustomGrid::RowGeometry(Integer row) const {
    return GeometryAt(Geometry().Rows, row, NoRowGeometry);
}

void TQzCustomGrid::SetGrouping(TQzGridGrouping* value) {
    if (value) FGrouping->Assign(value);
}

bool TQzCustomGrid::GroupingVisible() const { return FGrouping->Visible(); }

bool TQzCustomGrid::GroupingHidesColumns() const { return FGrouping->HideColumns(); }

bool TQzCustomGrid::GroupingShowSummarys() const { return FGrouping->Rows()->ShowSummarys(); }

Integer TQzCustomGrid::GetRowHeight() const {
    // The taller of the configured minimum and the measured cells, rounded up to even: a minimum
    // of 17 and cells of 19 give 20.
    const Integer height = std::max(FRowsCfg->MinHeight(), Geometry().CellHeight);
    return height % 2 != 0 ? height + 1 : height;
}

Integer TQzCustomGrid::MeasureGroupRowHeight() const {
    const TQzGridGroupingRows* rows = FGrouping->Rows();
    Integer height = GridLineHeight(rows->SetFont());
    TQzMemoryImage* rowImage = FIndicator->RowImage();
    // The row image counts only while the indicator is visible. A text line of 16, an image of 20,
    // a horizontal line and margins of 2 give 20 + 1 + 4 = 25.
    if (FIndicator->Visible() && !rowImage->IsEmpty()) height = std::max(height, rowImage->GetHeight());
    return height + (FRowsCfg->HorzLines() ? 1 : 0) + 2 * rows->MarginTopBottom();
}

// Stacks the strips from the top and the filter bar and footer from the bottom; the rows get what
// lies between. LayoutGrid runs in the middle because it needs the content rectangle and the
// indents, and yields the strip heights the stacking needs.
void TQzCustomGrid::LayoutAreas(Integer width, Integer height, bool allRows) {
    TQzGridGeometry& g = FGeometry;
    const Integer insetX = NCBorders() ? 0 : GetInsetX(), insetY = NCBorders() ? 0 : GetInsetY();
    g.ContentRect = TRect{insetX, insetY, width - insetX, height - insetY};
    g.ScrollRect = g.ContentRect;
    TQzMemoryImage* rowImage = FIndicator->RowImage();
    // Four pixels are added to the image width: an image state of 12 gives 16, an indicator
    // without an image 4, a hidden one 0.
    g.IndicatorWidth = FIndicator->Visible() ? (rowImage->IsEmpty() ? 0 : rowImage->GetStateWidth()) + 4 : 0;
    g.IndentWidth = FTree->TreeWidth();
    // Must be set before LayoutGrid, which indents the first band and its leading columns by it.
    g.GroupIndent = FGroupCount * g.IndentWidth;
    LayoutGrid();
    Integer y = g.ContentRect.Top;
    g.GroupingTop = y;
    // The panel takes room only while all records are loaded. A hidden strip leaves y alone, so
    // the next strip starts at the same top.
    if (FGrouping->Visible() && FLoadAllRecords) y += g.GroupingHeight;
    g.BandsTop = y;
    if (FBandsCfg->Visible()) y += g.BandsHeight;
    g.HeaderTop = y;
    if (FHeaderCfg->Visible()) y += g.HeaderHeight;
    g.FilterBarHeight = FilterBarHeightFor(g.ContentRect.Width());
    g.FilterBarTop = g.ContentRect.Bottom - g.FilterBarHeight;
    if (g.ShownColumnCount > 0 && FTotalSummary->Visible()) {
        // Adds to the height LayoutGrid has just measured: 20 becomes 21, or 23 with horizontal
        // lines. It does not grow from pass to pass because LayoutColumnRows starts from zero each
        // time.
        g.FooterHeight += 1;
        if (FTotalSummary->LinesStyle() != glsNone && FTotalSummary->HorzLines()) g.FooterHeight += 2;
    } else {
        g.FooterHeight = 0;
    }
    g.FooterTop = g.FilterBarTop - g.FooterHeight;
    if (FGroupSummary->Visible()) {
        // One pixel, another with row lines, then rounding up to even: 19 gives 21 and then 22.
        g.GroupFooterHeight += 1 + (FRowsCfg->HorzLines() ? 1 : 0);
        if (g.GroupFooterHeight % 2 != 0) ++g.GroupFooterHeight;
    } else {
        g.GroupFooterHeight = 0;
    }
    // Only the vertical extent is set here; LayoutBands has already set the left and right of the
    // scrolling area.
    g.ScrollRect.Top = g.BandsTop;
    g.ScrollRect.Bottom = g.FilterBarTop;
    g.RowsRect = TRect{g.ContentRect.Left, y, g.ContentRect.Right, g.FooterTop};
    g.DataRect = g.RowsRect;
    g.DataRect.Left += g.IndicatorWidth;
    g.GroupRowHeight = MeasureGroupRowHeight();
    g.NotesHeight = FNotes->LineHeight(GridLineHeight(FNotes->SetFont()));
    g.RowsTop = y;
    // The rows come last, since the row, group row, footer and notes heights must all be known by
    // then.
    LayoutRows(allRows);
}

// The steps of LayoutGrid that need the grid's collections side by side.
class TQzGridLayoutPass {
public:
    // The references reach into the grid itself, so each step writes straight into its geometry
    // and the pass must not outlive the grid.
    explicit TQzGridLayoutPass(TQzCustomGrid& grid)
        : FGrid(grid), G(grid.FGeometry), FBands(*grid.FBands), FColumns(*grid.FColumns) {}

    // Each step builds on earlier ones: the shown lists feed the flags, the flags give the
    // indents, the minimums widen the bands, and the band edges place the columns. The scroll
    // stops need the final left edges, and the left column needs the stops.
    void Run() {
        // Both vectors get their full size here and are not resized again during the pass, so
        // references from Band and Column stay valid throughout.
        G.Bands.assign(static_cast<size_t>(FBands.Count()), TQzGridBandGeometry{});
        G.Columns.assign(static_cast<size_t>(FColumns.Count()), TQzGridColumnGeometry{});
        PlaceGroupBoxes();
        CountShown();
        FlagBands();
        MeasureMinimums();
        LayoutBands();
        LayoutColumnRows();
        for (Integer band : FShownBands) FillBandRows(band);
        PlaceNavigation();
        CollectScrollStops();
        KeepLeftColumn();
    }

private:
    TQzGridBandGeometry& Band(Integer index) { return G.Bands[static_cast<size_t>(index)]; }
    TQzGridColumnGeometry& Column(Integer index) { return G.Columns[static_cast<size_t>(index)]; }
    TQzCustomGridColumn* ColumnItem(Integer index) const { return FColumns.Items(index); }
    bool Fixed(Integer band) const { return FBands.Items(band)->Fixed(); }

    void PlaceGroupBoxes() {
        TQzGridGrouping& grouping = *FGrid.FGrouping;
        TQzGridGroupingGroups& groups = *grouping.Groups();
        // The group boxes are brought to the current group count before their columns are
        // assigned. Without groups, the panel height is asked for the content width instead of
        // coming from the placed boxes.
        groups.SetCount(FGrid.GroupCount());
        groups.AssignColumns();
        if (groups.Count() > 0)
            G.GroupingHeight = grouping.PlaceBoxes(G.ContentRect.Left, ScaledByApplication(grouping.DefaultWidth()));
        else G.GroupingHeight = grouping.GetPanelHeight(G.ContentRect.Width());
    }

    void CountShown() {
        G.ShownColumnCount = 0;
        FShownBands.clear();
        FPlaced.clear();
        for (Integer i = 0; i < FColumns.Count(); ++i) {
            TQzCustomGridColumn* column = ColumnItem(i);
            if (!column->IsShown()) continue;
            // Counted before the band test, so ShownColumnCount can exceed the number of placed
            // columns when a band is hidden by privilege.
            ++G.ShownColumnCount;
            if (!FBands.Items(column->BandIndex())->IsVisibleByPrivilege()) continue;
            TQzGridBandGeometry& band = Band(column->BandIndex());
            ++band.ColumnCount;
            // The last column seen sets the count, which relies on a band's columns standing in
            // row order in the collection.
            band.RowCount = column->RowIndex() + 1;
            FPlaced.push_back(i);
        }
        for (Integer b = 0; b < FBands.Count(); ++b)
            if (FBands.Items(b)->IsShown()) FShownBands.push_back(b);
    }

    void FlagBands() {
        // These indexes live outside the vectors cleared in Run, so they need their own reset; a
        // grid without shown bands keeps them all at -1.
        G.FirstBand = G.LastBand = G.FirstScrollBand = G.LastScrollBand = -1;
        G.FirstLeftFixed = G.LastLeftFixed = G.FirstRightFixed = G.LastRightFixed = -1;
        if (FShownBands.empty()) return;
        const auto runFixed = [this](Integer b) { return FBands.Items(b)->IsShown() && Fixed(b); };
        G.FirstBand = FShownBands.front();
        G.LastBand = FShownBands.back();
        Band(G.FirstBand).IsFirst = true;
        Band(G.LastBand).IsLast = true;
        // The left run grows from the first shown band and the right run from the last. With bands
        // 0 and 1 fixed, 2 scrolling and 3 fixed, left is 0 to 1, scroll 2 to 2 and right 3 to 3.
        // If every band is shown and fixed, both runs cover them all.
        if (Fixed(G.FirstBand)) {
            G.FirstLeftFixed = G.LastLeftFixed = G.FirstBand;
            while (G.LastLeftFixed + 1 < FBands.Count() && runFixed(G.LastLeftFixed + 1)) ++G.LastLeftFixed;
            Band(G.FirstLeftFixed).IsFirstLeftFixed = true;
            Band(G.LastLeftFixed).IsLastLeftFixed = true;
        }
        if (Fixed(G.LastBand)) {
            G.FirstRightFixed = G.LastRightFixed = G.LastBand;
            while (G.FirstRightFixed > 0 && runFixed(G.FirstRightFixed - 1)) --G.FirstRightFixed;
            Band(G.LastRightFixed).IsLastRightFixed = true;
            Band(G.FirstRightFixed).IsFirstRightFixed = true;
        }
        for (Integer b : FShownBands) {
            if (Fixed(b)) continue;
            if (G.FirstScrollBand < 0) G.FirstScrollBand = b;
            G.LastScrollBand = b;
        }
        if (G.FirstScrollBand >= 0) {
            Band(G.FirstScrollBand).IsFirstScroll = true;
            Band(G.LastScrollBand).IsLastScroll = true;
        }
    }

    void MeasureMinimums() {
        for (Integer i : FPlaced) {
            TQzCustomGridColumn* column = ColumnItem(i);
            Column(i).MinWidthPx = column->GetMinWidth();
            // Only the leading column of each row in the first band makes room for the group
            // indent.
            Column(i).Indent = column->ColIndex() == 0 && Band(column->BandIndex()).IsFirst ? G.GroupIndent : 0;
        }
        for (size_t start = 0; start < FPlaced.size();) {
            const size_t end = RunEnd(start);
            Integer sum = 0;
            // A band must hold its widest row: rows of 40 + 60 and of 120 give a minimum of 120,
            // and the band is then made at least 121 wide.
            for (size_t k = start; k < end; ++k) sum += Column(FPlaced[k]).MinWidthPx;
            TQzGridBandGeometry& band = Band(ColumnItem(FPlaced[start])->BandIndex());
            band.MinWidthPx = std::max(band.MinWidthPx, sum);
            start = end;
        }
        if (G.FirstBand >= 0) Band(G.FirstBand).Indent = G.GroupIndent;
        for (Integer b : FShownBands) {
            TQzGridBand* band = FBands.Items(b);
            // The band keeps the width it was raised to.
            if (band->Width() < Band(b).MinWidthPx + 1) band->SetWidth(Band(b).MinWidthPx + 1);
        }
    }

    // The end of the run of one band row starting at `start` of the placed columns.
    size_t RunEnd(size_t start) const {
        const TQzCustomGridColumn* first = ColumnItem(FPlaced[start]);
        // Relies on the columns of one band row standing next to each other. The result is one
        // past the run and at least start + 1, so the callers' loops always advance.
        size_t end = start + 1;
        while (end < FPlaced.size() && ColumnItem(FPlaced[end])->BandIndex() == first->BandIndex() &&
               ColumnItem(FPlaced[end])->RowIndex() == first->RowIndex())
            ++end;
        return end;
    }

    void LayoutBands() {
        std::vector<TQzBandSpan> spans;
        for (Integer b : FShownBands) {
            const TQzGridBand* band = FBands.Items(b);
            // One span per shown band in the same order, so span k maps back to FShownBands[k]
            // when the results are copied out.
            spans.push_back({band->Fixed(), band->Width(), Band(b).Indent, Band(b).MinWidthPx, 0, 0, 0});
        }
        const Integer x0 = G.ContentRect.Left + G.IndicatorWidth;
        // A value still at -1 after the call means no scrolling edge was reported, and the whole
        // width right of the indicator is used.
        Integer scrollLeft = -1, scrollRight = -1;
        LayoutBandSpans(spans, x0, G.ContentRect.Width() - G.IndicatorWidth, G.ContentRect.Right, FGrid.AdjustGrid(),
                        scrollLeft, scrollRight);
        G.BandsHeight = 0;
        for (size_t k = 0; k < spans.size(); ++k) {
            TQzGridBandGeometry& band = Band(FShownBands[k]);
            band.Left = spans[k].Left;
            band.Right = spans[k].Right;
            band.FitWidth = spans[k].FitWidth;
            // Header heights are measured for the final width, so this cannot happen before the
            // bands are placed. The tallest sets the strip.
            G.BandsHeight =
                std::max(G.BandsHeight, FBands.Items(FShownBands[k])->MeasureHeaderHeight(band.Right - band.Left));
        }
        G.ScrollRect.Left = scrollLeft == -1 ? x0 : scrollLeft;
        G.ScrollRect.Right = scrollRight == -1 ? x0 + G.ContentRect.Width() - G.IndicatorWidth : scrollRight;
        G.ScrollRect.Left = std::max(G.ScrollRect.Left, G.ContentRect.Left);
        G.ScrollRect.Right = std::min(G.ScrollRect.Right, G.ContentRect.Right);
    }

    void LayoutColumnRows() {
        G.HeaderHeight = G.CellHeight = G.GroupFooterHeight = G.FooterHeight = 0;
        struct TBandTotals {
            Integer Title = 0, Cell = 0, GroupFooter = 0, Footer = 0;
        };
        // Running totals per band: each run of columns starts below the earlier runs of its own
        // band, independent of the other bands.
        std::vector<TBandTotals> totals(static_cast<size_t>(FBands.Count()));
        bool gridFirstGiven = false;
        const Integer rowsLine = GridLineHeight(FGrid.RowsCfg()->SetFont());
        for (size_t start = 0; start < FPlaced.size();) {
            const size_t end = RunEnd(start);
            const Integer bandIndex = ColumnItem(FPlaced[start])->BandIndex();
            const TQzGridBandGeometry& band = Band(bandIndex);
            std::vector<TQzColumnSpan> spans;
            for (size_t k = start; k < end; ++k) {
                TQzCustomGridColumn* column = ColumnItem(FPlaced[k]);
                const TQzGridColumnGeometry& c = Column(FPlaced[k]);
                spans.push_back({column->IsFixedWidth(), column->Width(), c.MinWidthPx, c.Indent, 0, 0, 0});
            }
            // The run fills its band from edge to edge, and the spans come back with the pixel
            // positions copied below.
            LayoutColumnRun(spans, band.Left, band.Right - band.Left);
            TBandTotals run;
            for (size_t k = start; k < end; ++k) {
                TQzCustomGridColumn* column = ColumnItem(FPlaced[k]);
                TQzGridColumnGeometry& c = Column(FPlaced[k]);
                c.Left = spans[k - start].Left;
                c.Right = spans[k - start].Right;
                c.DesignWidth = spans[k - start].DesignWidth;
                c.Placed = true;
                c.IsFirstInRow = k == start;
                c.IsLastInRow = k + 1 == end;
                // Given once per layout, to the first placed column of the first band.
                if (!gridFirstGiven && band.IsFirst) c.IsGridFirst = gridFirstGiven = true;
                // The title height depends on the width just assigned, while the other three start
                // from the common line height of the rows.
                run.Title = std::max(run.Title, column->GetTitleHeight(c.Right - c.Left));
                run.Cell = std::max(run.Cell, column->GetCellHeight(rowsLine));
                run.GroupFooter = std::max(run.GroupFooter, column->GetGroupFooterHeight(rowsLine));
                run.Footer = std::max(run.Footer, column->GetFooterHeight(rowsLine));
            }
            TBandTotals& total = totals[static_cast<size_t>(bandIndex)];
            for (size_t k = start; k < end; ++k) {
                TQzGridColumnGeometry& c = Column(FPlaced[k]);
                // The tops are the totals before this run is added: runs of 20 and 30 get tops 0
                // and 20 and leave a total of 50.
                c.TitleTop = total.Title;
                c.TitleHeight = run.Title;
                c.CellTop = total.Cell;
                c.CellHeight = run.Cell;
                c.GroupFooterTop = total.GroupFooter;
                c.GroupFooterHeight = run.GroupFooter;
                c.FooterTop = total.Footer;
                c.FooterHeight = run.Footer;
            }
            total.Title += run.Title;
            total.Cell += run.Cell;
            total.GroupFooter += run.GroupFooter;
            total.Footer += run.Footer;
            G.HeaderHeight = std::max(G.HeaderHeight, total.Title);
            G.CellHeight = std::max(G.CellHeight, total.Cell);
            G.GroupFooterHeight = std::max(G.GroupFooterHeight, total.GroupFooter);
            G.FooterHeight = std::max(G.FooterHeight, total.Footer);
            start = end;
        }
        // Kept even like GetRowHeight, which applies the configured minimum on top of it.
        if (G.CellHeight % 2 != 0) ++G.CellHeight;
    }

    // Stretches the band's rows to the grid's totals, the first rows taking
    // the pixels of the remainder.
    void FillBandRows(Integer bandIndex) {
        std::vector<Integer> members;
        for (Integer i : FPlaced)
            if (ColumnItem(i)->BandIndex() == bandIndex) members.push_back(i);
        if (members.empty()) return;
        // At least one row, because the shares below divide by this count.
        const Integer rows = std::max<Integer>(Band(bandIndex).RowCount, 1);
        // The last member stands in the band's last row, so its bottom edges show how much height
        // the band still lacks.
        const TQzGridColumnGeometry& last = Column(members.back());
        const Integer extraTitle = G.HeaderHeight - (last.TitleTop + last.TitleHeight);
        // Cells stretch to the full row height, which can exceed the measured cell height when a
        // minimum is configured.
        const Integer extraCell = FGrid.GetRowHeight() - (last.CellTop + last.CellHeight);
        const Integer extraGroup = G.GroupFooterHeight - (last.GroupFooterTop + last.GroupFooterHeight);
        const Integer extraFoot = G.FooterHeight - (last.FooterTop + last.FooterHeight);
        // Seven spare pixels over three rows are shared as 3, 2 and 2.
        const auto share = [rows](Integer extra, Integer row) { return extra / rows + (row < extra % rows ? 1 : 0); };
        for (Integer i : members) {
            TQzGridColumnGeometry& c = Column(i);
            const Integer row = ColumnItem(i)->RowIndex();
            // Columns of one row get the same share, so they stay equally high.
            c.TitleHeight += share(extraTitle, row);
            c.CellHeight += share(extraCell, row);
            c.GroupFooterHeight += share(extraGroup, row);
            c.FooterHeight += share(extraFoot, row);
        }
        Integer title = 0, cell = 0, group = 0, foot = 0;
        for (size_t k = 0; k < members.size(); ++k) {
            TQzGridColumnGeometry& c = Column(members[k]);
            // The tops are worked out again because the heights have grown. They advance only when
            // the row changes, so neighbours in one row share a top.
            if (k > 0 && ColumnItem(members[k])->RowIndex() != ColumnItem(members[k - 1])->RowIndex()) {
                const TQzGridColumnGeometry& previous = Column(members[k - 1]);
                title += previous.TitleHeight;
                cell += previous.CellHeight;
                group += previous.GroupFooterHeight;
                foot += previous.FooterHeight;
            }
            c.TitleTop = title;
            c.CellTop = cell;
            c.GroupFooterTop = group;
            c.FooterTop = foot;
        }
    }

    void PlaceNavigation() {
        Integer shift = 0;
        for (size_t k = 0; k < FPlaced.size(); ++k) {
            TQzGridColumnGeometry& c = Column(FPlaced[k]);
            if (k > 0 && ColumnItem(FPlaced[k])->BandIndex() != ColumnItem(FPlaced[k - 1])->BandIndex())
                shift = Column(FPlaced[k - 1]).NavRight - c.Left;
            c.NavLeft = c.Left + shift;
            c.NavRight = c.Right + shift;
        }
    }

    void CollectScrollStops() {
        std::vector<Integer> stops;
        for (Integer i : FPlaced)
            if (!Fixed(ColumnItem(i)->BandIndex())) stops.push_back(i);
        // Columns stacked in several rows can share a left edge, and only one stop is kept for
        // each. The stable sort makes that the first in collection order: lefts 0, 50, 0, 80 give
        // stops at 0, 50 and 80.
        std::stable_sort(stops.begin(), stops.end(),
                         [this](Integer a, Integer b) { return Column(a).Left < Column(b).Left; });
        G.ScrollStops.clear();
        for (Integer i : stops)
            if (G.ScrollStops.empty() || Column(G.ScrollStops.back()).Left != Column(i).Left)
                G.ScrollStops.push_back(i);
        // Counts from the right end how many stops fit into the view. With room for 200 and widths
        // of 80, 70 and 60 from the last stop backwards, 120 and 50 remain, the third does not
        // fit, and the page is 2.
        Integer room = G.ScrollRect.Width(), fit = 0;
        for (Integer k = static_cast<Integer>(G.ScrollStops.size()) - 1; k >= 0; --k) {
            room -= StopWidth(k);
            if (room < 0) break;
            ++fit;
        }
        G.StopsPerPage = std::max<Integer>(fit, 1);
    }

    Integer StopWidth(Integer stop) { return FGrid.ScrollStopWidth(stop); }

    // The left column survives the layout when it is still a stop; the
    // offset follows the new positions. A view resting at its left edge stays
    // there, or a column shown left of the old first one would start hidden.
    void KeepLeftColumn() {
        const auto& stops = G.ScrollStops;
        if (stops.empty()) {
            // Without a scrolling column there is nothing to shift, so both values go back to
            // their resting state.
            G.LeftColumn = -1;
            G.HorzOffset = 0;
            return;
        }
        if (G.HorzOffset == 0 || std::find(stops.begin(), stops.end(), G.LeftColumn) == stops.end())
            G.LeftColumn = stops.front();
        G.HorzOffset = FGrid.OffsetForLeftColumn(G.LeftColumn);
    }

    TQzCustomGrid& FGrid;
    TQzGridGeometry& G;
    TQzGridBands& FBands;
    TQzCustomGridColumns& FColumns;
    // Filled by CountShown in band order; the later steps use this list instead of testing the
    // bands again.
    std::vector<Integer> FShownBands;
    // The shown columns of shown bands, in collection order.
    std::vector<Integer> FPlaced;
};

void TQzCustomGrid::LayoutGrid() { TQzGridLayoutPass(*this).Run(); }

// The distance to the next stop, or the column's own width for the last: lefts 0, 50, 120 and a
// last right edge of 200 give 50, 70 and 80. The stop must be a valid index into ScrollStops, as
// it is not checked.
Integer TQzCustomGrid::ScrollStopWidth(Integer stop) const {
    const auto& stops = FGeometry.ScrollStops;
    const TQzGridColumnGeometry& column = ColumnGeometry(stops[static_cast<size_t>(stop)]);
    if (stop + 1 < static_cast<Integer>(stops.size()))
        return ColumnGeometry(stops[static_cast<size_t>(stop + 1)]).Left - column.Left;
    return column.Right - column.Left;
}

Integer TQzCustomGrid::OffsetForLeftColumn(Integer column) const {
    const TQzGridGeometry& g = FGeometry;
    if (g.ScrollStops.empty()) return 0;
    // For a scroll area from 20 to 220, a column at 120 gives -100. With the last right edge at
    // 400 that leaves 300, so the view is still filled.
    Integer offset = g.ScrollRect.Left - ColumnGeometry(column).Left;
    // No empty room right of the last column while columns lie left of the view.
    const Integer lastRight = ColumnGeometry(g.ScrollStops.back()).Right;
    // In the same area a column at 300 would give -280 and end the content at 120, so the offset
    // becomes 220 - 400 = -180.
    if (lastRight + offset < g.ScrollRect.Right) offset = g.ScrollRect.Right - lastRight;
    // Columns narrower than the view would give a positive offset; the limit of 0 keeps them at
    // the left edge.
    return std::min<Integer>(offset, 0);
}
