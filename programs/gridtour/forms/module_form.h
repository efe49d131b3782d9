#pragma once
// TGtModuleForm: what the table and record forms of the master data share:
// a title, a Close button, the search button, a record navigator and the OK
// and Cancel buttons on the master table of a data module of the form's own,
// and their part in the exchange of codes between stacked forms.
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TQzDbBitBtn;
class TQzDbNavigator;
class TTable;
class TWinControl;

// How one module form names itself.
struct TGtModuleLook {
    const char* Name;
    const char* Caption;
    // The "User" label of the title; -1 for the caption's own label, if any.
    Integer TitleLabel;
    // The "User" label that names the master code in the search form.
    Integer SearchLabel;
    // The data source of the master table.
    const char* SourceName;
    Integer Width;
    Integer Height;
};

class TGtModuleForm : public TGtForm {
    QZ_OBJECT(TGtModuleForm, TGtForm)
public:
    TDataSource* MasterSource() const { return FMasterSource; }
    virtual TTable* MasterTable() const = 0;
    // The search form opened over this one for the master code.
    void SearchClick();

protected:
    TGtModuleForm(TComponent* owner, const TGtModuleLook& look);
    void DoCreate() override;

    // Makes the form's data module and opens its master table.
    virtual void MakeModule() = 0;
    // Where the focus goes when a close is refused.
    virtual TWinControl* CloseFocus() const = 0;
    // Closing with OK has no record to hand back: the close is refused.
    virtual bool NothingToReturn() const;
    // `formClass` opened over this form, the code it returns going to the
    // master field `returnField` (-1: the master table moves there).
    void OpenOver(const String& formClass, Integer returnField, bool keepFormSize);
    // Where the form's own controls start below its title and tools.
    static constexpr Integer ToolsBottom = 66;

    TQzDbNavigator* FNavigator;
    TQzDbBitBtn* FBtOk;
    TQzDbBitBtn* FBtCancel;

private:
    TDataSource* FMasterSource;
    Integer FSearchLabel;
};

// `formClass` opened over `form` for choosing, the code it returns going to
// `form`'s field `returnField` (-1: its master moves there).
void OpenGtFormOver(TGtForm& form, const String& formClass, Integer returnField, bool keepFormSize);
// The text of "User" label `id` in the language loaded; `fallback` without one.
String ModuleLabelText(Integer id, const String& fallback);
