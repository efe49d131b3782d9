#pragma once
// TFrToolCustomer1 to TFrToolCustomer3: the drop-down windows behind a row
// of a statistics example: a customer's invoices of a year, a product's
// invoice lines of a year, or every invoice of a year. Each keeps whether
// it may be resized.
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrExDbGridDM;
class TGtDbGrid;
class TGtStatsExample;
class TQzComboBox;
class TQzLabel;
class TQzShape;
class TQzSpeedButton;
class TTable;

// A column of a drill-down grid; `Payments` shows the payment type.
struct TGtToolColumn {
    Integer Id;
    const char* Field;
    bool Payments = false;
    // Money: shown with its cents, as the example's own figures are.
    bool Amount = false;
};

class TGtToolWindow : public TGtForm {
    QZ_OBJECT(TGtToolWindow, TGtForm)
public:
    ~TGtToolWindow() override;
    TGtDbGrid* Grid() const { return FGrid; }
    TTable* DrillTable() const { return FTable; }
    // Resizing allowed or not, kept for the next drop-down.
    void ResizeClick();

protected:
    TGtToolWindow(TComponent* owner, const char* name, std::initializer_list<TGtToolColumn> columns);
    void DoCreate() override;
    // The table of the module that lists the rows behind the example's row.
    virtual TTable* ToolTable(TFrExDbGridDM& module) const = 0;
    // Sets the module's filter to the example's current row; answers what
    // the title shows of it.
    virtual String FilterOnRow(TFrExDbGridDM& module, const TTable& row) const = 0;

private:
    void ShowResize();
    String ResizePath() const;

    TDataSource* FSource;
    TGtDbGrid* FGrid;
    TQzLabel* FLabel;
    TQzSpeedButton* FSBResize;
    TQzShape* FShapes[2];
    TQzComboBox* FCBPayments = nullptr;
    TTable* FTable = nullptr;
};

class TFrToolCustomer1 : public TGtToolWindow {
    QZ_OBJECT(TFrToolCustomer1, TGtToolWindow)
public:
    explicit TFrToolCustomer1(TComponent* owner);

protected:
    TTable* ToolTable(TFrExDbGridDM& module) const override;
    String FilterOnRow(TFrExDbGridDM& module, const TTable& row) const override;
};

class TFrToolCustomer2 : public TGtToolWindow {
    QZ_OBJECT(TFrToolCustomer2, TGtToolWindow)
public:
    explicit TFrToolCustomer2(TComponent* owner);

protected:
    TTable* ToolTable(TFrExDbGridDM& module) const override;
    String FilterOnRow(TFrExDbGridDM& module, const TTable& row) const override;
};

class TFrToolCustomer3 : public TGtToolWindow {
    QZ_OBJECT(TFrToolCustomer3, TGtToolWindow)
public:
    explicit TFrToolCustomer3(TComponent* owner);

protected:
    TTable* ToolTable(TFrExDbGridDM& module) const override;
    String FilterOnRow(TFrExDbGridDM& module, const TTable& row) const override;
};
