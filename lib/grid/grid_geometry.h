#pragma once
// The grid's pixel geometry: what every rebuild's layout pass computes from
// the settings, bands, columns and rows, and what painting, the mouse, the
// keyboard and the in-place editor read. Nothing else computes it.
#include <vector>

#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

// The area of the grid at a client point. The order is fixed: the codes are
// stored by the applications that compare them.
enum TQzGridHitArea : Byte {
    ghaNone,
    ghaBandRightEdge,
    ghaBandLeftEdge,
    ghaColumnRightEdge,
    ghaRowBottomEdge,
    ghaDropAbove,
    ghaDropBelow,
    ghaDropBefore,
    ghaDropAfter,
    ghaDropOnHeader,
    ghaTitle,
    ghaDropBeforeBand,
    ghaDropAfterBand,
    ghaBand,
    ghaDropBeforeGroup,
    ghaDropAfterGroup,
    ghaDropGroupEnd,
    ghaGroupBox,
    ghaCell,
    ghaCellIndent,
    ghaGroupFooter,
    ghaRow,
    ghaExpandButton,
    ghaIndicator,
    ghaFilterButton,
    ghaTitleImage,
    ghaOrderImage,
    ghaGroupOrderImage,
    ghaFilterClose,
    ghaCheckBox,
    ghaCellButton,
    ghaNodeCheckBox
};

// What the mouse drags while the hit test looks for drop places.
enum TQzGridHitDrag { ghdNone, ghdBand, ghdColumn, ghdGroupBox };

// A band's place, from the last layout.
struct TQzGridBandGeometry {
    Integer Left = 0;
    Integer Right = 0;
    // The design width after the minimum adjustment.
    Integer FitWidth = 0;
    Integer ColumnCount = 0;
    Integer Indent = 0;
    Integer MinWidthPx = 0;
    Integer RowCount = 0;
    bool IsFirst = false;
    bool IsLast = false;
    bool IsFirstLeftFixed = false;
    bool IsLastLeftFixed = false;
    bool IsFirstRightFixed = false;
    bool IsLastRightFixed = false;
    bool IsFirstScroll = false;
    bool IsLastScroll = false;
};

// A column's place, from the last layout: horizontal edges before the
// horizontal offset, tops relative to their strip or row.
struct TQzGridColumnGeometry {
    Integer Left = 0;
    Integer Right = 0;
    Integer TitleTop = 0;
    Integer TitleHeight = 0;
    Integer CellTop = 0;
    Integer CellHeight = 0;
    Integer GroupFooterTop = 0;
    Integer GroupFooterHeight = 0;
    Integer FooterTop = 0;
    Integer FooterHeight = 0;
    Integer DesignWidth = 0;
    Integer MinWidthPx = 0;
    Integer Indent = 0;
    // The bands' columns placed end to end, for moving up and down across bands.
    Integer NavLeft = 0;
    Integer NavRight = 0;
    bool IsFirstInRow = false;
    bool IsLastInRow = false;
    bool IsGridFirst = false;
    // Shown in a shown band: the layout placed it.
    bool Placed = false;
};

// A row's vertical extent before the rows origin; Bottom takes in the notes
// line and the group footers under the row.
struct TQzGridNodeGeometry {
    Integer Top = 0;
    Integer Bottom = 0;
    // -1 until measured; every layout pass forgets it.
    Integer CachedHeight = -1;
};

// The grid-wide values, client pixels.
struct TQzGridGeometry {
    TRect ContentRect;
    Integer GroupingTop = 0;
    Integer GroupingHeight = 0;
    Integer BandsTop = 0;
    Integer BandsHeight = 0;
    Integer HeaderTop = 0;
    Integer HeaderHeight = 0;
    TRect RowsRect;
    TRect DataRect;
    TRect ScrollRect;
    Integer FooterTop = 0;
    Integer FooterHeight = 0;
    Integer FilterBarTop = 0;
    Integer FilterBarHeight = 0;
    Integer IndicatorWidth = 0;
    Integer IndentWidth = 15;
    Integer GroupIndent = 0;
    Integer CellHeight = 0;
    Integer GroupRowHeight = 0;
    Integer GroupFooterHeight = 0;
    // The notes line under each data row; 0 while notes are hidden.
    Integer NotesHeight = 0;
    Integer RowsTop = 0;
    Integer RowsEnd = 0;
    Integer TopRow = 0;
    Integer RowsOrigin = 0;
    Integer RowsPerPage = 1;
    // Collection indexes of the columns the horizontal bar stops at.
    std::vector<Integer> ScrollStops;
    Integer StopsPerPage = 1;
    Integer LeftColumn = -1;
    Integer HorzOffset = 0;
    Integer ShownColumnCount = 0;
    // Band indexes; -1 for none.
    Integer FirstBand = -1;
    Integer LastBand = -1;
    Integer FirstScrollBand = -1;
    Integer LastScrollBand = -1;
    Integer FirstLeftFixed = -1;
    Integer LastLeftFixed = -1;
    Integer FirstRightFixed = -1;
    Integer LastRightFixed = -1;
    // By band index, column index and row index of the visible rows.
    std::vector<TQzGridBandGeometry> Bands;
    std::vector<TQzGridColumnGeometry> Columns;
    std::vector<TQzGridNodeGeometry> Rows;
};
