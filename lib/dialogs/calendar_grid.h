#pragma once
// The month of the calendar dialog: a header panel with the month's name and
// year, and the day grid beneath it, week numbers in its first column and
// the day names in its first row. The grid tells its calendar of the day
// picked with the mouse or the keys, and of a double click.
#include <functional>

#include "lib/panels/custom_panel.h"
#include "platform/controls/grids/custom_grid.h"
#include "platform/rtl/variant.h"

class TQzLabel;
class TQzxPanelCalen;

// Sets a flag of the calendar for one scope: while a layout runs, while a
// cell is placed by the program.
class TCalendarFlagScope {
public:
    explicit TCalendarFlagScope(bool& flag);
    ~TCalendarFlagScope();
    TCalendarFlagScope(const TCalendarFlagScope&) = delete;
    TCalendarFlagScope& operator=(const TCalendarFlagScope&) = delete;

private:
    bool& FFlag;
};

// What a grid reads from its calendar.
struct TQzCalendarRules {
    Integer FirstDayOfWeek = 0;
    Integer WeekRule = 2;
};

class TQzxGridCalen : public TCustomGrid {
    QZ_OBJECT(TQzxGridCalen, TCustomGrid)
public:
    TQzxGridCalen(TComponent* owner, const TQzCalendarRules& rules, Integer monthWidth, Integer gridHeight);

    // Any day of the month shown; Null shows no days.
    const Variant& Date() const { return FDate; }
    void SetDate(const Variant& value);
    TQzxPanelCalen* Header() const { return FHeader; }
    void SetHeader(TQzxPanelCalen* header) { FHeader = header; }
    // The date of a day cell of the grid (columns and rows of the whole grid).
    TDateTime CellDate(Integer column, Integer row) const;
    // The cell's number as shown: a week, a day (negative outside the month), 0 blank.
    Integer CellNumber(Integer column, Integer row) const;

    // Makes (column, row) the current cell without picking it.
    void PlaceCurrent(Integer column, Integer row);

    // A day was picked by moving the current cell; a day was double-clicked.
    std::function<void(TDateTime day)> OnPick;
    std::function<void(TDateTime day)> OnChoose;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    void WndProc(TMessage& message) override;

private:
    bool IsDayCell(Integer column, Integer row) const;

    const TQzCalendarRules& FRules;
    Variant FDate;
    TQzxPanelCalen* FHeader = nullptr;
    TPoint FLastPress{-1, -1};
    bool FPlacing = false;
};

class TQzxPanelCalen : public TQzPanel {
    QZ_OBJECT(TQzxPanelCalen, TQzPanel)
public:
    explicit TQzxPanelCalen(TComponent* owner);

    // Shows the month's name and its year; Null empties both.
    void ShowMonth(const Variant& date);
    TQzLabel* MonthLabel() const { return FMonth; }
    TQzLabel* YearLabel() const { return FYear; }

private:
    TQzLabel* FMonth = nullptr;
    TQzLabel* FYear = nullptr;
};
