/*
 * Draws one month as a grid of numbered cells below a small header and reports the days the user
 * picks or double-clicks. FDate and the rules shared with the calendar decide every number and
 * date; both are computed on demand, so a new date needs just a repaint. A move of the current
 * cell passes through SelectCell, which refuses cells without a day and reports the rest through
 * OnPick, unless PlaceCurrent has raised FPlacing. The grid keeps a reference to the rules, so
 * their owner must outlive it.
 */
#include "lib/dialogs/calendar_grid.h"

#include <cstdlib>

#include "lib/application/application.h"
#include "lib/controls/label.h"
#include "lib/dialogs/calendar_cells.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/groups/config_dialogs.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/datetime.h"
#include "platform/windows/messages.h"

QZ_DEFINE_CLASS(TQzxGridCalen)
QZ_DEFINE_CLASS(TQzxPanelCalen)

namespace {

// The colours of the day grid: the calendar look of the application, or the
// window's own colours without one.
struct TCalendarColors {
    TColor FixedBack = clBtnFace;
    TColor FixedText = clWindowText;
    TColor Back = clWindow;
    TColor Text = clWindowText;
    TColor SelectedBack = clBlue;
    TColor SelectedText = clWhite;
    TColor Sunday = clRed;
};

TCalendarColors CalendarColors() {
    TCalendarColors colors;
    const TQzCApplication* application = GetCApplication();
    if (!application) return colors;
    TQzCfgCalendarCalendar* look = application->CfgCalendar()->Calendar();
    colors.FixedBack = look->SetBGFixed()->GetColor();
    colors.FixedText = look->SetColFixed()->GetColor();
    colors.Back = look->SetBackGround()->GetColor();
    colors.Text = look->SetColText()->GetColor();
    colors.SelectedBack = look->SetBGSelected()->GetColor();
    colors.SelectedText = look->SetColSelected()->GetColor();
    colors.Sunday = look->SetColSunday()->GetColor();
    return colors;
}

}  // namespace

// The flag is cleared at the end, not put back to its former value. Two nested scopes on one flag
// would therefore end together when the inner one closes.
TCalendarFlagScope::TCalendarFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
TCalendarFlagScope::~TCalendarFlagScope() { FFlag = false; }

// ---------------------------------------------------------------- grid

TQzxGridCalen::TQzxGridCalen(TComponent* owner, const TQzCalendarRules& rules, Integer monthWidth, Integer gridHeight)
    : TCustomGrid(owner), FRules(rules), FDate(Null()) {
    SetColCount(CalendarColumns);
    SetRowCount(CalendarRows);
    SetFixedCols(1);
    SetFixedRows(1);
    SetScrollBars(ssNone);
    TGridOptions options = Options();
    options.Exclude(goRangeSelect);
    options.Include(goDrawFocusSelected);
    SetOptions(options);
    const TQzCalendarGridSizes sizes = CalendarGridSizes(monthWidth, gridHeight);
    SetDefaultColWidth(sizes.ColWidth);
    SetDefaultRowHeight(sizes.RowHeight);
    // The defaults come first and the sizes of column 0 and row 0 last, so the week numbers and
    // day names keep their own measures.
    for (Integer column = 1; column < CalendarColumns; ++column) SetColWidths(column, sizes.ColWidth);
    for (Integer row = 1; row < CalendarRows; ++row) SetRowHeights(row, sizes.RowHeight);
    SetColWidths(0, sizes.FirstColWidth);
    SetRowHeights(0, sizes.FirstRowHeight);
}

// The whole value is compared, not just the month, so another day of the same month is stored and
// repainted too. A header attached after the date stays as it is until a different date arrives
// here, because SetHeader does not fill it.
void TQzxGridCalen::SetDate(const Variant& value) {
    if (VariantsEqual(value, FDate)) return;
    FDate = value;
    if (FHeader) FHeader->ShowMonth(FDate);
    Invalidate();
}

// Positions count the week column and the name row, hence the minus one: grid cell (1, 1) is day
// position (0, 0). FDate must hold a date; SelectCell and DblClick make sure of that by asking
// IsDayCell first.
TDateTime TQzxGridCalen::CellDate(Integer column, Integer row) const {
    return CalendarCellDate(VarToDateTime(FDate), FRules.FirstDayOfWeek, column - 1, row - 1);
}

Integer TQzxGridCalen::CellNumber(Integer column, Integer row) const {
    // Without a date each cell counts as blank, so no day can be picked and no week number
    // appears; the day names are still drawn.
    if (VarIsNull(FDate)) return 0;
    return CalendarCellNumber(VarToDateTime(FDate), FRules.FirstDayOfWeek, FRules.WeekRule, column, row);
}

// Negative numbers pass as well, so days of the neighbouring months can be picked. The bounds are
// tested first, which also turns away the -1 that DblClick starts from.
bool TQzxGridCalen::IsDayCell(Integer column, Integer row) const {
    return column >= 1 && row >= 1 && CellNumber(column, row) != 0;
}

void TQzxGridCalen::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    const TCalendarColors colors = CalendarColors();
    TCanvas& canvas = *Canvas();
    String text;
    TColor back = colors.Back, color = colors.Text;
    if (ACol == 0 || ARow == 0) {
        back = colors.FixedBack;
        color = colors.FixedText;
        if (ARow == 0 && ACol > 0)
            text = CalendarDayName(ActiveFormatLocale().ShortDayNames, FRules.FirstDayOfWeek, ACol);
        else if (const Integer week = CellNumber(ACol, ARow)) text = std::to_string(week);
    } else if (const Integer day = CellNumber(ACol, ARow)) {
        // The sign marks a day outside the month and is not shown: -30 is drawn as 30. The focus
        // colours win over the paler colour of such days, and that one wins over the Sunday
        // colour.
        text = std::to_string(std::abs(day));
        const bool focused = AState.Contains(gdFocused);
        if (focused) {
            back = colors.SelectedBack;
            color = colors.SelectedText;
        } else if (day < 0) {
            color = FindDefaultSetColor("Dft_3DMLight")->GetColor();
        } else if (ACol == CalendarSundayColumn(FRules.FirstDayOfWeek)) {
            color = colors.Sunday;
        }
    }
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(back);
    canvas.FillRect(ARect);
    canvas.Font()->Assign(Font());
    canvas.Font()->SetColor(color);
    // Measured after the font is assigned, since the centring depends on it: a text 14 wide in a
    // cell 30 wide starts 8 pixels in.
    const TSize size = canvas.TextExtent(text);
    canvas.TextRect(ARect, ARect.Left + (ARect.Width() - size.cx) / 2, ARect.Top + (ARect.Height() - size.cy) / 2,
                    text);
}

// The current cell stays on days; moving it picks that day.
bool TQzxGridCalen::SelectCell(int ACol, int ARow) {
    // While the program places the cell, any position is accepted and OnPick stays silent.
    if (FPlacing) return true;
    if (!IsDayCell(ACol, ARow)) return false;
    if (OnPick) OnPick(CellDate(ACol, ARow));
    return true;
}

void TQzxGridCalen::PlaceCurrent(Integer column, Integer row) {
    // Column and row change one after the other, so the cell in between may hold no day. Without
    // the flag SelectCell could refuse that step or report a day nobody picked.
    const TCalendarFlagScope placing(FPlacing);
    SetCol(column);
    SetRow(row);
}

void TQzxGridCalen::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // DblClick receives no position, so the press is kept for it, before the inherited handling
    // runs.
    FLastPress = TPoint{x, y};
    inherited::MouseDown(button, shift, x, y);
}

void TQzxGridCalen::DblClick() {
    inherited::DblClick();
    int column = -1, row = -1;
    MouseToCell(FLastPress.X, FLastPress.Y, column, row);
    if (IsDayCell(column, row) && OnChoose) OnChoose(CellDate(column, row));
}

// Tab and Enter go on to the form: Tab moves between the months and the
// buttons, Enter takes the picked day.
void TQzxGridCalen::WndProc(TMessage& message) {
    if (message.Msg == CM_WANTSPECIALKEY && (message.WParam == VK_TAB || message.WParam == VK_RETURN)) {
        message.Result = 1;
        return;
    }
    inherited::WndProc(message);
}

// ---------------------------------------------------------------- header

TQzxPanelCalen::TQzxPanelCalen(TComponent* owner) : TQzPanel(owner) {
    FMonth = new TQzLabel(this);
    FMonth->SetParent(this);
    FMonth->SetBounds(5, 3, FMonth->Width(), FMonth->Height());
    FYear = new TQzLabel(this);
    FYear->SetParent(this);
    FYear->SetBounds(30, 3, FYear->Width(), FYear->Height());
}

void TQzxPanelCalen::ShowMonth(const Variant& date) {
    if (VarIsNull(date)) {
        FMonth->SetValue(Variant(String()));
        FYear->SetValue(Variant(String()));
        return;
    }
    // Months count from 1 and the names from 0: March, month 3, reads entry 2.
    Word year = 0, month = 0, day = 0;
    DecodeDate(VarToDateTime(date), year, month, day);
    FMonth->SetValue(Variant(ActiveFormatLocale().LongMonthNames[month - 1]));
    FYear->SetValue(Variant(std::to_string(year)));
    // Placed after the month has its new text, because the year follows its width: a name 40 wide
    // at left 5 puts the year at 50.
    FYear->SetBounds(FMonth->Left() + FMonth->Width() + 5, FYear->Top(), FYear->Width(), FYear->Height());
}
