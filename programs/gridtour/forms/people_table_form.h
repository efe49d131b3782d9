#pragma once
// TGtPeopleTableForm: what the table forms of the people and of their groups
// share: a read-only grid on one table of a users module of the form's own,
// a navigator, OK and Cancel, and the choice of a row, which a double click
// or OK hands back as the row's code to the form below.
#include <vector>

#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrUsers1DM;
class TGtDbGrid;
class TGtTable;
class TQzDbGridColumn;

// A column of the grid; `label` >= 0 names its caption by a "User" label.
// The widths fill the grid, so that names are whole.
struct TGtPeopleColumn {
    Integer Id;
    const char* Field;
    const char* Caption;
    Integer Label;
    Integer Width;
};

class TGtPeopleTableForm : public TGtForm {
    QZ_OBJECT(TGtPeopleTableForm, TGtForm)
public:
    TFrUsers1DM* Module() const { return FModule; }
    TGtDbGrid* Grid() const { return FGrid; }
    TQzLabel* Title() const { return FTitle; }
    // What a double click on a row and OK do.
    void ChooseCurrent();

protected:
    TGtPeopleTableForm(TComponent* owner, const String& name, const String& caption,
                       const std::vector<TGtPeopleColumn>& columns);
    void DoCreate() override;
    void Resize() override;

    // The table of the module the grid shows.
    virtual TGtTable* Table() const = 0;
    // The code the current row hands back, in the type the form below keeps.
    virtual Variant CurrentCode() const = 0;
    // Opened over the form that offers `offered`: the mode, the filter, and
    // the row to stand on.
    virtual void Enter(const Variant& offered) = 0;

private:
    void LayOut();

    TFrUsers1DM* FModule = nullptr;
    TDataSource* FSource = nullptr;
    TQzLabel* FTitle = nullptr;
    // Made last: until then there is nothing to lay out.
    TGtDbGrid* FGrid = nullptr;
    TControl* FNavigator = nullptr;
    TControl* FBtOk = nullptr;
    TControl* FBtCancel = nullptr;
    TControl* FSBClose = nullptr;
};
