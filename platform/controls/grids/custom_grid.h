#pragma once
// TCustomGrid: a windowed control showing a table of cells, with fixed
// (non-scrolling) columns on the left and rows at the top, a current cell,
// a selected range, keyboard and mouse navigation and scroll bars. What a
// cell shows is left to DrawCell.
#include <vector>

#include "platform/controls/core/custom_control.h"
#include "platform/controls/stock/memo.h"

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSelect,
    goThumbTracking,
    goTabs,
};
QZ_ENUM_NAMES(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
              goRowSelect, goThumbTracking, goTabs)
using TGridOptions = TSet<TGridOption>;

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
QZ_ENUM_NAMES(TGridDrawStateItem, gdSelected, gdFocused, gdFixed)
using TGridDrawState = TSet<TGridDrawStateItem>;

// A range of cells, corners included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

using TSelectCellEvent = TEvent<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TCustomGrid : public TCustomControl {
    QZ_OBJECT(TCustomGrid, TCustomControl)
public:
    explicit TCustomGrid(TComponent* owner);
    ~TCustomGrid() override;

    // While the grid is being read from a form file a count at or below the
    // fixed count lowers the fixed count (the file says the fixed count next);
    // at any other time it raises.
    int ColCount() const { return int(FColWidths.size()); }
    void SetColCount(int value);
    int RowCount() const { return int(FRowHeights.size()); }
    void SetRowCount(int value);
    // Must stay below ColCount / RowCount.
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int value);

    // Setting a default size resets every column's (row's) own size.
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int value);
    int ColWidths(int index) const;
    void SetColWidths(int index, int value);
    int RowHeights(int index) const;
    void SetRowHeights(int index, int value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int value);

    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value) { FDefaultDrawing = value; }

    // The current cell. Moving it asks SelectCell first, collapses the
    // selection onto it and scrolls it into view.
    int Col() const { return FCol; }
    void SetCol(int value);
    int Row() const { return FRow; }
    void SetRow(int value);
    TGridRect Selection() const;
    void SetSelection(const TGridRect& value);

    // The first scrolling column / row in view.
    int LeftCol() const { return FLeftCol; }
    void SetLeftCol(int value);
    int TopRow() const { return FTopRow; }
    void SetTopRow(int value);
    // Scrolling columns / rows wholly in view (at least one when any is left).
    int VisibleColCount() const;
    int VisibleRowCount() const;

    // The client rectangle of a cell, empty when the cell is out of view.
    TRect CellRect(int ACol, int ARow) const;
    // The cell under a client point; -1 for both when there is none.
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
    void InvalidateCell(int ACol, int ARow);

    TSelectCellEvent OnSelectCell;

protected:
    virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // False refuses the move of the current cell to (ACol, ARow).
    virtual bool SelectCell(int ACol, int ARow);
    void Paint() override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    // ColWidths and RowHeights travel in form files as lists of sizes, written
    // only when some size differs from the default.
    void DefineProperties(TFiler& filer) override;
    void Dispatch(TMessage& message) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Resize() override;

private:
    // One axis of the grid: sizes, fixed count, first scrolling index, the
    // lines that follow each cell.
    struct TAxis {
        const std::vector<int>* Sizes;
        int Fixed;
        int First;
        int FixedLine;
        int Line;
        int Extent;
    };
    TAxis ColAxis() const;
    TAxis RowAxis() const;
    static int AxisStart(const TAxis& axis, int index);
    // The cells of an axis in view: index, start and the end of its line.
    struct TAxisCell {
        int Index;
        int Start;
        int LineEnd;
    };
    static std::vector<TAxisCell> AxisCellsInView(const TAxis& axis);
    static int AxisIndexAt(const TAxis& axis, int pos);
    static int AxisVisibleCount(const TAxis& axis);
    static int AxisMaxFirst(const TAxis& axis);

    // Moves the current cell (when SelectCell allows); `extend` keeps the anchor.
    void FocusCell(int col, int row, bool extend);
    void MoveAnchor(int col, int row);
    void ScrollInView(int col, int row);
    void ClampPositions();
    void InvalidateGrid();
    void InvalidateRange(const TGridRect& range);
    void UpdateScrollBars();
    void ScrollMessage(TMessage& message, bool vertical);
    void DrawLines(const std::vector<TAxisCell>& cols, const std::vector<TAxisCell>& rows);
    void DrawOneCell(int col, int row, const TRect& rect);
    // Form files: the sizes of one axis as a list of integers.
    static bool SizesDiffer(const std::vector<int>& sizes, const std::vector<int>* ancestorSizes, int defaultSize);
    void ReadSizes(TReader& reader, bool columns);
    static void WriteSizes(TWriter& writer, const std::vector<int>& sizes);

    std::vector<int> FColWidths;
    std::vector<int> FRowHeights;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FGridLineWidth = 1;
    TColor FFixedColor = clBtnFace;
    TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TScrollStyle FScrollBars = ssBoth;
    bool FDefaultDrawing = true;
    int FCol = 1;
    int FRow = 1;
    int FAnchorCol = 1;
    int FAnchorRow = 1;
    int FLeftCol = 1;
    int FTopRow = 1;
    bool FSelecting = false;
    bool FUpdatingScrollBars = false;
};
