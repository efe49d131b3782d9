#pragma once
// TFrExDbGrid2 to TFrExDbGrid4: the yearly statistics of customers, products
// and the whole business in a data-aware grid, a row's months summed and
// averaged, the months totalled in the footer, and each row's "Details"
// button dropping down the invoices or lines behind it.
#include <initializer_list>
#include <vector>

#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrExDbGridDM;
class TGtDbGrid;
class TQzComboBox;
class TQzDbGridColumn;
class TQzDbNavigator;
class TQzSetsGroup;
class TQzSpeedButton;
class TTable;

// What tells one statistics example from another.
struct TGtStatsLook {
    const char* Name;
    const char* Caption;
    Integer CaptionLabel;
    const char* SourceName;
    // The field of column 14, which names the row.
    const char* KeyField;
    const char* KeyCaption;
    // The year combo box filters the rows.
    bool ChoosesYear;
    // The sets group's font sets, by index.
    std::initializer_list<const char*> Fonts;
    // The fields shown in font set `Font`.
    std::initializer_list<const char*> FontFields;
    Integer Font;
};

class TGtStatsExample : public TGtForm {
    QZ_OBJECT(TGtStatsExample, TGtForm)
public:
    TGtDbGrid* Grid() const { return FGrid; }
    TFrExDbGridDM* Module() const { return FModule; }
    // The statistics table the grid shows.
    virtual TTable* StatsTable() const = 0;
    // Nil for the example without a year to choose.
    TQzComboBox* CBYear() const { return FCBYear; }

    // The year chosen filters the rows; the footers follow.
    void YearValidate();
    // The statistics rebuilt from the invoice lines; the footers follow.
    void Regenerate();
    void ShowFooterTotals();
    // The drill-down window of the current row, under `rect` of the grid.
    void ShowDetails(const TRect& rect);

protected:
    TGtStatsExample(TComponent* owner, const TGtStatsLook& look);
    void DoCreate() override;
    // The drill-down window's class.
    virtual TClass ToolClass() const = 0;
    // A figure below 0 in colour set 0, any other in set 1; the row's name
    // and sums in the example's own font.
    void CellAttributes(const TQzDbGridColumn* column, Integer& colIndex, Integer& fontIndex) const;

private:
    std::vector<String> FFontFields;
    Integer FFont;
    TGtDbGrid* FGrid;
    TDataSource* FSource;
    TQzSetsGroup* FSetsGroup;
    TQzComboBox* FCBYear = nullptr;
    TQzDbNavigator* FNavigator;
    TQzSpeedButton* FAdjust;
    TFrExDbGridDM* FModule = nullptr;
};

class TFrExDbGrid2 : public TGtStatsExample {
    QZ_OBJECT(TFrExDbGrid2, TGtStatsExample)
public:
    explicit TFrExDbGrid2(TComponent* owner);
    TTable* StatsTable() const override;

protected:
    TClass ToolClass() const override;
};

class TFrExDbGrid3 : public TGtStatsExample {
    QZ_OBJECT(TFrExDbGrid3, TGtStatsExample)
public:
    explicit TFrExDbGrid3(TComponent* owner);
    TTable* StatsTable() const override;

protected:
    TClass ToolClass() const override;
};

class TFrExDbGrid4 : public TGtStatsExample {
    QZ_OBJECT(TFrExDbGrid4, TGtStatsExample)
public:
    explicit TFrExDbGrid4(TComponent* owner);
    TTable* StatsTable() const override;

protected:
    TClass ToolClass() const override;
};
