#pragma once
// TGtTableForm: a master table listed whole in a data-aware grid, read-only,
// from which a double click or OK hands the current code back. A click on a
// column title orders the table by the index that column names.
#include <vector>

#include "programs/gridtour/forms/module_form.h"

class TGtDbGrid;
class TQzDbGridColumn;

// A column of a table form's grid.
struct TGtGridColumn {
    Integer Id;
    const char* Field;
    Integer Band = 0;
};

// The indexes a title click orders by; "" is the primary order.
struct TGtHeaderOrder {
    const char* Field;
    const char* Ascending;
    const char* Descending;
};

class TGtTableForm : public TGtModuleForm {
    QZ_OBJECT(TGtTableForm, TGtModuleForm)
public:
    TGtDbGrid* Grid() const { return FGrid; }
    // What a title click orders by: the master table's index for `column`.
    void OrderChanged(TQzDbGridColumn* column);
    // What a double click on a cell does.
    void GridDblClick();

protected:
    TGtTableForm(TComponent* owner, const TGtModuleLook& look, const String& gridName,
                 const std::vector<TGtGridColumn>& columns, std::vector<TGtHeaderOrder> orders);
    void DoCreate() override;
    TWinControl* CloseFocus() const override;
    // The grids made to follow the form as its window is sized: the one
    // grid takes all the room the form gains.
    virtual void StretchGrids();
    // The master table made read-only and opened again.
    void OpenReadOnly();
    // A grid of the form's look below the tools, with `columns`.
    TGtDbGrid* NewTableGrid(const String& name, TDataSource* source, const std::vector<TGtGridColumn>& columns,
                            TRect bounds);

private:
    // The form's client size as designed.
    const Integer FBuiltWidth;
    const Integer FBuiltHeight;
    TGtDbGrid* FGrid;
    std::vector<TGtHeaderOrder> FOrders;
};

// The orders by code and by name of the small master tables.
std::vector<TGtHeaderOrder> CodeAndNameOrders();
